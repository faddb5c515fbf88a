// Game events: reverse order, one response per listener, edits during a raise, and the
// content-wired responder.
#include <gtest/gtest.h>

#include "core/gameevent/GameEventResponder.h"
#include "platform/content/ContentDatabase.h"
#include "platform/content/Template.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "support/ContextFixture.h"

using namespace com::brenhal::toolset::gameevent;

namespace {

class Listener : public GameEventListener {};

struct Events : Engine::Testing::ContextFixture {
  Engine::LogCapture capture;
  GameEvent event;
  // Each Note response appends its text here, so the order of the entries is the order in which
  // the responses ran.
  std::vector<std::string> calls;
  // Gives every listener a game object of its own, so destroying one listener's object leaves the
  // others untouched.
  Listener* Make(const std::string& name) {
    auto* go = Engine::GameObject::Create(name);
    auto* l = go->AddComponent<Listener>();
    l->set_name(name);
    return l;
  }
  // The closure keeps its own copy of the text but points back to the fixture, so it may outlive
  // the argument but not the test.
  std::function<void()> Note(std::string s) {
    return [this, s] { calls.push_back(s); };
  }
};

TEST_F(Events, RaiseWithNoListenersOnlyLogs) {
  event.set_name("OnNothing");
  event.Raise();
  EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"GameEvent : OnNothing"}));
}

TEST_F(Events, ResponsesRunMostRecentFirstAndOnePerListener) {
  auto *a = Make("A"), *b = Make("B"), *c = Make("C");
  event.RegisterEvent(a, Note("f"));
  event.RegisterEvent(a, Note("g"));  // dropped: A keeps f
  event.RegisterEvent(b, Note("B"));
  event.RegisterEvent(c, Note("C"));
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"C", "B", "f"}));
  event.UnregisterEvent(a);
  event.UnregisterEvent(a);  // not registered any more: nothing happens
  calls.clear();
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"C", "B"}));
}

// Worked through: the first raise starts with C, which withdraws A, then runs B, which withdraws
// itself and adds Late; A is gone by its turn, giving C, B. That leaves C and Late in registration
// order, so the second raise gives Late, C.
TEST_F(Events, EditsDuringARaise) {
  auto *a = Make("A"), *b = Make("B"), *c = Make("C"), *late = Make("Late");
  event.RegisterEvent(a, Note("A"));
  event.RegisterEvent(b, [&] {
    calls.push_back("B");
    event.UnregisterEvent(b);               // itself: A still runs in this raise
    event.RegisterEvent(late, Note("Late"));  // first called by the next raise
  });
  event.RegisterEvent(c, [&] {
    calls.push_back("C");
    event.UnregisterEvent(a);  // an earlier one: it must not be called after withdrawing
  });
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"C", "B"}));
  calls.clear();
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"Late", "C"}));
}

TEST_F(Events, DestroyedListenerThatNeverWithdrewIsDroppedNotCalled) {
  auto* a = Make("A");
  event.RegisterEvent(a, Note("A"));
  // Destroys at once rather than at the end of a frame, so the listener is already gone when Raise
  // comes to its entry.
  Engine::GameObject::DestroyImmediate(a->gameObject());
  event.Raise();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(event.ResponseCount(), 0u);
}

class Counter : public Engine::Behaviour {
 public:
  // Must be set before Count runs, since Count uses it without a check; the test sets it right
  // after instantiating the template.
  std::vector<std::string>* log = nullptr;
  void Count(std::string tag) { log->push_back(tag); }
  template <class D>
  static void Describe(D& d) {
    d.Method("Count", &Counter::Count);
  }
};

TEST_F(Events, ResponderRunsItsCallListInOrderAndWithdrawsWhenDisabled) {
  Engine::TypeRegistry::RegisterAsset<GameEvent>("GameEvent");
  Engine::TypeRegistry::RegisterComponent<GenericGameEventResponder>("GenericGameEventResponder");
  Engine::TypeRegistry::RegisterComponent<Counter>("Counter");
  // The three types are registered by name before the content is opened, since loading the
  // template has to build its components from those names.
  engine.context.Emplace(engine.context.content, std::filesystem::path(COMBOFORGE_FIXTURES_DIR) / "flow");
  auto* tpl = Engine::Resources::Load<Engine::Template>("Responders");
  ASSERT_NE(tpl, nullptr);
  Engine::GameObject* root = Engine::Instantiate(tpl);
  ASSERT_NE(root, nullptr);
  for (auto* c : root->GetComponentsInChildren<Counter>()) c->log = &calls;
  // Ping must be the same object the responder in the template listens to; a separate copy would
  // have no listeners and calls would stay empty.
  auto* ping = Engine::Resources::Load<GameEvent>("Ping");
  ping->Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(capture.Texts(Engine::LogLevel::Error), std::vector<std::string>{});
  auto* wired = root->transform()->Find("Wired")->gameObject();
  wired->SetActive(false);
  calls.clear();
  ping->Raise();
  EXPECT_TRUE(calls.empty());  // the empty responder answered without effect
  wired->SetActive(true);
  ping->Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
