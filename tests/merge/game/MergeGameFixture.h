/*
 * Gives the merge-board tests a running game without assets on disk: SetUp makes the items, the
 * level data and the game manager, BuildScene adds the canvas, the board and the player, and
 * CreateBoard fills the board with slots. The calls have to come in that order, since each stage
 * hands over objects made by the one before. Game time moves only when a helper steps the frame
 * loop, so a test decides how far a tween has run when it looks. Scene objects are kept as plain
 * pointers for the tests to read and change, while the assets, the slot template, the loop and the
 * log capture are owned by the fixture.
 */
#pragma once
// A small level interface for the action merge board, built in code on a live context with
// a fixed 1/60 s frame: a game manager whose current level is a GameLevelData, a screen-space
// canvas with an event system, the board (slot template, slot parent, preview, indicator),
// a cast area tagged "CastArea" at the top, an untagged area at the bottom, and a player
// with its combat controller. Pointer input goes through Engine::Input and the real
// EventSystem. Slots are laid out in a row through the canvas centre, 120 units apart.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "combat/CombatModule.h"
#include "combat/PlayerCombatController.h"
#include "combat/PlayerController.h"
#include "core/CoreModule.h"
#include "core/gameevent/GameEvent.h"
#include "flow/FlowModule.h"
#include "flow/GameManager.h"
#include "flow/LevelDataAsset.h"
#include "flow/LevelDataManager.h"
#include "merge/MergeModule.h"
#include "merge/game/ActionMergeBoard.h"
#include "merge/game/ActionMergeItemAsset.h"
#include "merge/game/ActionMergeItemCategoryAsset.h"
#include "merge/game/MergeGameModule.h"
#include "merge/game/UIBActionMergableItemButton.h"
#include "merge/game/UICMergeBoardMenu.h"
#include "merge/game/UIIMergableItemPreview.h"
#include "platform/app/EngineServices.h"
#include "platform/app/FrameLoop.h"
#include "platform/app/InputTimeline.h"
#include "platform/content/JsonText.h"
#include "platform/content/Template.h"
#include "platform/content/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/RectTransform.h"
#include "platform/text/TextLabel.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RoundedShape.h"
#include "support/ContextFixture.h"

namespace MergeGameTest {

using namespace Game::Scripts;
using GameFramework::Merge::MergableItem;
using GameFramework::Merge::MergableItemAsset;
using FocusState = UIBActionMergableItemButton::FocusState;

inline constexpr float kFrame = 1.0f / 60.0f;
// Has to equal the ConstantValue of _filteredTag in the slot template below, or a release over the
// area no longer casts.
inline constexpr const char* kCastTag = "CastArea";

// The component paths start at the root's name, so renaming "Slot" or a child means changing them
// too. The child images are not raycast targets, which leaves the slot's own Image to take the
// pointer. The punch curve peaks at 1.3 halfway through, and the slot tests measure that peak.
inline const char* kSlotTemplate = R"({"root": {"name": "Slot",
  "transform": {"type": "RectTransform", "fields": {"sizeDelta": [100, 100]}},
  "components": [
    {"type": "Image"},
    {"type": "UIBActionMergableItemButton", "fields": {
      "_filteredTag": {"UseConstant": true, "ConstantValue": "CastArea"},
      "_backgroundImage": {"component": "Slot/Background:Image"},
      "_iconImage": {"component": "Slot/Icon:Image"},
      "_levelText": {"component": "Slot/Level:TextLabel"},
      "_animationCurveForPunchScale": [{"time": 0, "value": 1}, {"time": 0.5, "value": 1.3}, {"time": 1, "value": 1}]}}],
  "children": [
    {"name": "Background", "transform": {"type": "RectTransform", "fields": {"sizeDelta": [100, 100]}},
     "components": [{"type": "Image", "fields": {"fillMethod": 3, "raycastTarget": false}}]},
    {"name": "Icon", "transform": {"type": "RectTransform", "fields": {"sizeDelta": [80, 80]}},
     "components": [{"type": "Image", "fields": {"fillMethod": 3, "raycastTarget": false}}]},
    {"name": "Level", "components": [{"type": "TextLabel"}]}]}})";

// GoogleTest makes a new instance for each test, so a value changed on an asset, such as
// _maxItemLevel, does not reach the next test.
class MergeGameFixture : public Engine::Testing::ContextFixture {
 protected:
  void SetUp() override {
    // Registration comes first because the slot template names its components by text, and those
    // names must be known when slots are built.
    Engine::EngineServices::RegisterTypes();
    com::brenhal::core::RegisterModule();
    RegisterFlowModule();
    GameFramework::Merge::RegisterModule();
    RegisterMergeGameModule();
    RegisterCombatModule();
    // Registered only if the name is not there yet, so the type is not entered twice.
    if (!Engine::TypeRegistry::Find("TextLabel")) Engine::TypeRegistry::RegisterComponent<Engine::TextLabel>("TextLabel");
    // Made before the loop and the game manager, so that TearDown can also print what they logged.
    log = std::make_unique<Engine::LogCapture>();
    loop = std::make_unique<Engine::FrameLoop>(world(), *engine.context.tweens);
    loop->SetBackends({engine.context.window, engine.context.renderer, engine.context.audio, engine.context.mainThread});

    strikes = MakeAsset<ActionMergeItemCategoryAsset>("Strikes");
    kicks = MakeAsset<ActionMergeItemCategoryAsset>("Kicks");
    A1 = Item("Jab Lv1", strikes, 1, {1, 0, 0, 1});
    A2 = Item("Jab Lv2", strikes, 2, {1, 0.5f, 0, 1});
    A3 = Item("Jab Lv3", strikes, 3, {1, 1, 0, 1});
    // Two A1 become A2 and two A2 become A3. A3 and B1 are given no merged item.
    A1->_mergedItem = A2;
    A2->_mergedItem = A3;
    B1 = Item("Kick Lv1", kicks, 1, {0, 0, 1, 1});

    level = MakeAsset<GameLevelData>("Level01");
    // Above the levels 1 to 3 used here, so the cap stops no merge unless a test lowers it.
    level->_maxItemLevel = 9;
    level->_listOfMergableItemAsset = {A1};
    levels = MakeAsset<GameDataManager>("GameDataManager");
    levels->CurrentLevelData = level;
    levelComplete = MakeAsset<com::brenhal::toolset::gameevent::GameEvent>("OnLevelComplete");
    levelFailed = MakeAsset<com::brenhal::toolset::gameevent::GameEvent>("OnLevelFailed");
    Engine::GameObject* gmObject = Engine::GameObject::Create("GameManager");
    // Kept inactive while the fields are set, so the component starts with its level manager and
    // both events in place.
    gmObject->SetActive(false);
    gm = gmObject->AddComponent<GameManager>();
    gm->_enforceVisitOnSplashScreen = false;
    gm->_levelDataManager = levels;
    gm->_OnLevelCompleteEvent = levelComplete;
    gm->_OnLevelFailedEvent = levelFailed;
    gmObject->SetActive(true);
  }

  void TearDown() override {
    // What the engine said, for a failing case.
    if (HasFailure() && log)
      for (const auto& r : log->Records()) std::cerr << "  log: " << r.text << "\n";
  }

  template <class T>
  T* MakeAsset(const std::string& name) {
    // The fixture keeps ownership and the caller gets a plain pointer, good for the fixture's
    // lifetime. Growth of the list moves only the owning pointers, not the assets.
    auto asset = std::make_unique<T>();
    asset->set_name(name);
    T* raw = asset.get();
    assets_.push_back(std::move(asset));
    return raw;
  }

  ActionMergeItemAsset* Item(const std::string& name, ActionMergeItemCategoryAsset* category, int itemLevel,
                             Engine::Color colour) {
    // The name serves as asset name, item name and icon file, so "Jab Lv1" has the icon "Jab
    // Lv1.png" and each item can be told apart by its sprite. The merge result is left for SetUp
    // to link.
    auto* item = MakeAsset<ActionMergeItemAsset>(name);
    item->_name = name;
    item->_category = category;
    item->_itemLevel = itemLevel;
    item->_color = colour;
    item->_icon = name + ".png";
    return item;
  }

  static Engine::RectTransform* Rect(Engine::GameObject* go, Engine::Vector2 position, Engine::Vector2 size) {
    // Reuses a RectTransform that is already there and adds one only when the transform is missing
    // or of another kind. That lets CreateBoard call this again just to move a slot.
    auto* rect = go->transform() ? dynamic_cast<Engine::RectTransform*>(go->transform()) : nullptr;
    if (!rect) rect = go->AddComponent<Engine::RectTransform>();
    rect->set_sizeDelta(size);
    rect->set_anchoredPosition(position);
    return rect;
  }

  Engine::GameObject* Child(const std::string& name, Engine::Transform* parent, Engine::Vector2 position,
                            Engine::Vector2 size) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    // Called once before parenting so the object has a RectTransform to attach, and again
    // afterwards because the anchored position counts relative to the parent.
    Rect(go, {0, 0}, size);
    go->transform()->SetParent(parent, false);
    Rect(go, position, size);
    return go;
  }

  // The scene, with a board of `size` slots not yet created.
  void BuildScene(int size = 3) {
    Engine::GameObject* canvasObject = Engine::GameObject::Create("UICGameplay");
    canvas = canvasObject->AddComponent<Engine::Canvas>();
    Engine::GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();
    Engine::Transform* root = canvasObject->transform();

    // Covers 230 to 430 units above the centre, and the floor the same span below it. The slots
    // reach only 50 units either way, so a release point belongs to one of the three.
    Engine::GameObject* castArea = Child("CastArea", root, {0, 330}, {540, 200});
    castArea->set_tag(kCastTag);
    castArea->AddComponent<Engine::UI::Image>();
    // The floor has an Image too, so a release there does hit something, only without the tag.
    Child("Floor", root, {0, -330}, {540, 200})->AddComponent<Engine::UI::Image>();

    Engine::GameObject* menuObject = Engine::GameObject::Create("UICMergeBoard");
    // The menu, the board and the preview are all inactive until their references are set, like
    // the game manager in SetUp. The menu gets its component last because it needs the board.
    menuObject->SetActive(false);
    Engine::GameObject* boardObject = Child("MergeBoard", root, {0, 0}, {540, 200});
    boardObject->SetActive(false);
    Engine::GameObject* grid = Child("Grid", boardObject->transform(), {0, 0}, {540, 200});

    Engine::GameObject* previewObject = Child("Preview", root, {0, 0}, {90, 90});
    previewObject->SetActive(false);
    auto* previewIcon = previewObject->AddComponent<Engine::UI::Image>();
    Engine::GameObject* previewBackground = Child("Background", previewObject->transform(), {0, 0}, {90, 90});
    preview = previewObject->AddComponent<UIIMergableItemPreview>();
    preview->_previewImage = previewIcon;
    preview->_previewImageBackground = previewBackground->AddComponent<Engine::UI::RoundedShape>();
    previewObject->SetActive(true);

    Engine::GameObject* indicatorObject = Child("Indicator", root, {0, 200}, {120, 120});
    indicator = indicatorObject->AddComponent<Engine::UI::RoundedShape>();
    indicatorIcon = Child("Icon", indicatorObject->transform(), {0, 0}, {80, 80})->AddComponent<Engine::UI::Image>();

    auto json = Engine::JsonText::Parse(kSlotTemplate, "MergeSlot");
    // A template that does not parse ends BuildScene here, with board, menu and combat still null.
    ASSERT_TRUE(json.has_value());
    slotTemplate = std::make_unique<Engine::Template>("MergeSlot", (*json)["root"]);
    slotTemplate->set_name("MergeSlot");

    board = boardObject->AddComponent<ActionMergeBoard>();
    // The board gets a plain pointer, so slotTemplate has to stay alive for as long as slots may
    // be created from it.
    board->_templateForMergableItem = slotTemplate.get();
    board->_parentOfMergableItems = grid->transform();
    board->_mergableItemPreview = preview;
    board->_sizeOfMergeBoard = size;
    board->_indicatorImage = indicator;
    board->_indicatorIconImage = indicatorIcon;
    boardObject->SetActive(true);

    menu = menuObject->AddComponent<UICMergeBoardMenu>();
    menu->_mergeBoard = board;
    menuObject->SetActive(true);

    Engine::GameObject* player = Engine::GameObject::Create("Player");
    // Added before PlayerController, which returns it through PlayerCombatControllerReference;
    // nothing here links the two by hand.
    combat = player->AddComponent<PlayerCombatController>();
    player->AddComponent<PlayerController>();
    Step();
  }

  // Creates the slots, lays them out in a row and lets their pop-in end.
  void CreateBoard() {
    board->CreateMergeBoard();
    const auto& slots = board->ListOfMergableItemButton();
    // Centres the row: three slots start at -60 * 2 = -120 and so stand at -120, 0 and 120. With a
    // width of 100 that leaves gaps of 20, so no two slots share a pixel.
    const float first = -60.0f * static_cast<float>(slots.size() - 1);
    for (std::size_t i = 0; i < slots.size(); ++i)
      Rect(slots[i]->gameObject(), {first + 120.0f * static_cast<float>(i), 0}, {100, 100});
    Seconds(0.6f);
  }

  UIBActionMergableItemButton* Slot(int index) const {
    // An index outside the board throws from at(), and a slot of another type comes back as null.
    return dynamic_cast<UIBActionMergableItemButton*>(board->ListOfMergableItemButton().at(index).get());
  }
  // The slot's centre in window pixels.
  Engine::Vector2 SlotPixel(int index) const {
    // Read at each call, so the point follows a slot that has been moved. The rect gives a corner
    // and a size, hence the added halves.
    const Engine::Rect r = Slot(index)->GetComponent<Engine::UI::Image>()->canvasRect();
    return canvas->CanvasToScreenPoint({r.x + r.width / 2, r.y + r.height / 2});
  }
  // The canvas centre is (270, 480), so the cast area's centre is at 480 + 330 = 810 and the
  // floor's at 480 - 330 = 150.
  Engine::Vector2 CastPixel() const { return canvas->CanvasToScreenPoint({270, 810}); }
  Engine::Vector2 FloorPixel() const { return canvas->CanvasToScreenPoint({270, 150}); }

  // Puts an item into a slot and makes it ready at once, as a finished fill-in does.
  void Ready(int index, MergableItemAsset* item) {
    // The slot is not emptied first, so a test that refills one clears it or checks IsEmpty
    // beforehand.
    ASSERT_TRUE(Slot(index)->AssignMergableItemAsset(item));
    Slot(index)->TweenToAppear(0, nullptr);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) loop->Step(kFrame);
  }
  // Adding 0.5 rounds to the nearest frame, so 0.6 s gives 36 frames even if the division lands
  // just below 36. Less than half a frame gives none.
  void Seconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

  // One frame whose input phase plays these pointer actions (window pixels), through the
  // frame loop's scripted timeline, as a backend feeds them.
  void Pointer(const std::string& action, Engine::Vector2 p) {
    // The Step below runs the next frame, so the action is dated one past the current count.
    const std::string json = "[{\"frame\": " + std::to_string(Engine::Time::frameCount() + 1) + ", \"action\": \"" +
                             action + "\", \"x\": " + std::to_string(p.x) + ", \"y\": " + std::to_string(p.y) + "}]";
    // Kept in a member because the loop holds only a pointer to it. The pointer is taken back
    // after the frame, before the next call replaces the timeline.
    timeline_ = std::make_unique<Engine::InputTimeline>(Engine::InputTimeline::FromJsonText(json, "pointer"));
    loop->SetInputTimeline(timeline_.get());
    Step();
    loop->SetInputTimeline(nullptr);
  }
  void Press(Engine::Vector2 p) { Pointer("down", p); }
  void Release(Engine::Vector2 p) {
    // The move gets a frame of its own, so the pointer is already at p when the button goes up.
    Pointer("move", p);
    Pointer("up", p);
  }
  // Takes four frames: down, move, move again to the same point, up. Whatever the release causes
  // happens in the last one.
  void Drag(Engine::Vector2 from, Engine::Vector2 to) {
    Press(from);
    Pointer("move", to);
    Release(to);
  }

  // 1 is fully grey and 0 is full colour.
  static float GrayScale(Engine::UI::Image* image) { return image->material().GetFloat(Engine::Material::kGrayScale); }
  // The punch and the focus looks scale the icon, not the slot, so this is where they are
  // measured.
  static float IconScale(UIBActionMergableItemButton* slot) { return slot->_iconImage->transform()->localScale().x; }

  // A test may replace this with a new capture to forget earlier messages.
  std::unique_ptr<Engine::LogCapture> log;
  std::unique_ptr<Engine::FrameLoop> loop;
  std::unique_ptr<Engine::Template> slotTemplate;
  ActionMergeItemCategoryAsset* strikes = nullptr;
  ActionMergeItemCategoryAsset* kicks = nullptr;
  ActionMergeItemAsset *A1 = nullptr, *A2 = nullptr, *A3 = nullptr, *B1 = nullptr;
  GameLevelData* level = nullptr;
  GameDataManager* levels = nullptr;
  com::brenhal::toolset::gameevent::GameEvent* levelComplete = nullptr;
  com::brenhal::toolset::gameevent::GameEvent* levelFailed = nullptr;
  GameManager* gm = nullptr;
  // These stay null until BuildScene has run.
  Engine::Canvas* canvas = nullptr;
  ActionMergeBoard* board = nullptr;
  UICMergeBoardMenu* menu = nullptr;
  UIIMergableItemPreview* preview = nullptr;
  Engine::UI::RoundedShape* indicator = nullptr;
  Engine::UI::Image* indicatorIcon = nullptr;
  PlayerCombatController* combat = nullptr;

 private:
  std::unique_ptr<Engine::InputTimeline> timeline_;
  // Held through the base class, so one list can own assets of different types.
  std::vector<std::unique_ptr<Engine::Object>> assets_;
};

}  // namespace MergeGameTest
