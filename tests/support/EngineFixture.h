#pragma once
// The engine tests' world: a runtime over tests/fixtures/engine.
#include "support/RuntimeFixture.h"

namespace EngineTest {

class EngineFixture : public Engine::Testing::RuntimeFixture {
 protected:
  void SetUp() override { StartRuntime(Fixtures("engine")); }
};

}  // namespace EngineTest
