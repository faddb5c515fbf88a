// The board: empty-slot search, the weighted draw, the merge rule and its notification
// order, show and hide with their interleavings, clearing, the available list and Instance.
#include <memory>
#include <set>

#include "flow/LevelDataAsset.h"
#include "merge/MergeFixture.h"
#include "platform/content/TypeRegistry.h"
#include "platform/random/Random.h"

using namespace MergeTest;

namespace {

using Board = MergeFixture;
using Lines = std::vector<std::string>;

// Builds an item outside the content, with no merged item. The caller owns it, while the board's
// list holds plain pointers, so it must outlive every draw from that list.
std::unique_ptr<TestMergeItem> MakeItem(Merge::MergableItemCategoryAsset* category, const char* name, int level,
                                        float probability) {
  auto item = std::make_unique<TestMergeItem>();
  item->_category = category;
  item->_name = name;
  item->_itemLevel = level;
  item->_pickProbability = probability;
  return item;
}

TEST_F(Board, EmptySlotSearchAndValidIndices) {
  BuildInterface(3);
  board->CreateMergeBoard();
  std::set<int> seen;
  // If the three slots are equally likely, the chance that 60 picks miss one of them is about 3 *
  // (2/3)^60, less than one in a billion, so no seed is needed.
  for (int i = 0; i < 60; ++i) {
    const int slot = board->GetEmptySlotInMergeBoard();
    ASSERT_GE(slot, 0);
    ASSERT_LE(slot, 2);
    seen.insert(slot);
  }
  EXPECT_EQ(seen.size(), 3u);  // every empty slot can be chosen
  // With a single item in the list the draw has one possible result, which leaves the slot index
  // as the only thing that can make it fail.
  board->_listOfMergableItemAssetAvailableOnBoard = {Item("Jab")};
  // Index 3 is one past the last of three slots. The second argument, -1, means no level limit.
  for (int i : {3, -1}) EXPECT_FALSE(board->AssignMergableItemAssetOnBoard(i, -1)) << i;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(board->AssignMergableItemAssetOnBoard(i, -1));
  EXPECT_EQ(board->GetEmptySlotInMergeBoard(), -1);
  // With one slot empty again the random search has a single answer left.
  Slot(1)->ClearMergableItemAsset();
  EXPECT_EQ(board->GetEmptySlotInMergeBoard(), 1);
  // A filled slot refuses a draw: no "assigned" for an item that did not land.
  Journal().clear();
  EXPECT_FALSE(board->AssignMergableItemAssetOnBoard(0, -1));
  EXPECT_TRUE(JournalWith("board.ItemAssigned").empty());
}

TEST_F(Board, DrawKeepsToTheLevelLimitAndWeighsByPickProbability) {
  BuildInterface(1);
  board->CreateMergeBoard();
  board->_listOfMergableItemAssetAvailableOnBoard = {Item("Jab"), Item("Hook")};
  // Hook is level 2 and must stay out at a limit of 1. With equal weights it would turn up in
  // about half of the 200 draws if the limit were ignored.
  for (int i = 0; i < 200; ++i) {
    ASSERT_TRUE(board->AssignMergableItemAssetOnBoard(0, 1));
    ASSERT_EQ(Slot(0)->MergableItemAssetReference.get(), Item("Jab"));
    // Emptied after each draw, because a filled slot refuses the next one.
    Slot(0)->ClearMergableItemAsset();
  }
  auto* strikes = Item("Jab")->Category();
  auto rare = MakeItem(strikes, "Rare", 1, 0.25f);
  auto common = MakeItem(strikes, "Common", 1, 1.0f);
  board->_listOfMergableItemAssetAvailableOnBoard = {rare.get(), common.get()};
  // A fixed seed makes the count the same on each run, so the tolerance below cannot fail by
  // chance from one run to the next.
  Engine::Random::InitState(20261224);
  // At 20 % the share over 4000 draws has a standard deviation of about 0.0063, so the tolerance
  // of 0.02 is roughly three of them.
  const int draws = 4000;
  int rareDraws = 0;
  Journal().clear();
  for (int i = 0; i < draws; ++i) {
    ASSERT_TRUE(board->AssignMergableItemAssetOnBoard(0, -1));
    if (Slot(0)->MergableItemAssetReference.get() == rare.get()) ++rareDraws;
    Slot(0)->ClearMergableItemAsset();
  }
  // 0.25 / (0.25 + 1) = 20 %.
  EXPECT_NEAR(static_cast<double>(rareDraws) / draws, 0.20, 0.02);
  // One notification for each item that landed, and none for the emptying in between.
  EXPECT_EQ(JournalWith("board.ItemAssigned(0)").size(), static_cast<std::size_t>(draws));
}

TEST_F(Board, ADrawWithNothingAcceptableReturnsFalseAndWarnsOnce) {
  BuildInterface(1);
  board->CreateMergeBoard();
  auto* strikes = Item("Jab")->Category();
  auto never = MakeItem(strikes, "Never", 1, 0.0f);
  auto high = MakeItem(strikes, "High", 5, 1.0f);
  struct Case {
    const char* what;
    Merge::MergableItemAssetList list;
    int maxLevel;
  };
  // In the last case High, at level 5, falls to the limit of 4, while Never passes the limit at
  // level 1 and is ruled out by its probability of 0.
  const Case cases[] = {
      {"an empty list", {}, -1},
      {"every probability 0", {never.get(), never.get()}, -1},
      {"every level above the limit", {high.get(), never.get()}, 4},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps the warnings of earlier cases out of the count.
    capture = std::make_unique<Engine::LogCapture>();
    Journal().clear();
    board->_listOfMergableItemAssetAvailableOnBoard = c.list;
    // Three failing draws in a row have to give one warning between them.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(board->AssignMergableItemAssetOnBoard(0, c.maxLevel)) << c.what;
    EXPECT_TRUE(Slot(0)->IsEmpty()) << c.what;
    EXPECT_TRUE(Journal().empty()) << c.what;
    int warnings = 0;
    for (const auto& r : capture->Records())
      if (r.level == Engine::LogLevel::Warning && r.text.rfind("MergeBoard : no available item", 0) == 0) ++warnings;
    EXPECT_EQ(warnings, 1) << c.what;
    // An acceptable list draws again, and a later dead end is reported again.
    board->_listOfMergableItemAssetAvailableOnBoard = {Item("Jab")};
    // This success is what lets the board warn again. The next case runs on the same board and
    // expects its own warning, so the loop depends on it.
    EXPECT_TRUE(board->AssignMergableItemAssetOnBoard(0, -1));
    Slot(0)->ClearMergableItemAsset();
  }
}

TEST_F(Board, MergeLandsOnTheDestinationInTheExactNotificationOrder) {
  BuildInterface(3);
  board->CreateMergeBoard();
  Merge::MergableItem* source = Slot(0);
  Merge::MergableItem* destination = Slot(2);
  source->AssignMergableItemAsset(Item("Jab"));
  destination->AssignMergableItemAsset(Item("Jab"));
  // An outside listener inside the merge: the destination is empty first, the source still full.
  bool seenMidMerge = false;
  // The merge clears both slots, so the listener looks only at the destination's notification,
  // index 2, where the source must still hold its item.
  board->OnMergableItemClearedEvent.Add([&](int index, Merge::MergableItem*) {
    if (index != 2) return;
    seenMidMerge = destination->IsEmpty() && source->MergableItemAssetReference.get() == Item("Jab");
  });
  // Drops the lines that filling the two slots has just written, so the list below starts with the
  // merge itself.
  Journal().clear();
  EXPECT_EQ(board->TryMerge(source, destination, -1), Item("Hook"));
  EXPECT_TRUE(seenMidMerge);
  // The destination swaps its item completely before the source is emptied, and success comes
  // last, when both slots are in their final state.
  EXPECT_EQ(Journal(), (Lines{"slot2.ItemCleared(Jab)", "board.ItemCleared(2)", "slot2.Assigned(Hook)",
                              "board.ItemAssigned(2)", "slot0.ItemCleared(Jab)", "board.ItemCleared(0)",
                              "board.Succeed(0,2,Hook)"}));
  EXPECT_EQ(destination->MergableItemAssetReference.get(), Item("Hook"));
  EXPECT_TRUE(source->IsEmpty());
}

TEST_F(Board, RefusedMergesRaiseOnlyMergeFailedAndChangeNothing) {
  BuildInterface(3);
  board->CreateMergeBoard();
  struct Case {
    const char* what;
    const char* sourceItem;  // null: empty
    const char* destinationItem;
    bool sameSlot;
    int maxLevel;
  };
  // Each row breaks one condition. Hook is level 2, so a limit of 1 refuses it, and Uppercut has
  // no next item to turn into.
  const Case cases[] = {
      {"onto itself", "Jab", "Jab", true, -1},
      {"onto an empty slot", "Jab", nullptr, false, -1},
      {"from an empty slot", nullptr, "Jab", false, -1},
      {"onto another item", "Jab", "LowKick", false, -1},
      {"above the level limit", "Hook", "Hook", false, 1},
      {"at the end of the chain", "Uppercut", "Uppercut", false, -1},
  };
  for (const Case& c : cases) {
    // The slots are shared by all cases, so what the last one left in them has to go first; a
    // filled slot would refuse its new item.
    for (int i = 0; i < 3; ++i)
      if (!Slot(i)->IsEmpty()) Slot(i)->ClearMergableItemAsset();
    Merge::MergableItem* source = Slot(0);
    Merge::MergableItem* destination = c.sameSlot ? Slot(0) : Slot(1);
    if (c.sourceItem) source->AssignMergableItemAsset(Item(c.sourceItem));
    if (c.destinationItem && !c.sameSlot) destination->AssignMergableItemAsset(Item(c.destinationItem));
    Journal().clear();
    EXPECT_EQ(board->TryMerge(source, destination, c.maxLevel), nullptr) << c.what;
    // The whole journal is compared, so a clear or an assignment that was later undone would fail
    // here too.
    EXPECT_EQ(Journal(), (Lines{"board.Failed(0," + std::string(c.sameSlot ? "0" : "1") + ")"})) << c.what;
    // A refused merge must leave both items where they were, and empty slots empty.
    EXPECT_EQ(source->MergableItemAssetReference.get(), c.sourceItem ? Item(c.sourceItem) : nullptr) << c.what;
    if (!c.sameSlot) {
      EXPECT_EQ(destination->MergableItemAssetReference.get(), c.destinationItem ? Item(c.destinationItem) : nullptr)
          << c.what;
    }
  }
  // The limit is the destination's level: Hook (level 2) merges at a limit of 2.
  for (int i = 0; i < 3; ++i)
    if (!Slot(i)->IsEmpty()) Slot(i)->ClearMergableItemAsset();
  Slot(0)->AssignMergableItemAsset(Item("Hook"));
  Slot(2)->AssignMergableItemAsset(Item("Hook"));
  EXPECT_EQ(board->TryMerge(Slot(0), Slot(2), 2), Item("Uppercut"));
}

TEST_F(Board, ShowAnimatesThenCreatesAndASecondShowCreatesAtOnce) {
  BuildInterface(3);
  int firstReady = 0, secondReady = 0;
  // The first show starts the scaling and leaves the creation of the slots to its end, which is
  // why the board is visible but not yet created.
  board->ShowMergeBoard([&] { ++firstReady; });
  EXPECT_TRUE(board->IsMergeBoardVisible());
  EXPECT_FALSE(board->IsMergeBoardCreated());
  // Five frames are about 0.08 s of the 0.25 s animation, so the scale is on its way.
  Step(5);
  EXPECT_GT(board->transform()->localScale().x, 0.0f);
  EXPECT_LT(board->transform()->localScale().x, 1.0f);
  // The board is already visible, so there is no animation to start: the slots are made and this
  // callback runs inside the call. The first show's callback stays with its own animation.
  board->ShowMergeBoard([&] { ++secondReady; });
  EXPECT_TRUE(board->IsMergeBoardCreated());
  EXPECT_EQ(secondReady, 1);
  EXPECT_EQ(firstReady, 0);
  Step(15);  // 0.25 s have passed: the first show's animation ends
  EXPECT_EQ(firstReady, 1);
  EXPECT_EQ(board->transform()->localScale(), (Engine::Vector3{1, 1, 1}));
  // The end of the first animation finds the slots already there and must not make a second set.
  EXPECT_EQ(JournalWith("board.ItemCreated").size(), 3u);  // created once
  EXPECT_EQ(JournalWith("board.Created"), (Lines{"board.Created(3)"}));
  // Visible and created: nothing more is created, the ready callback runs at once.
  int third = 0;
  board->ShowMergeBoard([&] { ++third; });
  EXPECT_EQ(third, 1);
  EXPECT_EQ(JournalWith("board.ItemCreated").size(), 3u);
}

TEST_F(Board, HideWithoutClearingKeepsTheItemsAndHideWithClearingReleasesThem) {
  BuildInterface(2);
  board->ShowMergeBoard();
  // 20 frames are about 0.33 s, enough for the 0.25 s animation to finish and the slots to exist.
  Step(20);
  Slot(0)->AssignMergableItemAsset(Item("Jab"));
  // Kept to show that the later show brings back the same slot object and not a new one with an
  // equal item.
  Merge::MergableItem* kept = Slot(0);
  int cleared = 0;
  board->HideMergeBoard(false, [&] { ++cleared; });
  EXPECT_FALSE(board->IsMergeBoardVisible());
  Step(20);
  EXPECT_EQ(board->transform()->localScale(), (Engine::Vector3{0, 0, 0}));
  EXPECT_EQ(cleared, 0);  // without clearing the callback is not called
  board->ShowMergeBoard();
  Step(20);
  EXPECT_EQ(Slot(0), kept);
  EXPECT_EQ(Slot(0)->MergableItemAssetReference.get(), Item("Jab"));

  // A show during a hiding-and-clearing animation stops it: its clearing is lost.
  board->HideMergeBoard(true, [&] { ++cleared; });
  // Five frames leave the hiding unfinished, so its clearing is still to come when the show
  // arrives.
  Step(5);
  board->ShowMergeBoard();
  // Half a second, twice the length of the hiding animation: if its clearing were still pending it
  // would have happened by now.
  Step(30);
  EXPECT_TRUE(board->IsMergeBoardCreated());
  EXPECT_EQ(cleared, 0);
  EXPECT_EQ(board->transform()->localScale(), (Engine::Vector3{1, 1, 1}));

  // Left to run, it clears at its end.
  board->HideMergeBoard(true, [&] { ++cleared; });
  // 14 frames are about 0.233 s, just short of 0.25 s, and the two after them reach about 0.267 s.
  // The board must keep its slots up to the end of the animation.
  Step(14);
  EXPECT_TRUE(board->IsMergeBoardCreated());
  Step(2);
  EXPECT_FALSE(board->IsMergeBoardCreated());
  // The callbacks of the two earlier hides were dropped for good, so the count is 1 and not more.
  EXPECT_EQ(cleared, 1);
}

TEST_F(Board, HidingAHiddenBoardWithClearingClearsAtOnce) {
  BuildInterface(2);
  int calls = 0;
  board->HideMergeBoard(true, [&] { ++calls; });  // hidden, never created: only the callback
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(JournalWith("board.Cleared").empty());
  // Creates the slots without a show, giving a board that is created but not visible.
  board->CreateMergeBoard();
  // With nothing on screen to animate, the clearing and its callback both happen inside the call.
  board->HideMergeBoard(true, [&] { ++calls; });
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(board->IsMergeBoardCreated());
  EXPECT_EQ(JournalWith("board.Cleared"), (Lines{"board.Cleared"}));
  board->HideMergeBoard(false, [&] { ++calls; });  // hidden, no clearing: nothing at all
  EXPECT_EQ(calls, 2);
}

TEST_F(Board, ClearReleasesTheSlotsOnceAndTheyGoAfterTheirDisappearWait) {
  BuildInterface(3);
  board->CreateMergeBoard();
  std::vector<Engine::ObjectHandle> slots;
  // Handles rather than pointers, because the slots are asked about after they have been
  // destroyed.
  for (int i = 0; i < 3; ++i) slots.push_back(Slot(i)->gameObject()->handle());
  int calls = 0;
  board->ClearMergeBoard([&] { ++calls; });
  // The second call finds nothing to clear. It still answers its callback but raises no second
  // Cleared notification.
  board->ClearMergeBoard([&] { ++calls; });
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(JournalWith("board.Cleared"), (Lines{"board.Cleared"}));
  // The board lets go of its slots at once, although the objects live on until their fade ends, so
  // it can be filled again without waiting for them.
  EXPECT_TRUE(board->ListOfMergableItemButton().empty());
  for (auto h : slots) EXPECT_TRUE(Engine::Object::IsAlive(h));  // still fading out
  // Eight frames are about 0.13 s, past the slots' disappear time of 0.1 s.
  Step(8);
  for (auto h : slots) EXPECT_FALSE(Engine::Object::IsAlive(h));
  // A new creation makes new slots.
  board->CreateMergeBoard();
  EXPECT_EQ(board->ListOfMergableItemButton().size(), 3u);
}

TEST_F(Board, ReadsItsSettingsFromContent) {
  // The board here comes from a template, so its settings are those of the content and not ones
  // set by the test.
  Engine::GameObject* go = Engine::Instantiate(Engine::Resources::Load<Engine::Template>("ContentBoard"));
  ASSERT_NE(go, nullptr);
  auto* fromContent = go->GetComponent<TestMergeBoard>();
  ASSERT_NE(fromContent, nullptr);
  EXPECT_FLOAT_EQ(fromContent->_durationForAppearAnimation, 0.5f);
  EXPECT_FLOAT_EQ(fromContent->_durationForDisappearAnimation, 0.75f);
  EXPECT_EQ(fromContent->SizeOfMergeBoard(), 4);
  EXPECT_EQ(fromContent->ListOfMergableItemAssetAvailableOnBoard(),
            (Merge::MergableItemAssetList{Item("Jab"), Item("LowKick")}));
  fromContent->CreateMergeBoard();
  EXPECT_EQ(fromContent->ListOfMergableItemButton().size(), 4u);
  // Being enabled on instantiation is enough to make it the current board.
  EXPECT_EQ(Merge::MergeBoard::Instance(), fromContent);
}

TEST_F(Board, ATemplateWithoutASlotIsReportedAndTheBoardStaysUsable) {
  BuildInterface(3);
  // Swapped in before the creation, which is when the template is used.
  board->_templateForMergableItem = Engine::Resources::Load<Engine::Template>("NotASlot");
  board->CreateMergeBoard();
  // The creation counts as done even with no slots, and the search then answers -1 as it does for
  // a full board.
  EXPECT_TRUE(board->IsMergeBoardCreated());
  EXPECT_TRUE(board->ListOfMergableItemButton().empty());
  EXPECT_EQ(board->GetEmptySlotInMergeBoard(), -1);
  int errors = 0;
  for (const auto& r : capture->Records())
    if (r.level == Engine::LogLevel::Error && r.text.rfind("MergeBoard : the slot template", 0) == 0) ++errors;
  // Three slots were asked for, but the template is reported once and not once per slot.
  EXPECT_EQ(errors, 1);
}

TEST_F(Board, AReplacedListIsSharedNotCopied) {
  BuildInterface(1);
  Merge::MergableItemAssetList levelList{Item("Jab")};
  // From here the board works on the caller's list itself: Hook, added through the board, appears
  // in levelList, and LowKick, pushed into levelList, appears on the board.
  board->ReplaceMergableItemAssetList(levelList);
  EXPECT_TRUE(board->AddMergableItemAsset(Item("Hook")));
  // An item already in the list is refused, so the size stays at 2.
  EXPECT_FALSE(board->AddMergableItemAsset(Item("Hook")));
  EXPECT_EQ(levelList.size(), 2u);
  levelList.push_back(Item("LowKick"));
  EXPECT_EQ(board->ListOfMergableItemAssetAvailableOnBoard().size(), 3u);
  EXPECT_TRUE(board->RemoveMergableItemAsset(Item("Jab")));
  EXPECT_FALSE(board->RemoveMergableItemAsset(Item("Jab")));
  EXPECT_EQ(levelList.front(), Item("Hook"));
  // The board's own list from its settings is left alone; the additions and removals all went to
  // the replacement.
  EXPECT_TRUE(board->_listOfMergableItemAssetAvailableOnBoard.empty());
}

TEST_F(Board, ALevelsItemListIsTheOneTheBoardDrawsFrom) {
  // The type has to be known to the registry before the load that creates an asset of it.
  Engine::TypeRegistry::RegisterAsset<Game::Scripts::GameLevelData>("GameLevelData");
  auto* level = Engine::Resources::Load<Game::Scripts::GameLevelData>("Level1");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->MaxItemLevel(), 2);
  EXPECT_EQ(level->SizeOfMergeBoard(), 4);
  ASSERT_EQ(level->ListOfMergableItemAsset(), (Merge::MergableItemAssetList{Item("Jab"), Item("Hook")}));
  BuildInterface(level->SizeOfMergeBoard());
  board->ReplaceMergableItemAssetList(level->ListOfMergableItemAsset());
  // This changes the level asset's own list, so the draws below choose from three items.
  EXPECT_TRUE(board->AddMergableItemAsset(Item("Uppercut")));
  EXPECT_EQ(level->ListOfMergableItemAsset().size(), 3u);
  board->CreateMergeBoard();
  for (int i = 0; i < 4; ++i) {
    // The level's limit is applied at the draw and not when items are added, so an item above
    // level 2 may sit in the list but must not land in a slot.
    ASSERT_TRUE(board->AssignMergableItemAssetOnBoard(i, level->MaxItemLevel()));
    EXPECT_LE(Slot(i)->MergableItemAssetReference->ItemLevel(), 2);
  }
}

TEST_F(Board, InstanceIsTheLastEnabledAndADisabledBoardHearsNothing) {
  BuildInterface(2);
  EXPECT_EQ(Merge::MergeBoard::Instance(), board);
  Engine::GameObject* other = Engine::GameObject::Create("OtherBoard");
  auto* second = other->AddComponent<TestMergeBoard>();
  EXPECT_EQ(Merge::MergeBoard::Instance(), second);
  second->set_enabled(false);
  // A disabled board remains the current one until another is enabled, so Instance can return a
  // board that is switched off.
  EXPECT_EQ(Merge::MergeBoard::Instance(), second);  // not given back on disable
  // The first board has to go through a fresh enable to take Instance back.
  board->set_enabled(false);
  board->set_enabled(true);
  EXPECT_EQ(Merge::MergeBoard::Instance(), board);

  int outside = 0;
  board->OnMergeFailedEvent.Add([&](Merge::MergableItem*, Merge::MergableItem*) { ++outside; });
  board->set_enabled(false);
  board->CreateMergeBoard();
  Journal().clear();
  // Both slots are empty, so the merge is refused. The public event still reaches the outside
  // listener, while the disabled board's own hooks stay silent.
  board->TryMerge(Slot(0), Slot(1), -1);
  EXPECT_EQ(outside, 1);
  EXPECT_TRUE(JournalWith("board.").empty());
  board->set_enabled(true);
  // Enabling subscribes the hooks again, once: the journal gets a single line for this refusal.
  board->TryMerge(Slot(0), Slot(1), -1);
  EXPECT_EQ(outside, 2);
  EXPECT_EQ(JournalWith("board.Failed"), (Lines{"board.Failed(0,1)"}));
  Engine::GameObject::DestroyImmediate(board->gameObject());
  // The second board still exists, but Instance does not fall back to it.
  EXPECT_EQ(Merge::MergeBoard::Instance(), nullptr);
}

}  // namespace
