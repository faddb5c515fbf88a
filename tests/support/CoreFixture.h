#pragma once
// A headless runtime on a fresh data folder with the toolkit registered, over the small
// content folder tests/fixtures/core (scenes "A", "B", "Refs" and a few shared variables).
// Driven with the runtime's fixed step of 1/60 s.
#include "core/CoreModule.h"
#include "platform/time/Time.h"
#include "support/RuntimeFixture.h"

namespace CoreTest {

class CoreFixture : public Engine::Testing::RuntimeFixture {
 protected:
  void SetUp() override {
    com::brenhal::core::RegisterModule();
    StartRuntime(Fixtures("core"));
  }
  // Start-up hooks, then scene "A".
  void Boot() { ASSERT_TRUE(runtime->Boot()); }
  static std::int64_t Frame() { return Engine::Time::frameCount(); }
};

}  // namespace CoreTest
