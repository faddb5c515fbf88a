#pragma once
// Replaces the global allocation functions of the test program that includes this (in one
// source file only) with ones that count while counting is switched on.
#include <cstdlib>
#include <new>

namespace Engine::Testing {
inline bool g_countAllocations = false;
inline std::size_t g_allocations = 0;

inline void* CountedAlloc(std::size_t size) {
  if (g_countAllocations) ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace Engine::Testing

void* operator new(std::size_t size) { return Engine::Testing::CountedAlloc(size); }
void* operator new[](std::size_t size) { return Engine::Testing::CountedAlloc(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
