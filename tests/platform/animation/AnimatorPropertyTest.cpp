// States that animate properties rather than bones: an offer panel shown and hidden by the
// triggers "APPEAR" and "DISAPPEAR", through its RectTransform's scale and a float field of
// a component; a state reached at the end of another; and a field that cannot take a number.
#include <gtest/gtest.h>

#include <string>

#include "AnimationFixture.h"
#include "platform/animation/AnimationClip.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/object/RectTransform.h"

namespace Engine {
namespace {

struct PanelFade : Behaviour {
  template <class D>
  static void Describe(D& d) {
    d.Field("_alpha", &PanelFade::_alpha).Field("_label", &PanelFade::_label);
  }
  float _alpha = 0.5f;
  std::string _label = "offer";
};

class AnimatorPropertyTest : public Testing::AnimationFixture {
 protected:
  void SetUp() override {
    AnimationFixture::SetUp();
    TypeRegistry::RegisterComponent<PanelFade>("PanelFade");
    panel = GameObject::Create("UIIOffer");
    rect = panel->AddComponent<RectTransform>();
    fade = panel->AddComponent<PanelFade>();
    GameObject* badge = GameObject::Create("Badge");
    badge->transform()->SetParent(rect, false);
    badgeTransform = badge->transform();
    animator = panel->AddComponent<Animator>();
    animator->_controller = "Panel";  // as a scene would give it
  }
  void ExpectShown(float amount) {
    EXPECT_NEAR(rect->localScale().x, amount, 1e-5f);
    EXPECT_NEAR(rect->localScale().y, amount, 1e-5f);
    EXPECT_FLOAT_EQ(rect->localScale().z, 1);
    EXPECT_NEAR(fade->_alpha, amount, 1e-5f);
  }
  GameObject* panel = nullptr;
  RectTransform* rect = nullptr;
  PanelFade* fade = nullptr;
  Transform* badgeTransform = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorPropertyTest, TriggersShowAndHideThePanel) {
  Frame(0.5f);
  EXPECT_EQ(animator->GetCurrentStateName(), "PanelHidden");
  ExpectShown(0);

  animator->SetTrigger("APPEAR");
  Frame(0);  // the trigger is taken at the next evaluation
  EXPECT_EQ(animator->GetCurrentStateName(), "PanelShown");
  ExpectShown(0);
  Frame(0.25f);
  ExpectShown(0.5f);
  Frame(0.2f);
  ExpectShown(0.9f);

  animator->SetTrigger("DISAPPEAR");
  Frame(0);
  EXPECT_EQ(animator->GetCurrentStateName(), "PanelHidden");
  ExpectShown(1);
  Frame(0.5f);
  ExpectShown(0);
}

TEST_F(AnimatorPropertyTest, AResetTriggerDoesNotFireAndASetOneWaitsForItsState) {
  animator->SetTrigger("APPEAR");
  animator->ResetTrigger("APPEAR");
  Frame(0.1f);
  EXPECT_EQ(animator->GetCurrentStateName(), "PanelHidden");
  // The end of PanelShown leads on to PanelPulse, which turns the badge.
  animator->SetTrigger("APPEAR");
  Frame(0);
  Frame(0.5f);
  Frame(0);
  EXPECT_EQ(animator->GetCurrentStateName(), "PanelPulse");
  ExpectShown(1);  // PanelPulse leaves the scale and the alpha where PanelShown put them
  Frame(0.5f);
  EXPECT_NEAR(badgeTransform->localEulerAngles().z, 45, 1e-3f);
}

TEST_F(AnimatorPropertyTest, AFieldThatIsNoNumberIsReportedOnceAndLeftAlone) {
  auto clip = std::make_unique<AnimationClip>("Relabel", 1, false);
  AnimationClip::PropertyCurve& curve = clip->AddProperty("", "PanelFade", "_label");
  curve.curve.times = {0, 1};
  curve.curve.values = {0, 1};
  AnimationClip::PropertyCurve& missing = clip->AddProperty("", "PanelFade", "_beta");
  missing.curve.times = {0};
  missing.curve.values = {1};
  const AnimationClip* relabel = library().Add(std::move(clip));
  auto controller = std::make_unique<AnimatorController>("Relabel");
  controller->AddState("Relabel", relabel);
  LogCapture log;
  animator->set_runtimeAnimatorController(library().Add(std::move(controller)));
  for (int i = 0; i < 3; ++i) Frame(0.1f);
  EXPECT_EQ(log.Count("': PanelFade._label' cannot take a number; it is no longer animated"), 1u);
  EXPECT_EQ(log.Count("animates ': PanelFade._beta', which is no serialised field of it"), 1u);
  EXPECT_EQ(fade->_label, "offer");
}

}  // namespace
}  // namespace Engine
