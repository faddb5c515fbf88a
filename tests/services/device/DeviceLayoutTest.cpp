// The device layout components on screens of chosen sizes: which alternative object and
// which call list DifferentDeviceEvent picks, where the position agent places objects in the
// camera's visible area, and how the scale agent sizes sprites and UI elements.
#include <gtest/gtest.h>

#include <string>

#include "platform/content/JsonText.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/object/RectTransform.h"
#include "platform/object/Scene.h"
#include "platform/object/World.h"
#include "services/device/DeviceInfoManager.h"
#include "services/device/DevicePositionOptimizationAgent.h"
#include "services/device/DeviceScaleOptimizationAgent.h"
#include "services/device/DeviceModule.h"
#include "services/device/DifferentDeviceEvent.h"
#include "support/DeviceScreen.h"
#include "support/MathExpect.h"

using namespace Engine;
using namespace com::brenhal::gameplay::service;

namespace {

// Drives the layout components through whole frames on a screen of chosen size. A test sets the
// screen first, and a main camera where placement depends on it; then Make builds the component on
// an inactive object, so its lists are filled before it first becomes active, and Step lets it
// act. Entry ties each slot's call list to one digit, so the string it fills shows which lists ran
// and in what order, while Active shows which object was left on. Later calls on the same
// component check that it reads the screen again rather than keeping its first answer.
class DeviceLayoutTest : public Testing::DeviceScreenFixture {
 protected:
  template <class T, class F>
  T* Make(F configure) {
    GameObject* go = GameObject::Create("Layout");
    go->SetActive(false);
    auto* c = go->AddComponent<T>();
    configure(*c);
    go->SetActive(true);
    return c;
  }
  // One entry with the objects of the given slots, and a trace of the call lists run.
  DeviceOptimizedObject Entry(std::initializer_list<int> slots, std::string& ran) {
    DeviceOptimizedObject e;
    for (int s : slots) {
      GameObject* go = GameObject::Create("slot" + std::to_string(s));
      e.Object(s) = go;
    }
    // Every slot gets a listener, even one given no object, so a run on an empty slot still leaves
    // its digit. The slot is captured by value because the loop variable is gone when the listener
    // runs; the string is captured by reference and must outlive the listeners.
    for (int s = 0; s < DeviceOptimizedObject::kSlots; ++s) e.Calls(s).AddListener([&ran, s] { ran += std::to_string(s); });
    return e;
  }
  // A missing object and an inactive one both read as false, so a false result alone does not show
  // that the object exists.
  static bool Active(const char* name) {
    GameObject* go = GameObject::Find(name);
    return go && go->activeSelf();
  }
};

TEST_F(DeviceLayoutTest, PicksTheSlotOfTheScreensClass) {
  struct Case {
    int w, h, slot;
  };
  // Height over width decides the slot: 1920/1080 is about 1.78 for slot 2, 1020/600 is 1.7 for
  // slot 5, 1920/1200 is 1.6 for slot 4 and 480/320 is 1.5 for slot 0. The slot numbers do not
  // follow the order of the ratios.
  for (const Case& c : {Case{1080, 1920, 2}, Case{600, 1020, 5}, Case{1200, 1920, 4}, Case{320, 480, 0}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    // The cases reuse the names slot0 to slot5 and Active looks objects up by name, so leftovers
    // of an earlier case could answer for this one.
    Restart();
    Screen(c.w, c.h);
    std::string ran;
    auto* d = Make<DifferentDeviceEvent>([&](DifferentDeviceEvent& e) {
      e.deviceOptimizedObject.push_back(Entry({0, 1, 2, 3, 4, 5}, ran));
    });
    Step();
    EXPECT_EQ(d->DeviceIndex(), c.slot);
    EXPECT_EQ(ran, std::to_string(c.slot));
    for (int s = 0; s < 6; ++s) EXPECT_EQ(Active(("slot" + std::to_string(s)).c_str()), s == c.slot) << s;
  }
  // Just under the 1.5 that still gives slot 0, the answer is -1: no class.
  EXPECT_EQ(DifferentDeviceEvent::SlotFor(1.49f), -1);
}

TEST_F(DeviceLayoutTest, AnEntryWithoutTheSlotsObjectRunsTheSlotsCallsAndShowsItsFirstObject) {
  Screen(1080, 1920);
  std::string ran;
  GameObject* only = nullptr;
  Make<DifferentDeviceEvent>([&](DifferentDeviceEvent& e) {
    e.deviceOptimizedObject.push_back(Entry({0}, ran));
    only = e.deviceOptimizedObject[0].objectWith3x2.get();
    // Switched off beforehand, so finding it active after the frame shows that the component
    // turned it on in place of slot 2's missing object.
    only->SetActive(false);
  });
  Step();
  EXPECT_EQ(ran, "2") << "the 16x9 call list";
  EXPECT_TRUE(only->activeSelf()) << "the 3x2 object";
}

TEST_F(DeviceLayoutTest, BelowTheLowestClassTheLastSlotStaysAndEventsWait) {
  // 2048/1536 is about 1.33, below the 1.5 of slot 0, so no class matches.
  Screen(1536, 2048);
  std::string ran, events;
  auto* d = Make<DifferentDeviceEvent>([&](DifferentDeviceEvent& e) {
    e.DisabledTriggerOnStart = true;
    e.deviceOptimizedObject.push_back(Entry({0, 2}, ran));
    DeviceOptimizedEvent calls;
    for (int s = 0; s < DeviceOptimizedEvent::kSlots; ++s) calls.Calls(s).AddListener([&events, s] { events += std::to_string(s); });
    e.deviceOptimizedEvent.push_back(std::move(calls));
  });
  Step();
  EXPECT_EQ(ran, "") << "DisabledTriggerOnStart";
  d->InvokeDeviceEvent();
  EXPECT_EQ(events, "") << "no class: nothing runs";
  // Unlike InvokeDeviceEvent, this still acts when no class matches: it uses the index held so
  // far, which is 0 here, so slot 0's object and calls are taken.
  d->EnableDeviceObjects();
  EXPECT_EQ(ran, "0");
  EXPECT_TRUE(Active("slot0"));
  EXPECT_FALSE(Active("slot2"));

  Screen(600, 1020);
  // The class is worked out again on this call: 1020/600 is 1.7, slot 5. The argument picks the
  // entry in deviceOptimizedEvent, not the slot.
  d->InvokeDeviceEvent(0);
  EXPECT_EQ(events, "5");
  EXPECT_EQ(d->DeviceIndex(), 5);
  // Only entry 0 was added, so index 3 is out of range and has to end in a logged error.
  d->InvokeDeviceEvent(3);
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "DifferentDeviceEvent : no event entry 3"));
}

TEST_F(DeviceLayoutTest, PlacesObjectsInTheCamerasVisibleArea) {
  Screen(1080, 1920);
  MainCamera(5, {2, 3, -10});
  GameObject* corner = GameObject::Create("corner");
  GameObject* top = GameObject::Create("top");
  // Camera size 5 is half the visible height, and dividing it by 1920/1080 gives a half width of
  // 2.8125. Position 1, -1 then lands at x = 2 + 2.8125 = 4.8125 and y = 3 - 5 = -2, with z at 0
  // rather than the camera's -10.
  const float w = 5 / (1920 / 1080.0f);
  auto* agent = Make<DevicePositionOptimizationAgent>([&](DevicePositionOptimizationAgent& a) {
    a.positionalObject.push_back({corner->transform(), {1, -1}});
    a.positionalObject.push_back({top->transform(), {0, 1}});
    // An entry with a null transform must not upset the placement of the others.
    a.positionalObject.push_back({nullptr, {0, 0}});
  });
  Step();
  Testing::ExpectNear(corner->transform()->position(), {2 + w, 3 - 5, 0});
  Testing::ExpectNear(top->transform()->position(), {2, 8, 0});

  agent->enableScaleWithAxis = true;
  // The factors shrink the offset from the camera, not the final coordinate: x is 2 + 2.8125 * 0.5
  // = 3.40625 and y is 3 - 5 * 0.8 = -1.
  agent->scaledWithAxis = {0.5f, 0.8f};
  agent->SetPositionOfAllObject();
  Testing::ExpectNear(corner->transform()->position(), {2 + w * 0.5f, 3 - 4, 0});

  // Placing a single object leaves the axis factors out even while they are enabled: -1, 0.5 gives
  // x = 2 - 2.8125 = -0.8125 and y = 3 + 2.5 = 5.5.
  agent->SetPositionOfObject(top->transform(), {-1, 0.5f});
  SCOPED_TRACE("without the axis scaling");
  Testing::ExpectNear(top->transform()->position(), {2 - w, 3 + 2.5f, 0});
  GameObject* stranger = GameObject::Create("stranger");
  agent->SetPositionOfObject(stranger->transform(), {1, 1});
  SCOPED_TRACE("not one of its entries");
  Testing::ExpectNear(stranger->transform()->position(), {0, 0, 0});

  // On a wide screen the half height stays 5 and the half width grows to about 8.89, so the
  // corner's x becomes about 10.89.
  Screen(1920, 1080);
  agent->enableScaleWithAxis = false;
  agent->SetPositionOfAllObject();
  SCOPED_TRACE("landscape, no manager: the screen's");
  Testing::ExpectNear(corner->transform()->position(), {2 + 5 * (1920 / 1080.0f), -2, 0});
}

TEST_F(DeviceLayoutTest, WithoutAMainCameraNothingIsPlaced) {
  Screen(1080, 1920);
  GameObject* go = GameObject::Create("thing");
  Make<DevicePositionOptimizationAgent>([&](DevicePositionOptimizationAgent& a) {
    a.positionalObject.push_back({go->transform(), {1, 1}});
  });
  Step();
  Testing::ExpectNear(go->transform()->position(), {0, 0, 0});
  EXPECT_TRUE(capture->Contains(LogLevel::Warning, "there is no main camera"));
}

TEST_F(DeviceLayoutTest, SizesSpritesByScaleAndUIElementsBySize) {
  Screen(1080, 1920);
  MainCamera(5, {0, 0, -10});
  GameObject* sprite = GameObject::Create("sprite");
  GameObject* panel = GameObject::Create("UIIPanel");
  auto* rect = panel->AddComponent<RectTransform>();
  GameObject* managerObject = GameObject::Create("DeviceInfoManager");
  // The agent sizes nothing without a manager, so one has to exist before the frame in which the
  // agent acts.
  managerObject->AddComponent<DeviceInfoManager>();
  Make<DeviceScaleOptimizationAgent>([&](DeviceScaleOptimizationAgent& a) {
    a.scalableObject.push_back({0.5f, sprite->transform()});
    a.scalableObject.push_back({2, rect});
  });
  Step();
  // The visible area is 10 high and 5.625 wide. Factor 0.5 gives the sprite a scale of 2.8125 by
  // 5; factor 2 gives the rect a size of 11.25 by 20 while its scale stays 1, so the factor is not
  // applied twice.
  const float b = 10 / (1920 / 1080.0f);
  Testing::ExpectNear(sprite->transform()->localScale(), {b * 0.5f, 5, 1});
  EXPECT_NEAR(rect->sizeDelta().x, b * 2, 1e-4);
  EXPECT_NEAR(rect->sizeDelta().y, 20, 1e-4);
  Testing::ExpectNear(rect->localScale(), {1, 1, 1});
}

TEST_F(DeviceLayoutTest, WithoutAManagerNothingIsSized) {
  Screen(1080, 1920);
  GameObject* sprite = GameObject::Create("sprite");
  Make<DeviceScaleOptimizationAgent>([&](DeviceScaleOptimizationAgent& a) {
    a.scalableObject.push_back({0.5f, sprite->transform()});
  });
  Step();
  Testing::ExpectNear(sprite->transform()->localScale(), {1, 1, 1});
  EXPECT_TRUE(capture->Contains(LogLevel::Warning, "there is no DeviceInfoManager"));
}

TEST_F(DeviceLayoutTest, ContentSetsTheSlotsObjectsCallsAndPositions) {
  // Comes before the build because the content names its components by type, and the builder has
  // to find those types.
  RegisterDeviceModule();
  Screen(1080, 1920);
  MainCamera(5, {0, 0, -10});
  Scene* scene = World::Current()->CreateScene("Inline", -1);
  const Json content = Json::parse(R"({"objects": [
    {"name": "Narrow"}, {"name": "Wide"}, {"name": "Marker"},
    {"name": "Layout", "components": [
      {"type": "DifferentDeviceEvent", "fields": {"deviceOptimizedObject": [{
         "objectWith3x2": {"object": "Narrow"}, "objectWith16x9": {"object": "Wide"},
         "OnIPhoneDevicesEvent": [{"target": {"object": "Marker"}, "method": "SetActive", "args": [false]}]}]}},
      {"type": "DevicePositionOptimizationAgent", "fields": {
         "positionalObject": [{"reference": {"object": "Marker"}, "position": {"x": 0, "y": -1}}]}}]}
  ]})");
  ObjectBuilder builder("scenes/Inline.json");
  builder.BuildScene(content, scene);
  EXPECT_EQ(builder.Finish(), 0);
  // The roots come in the content's order: Narrow, Wide, Marker, Layout. Indexing them avoids
  // looking up by name objects that are expected to be inactive.
  const auto roots = scene->GetRootGameObjects();
  ASSERT_EQ(roots.size(), 4u);
  Step();
  EXPECT_TRUE(roots[1]->activeSelf()) << "Wide";
  EXPECT_FALSE(roots[0]->activeSelf()) << "Narrow";
  EXPECT_FALSE(roots[2]->activeSelf()) << "the 16x9 call list ran";
  // Marker was switched off by the call list and is placed all the same: y is -1 * 5 = -5.
  Testing::ExpectNear(roots[2]->transform()->position(), {0, -5, 0});
}

}  // namespace
