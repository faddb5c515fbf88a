#pragma once
// A running engine over the game's content with the services registered, the ads controller
// made from its template, and short clips made by the clip maker on demand.
#include <functional>
#include <string>

#include "platform/content/ContentDatabase.h"
#include "platform/content/Template.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"
#include "services/ServicesModule.h"
#include "services/ads/UniversalAdsController.h"
#include "support/Process.h"
#include "support/RuntimeFixture.h"

namespace AdsTest {

using com::brenhal::gameplay::service::UniversalAdsController;

class AdsFixture : public Engine::Testing::RuntimeFixture {
 protected:
  void SetUp() override {
    com::brenhal::gameplay::service::RegisterModule();
    StartRuntime(COMBOFORGE_ASSETS_DIR);
  }
  // The template's controller, changed by `configure` before its first frame.
  UniversalAdsController* MakeAds(const std::function<void(UniversalAdsController&)>& configure = {}) {
    Engine::GameObject* go = Engine::Instantiate(Engine::Resources::Load<Engine::Template>("UniversalAdsController"));
    EXPECT_NE(go, nullptr);
    auto* ads = go ? go->GetComponent<UniversalAdsController>() : nullptr;
    if (ads && configure) configure(*ads);
    Step();
    return ads;
  }
  // A clip of the given length from the clip maker, in this test's scratch folder.
  Engine::VideoClip ShortClip(double seconds) {
    const std::filesystem::path path = clips_ / ("Short" + std::to_string(static_cast<int>(seconds * 10)) + ".mp4");
    const auto run = Engine::Testing::RunProcess(std::string(VIDEOGEN_EXE) + " " + path.string() + " " + std::to_string(seconds));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return Engine::VideoClip(path.filename().string(), path);
  }
  static bool Shown(const Engine::Ref<Engine::GameObject>& object) { return object && object->activeSelf(); }
  static void Press(const Engine::Ref<Engine::GameObject>& object) {
    ASSERT_TRUE(object);
    object->GetComponent<Engine::UI::Button>()->onClick.Invoke();
  }
  void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }

 private:
  Engine::Testing::ScratchFolder clips_;
};

}  // namespace AdsTest
