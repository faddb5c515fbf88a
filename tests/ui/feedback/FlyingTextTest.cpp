// Floating numbers on a bare engine run, stepped at 1/60 s: the controller's queue and
// interval, the number's per-frame travel, growth and fade, and its end.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/JsonText.h"
#include "platform/content/Template.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/text/TextLabel.h"
#include "support/EngineFixture.h"
#include "ui/feedback/FlyingTextBehaviour.h"
#include "ui/feedback/FlyingTextController.h"

using Engine::GameObject;
using Engine::Vector3;
using Project::UI::FlyingTextBehaviour;

namespace {

// Drives a flying text controller frame by frame and checks when numbers appear, how they move and
// when they go. Requests pass through the controller's queue, which creates each number from a
// template under the world canvas; a creation hook in the test subclass records its text and
// frame. The tests then recompute the motion from the number's remaining time, or step past its
// one second of life and look for it to be gone. Time moves just through Step, so frame counts
// stand for seconds.
constexpr float kDt = 1.0f / 60.0f;

// Gives the base behaviour a registered type of its own, so the JSON template can name it;
// Describe hands on the base's fields, which lets the template fill them.
class Number : public FlyingTextBehaviour {
 public:
  template <class D>
  static void Describe(D& d) {
    FlyingTextBehaviour::Describe(d);
  }
};

// Notes each number it makes, with the frame it was made in.
class Controller : public Project::UI::FlyingTextController {
 public:
  struct Made {
    std::string text;
    std::int64_t frame;
    // A Ref reads as null once the number is destroyed, which is how the tests see its end.
    Engine::Ref<FlyingTextBehaviour> number;
  };
  std::vector<Made> made;
  std::vector<std::string>* calls = nullptr;

 protected:
  void OnFlyingTextCreated(FlyingTextBehaviour* number) override {
    made.push_back({number->GetComponent<Engine::TextLabel>()->text(), Engine::Time::frameCount(), number});
    if (calls) calls->push_back("created");
  }
};

class FlyingTexts : public EngineTest::EngineFixture {
 protected:
  // The component type is registered before the template that names it is built, and the
  // controller gets its template and canvas before any text is asked for.
  void SetUp() override {
    EngineFixture::SetUp();
    Engine::TypeRegistry::RegisterComponent<Number>("TestFlyingNumber");
    const auto json = Engine::JsonText::Parse(R"({
      "name": "Number", "scale": [0.5, 0.5, 0.5],
      "components": [
        {"type": "TextLabel", "fields": {"text": "", "color": [1, 1, 1, 1]}},
        {"type": "TestFlyingNumber", "fields": {
          "_textReference": {"component": "Number:TextLabel"},
          "_durationForAnimation": 1, "_initialOffset": [0, 0.5, 0], "_animatedPosition": [0, 1, 0]}}
      ]})",
                                              "Number");
    ASSERT_TRUE(json);
    numberTemplate = std::make_unique<Engine::Template>("Number", *json);
    canvas = GameObject::Create("Canvas");
    // A position away from the origin, so a number that ignored the canvas would land visibly
    // elsewhere.
    canvas->transform()->set_position({3, 2, 1});
    GameObject* holder = GameObject::Create("Fighter");
    controller = holder->AddComponent<Controller>();
    controller->_templateForText = numberTemplate.get();
    controller->SetWorldCanvas(canvas->transform());
  }
  void TearDown() override {
    numberTemplate.reset();
    EngineFixture::TearDown();
  }

  std::unique_ptr<Engine::Template> numberTemplate;
  GameObject* canvas = nullptr;
  Controller* controller = nullptr;
};

TEST_F(FlyingTexts, TextsAskedForInOneFrameComeOutInOrderAtLeastTheIntervalApart) {
  for (const char* text : {"+10", "+20", "+30"}) controller->ShowFlyingText(text);
  // The counter takes in texts still waiting in the queue: it reads 3 here with none made, and 3
  // again once all are alive.
  EXPECT_EQ(controller->ActiveCounter(), 3);
  EXPECT_TRUE(controller->made.empty());  // nothing is made at request time
  // 45 frames are 0.75 s: enough for two gaps of at most 16 frames, yet short of the 60 frames a
  // number lives, so none has gone when the three are counted.
  Step(45);
  ASSERT_EQ(controller->made.size(), 3u);
  const std::vector<std::string> order = {controller->made[0].text, controller->made[1].text, controller->made[2].text};
  EXPECT_EQ(order, (std::vector<std::string>{"+10", "+20", "+30"}));
  for (int i = 1; i < 3; ++i) {
    // The lower bound allows for rounding: 15 frames times 1/60 may come out a hair under 0.25.
    const std::int64_t gap = controller->made[i].frame - controller->made[i - 1].frame;
    // 0.25 s is 15 frames; float steps may round it to the next one.
    EXPECT_GE(gap * kDt, 0.25f - 1e-4f);
    EXPECT_LE(gap, 16);
  }
  EXPECT_EQ(controller->ActiveCounter(), 3);  // all alive
  EXPECT_EQ(controller->ListOfFlyingTextBehaviour().size(), 3u);
  // Each starts at the canvas's origin, parented to it.
  FlyingTextBehaviour* first = controller->made[0].number.get();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->transform()->parent(), canvas->transform());
}

TEST_F(FlyingTexts, ANumberTravelsGrowsAndFadesEachFrameThenIsDestroyed) {
  controller->_intervalOnSpawningFlyingText = 0;
  controller->ShowFlyingText("+7");
  Step();
  ASSERT_EQ(controller->made.size(), 1u);
  FlyingTextBehaviour* number = controller->made[0].number.get();
  // Curves are set on the live number, after the Step that made it. Travel rises from 0 to 1, the
  // scale target is a constant 2, and alpha falls from 1 to 0.
  number->_translationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
  number->_scaleCurve = Engine::AnimationCurve::Constant(0, 1, 2);
  number->_transparencyCurve = Engine::AnimationCurve::Linear(0, 1, 1, 0);
  auto* label = number->GetComponent<Engine::TextLabel>();
  // White on the label and red as the initial colour differ in green, so the blend between them
  // can be followed in that channel.
  label->set_color({1, 1, 1, 1});
  number->OverrideIntialColor({1, 0, 0, 1});

  // The canvas position plus the template's initial offset gives y = 2.5; the animated position
  // then adds up to 1 on top.
  const Vector3 start = Vector3{3, 2, 1} + Vector3{0, 0.5f, 0};
  // Scale and colour are read from the number, because each frame blends from the value the last
  // one left and any error in the start would carry on.
  float scale = number->transform()->localScale().x;
  Engine::Color color = label->color();
  for (int frame = 0; frame < 30; ++frame) {
    // Taken before Step, since the frame uses the time that had passed before it. With 0.75 s
    // remaining, t is 0.25 and the expected y is 2.5 + 0.25 = 2.75.
    const float t = 1 - number->RemainingAnimationDuration() / 1.0f;
    Step();
    EXPECT_NEAR(number->transform()->position().y, start.y + t, 1e-4f) << frame;
    EXPECT_NEAR(number->transform()->position().x, 3, 1e-4f);
    scale = scale + (2 - scale) * t;  // a growing share of the way to the curve's target
    EXPECT_NEAR(number->transform()->localScale().x, scale, 1e-4f) << frame;
    const float alpha = 1 - t;
    // Both the target's alpha and the share of the way to it depend on t. From alpha 1 at t = 0.25
    // the target is 0.75, and a quarter of the way there is 0.9375.
    color = Engine::Color::Lerp(color, {1, 0, 0, alpha}, t);
    EXPECT_NEAR(label->color().g, color.g, 1e-4f) << frame;
    EXPECT_NEAR(label->color().a, color.a, 1e-4f) << frame;
  }
  // With the 30 frames above this makes 70, past the 60 of its duration; the reference, the
  // controller's list and the counter must all let go of it.
  Step(40);  // past its second of life
  EXPECT_FALSE(controller->made[0].number.get());
  EXPECT_TRUE(controller->ListOfFlyingTextBehaviour().empty());
  EXPECT_EQ(controller->ActiveCounter(), 0);
}

TEST_F(FlyingTexts, TheCreationCallbackRunsAfterTheCreationHookAndMayRecolourTheNumber) {
  std::vector<std::string> calls;
  controller->calls = &calls;
  controller->ShowFlyingText("+1", [&](FlyingTextBehaviour* number) {
    calls.push_back("callback");
    number->OverrideIntialColor({0, 1, 0, 1});
  });
  controller->ShowFlyingText("+2");  // no callback
  // Long enough for the second number, due 15 or 16 frames after the first, and short enough that
  // both are still alive for the colour checks.
  Step(20);
  EXPECT_EQ(calls, (std::vector<std::string>{"created", "callback", "created"}));
  EXPECT_EQ(controller->made[0].number->InitialColor(), (Engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(controller->made[1].number->InitialColor(), (Engine::Color{1, 1, 1, 1}));  // the text's own
}

// Two requests and one error: the counter has to fall back to 0 too, or the dropped texts would
// count as active for good.
TEST_F(FlyingTexts, WithoutATemplateTheTextIsDroppedWithOneError) {
  controller->_templateForText = nullptr;
  controller->ShowFlyingText("+1");
  controller->ShowFlyingText("+2");
  Step(40);
  EXPECT_EQ(controller->ActiveCounter(), 0);
  EXPECT_TRUE(controller->made.empty());
  EXPECT_TRUE(capture->Contains(Engine::LogLevel::Error, "FlyingTextController has no template"));
  EXPECT_EQ(capture->Count("FlyingTextController has no template"), 1u);
}

TEST_F(FlyingTexts, NumbersOutliveTheirControllerAndStillGo) {
  controller->ShowFlyingText("+5");
  Step();
  ASSERT_EQ(controller->made.size(), 1u);
  // A copy held by the test, because the controller and its list of made numbers go away with the
  // object destroyed next.
  Engine::Ref<FlyingTextBehaviour> number = controller->made[0].number;
  GameObject::Destroy(controller->gameObject());
  // 70 frames outlast the one-second life, so the number has to end itself with no controller left
  // to do it.
  Step(70);
  EXPECT_FALSE(number.get());
}

}  // namespace
