// The multicast event type.
#include <gtest/gtest.h>

#include "platform/event/Event.h"

using namespace Engine;

namespace {

TEST(EventTest, ListenersAddedOrRemovedDuringARaise) {
  Event<int> e;
  std::vector<std::string> calls;
  EventToken second = 0;
  e.Add([&](int v) {
    calls.push_back("first " + std::to_string(v));
    e.Remove(second);
    e.Add([&](int) { calls.push_back("late"); });
  });
  second = e.Add([&](int) { calls.push_back("second"); });
  e.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
  calls.clear();
  // The first listener adds another "late" during this raise as well, but only the one from the
  // raise before is called. Removing the old token a second time changes nothing.
  e.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "late"}));
}

}  // namespace
