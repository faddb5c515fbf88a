#pragma once
// A live engine context with every service but content (no runtime, no frame loop), for
// tests of one part of the engine: current while it lives, torn down in reverse while
// still current. TestContext is the plain object; ContextFixture the GoogleTest base.
#include <gtest/gtest.h>

#include "platform/app/EngineServices.h"
#include "platform/context/Context.h"

namespace Engine::Testing {

class TestContext {
 public:
  TestContext() { EngineServices::AddAll(context); }
  ~TestContext() { context.Clear(); }
  TestContext(const TestContext&) = delete;
  TestContext& operator=(const TestContext&) = delete;

  Context context;

 private:
  Context::Scope current_{context};
};

class ContextFixture : public ::testing::Test {
 protected:
  World& world() { return *engine.context.world; }
  TestContext engine;
};

}  // namespace Engine::Testing
