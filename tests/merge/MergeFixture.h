/*
 * Turns callbacks of the merge framework into text that tests can compare, and drives the pointer
 * one frame at a time. SetUp starts the runtime and registers the types; BuildInterface must come
 * next, since the other helpers use the canvas, finger and board it creates, and CreateLaidOut
 * then gives the slots known places. Press, Move and Release queue input on the finger and step
 * one frame, during which the recording subclasses append their lines to one shared journal.
 */
#pragma once
// The merge tests' world: a runtime over tests/fixtures/merge (item and category assets, the
// slot template), small concrete subclasses of the framework's abstract classes that write
// what they are told into one journal, and a level-like interface built in code: a scaled
// screen canvas with an event system, the board, the parent of its slots and the preview.
#include <functional>
#include <string>
#include <vector>

#include "merge/MergableItemAsset.h"
#include "merge/MergableItemCategoryAsset.h"
#include "merge/MergableItemPreview.h"
#include "merge/MergeBoard.h"
#include "merge/UIBMergableItem.h"
#include "platform/content/ContentDatabase.h"
#include "platform/content/Template.h"
#include "platform/content/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/object/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "support/Finger.h"
#include "support/RuntimeFixture.h"

namespace MergeTest {

namespace Merge = GameFramework::Merge;

// A static local of an inline function is one object for the whole program, so lines written here
// and lines read in any test file meet in the same vector. It outlives each test.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}
inline void Note(std::string line) { Journal().push_back(std::move(line)); }
// Null becomes "none", so a callback without an asset still gives a line that can be compared.
inline std::string NameOf(const Merge::MergableItemAsset* asset) { return asset ? asset->Name() : "none"; }
inline std::string SlotName(const Merge::MergableItem* slot) {
  return slot ? std::to_string(slot->MergableItemButtonIndex) : "none";
}

class TestMergeCategory : public Merge::MergableItemCategoryAsset {};
class TestMergeItem : public Merge::MergableItemAsset {};

class TestMergeSlot : public Merge::UIBMergableItem {
 public:
  // Handed to the framework through GetMaxLevelForMerge; a test that needs another limit sets it
  // before the release.
  int maxLevelForMerge = -1;
  int releases = 0;
  // These fields hold the last release only, and each new one overwrites them. Null here means no
  // merge happened; the asset is then the item that was released, otherwise the merge result, as
  // in "slot0.Released(2,Hook)".
  Merge::MergableItem* releasedWith = nullptr;
  Merge::MergableItemAsset* releasedAsset = nullptr;
  // Counts everything under the pointer, not just merge candidates: two overlapping slots give 2.
  std::size_t releasedHits = 0;

 protected:
  int GetMaxLevelForMerge() override { return maxLevelForMerge; }
  void OnPointerReleased(Merge::MergableItem* mergedWith, Merge::MergableItemAsset* mergableItemAsset,
                         const std::vector<Engine::UI::RaycastResult>& raycastResults) override {
    ++releases;
    releasedWith = mergedWith;
    releasedAsset = mergableItemAsset;
    releasedHits = raycastResults.size();
    Note("slot" + SlotName(this) + ".Released(" + SlotName(mergedWith) + "," + NameOf(mergableItemAsset) + ")");
  }
  void OnMergableItemAssetAssignedCallback(Merge::MergableItemAsset* a) override {
    Note("slot" + SlotName(this) + ".Assigned(" + NameOf(a) + ")");
  }
  void OnMergableItemAssetClearedCallback(Merge::MergableItemAsset* a) override {
    Note("slot" + SlotName(this) + ".ItemCleared(" + NameOf(a) + ")");
  }
  void OnSelectedCallback() override { Note("slot" + SlotName(this) + ".Selected"); }
  void OnDeselectedCallback() override { Note("slot" + SlotName(this) + ".Deselected"); }
};

class TestMergePreview : public Merge::MergableItemPreview {
 protected:
  void OnPreviewImageAssigned(Merge::MergableItemAsset* a) override { Note("preview.Assigned(" + NameOf(a) + ")"); }
  void OnPreviewImageCleared(Merge::MergableItemAsset* a) override { Note("preview.Cleared(" + NameOf(a) + ")"); }
  // Writes nothing, because tests compare the whole journal with exact lists and a line for each
  // move would alter them.
  void OnMovingPreviewImage(Engine::Vector2) override {}
};

class TestMergeBoard : public Merge::MergeBoard {
 public:
  // Moves are counted here instead of journalled, which keeps the exact lists independent of how
  // long a drag lasts.
  int moves = 0;

 protected:
  void OnMergeBoardCreated(int size) override { Note("board.Created(" + std::to_string(size) + ")"); }
  void OnMergeBoardCleared() override { Note("board.Cleared"); }
  // The index printed is the one the board passes, not the slot's own MergableItemButtonIndex, so
  // the board's numbering shows up separately from the slot's.
  void OnMergableItemCreatedCallback(int i, Merge::MergableItem*) override {
    Note("board.ItemCreated(" + std::to_string(i) + ")");
  }
  void OnMergableItemAssignedCallback(int i, Merge::MergableItem*) override {
    Note("board.ItemAssigned(" + std::to_string(i) + ")");
  }
  void OnMergableItemClearedCallback(int i, Merge::MergableItem*) override {
    Note("board.ItemCleared(" + std::to_string(i) + ")");
  }
  void OnMergableItemSelectedCallback(int i, Merge::MergableItem*) override {
    Note("board.ItemSelected(" + std::to_string(i) + ")");
  }
  void OnMovingSelectedMergableItemCallback(Engine::Vector3, Merge::MergableItem*) override { ++moves; }
  void OnMergableItemDeselectedCallback(int i, Merge::MergableItem*) override {
    Note("board.ItemDeselected(" + std::to_string(i) + ")");
  }
  // Pressing slot 0 and releasing over slot 2 gives "board.Succeed(0,2,Hook)": pressed slot first,
  // then the one under the pointer.
  void OnMergeSucceedCallback(Merge::MergableItem* s, Merge::MergableItem* d, Merge::MergableItemAsset* m) override {
    Note("board.Succeed(" + SlotName(s) + "," + SlotName(d) + "," + NameOf(m) + ")");
  }
  // A failure need not end the release. With slot 2 lying over slot 1, one release can log
  // "board.Failed(0,2)" and then "board.Succeed(0,1,Hook)".
  void OnMergeFailedCallback(Merge::MergableItem* s, Merge::MergableItem* d) override {
    Note("board.Failed(" + SlotName(s) + "," + SlotName(d) + ")");
  }
};

using Engine::Testing::Finger;

class MergeFixture : public Engine::Testing::RuntimeFixture {
 protected:
  void SetUp() override {
    StartRuntime(Fixtures("merge"));
    Engine::TypeRegistry::RegisterAsset<TestMergeCategory>("TestMergeCategory");
    Engine::TypeRegistry::RegisterAsset<TestMergeItem>("TestMergeItem");
    Engine::TypeRegistry::RegisterComponent<TestMergeSlot>("TestMergeSlot");
    Engine::TypeRegistry::RegisterComponent<TestMergePreview>("TestMergePreview");
    Engine::TypeRegistry::RegisterComponent<TestMergeBoard>("TestMergeBoard");
    Journal().clear();
  }
  void TearDown() override {
    // Input is static, and a test may end with the button still down; without the reset the next
    // test would start with it held.
    Engine::Input::Reset();
    RuntimeFixture::TearDown();
  }

  // Tests compare these pointers with what a slot holds, so loading a name twice has to give the
  // same object.
  static Merge::MergableItemAsset* Item(const std::string& name) {
    return Engine::Resources::Load<Merge::MergableItemAsset>(name);
  }

  // An inactive object is switched off before it gets any component, which lets the caller fill in
  // fields before activating it.
  static Engine::RectTransform* RectChild(const std::string& name, Engine::Transform* parent, bool active = true) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    if (!active) go->SetActive(false);
    auto* rect = go->AddComponent<Engine::RectTransform>();
    if (parent) rect->SetParent(parent, false);
    return rect;
  }

  // The interface of a level: canvas (1080 x 1920 units on the 540 x 960 headless window),
  // event system, the board and its slot parent covering the screen, and the preview
  // centred on it.
  void BuildInterface(int slots = 3) {
    Engine::GameObject* canvasObject = Engine::GameObject::Create("UICGameplay");
    canvasObject->AddComponent<Engine::CanvasScaler>();
    canvas = canvasObject->AddComponent<Engine::Canvas>();
    Engine::GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();
    finger = Engine::GameObject::Create("Finger")->AddComponent<Finger>();

    Engine::RectTransform* boardRect = RectChild("MergeBoard", canvas->transform(), false);
    slotParent = RectChild("Slots", boardRect);
    // Stretching both rects over the canvas makes a slot anchored at (0, 0) measure its position
    // in plain canvas units.
    for (Engine::RectTransform* full : {boardRect, slotParent}) {
      full->set_anchorMin({0, 0});
      full->set_anchorMax({1, 1});
      full->set_sizeDelta({0, 0});
    }
    // Created after the board, the preview is the later sibling and so is drawn in front of the
    // slots.
    Engine::RectTransform* previewRect = RectChild("Preview", canvas->transform(), false);
    previewRect->gameObject()->AddComponent<Engine::UI::Image>();
    preview = previewRect->gameObject()->AddComponent<TestMergePreview>();
    preview->_previewImage = previewRect->gameObject()->GetComponent<Engine::UI::Image>();
    previewRect->gameObject()->SetActive(true);

    // All references and the size are set while the board is inactive; activation comes last so
    // that it starts with them in place.
    board = boardRect->gameObject()->AddComponent<TestMergeBoard>();
    board->_templateForMergableItem = Engine::Resources::Load<Engine::Template>("MergeSlot");
    board->_parentOfMergableItems = slotParent;
    board->_mergableItemPreview = preview;
    board->_sizeOfMergeBoard = slots;
    boardRect->gameObject()->SetActive(true);
  }

  // An index out of range throws, a negative one too, since the cast makes it huge. A slot of
  // another type gives null.
  TestMergeSlot* Slot(int index) const {
    return dynamic_cast<TestMergeSlot*>(board->ListOfMergableItemButton().at(static_cast<std::size_t>(index)).get());
  }
  // Creates the board at once and places slot i at (200 + 250 i, 400) canvas units.
  void CreateLaidOut() {
    board->CreateMergeBoard();
    for (int i = 0; i < static_cast<int>(board->ListOfMergableItemButton().size()); ++i) {
      auto* rect = dynamic_cast<Engine::RectTransform*>(Slot(i)->transform());
      // Equal anchors pin the slot to a point: slots 0 to 3 lie at x = 200, 450, 700 and 950. A
      // slot 4 would be at 1200, beyond the 1080 units of width, where the pointer cannot usefully
      // reach it.
      rect->set_anchorMin({0, 0});
      rect->set_anchorMax({0, 0});
      rect->set_anchoredPosition({200.0f + 250.0f * static_cast<float>(i), 400.0f});
    }
    Step(30);  // every pop-in has ended
  }
  // Window pixels of a point in canvas units.
  Engine::Vector2 Pixels(Engine::Vector2 units) const { return canvas->CanvasToScreenPoint(units); }
  // Repeats the formula of CreateLaidOut, so change both together. It gives the original place
  // even after a test has moved the slot.
  Engine::Vector2 SlotCentre(int i) const { return {200.0f + 250.0f * static_cast<float>(i), 400.0f}; }

  // One frame in which the pointer is at `at` and pressed or released.
  void PointerFrame(Engine::Vector2 units, std::function<void()> edge) {
    // Converted before the frame: at the default window (200, 400) units become pixel (100, 200).
    const Engine::Vector2 p = Pixels(units);
    // The lambda runs later, inside Step, so it copies its values. The move is fed before the edge
    // so that a press or release lands at the new point.
    finger->next.push_back([p, edge] {
      Engine::Input::FeedMove(p.x, p.y);
      // Move passes an empty function, and calling that would throw.
      if (edge) edge();
    });
    Step();
  }
  // The button stays down through later moves and steps until Release.
  void Press(Engine::Vector2 units) { PointerFrame(units, [] { Engine::Input::FeedButton(0, true); }); }
  void Release(Engine::Vector2 units) { PointerFrame(units, [] { Engine::Input::FeedButton(0, false); }); }
  void Move(Engine::Vector2 units) { PointerFrame(units, {}); }

  // Matches only at the start of a line and keeps the order. End a slot prefix with the dot, as
  // "slot1" would also match "slot10.Selected".
  std::vector<std::string> JournalWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& line : Journal())
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
  }
  // Counts records whose whole text is equal; a partial match does not count.
  int LogCount(const std::string& text) const {
    int n = 0;
    for (const auto& r : capture->Records())
      if (r.text == text) ++n;
    return n;
  }

  // Plain pointers to objects made by BuildInterface, null before it runs and not deleted here.
  Engine::Canvas* canvas = nullptr;
  Finger* finger = nullptr;
  Engine::RectTransform* slotParent = nullptr;
  TestMergePreview* preview = nullptr;
  TestMergeBoard* board = nullptr;
};

}  // namespace MergeTest
