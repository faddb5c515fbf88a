// The three touch components on a headless runtime, driven by scripted input through the
// engine's input state and frame loop.
#include <string>
#include <vector>

#include "InputFixture.h"
#include "input/GlobalTouchController.h"
#include "input/InputSystem.h"
#include "input/UserTouchInput.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "platform/scene/SceneManager.h"

using namespace InputTest;
using com::brenhal::gameplay::service::GlobalTouchController;
using Engine::Vector3;
using Project::Input::InputSystem;
using Strings = std::vector<std::string>;

namespace {

// Plays JSON timelines of presses and touches into three input components and compares what their
// listeners heard with a list of strings. Record makes a listener that appends the frame, name,
// position or displacement, and touch index to heard. Listeners are attached after Start, since
// each run makes its components anew, and before the StepTo that reaches the event. Start does not
// empty heard, so a test that starts several runs clears it itself. The expected lists are
// compared whole, so an extra, missing or reordered notification fails.
struct PointerCase {
  const char* name;
  const char* timeline;
  std::int64_t lastFrame;
  Strings expected;
};

class InputSystemTest : public InputFixture {};

TEST_F(InputSystemTest, RaisesDownHeldDragAndUpInTheirOrderFromTheMouseOrTheFirstFinger) {
  // Held carries the position and drag the displacement from the last one: a move from 7,8 to 9,8
  // gives drag 2,0 and held 9,8. A release frame gives no held and no drag, only up with the final
  // position, unless the press falls in that same frame.
  const PointerCase cases[] = {
      {"a press and release within one frame",
       R"([{"frame": 2, "action": "down", "x": 10, "y": 20}, {"frame": 2, "action": "up"}])", 3,
       {"f2 down 10,20 #0", "f2 held 10,20 #0", "f2 up 10,20 #0"}},
      {"holding still: held every frame, no drag",
       R"([{"frame": 2, "action": "down", "x": 5, "y": 6}, {"frame": 5, "action": "up"}])", 6,
       {"f2 down 5,6 #0", "f2 held 5,6 #0", "f3 held 5,6 #0", "f4 held 5,6 #0", "f5 up 5,6 #0"}},
      {"a move while held drags first, then holds; the release frame only goes up",
       R"([{"frame": 2, "action": "down", "x": 0, "y": 0}, {"frame": 3, "action": "move", "x": 3, "y": 4},
           {"frame": 4, "action": "move", "x": 3, "y": 9}, {"frame": 4, "action": "up"}])", 5,
       {"f2 down 0,0 #0", "f2 held 0,0 #0", "f3 drag 3,4 #0", "f3 held 3,4 #0", "f4 up 3,9 #0"}},
      {"the first finger drives the pointer, a second one does not",
       R"([{"frame": 2, "action": "touch", "id": 0, "phase": "began", "x": 7, "y": 8},
           {"frame": 3, "action": "touch", "id": 0, "phase": "moved", "x": 9, "y": 8},
           {"frame": 3, "action": "touch", "id": 1, "phase": "began", "x": 90, "y": 90},
           {"frame": 4, "action": "touch", "id": 1, "phase": "moved", "x": 95, "y": 90},
           {"frame": 5, "action": "touch", "id": 0, "phase": "ended", "x": 9, "y": 8}])", 6,
       {"f2 down 7,8 #0", "f2 held 7,8 #0", "f3 drag 2,0 #0", "f3 held 9,8 #0", "f4 held 9,8 #0", "f5 up 9,8 #0"}},
      {"no press, no notification", R"([{"frame": 2, "action": "move", "x": 3, "y": 4}])", 4, {}},
  };
  for (const PointerCase& c : cases) {
    heard.clear();
    Start(c.timeline);
    InputSystem* input = InputSystem::Instance();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(InputSystem::Instance(), input);  // made once
    EXPECT_EQ(input->gameObject()->name(), "InputSystem");
    EXPECT_EQ(input->gameObject()->scene(), runtime->world().persistentScene());
    input->OnTouchDownEvent += Record("down");
    input->OnTouchEvent += Record("held");
    input->OnDragEvent += Record("drag");
    input->OnTouchUpEvent += Record("up");
    // Each run goes at least one frame past its last event, so a stray notification after the end
    // would show.
    StepTo(c.lastFrame);
    EXPECT_EQ(heard, c.expected) << c.name;
  }
}

TEST_F(InputSystemTest, SurvivesASceneLoadAndADuplicateRemovesItself) {
  Start(R"([{"frame": 3, "action": "down", "x": 1, "y": 1}])");
  InputSystem* input = InputSystem::Instance();
  // The Ref turns false when the duplicate's object is destroyed. The report is logged while the
  // component is added; the object is checked only after frames have run.
  Engine::Ref<Engine::GameObject> copy(Engine::GameObject::Create("Another"));
  copy->AddComponent<InputSystem>();
  EXPECT_EQ(capture->Count("InputSystem : an instance already exists; this one is destroyed"), 1u);
  ASSERT_TRUE(Engine::SceneManager::LoadScene("Two"));
  StepTo(3);
  EXPECT_FALSE(copy);
  ASSERT_EQ(InputSystem::Instance(), input);
  input->OnTouchDownEvent += Record("down");
  StepTo(4);
  EXPECT_EQ(heard, Strings{});  // the press came on frame 3, before the listener
  runtime.reset();
  EXPECT_FALSE(InputSystem::SingletonBehaviour::Instance);  // forgotten with its run
}

// Records its own callbacks, as a subclass of the framework does.
class RecordingTouchInput : public Module::UserInput::UserTouchInput {
 public:
  // Has to be set before the first touch, because calling an empty std::function throws.
  std::function<void(std::string, Vector3, int)> record;

 protected:
  void OnTouchDownCallback(Vector3 p, int i) override { record("down", p, i); }
  void OnTouchCallback(Vector3 p, int i) override { record("touch", p, i); }
  void OnDragCallback(Vector3 d, int i) override { record("drag", d, i); }
  void OnTouchUpCallback(Vector3 p, int i) override { record("up", p, i); }
};

class UserTouchInputTest : public InputFixture {
 protected:
  RecordingTouchInput* Make() {
    auto* touch = Engine::GameObject::Create("Touches")->AddComponent<RecordingTouchInput>();
    touch->record = [this](std::string name, Vector3 v, int i) { Record(std::move(name))(v, i); };
    return touch;
  }
};

TEST_F(UserTouchInputTest, OneRecordedPositionServesEveryFingerSoADragIsMeasuredFromTheTouchRecordedLast) {
  // Finger 1 is down; then finger 0 begins (listed first) while finger 1 moves.
  Start(R"([{"frame": 2, "action": "touch", "id": 1, "phase": "began", "x": 100, "y": 100},
            {"frame": 3, "action": "touch", "id": 0, "phase": "began", "x": 10, "y": 10},
            {"frame": 3, "action": "touch", "id": 1, "phase": "moved", "x": 110, "y": 100},
            {"frame": 4, "action": "touch", "id": 0, "phase": "ended", "x": 10, "y": 10},
            {"frame": 4, "action": "touch", "id": 1, "phase": "cancelled", "x": 110, "y": 100}])");
  Make();
  StepTo(5);
  // On frame 3 finger 0 is handled first and overwrites the recorded position with 10,10, so
  // finger 1 at 110,100 reports a drag of 100,90 although it moved by 10,0. The number after # is
  // the place in the frame's touch list, not the finger's id: finger 1 is #0 on frame 2 and #1
  // later. A cancelled touch ends as up.
  EXPECT_EQ(heard, (Strings{"f2 down 100,100 #0", "f3 down 10,10 #0", "f3 touch 110,100 #1", "f3 drag 100,90 #1",
                            "f4 up 10,10 #0", "f4 up 110,100 #1"}));
}

TEST_F(UserTouchInputTest, CallbacksRunOnlyWhileEnabledAndOutsideListenersStaySubscribed) {
  Start(R"([{"frame": 2, "action": "touch", "id": 0, "phase": "began", "x": 1, "y": 2},
            {"frame": 3, "action": "touch", "id": 0, "phase": "moved", "x": 4, "y": 6},
            {"frame": 5, "action": "touch", "id": 0, "phase": "moved", "x": 5, "y": 6},
            {"frame": 6, "action": "touch", "id": 0, "phase": "ended", "x": 5, "y": 6}])");
  RecordingTouchInput* touch = Make();
  touch->OnDrag += Record("outside drag");
  StepTo(3);
  // The move from 1,2 to 4,6 gives 3,4, and the component's own callback runs before the outside
  // listener.
  EXPECT_EQ(heard, (Strings{"f2 down 1,2 #0", "f3 touch 4,6 #0", "f3 drag 3,4 #0", "f3 outside drag 3,4 #0"}));
  heard.clear();
  touch->set_enabled(false);
  // The move on frame 5 falls while the component is disabled and is not made up for later.
  StepTo(5);  // disabled: no frame hook either
  EXPECT_EQ(heard, Strings{});
  touch->set_enabled(true);
  for (int i = 0; i < 2; ++i) {  // a second enable cycle subscribes once, not twice
    touch->set_enabled(false);
    touch->set_enabled(true);
  }
  StepTo(6);
  // One entry after several enable cycles shows that each disable took the subscription away
  // again.
  EXPECT_EQ(heard, Strings{"f6 up 5,6 #0"});
}

class GlobalTouchControllerTest : public InputFixture {
 protected:
  GlobalTouchController* Controller() { return GlobalTouchController::Instance.get(); }
  void Listen(GlobalTouchController* c) {
    c->OnTouchDown = Record("down");
    c->OnTouch = Record("touch");
    c->OnTouchUp = Record("up");
  }
};

// Frame 4 has no entry while two fingers are down, and on frame 6 no finger is down; the separate
// tap on frames 7 and 8 serves the tests that change callbacks or switch the controller in
// between.
constexpr const char* kTap = R"([
  {"frame": 2, "action": "touch", "id": 0, "phase": "began", "x": 1, "y": 1},
  {"frame": 3, "action": "touch", "id": 0, "phase": "moved", "x": 2, "y": 1},
  {"frame": 3, "action": "touch", "id": 1, "phase": "began", "x": 9, "y": 9},
  {"frame": 5, "action": "touch", "id": 0, "phase": "ended", "x": 2, "y": 1},
  {"frame": 5, "action": "touch", "id": 1, "phase": "cancelled", "x": 9, "y": 8},
  {"frame": 7, "action": "touch", "id": 2, "phase": "began", "x": 3, "y": 3},
  {"frame": 8, "action": "touch", "id": 2, "phase": "ended", "x": 3, "y": 3}])";

TEST_F(GlobalTouchControllerTest, HandsEveryTouchToItsCallbacksByPhaseWithItsIndex) {
  Start(kTap);
  GlobalTouchController* c = Controller();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->gameObject()->name(), "TouchOne");
  EXPECT_EQ(c->gameObject()->scene(), runtime->world().persistentScene());
  Listen(c);
  StepTo(6);
  // Frame 4 still reports touch for both fingers at their last positions, and the cancelled finger
  // is reported as up.
  EXPECT_EQ(heard, (Strings{"f2 down 1,1 #0", "f3 touch 2,1 #0", "f3 down 9,9 #1", "f4 touch 2,1 #0",
                            "f4 touch 9,9 #1", "f5 up 2,1 #0", "f5 up 9,8 #1"}));
}

// One way of switching off, with what must be heard once the controller is on again.
struct SwitchCase {
  bool resetCallbacks;
  Strings afterEnable;
};

TEST_F(GlobalTouchControllerTest, SwitchedOffItCallsNothingAndAResetLeavesNoCallbackUntilUsersAssignAgain) {
  const SwitchCase cases[] = {
      {false, {"f7 down 3,3 #0", "f8 up 3,3 #0"}},
      {true, {"f8 up 3,3 #0 (new)"}},
  };
  for (const SwitchCase& c : cases) {
    heard.clear();
    Start(kTap);
    GlobalTouchController* controller = Controller();
    Listen(controller);
    StepTo(2);
    // Finger 0 is still down here, so its later frames and the whole of finger 1 must pass
    // unheard.
    controller->DisableTouchController(c.resetCallbacks);
    EXPECT_EQ(static_cast<bool>(controller->OnTouchDown), !c.resetCallbacks);
    EXPECT_EQ(static_cast<bool>(controller->OnTouch), !c.resetCallbacks);
    EXPECT_EQ(static_cast<bool>(controller->OnTouchUp), !c.resetCallbacks);
    StepTo(6);
    EXPECT_EQ(heard, Strings{"f2 down 1,1 #0"}) << c.resetCallbacks;
    heard.clear();
    controller->EnableTouchController();
    StepTo(7);
    // Assigned after the press on frame 7, which therefore finds no callback; only the release on
    // frame 8 is heard. The comma runs the recorder first and then tags the entry it appended.
    if (c.resetCallbacks) controller->OnTouchUp = [this](Vector3 p, int i) { Record("up")(p, i), heard.back() += " (new)"; };
    StepTo(8);
    EXPECT_EQ(heard, c.afterEnable) << c.resetCallbacks;
  }
}

TEST_F(GlobalTouchControllerTest, CombinedCallbacksAllRunAndOneCanBeTakenOutAgain) {
  Start(kTap);
  GlobalTouchController* c = Controller();
  c->OnTouchDown = Record("first");
  // The token is what removes this one callback again; callbacks run in the order they were added.
  const Engine::EventToken second = c->OnTouchDown += Record("second");
  StepTo(2);
  EXPECT_TRUE(c->OnTouchDown -= second);
  StepTo(7);
  EXPECT_EQ(heard, (Strings{"f2 first 1,1 #0", "f2 second 1,1 #0", "f3 first 9,9 #1", "f7 first 3,3 #0"}));
}

TEST_F(GlobalTouchControllerTest, TwoScenesEachWithAControllerKeepOnlyTheFirstAndOneAddedLaterStartsAsItsFieldSays) {
  Start(kTap);
  GlobalTouchController* first = Controller();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->enabled());  // the scene's enableOnAwake
  ASSERT_TRUE(Engine::SceneManager::LoadScene("Two"));
  StepTo(2);
  EXPECT_EQ(Controller(), first);
  EXPECT_EQ(capture->Count("GlobalTouchController : an instance already exists; this one is destroyed"), 1u);
  EXPECT_NE(Engine::GameObject::Find("TouchOne"), nullptr);
  // The object from the second scene is gone along with its controller, not just the component.
  EXPECT_EQ(Engine::GameObject::Find("TouchTwo"), nullptr);
  Listen(first);
  StepTo(3);
  EXPECT_EQ(heard, (Strings{"f3 touch 2,1 #0", "f3 down 9,9 #1"}));

  // A controller made in code starts switched off (enableOnAwake is false until set).
  runtime.reset();
  EXPECT_EQ(Controller(), nullptr);
  heard.clear();
  Start(kTap);
  // The scene's own controller has to go first, and a frame run, or the new one would be the
  // duplicate.
  Engine::GameObject::Destroy(Controller()->gameObject());
  StepTo(1);
  auto* made = Engine::GameObject::Create("Made")->AddComponent<GlobalTouchController>();
  EXPECT_EQ(Controller(), made);
  EXPECT_FALSE(made->enabled());
  Listen(made);
  // Frame 2 holds a press, which the switched-off controller must not pass on.
  StepTo(2);
  EXPECT_EQ(heard, Strings{});
}

}  // namespace
