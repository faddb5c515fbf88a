#pragma once
// A headless runtime on a fresh data folder with the toolkit registered, over the small
// content folder tests/fixtures/toolkit (scenes "Start" and "Next", templates "Coin" and
// "Gem", a text asset and the toolkit's data assets), booted into "Start" and driven with
// the runtime's fixed step of 1/60 s.
#include "core/CoreModule.h"
#include "platform/content/ContentDatabase.h"
#include "platform/content/Template.h"
#include "support/RuntimeFixture.h"

namespace ToolkitTest {

class ToolkitFixture : public Engine::Testing::RuntimeFixture {
 protected:
  void SetUp() override {
    com::brenhal::core::RegisterModule();
    StartRuntime(Fixtures("toolkit"));
    ASSERT_TRUE(runtime->Boot());
  }
  template <typename T = Engine::Template>
  static T* Asset(const std::string& name) {
    return Engine::Resources::Load<T>(name);
  }
};

}  // namespace ToolkitTest
