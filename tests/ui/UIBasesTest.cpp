// The interface's base classes on a bare engine run: a canvas shown under an inactive
// ancestor, and the two button bases wiring themselves to the engine's button and trigger.
#include <gtest/gtest.h>

#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "support/EngineFixture.h"
#include "ui/UIButton.h"
#include "ui/UIButtonWithEventTrigger.h"
#include "ui/UIElement.h"

using Engine::GameObject;
using Engine::UI::Button;
using Engine::UI::EventTrigger;
using Engine::UI::EventTriggerType;
using Engine::UI::PointerEventData;

namespace {

// Counts the hooks that three interface base classes call while the tests drive the engine side
// directly: switching objects on and off, stepping frames and sending pointer events. The counting
// subclasses override the protected hooks and expose plain totals, so a missed call and a doubled
// one both show as a wrong number. The button tests also inspect the engine's listener lists, to
// prove that disabling a component takes its own listeners away.
class CountingCanvas : public Project::UI::UIElement {
 public:
  int enabled = 0, disabled = 0;

 protected:
  void OnCanvasEnabled() override { ++enabled; }
  void OnCanvasDisabled() override { ++disabled; }
};

class CountingButton : public Project::UI::UIButton {
 public:
  int clicks = 0;

 protected:
  void OnButtonClick() override { ++clicks; }
};

class CountingTriggerButton : public Project::UI::UIButtonWithEventTrigger {
 public:
  int downs = 0, clicks = 0, ups = 0;

 protected:
  void OnButtonPointerDown() override { ++downs; }
  void OnButtonClick() override { ++clicks; }
  void OnButtonPointerUp() override { ++ups; }
};

using UIBases = EngineTest::EngineFixture;

// Shows a canvas whose root cannot become active in the hierarchy yet, then activates the ancestor
// and checks that the hook fires once and not again on later frames.
TEST_F(UIBases, ShowingUnderAnInactiveAncestorWaitsUntilTheRootIsActiveInTheHierarchy) {
  GameObject* holder = GameObject::Create("Holder");
  GameObject* ancestor = GameObject::Create("Ancestor");
  GameObject* root = GameObject::Create("Root");
  root->transform()->SetParent(ancestor->transform());
  ancestor->SetActive(false);
  root->SetActive(false);
  // The component sits on Holder, outside the Ancestor and Root pair, so it stays active while
  // both of those are off.
  auto* canvas = holder->AddComponent<CountingCanvas>();
  canvas->_rootObject = root;

  canvas->SetCanvasVisibility(true);
  // The root's own flag goes on at once; just the hook has to wait, because an active object under
  // an inactive ancestor is still inactive in the hierarchy.
  EXPECT_TRUE(root->activeSelf());
  EXPECT_EQ(canvas->enabled, 0);
  Step(3);
  EXPECT_EQ(canvas->enabled, 0);  // still waiting, once per frame
  ancestor->SetActive(true);
  Step();
  EXPECT_EQ(canvas->enabled, 1);
  Step(3);
  EXPECT_EQ(canvas->enabled, 1);  // the routine ended

  // Common case: raised before SetCanvasVisibility returns; hiding raises at once.
  canvas->SetCanvasVisibility(false);
  EXPECT_FALSE(root->activeSelf());
  EXPECT_EQ(canvas->disabled, 1);
  // With the ancestor active the hook runs inside the call, so no Step is needed before the count
  // reads 2.
  canvas->SetCanvasVisibility(true);
  EXPECT_EQ(canvas->enabled, 2);
}

TEST_F(UIBases, AButtonHearsTheEngineButtonOnlyWhileEnabled) {
  GameObject* go = GameObject::Create("Button");
  auto* button = go->AddComponent<Button>();
  auto* ui = go->AddComponent<CountingButton>();
  int raised = 0;
  ui->OnButtonClickEvent.Add([&] { ++raised; });
  PointerEventData data;
  // The click enters at the engine's button and has to reach both the overridden hook and the
  // public event.
  button->OnPointerClick(data);
  EXPECT_EQ(ui->clicks, 1);
  EXPECT_EQ(raised, 1);
  ui->set_enabled(false);
  button->OnPointerClick(data);
  EXPECT_EQ(ui->clicks, 1);
  ui->set_enabled(true);
  button->OnPointerClick(data);
  EXPECT_EQ(ui->clicks, 2);  // re-enabled once, not twice
  // One listener after on, off and on again means that disabling removed the first; a leftover
  // would make this 2 and double the clicks.
  EXPECT_EQ(button->onClick.Count(), 1u);
}

TEST_F(UIBases, ATriggerButtonAddsItsOwnEntriesOnEnableAndRemovesExactlyThoseOnDisable) {
  GameObject* go = GameObject::Create("Slot");
  auto* button = go->AddComponent<Button>();
  auto* trigger = go->AddComponent<EventTrigger>();
  // Someone else's entry stays where it is.
  int foreign = 0;
  // Added before the component under test, so it takes index 0 and the component's press and
  // release entries follow at 1 and 2.
  auto other = trigger->Add(EventTriggerType::PointerDown, [&](PointerEventData&) { ++foreign; });
  auto* ui = go->AddComponent<CountingTriggerButton>();

  ASSERT_EQ(trigger->triggers().size(), 3u);
  EXPECT_EQ(trigger->triggers()[1], ui->_eventTriggerEntryForPointerDown);
  EXPECT_EQ(trigger->triggers()[2], ui->_eventTriggerEntryForPointerUp);
  EXPECT_EQ(ui->_eventTriggerEntryForPointerDown->eventID, EventTriggerType::PointerDown);
  EXPECT_EQ(ui->_eventTriggerEntryForPointerUp->eventID, EventTriggerType::PointerUp);

  PointerEventData data;
  // A press, a click and a release; the counts heard since the start.
  auto tap = [&] {
    trigger->OnPointerDown(data);
    button->OnPointerClick(data);
    trigger->OnPointerUp(data);
    // Totals are running sums, so a tap that the component does not hear repeats its three numbers
    // while the foreign one still grows.
    return std::vector<int>{ui->downs, ui->clicks, ui->ups, foreign};
  };
  EXPECT_EQ(tap(), (std::vector<int>{1, 1, 1, 1}));

  ui->set_enabled(false);
  ASSERT_EQ(trigger->triggers().size(), 1u);
  EXPECT_EQ(trigger->triggers()[0], other);
  // The entries are let go as well as taken off the trigger, so enabling again starts from none.
  EXPECT_FALSE(ui->_eventTriggerEntryForPointerDown);
  // Second tap, component disabled: its counts stay at 1 and the foreign entry goes from 1 to 2.
  EXPECT_EQ(tap(), (std::vector<int>{1, 1, 1, 2}));

  ui->set_enabled(true);
  EXPECT_EQ(trigger->triggers().size(), 3u);
  EXPECT_EQ(tap(), (std::vector<int>{2, 2, 2, 3}));
}

}  // namespace
