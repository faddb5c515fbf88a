// The engine's touch list and the primary pointer it drives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "support/ContextFixture.h"

using namespace Engine;

namespace {

// One touch event as handed to the input system; several may share a finger id within a frame.
struct Feed {
  int id;
  TouchPhase phase;
  float x, y;
};

// The touch list of one frame, written "id:phase@x,y+dx,dy" per touch.
std::string List() {
  // Indexed by the numeric value of the phase, so the names must stand in the order of the
  // TouchPhase enumerators.
  static const char* kPhase[] = {"began", "moved", "stationary", "ended", "canceled"};
  std::string out;
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch t = Input::GetTouch(i);
    if (!out.empty()) out += " ";
    // Positions and deltas are cut to whole numbers. The sequences feed whole numbers only, so
    // nothing is lost in the comparison.
    out += std::to_string(t.fingerId) + ":" + kPhase[static_cast<int>(t.phase)] + "@" +
           std::to_string(static_cast<int>(t.position.x)) + "," + std::to_string(static_cast<int>(t.position.y)) + "+" +
           std::to_string(static_cast<int>(t.deltaPosition.x)) + "," +
           std::to_string(static_cast<int>(t.deltaPosition.y));
  }
  return out;
}

// The events fed in one frame and the state expected once all of them are in: the touch list as
// text, then the three button queries and the pointer's x.
struct Frame {
  std::vector<Feed> feeds;
  const char* touches;
  bool down, held, up;
  float pointerX;
};

struct Sequence {
  const char* name;
  std::vector<Frame> frames;
};

// Events of one finger fold into one entry per frame: from 10,20, moves to 13,24 and 15,25 are
// listed as a single move with delta 5,5. A finger that begins and ends in the same frame keeps
// its began entry at 1,2 and shows ended at 4,2 with delta 3,0 a frame later. The pointer does not
// wait: its down and up are both reported in the first frame, and it is already at 4.
TEST(Input, TouchPhasesAdvancePerFrameAndTheFirstFingerDrivesThePointer) {
  const Sequence sequences[] = {
      {"press, hold, move, lift",
       {{{{0, TouchPhase::Began, 10, 20}}, "0:began@10,20+0,0", true, true, false, 10},
        {{}, "0:stationary@10,20+0,0", false, true, false, 10},
        {{{0, TouchPhase::Moved, 13, 24}, {0, TouchPhase::Moved, 15, 25}}, "0:moved@15,25+5,5", false, true, false, 15},
        {{{0, TouchPhase::Stationary, 15, 25}}, "0:stationary@15,25+0,0", false, true, false, 15},
        {{{0, TouchPhase::Ended, 16, 25}}, "0:ended@16,25+1,0", false, false, true, 16},
        {{}, "", false, false, false, 16}}},
      {"a tap inside one frame shows began, then ended once",
       {{{{3, TouchPhase::Began, 1, 2}, {3, TouchPhase::Ended, 4, 2}}, "3:began@1,2+0,0", true, true, true, 4},
        {{}, "3:ended@4,2+3,0", false, false, false, 4},
        {{}, "", false, false, false, 4}}},
      {"a moved report to the same place stays stationary; cancel lifts",
       {{{{1, TouchPhase::Began, 5, 5}}, "1:began@5,5+0,0", true, true, false, 5},
        {{{1, TouchPhase::Moved, 5, 5}}, "1:stationary@5,5+0,0", false, true, false, 5},
        {{{1, TouchPhase::Canceled, 5, 5}}, "1:canceled@5,5+0,0", false, false, true, 5},
        {{}, "", false, false, false, 5}}},
      {"a second finger is listed by id and does not move the pointer",
       {{{{4, TouchPhase::Began, 10, 10}}, "4:began@10,10+0,0", true, true, false, 10},
        {{{2, TouchPhase::Began, 50, 50}, {4, TouchPhase::Moved, 11, 10}},
         "2:began@50,50+0,0 4:moved@11,10+1,0", false, true, false, 11},
        {{{2, TouchPhase::Moved, 60, 50}}, "2:moved@60,50+10,0 4:stationary@11,10+0,0", false, true, false, 11},
        {{{4, TouchPhase::Ended, 11, 10}}, "2:stationary@60,50+0,0 4:ended@11,10+0,0", false, false, true, 11},
        // The first finger is gone: the one still down does not take the pointer over.
        {{{2, TouchPhase::Moved, 70, 50}}, "2:moved@70,50+10,0", false, false, false, 11},
        {{{2, TouchPhase::Ended, 70, 50}}, "2:ended@70,50+0,0", false, false, false, 11}}},
      {"a finger id that is down again is taken as a move",
       {{{{0, TouchPhase::Began, 1, 1}}, "0:began@1,1+0,0", true, true, false, 1},
        {{{0, TouchPhase::Began, 3, 1}}, "0:moved@3,1+2,0", false, true, false, 3}}},
  };
  for (const Sequence& s : sequences) {
    // Declared inside the loop, so each sequence runs in a context of its own.
    Testing::TestContext engine;
    int n = 0;
    for (const Frame& f : s.frames) {
      ++n;
      // Has to come before the feeds. It moves last frame's touches on, began turning stationary
      // and ended dropping out, and resets the deltas, so the events that follow count for the new
      // frame.
      Input::BeginFrame();
      for (const Feed& e : f.feeds) Input::FeedTouch(e.id, e.phase, {e.x, e.y});
      EXPECT_EQ(List(), f.touches) << s.name << ", frame " << n;
      EXPECT_EQ(Input::GetMouseButtonDown(0), f.down) << s.name << ", frame " << n;
      EXPECT_EQ(Input::GetMouseButton(0), f.held) << s.name << ", frame " << n;
      EXPECT_EQ(Input::GetMouseButtonUp(0), f.up) << s.name << ", frame " << n;
      EXPECT_FLOAT_EQ(Input::mousePosition().x, f.pointerX) << s.name << ", frame " << n;
      EXPECT_FLOAT_EQ(Input::mousePosition().z, 0) << s.name;
    }
  }
}

// The mouse button goes down before the finger does, so the pointer stays at 100 and does not jump
// to 5. The finger is still listed as a touch, but lifting it must not release the button the
// mouse holds.
TEST(Input, TheMouseKeepsThePointerWhileItIsHeldAndStrayTouchEventsAreDropped) {
  Testing::TestContext engine;
  LogCapture capture;
  Input::BeginFrame();
  Input::FeedMove(100, 200);
  Input::FeedButton(0, true);
  Input::FeedTouch(0, TouchPhase::Began, {5, 5});
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 100);
  Input::BeginFrame();
  Input::FeedTouch(0, TouchPhase::Ended, {5, 5});
  EXPECT_TRUE(Input::GetMouseButton(0));  // the finger never had the pointer
  EXPECT_FALSE(Input::GetMouseButtonUp(0));

  // Finger 0 ended in the previous frame and leaves the list here, so the count of 0 below shows
  // that none of the stray events added finger 9.
  Input::BeginFrame();
  for (TouchPhase phase : {TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended, TouchPhase::Canceled})
    Input::FeedTouch(9, phase, {1, 1});
  EXPECT_EQ(Input::touchCount(), 0);
  // One message for each of the four phases, as only Began may introduce a new finger.
  EXPECT_EQ(capture.Count("Input : touch 9 is not down; its event is dropped"), 4u);
}

}  // namespace
