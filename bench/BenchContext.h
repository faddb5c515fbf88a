#pragma once
// A live engine context with every service but content, current while it lives and torn
// down in reverse while still current: what a benchmark needs to build objects.
#include "platform/app/EngineServices.h"
#include "platform/context/Context.h"
#include "platform/object/World.h"

namespace Bench {

struct BenchContext {
  BenchContext() { Engine::EngineServices::AddAll(context); }
  ~BenchContext() { context.Clear(); }
  BenchContext(const BenchContext&) = delete;
  BenchContext& operator=(const BenchContext&) = delete;
  Engine::World& world() { return *context.world; }

  Engine::Context context;
  Engine::Context::Scope current{context};
};

}  // namespace Bench
