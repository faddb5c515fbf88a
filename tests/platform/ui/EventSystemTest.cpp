// The event system on a headless runtime: pointer input fed through Engine::Input at the
// start of each fixed frame, routed to UI elements as presses, releases, clicks and drags;
// RaycastAll's order across and within canvases; what takes no hits.
#include <functional>
#include <string>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/object/RectTransform.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "support/EngineFixture.h"

using namespace Engine;
using namespace Engine::UI;
using Strings = std::vector<std::string>;

namespace {

// Feeds this frame's scripted input before anything else of the frame reads it.
class PointerScript : public Behaviour {
 public:
  std::function<void()> next;

 protected:
  void Update() override {
    if (!next) return;
    auto feed = std::move(next);
    next = nullptr;
    feed();
  }
  int ExecutionOrder() const override { return -100000; }
};

// Writes every pointer event it hears as "<object> <event>" into a shared list.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  Strings* heard = nullptr;
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnBeginDrag(PointerEventData& e) override { Note("begin " + Xy(e.position)); }
  void OnDrag(PointerEventData& e) override { Note("drag " + Xy(e.delta)); }
  void OnEndDrag(PointerEventData&) override { Note("end"); }

 private:
  static std::string Xy(Vector2 v) { return std::to_string(int(v.x)) + "," + std::to_string(int(v.y)); }
  void Note(const std::string& what) {
    if (heard) heard->push_back(gameObject()->name() + " " + what);
  }
};

class EventSystems : public EngineTest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    GameObject* input = GameObject::Create("PointerScript");
    script = input->AddComponent<PointerScript>();
    system = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    // The headless window is 540 x 960; without a scaler canvas units are pixels.
    canvas = MakeCanvas("UICMain", 0);
  }

  Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    Canvas* c = go->AddComponent<Canvas>();
    c->set_sortingOrder(sortingOrder);
    return c;
  }

  // An element whose lower-left corner is at (x, y) in its parent's rect, w x h, with an
  // image and a recorder.
  GameObject* Element(GameObject* parent, const std::string& name, float x, float y, float w, float h,
                      bool recorder = true) {
    GameObject* go = GameObject::Create(name);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetParent(parent->transform(), false);
    rt->set_anchorMin({0, 0});
    rt->set_anchorMax({0, 0});
    rt->set_pivot({0, 0});
    rt->set_sizeDelta({w, h});
    rt->set_anchoredPosition({x, y});
    go->AddComponent<UI::Image>();
    if (recorder) go->AddComponent<Recorder>()->heard = &heard;
    return go;
  }
  GameObject* Element(const std::string& name, float x, float y, float w, float h, bool recorder = true) {
    return Element(canvas->gameObject(), name, x, y, w, h, recorder);
  }

  // One frame whose input is what feed does.
  void Frame(std::function<void()> feed = nullptr) {
    script->next = std::move(feed);
    Step();
  }
  void Down(float x, float y) {
    Frame([=] {
      Input::FeedMove(x, y);
      Input::FeedButton(0, true);
    });
  }
  void Move(float x, float y) {
    Frame([=] { Input::FeedMove(x, y); });
  }
  void Up(float x, float y) {
    Frame([=] {
      Input::FeedMove(x, y);
      Input::FeedButton(0, false);
    });
  }

  Strings HitNames(float x, float y) {
    PointerEventData data;
    data.position = {x, y};
    std::vector<RaycastResult> hits;
    system->RaycastAll(data, hits);
    Strings names;
    for (const RaycastResult& h : hits) names.push_back(h.gameObject->name());
    return names;
  }

  Strings heard;
  PointerScript* script = nullptr;
  EventSystem* system = nullptr;
  Canvas* canvas = nullptr;
};

TEST_F(EventSystems, APressGoesToTheFrontMostHitTestableElement) {
  Element("A", 0, 0, 200, 200);
  Element("B", 100, 100, 200, 200);
  // In front of both, but not hit-testable: it must not block.
  Element("Veil", 0, 0, 540, 960)->GetComponent<UI::Image>()->set_raycastTarget(false);
  struct Case {
    float x, y;
    Strings expected;
  };
  const Case cases[] = {
      {50, 50, {"A down", "A up", "A click"}},
      {150, 150, {"B down", "B up", "B click"}},
      {250, 250, {"B down", "B up", "B click"}},
      {400, 400, {}},
  };
  for (const Case& c : cases) {
    heard.clear();
    Down(c.x, c.y);
    Up(c.x, c.y);
    EXPECT_EQ(heard, c.expected) << c.x << "," << c.y;
  }
  EXPECT_EQ(EventSystem::current(), system);
}

TEST_F(EventSystems, TheReleaseGoesToThePressedElementAndClicksOnlyOverIt) {
  Element("A", 0, 0, 100, 100);
  Element("B", 200, 0, 100, 100);
  struct Case {
    const char* name;
    Vector2 press, release;
    Strings expected;
  };
  const Case cases[] = {
      {"released over the pressed one", {50, 50}, {55, 45}, {"A down", "A up", "A click"}},
      // Moving past the drag threshold in the frame of the release: the drag starts and ends.
      {"released over another", {50, 50}, {250, 50}, {"A down", "A begin 250,50", "A drag 200,0", "A up", "A end"}},
      {"released over nothing", {250, 50}, {500, 500}, {"B down", "B begin 500,500", "B drag 250,450", "B up", "B end"}},
      {"pressed on nothing, released over one", {500, 500}, {50, 50}, {}},
  };
  for (const Case& c : cases) {
    heard.clear();
    Down(c.press.x, c.press.y);
    EXPECT_EQ(system->IsPointerOverGameObject(), !c.expected.empty()) << c.name;
    Up(c.release.x, c.release.y);
    EXPECT_EQ(heard, c.expected) << c.name;
    EXPECT_EQ(system->currentSelectedGameObject(), nullptr) << c.name;
  }
}

TEST_F(EventSystems, APressAndAReleaseInsideOneFrameAreBothDelivered) {
  Element("A", 0, 0, 100, 100);
  Frame([] {
    Input::FeedMove(50, 50);
    Input::FeedButton(0, true);
    Input::FeedButton(0, false);
  });
  EXPECT_EQ(heard, (Strings{"A down", "A up", "A click"}));
  heard.clear();
  Frame();
  EXPECT_EQ(heard, Strings{});
}

TEST_F(EventSystems, ADragBeginsPastTheThresholdAndEndsAfterTheRelease) {
  Element("A", 0, 0, 200, 200);
  Element("B", 300, 0, 200, 200);
  system->set_dragThreshold(10);
  Down(50, 50);
  Move(55, 50);  // 5 pixels: still a press
  EXPECT_EQ(heard, (Strings{"A down"}));
  Move(62, 50);  // 12 pixels from the press
  Move(62, 50);  // no movement, no drag step
  Move(350, 60);
  Up(350, 60);
  EXPECT_EQ(heard, (Strings{"A down", "A begin 62,50", "A drag 7,0", "A drag 288,10", "A up", "A end"}));
}

TEST_F(EventSystems, RaycastAllIsFrontMostFirstAcrossCanvasesAndWithinOne) {
  GameObject* back = Element("Back", 0, 0, 300, 300);
  Element(back, "BackChild", 0, 0, 100, 100);
  Element("Front", 0, 0, 100, 100);  // a later sibling of Back: drawn over Back and its child
  Canvas* top = MakeCanvas("UICTop", 5);
  GameObject* overlay = Element(top->gameObject(), "Overlay", 0, 0, 100, 100);
  overlay->set_tag("CastArea");
  Canvas* same = MakeCanvas("UICSame", 0);  // same order as the main canvas, enabled later
  Element(same->gameObject(), "Later", 0, 0, 100, 100);

  EXPECT_EQ(HitNames(50, 50), (Strings{"Overlay", "Later", "Front", "BackChild", "Back"}));
  EXPECT_EQ(HitNames(200, 200), (Strings{"Back"}));
  EXPECT_EQ(HitNames(400, 400), Strings{});

  PointerEventData data;
  data.position = {50, 50};
  std::vector<RaycastResult> hits{RaycastResult{}};  // cleared first
  system->RaycastAll(data, hits);
  ASSERT_EQ(hits.size(), 5u);
  EXPECT_TRUE(hits[0].gameObject->CompareTag("CastArea"));
  EXPECT_NE(hits[0].gameObject->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(hits[0].canvas, top);
  EXPECT_EQ(hits[0].sortingOrder, 5);
  EXPECT_EQ(hits[0].graphic, hits[0].gameObject->GetComponent<UI::Image>());
  EXPECT_EQ(hits[2].canvas, canvas);

  // A lower order than the main canvas puts it behind.
  top->set_sortingOrder(-1);
  EXPECT_EQ(HitNames(50, 50), (Strings{"Later", "Front", "BackChild", "Back", "Overlay"}));
  // A disabled canvas takes no hits at all.
  same->set_enabled(false);
  EXPECT_EQ(HitNames(50, 50), (Strings{"Front", "BackChild", "Back", "Overlay"}));
}

TEST_F(EventSystems, HitsFollowTheCanvasScaleAndNestedCanvases) {
  // Half the reference resolution: one canvas unit is half a pixel.
  canvas->gameObject()->AddComponent<CanvasScaler>();
  canvas->Refresh(true);
  ASSERT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  GameObject* panel = Element("Panel", 400, 400, 600, 600, false);
  GameObject* nested = GameObject::Create("UICBoard");
  auto* nestedRect = nested->AddComponent<RectTransform>();
  nestedRect->SetParent(panel->transform(), false);
  Canvas* board = nested->AddComponent<Canvas>();
  Element(nested, "Slot", 100, 100, 100, 100);
  // The slot's lower-left corner: canvas (400 + 100, 400 + 100), pixels (250, 250).
  EXPECT_EQ(HitNames(260, 260), (Strings{"Slot", "Panel"}));
  EXPECT_EQ(HitNames(240, 240), (Strings{"Panel"}));
  // A nested canvas converts pixels with its root's scale.
  EXPECT_FLOAT_EQ(board->scaleFactor(), 0.5f);
  EXPECT_FLOAT_EQ(board->ScreenToCanvasPoint({100, 100}).x, 200.0f);
}

TEST_F(EventSystems, WorldSpaceCanvasesAreHitThroughTheMainCameraBehindScreenSpaceOnes) {
  // A 4 x 2 world-unit board 10 units in front of the camera, in canvas units of 1/100.
  auto worldCanvas = [&](const std::string& name, float z, float yaw) {
    Canvas* c = MakeCanvas(name, 0);
    c->set_renderMode(Canvas::RenderMode::WorldSpace);
    RectTransform* rt = c->rectTransform();
    rt->set_sizeDelta({400, 200});
    rt->set_localPosition({0, 0, z});
    rt->set_localScale({0.01f, 0.01f, 0.01f});
    rt->set_localEulerAngles({0, yaw, 0});
    return c;
  };
  Canvas* near = worldCanvas("UICNear", 10, 0);
  Canvas* far = worldCanvas("UICFar", 20, 180);  // turned to face the other way
  // The left half of each canvas, in its own units (origin at its centre).
  Element(near->gameObject(), "NearLeft", -200, -100, 200, 200);
  Element(far->gameObject(), "FarLeft", -200, -100, 200, 200);
  Element("Overlay", 0, 0, 540, 960);
  // No main camera yet: only the screen-space element.
  EXPECT_EQ(HitNames(200, 480), (Strings{"Overlay"}));

  GameObject* eye = GameObject::Create("Main Camera");
  eye->set_tag(Camera::kMainCameraTag);
  eye->AddComponent<Camera>();
  ASSERT_EQ(Camera::main(), eye->GetComponent<Camera>());
  // Left of the centre: the near canvas's left half; the far one is turned, so its left
  // half is on the right as the camera sees it.
  EXPECT_EQ(HitNames(200, 480), (Strings{"Overlay", "NearLeft"}));
  EXPECT_EQ(HitNames(340, 480), (Strings{"Overlay", "FarLeft"}));
  // Above the boards: nothing of theirs.
  EXPECT_EQ(HitNames(200, 900), (Strings{"Overlay"}));

  PointerEventData data;
  data.position = {200, 480};
  std::vector<RaycastResult> hits;
  system->RaycastAll(data, hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_TRUE(hits[1].worldSpace);
  EXPECT_NEAR(hits[1].distance, 10, 0.5f);
  EXPECT_NEAR(hits[1].worldPosition.z, 10, 1e-3f);
  EXPECT_LT(hits[1].worldPosition.x, 0);

  // Without the overlay in the way a press reaches the world-space element.
  GameObject::Find("Overlay")->SetActive(false);
  heard.clear();
  Down(200, 480);
  Up(200, 480);
  EXPECT_EQ(heard, (Strings{"NearLeft down", "NearLeft up", "NearLeft click"}));
  // Both facing the camera, one behind the other: the nearer comes first, whichever it is.
  far->rectTransform()->set_localEulerAngles({0, 0, 0});
  far->rectTransform()->set_localPosition({0, 0, 30});
  EXPECT_EQ(HitNames(250, 480), (Strings{"NearLeft", "FarLeft"}));
  near->rectTransform()->set_localPosition({0, 0, 40});
  EXPECT_EQ(HitNames(250, 480), (Strings{"FarLeft", "NearLeft"}));
}

TEST_F(EventSystems, HiddenScaledToZeroInactiveOrDisabledElementsTakeNoHits) {
  struct Case {
    const char* name;
    std::function<void(GameObject* parent, GameObject* element)> hide;
  };
  const Case cases[] = {
      {"scaled to zero", [](GameObject*, GameObject* e) { e->transform()->set_localScale({0, 0, 0}); }},
      {"parent scaled to zero", [](GameObject* p, GameObject*) { p->transform()->set_localScale({0, 0, 0}); }},
      {"inactive", [](GameObject*, GameObject* e) { e->SetActive(false); }},
      {"parent inactive", [](GameObject* p, GameObject*) { p->SetActive(false); }},
      {"graphic disabled", [](GameObject*, GameObject* e) { e->GetComponent<UI::Image>()->set_enabled(false); }},
      {"not a raycast target", [](GameObject*, GameObject* e) { e->GetComponent<UI::Image>()->set_raycastTarget(false); }},
  };
  for (const Case& c : cases) {
    GameObject* parent = Element(c.name, 0, 0, 10, 10, false);
    parent->GetComponent<UI::Image>()->set_raycastTarget(false);
    GameObject* e = Element(parent, "Target", 0, 0, 100, 100);
    EXPECT_EQ(HitNames(50, 50), (Strings{"Target"})) << c.name;
    c.hide(parent, e);
    EXPECT_EQ(HitNames(50, 50), Strings{}) << c.name;
    heard.clear();
    Down(50, 50);
    Up(50, 50);
    EXPECT_EQ(heard, Strings{}) << c.name;
    GameObject::Destroy(parent);
    Frame();
  }
}

TEST_F(EventSystems, AHandlerDestroyedBetweenPressAndReleaseIsSkipped) {
  GameObject* a = Element("A", 0, 0, 100, 100);
  Element("B", 200, 0, 100, 100);
  Down(50, 50);
  Move(80, 50);  // past the threshold: dragging A
  GameObject::Destroy(a);
  Frame();
  EXPECT_EQ(system->currentSelectedGameObject(), nullptr);
  Move(250, 50);
  Up(250, 50);
  EXPECT_EQ(heard, (Strings{"A down", "A begin 80,50", "A drag 30,0"}));
  // The next press works as before.
  heard.clear();
  Down(250, 50);
  Up(250, 50);
  EXPECT_EQ(heard, (Strings{"B down", "B up", "B click"}));
}

TEST_F(EventSystems, ButtonsClickAndTriggersHearDownAndUp) {
  GameObject* go = Element("UIBPlay", 0, 0, 100, 100, false);
  // The trigger first: a click still reaches the button beside it, and both hear it.
  auto* trigger = go->AddComponent<EventTrigger>();
  auto* button = go->AddComponent<Button>();
  int clicks = 0;
  button->onClick += [&] { ++clicks; };
  Strings events;
  trigger->Add(EventTriggerType::PointerClick, [&](PointerEventData&) { events.push_back("click"); });
  trigger->Add(EventTriggerType::PointerDown, [&](PointerEventData& e) {
    events.push_back("down " + std::to_string(int(e.position.x)));
  });
  auto up = trigger->Add(EventTriggerType::PointerUp, [&](PointerEventData& e) {
    events.push_back("up " + std::to_string(int(e.position.x)));
  });
  Down(10, 10);
  Up(20, 20);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(events, (Strings{"down 10", "up 20", "click"}));
  // Released outside: the trigger still hears up, the button does not click.
  Down(10, 10);
  Up(300, 300);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(events, (Strings{"down 10", "up 20", "click", "down 10", "up 300"}));
  EXPECT_TRUE(trigger->Remove(up));
  EXPECT_FALSE(trigger->Remove(up));
  button->set_interactable(false);
  Down(10, 10);
  Up(10, 10);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(events.back(), "click");  // the trigger still hears it
}

}  // namespace
