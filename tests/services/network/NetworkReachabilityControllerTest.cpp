// The reachability controller in a running engine, its checks answered by real probes of a
// loopback server that is started and stopped: one-shot and every-time callbacks on both
// changes, immediate runs, duplicates, the lists' tidying, stopping, and a second controller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/web/NetworkReachability.h"
#include "services/network/NetworkModule.h"
#include "services/network/NetworkReachabilityController.h"
#include "support/LoopbackHttpServer.h"
#include "support/RuntimeFixture.h"
#include "support/WorkerWait.h"

using namespace Engine;
using com::brenhal::gameplay::service::NetworkCallback;
using com::brenhal::gameplay::service::NetworkReachabilityController;

namespace {

// Counts callback runs while a real local server goes up and down, so a test can tell how often
// and on which change the controller called. Make points a controller at that server before
// activating it, and Until runs frames until a probe's answer has shown up in the state or in a
// counter. Callbacks made from the same counter compare equal, and the duplicate and list checks
// rest on that. The server is already up when a test begins, so the first change seen is from
// unreachable to reachable.
struct Counter {
  int hits = 0;
  void Hit() { ++hits; }
  NetworkCallback Callback() { return NetworkCallback::Of(this, &Counter::Hit); }
};

class NetworkReachabilityControllerTest : public Testing::RuntimeFixture {
 protected:
  void SetUp() override {
    com::brenhal::gameplay::service::RegisterNetworkModule();
    StartRuntime(COMBOFORGE_ASSETS_DIR);
  }
  NetworkReachabilityController* Make(const char* name = "Network") {
    GameObject* go = GameObject::Create(name);
    // Inactive while the host and port are set, so that the first check already goes to the local
    // server. The port is copied once, so tests that stop and start the server depend on it coming
    // back on the same port.
    go->SetActive(false);
    auto* c = go->AddComponent<NetworkReachabilityController>();
    c->_probeHost = "127.0.0.1";
    c->_probePort = server.port();
    go->SetActive(true);
    return c;
  }
  // Frames (checks once a second, probes answering in between) until pred holds.
  template <class P>
  bool Until(P pred) {
    return Testing::StepUntil([&] { Step(); }, pred);
  }
  Testing::LoopbackHttpServer server;
};

TEST_F(NetworkReachabilityControllerTest, RunsOnceAndEveryTimeCallbacksAsTheServerComesAndGoes) {
  NetworkReachabilityController* c = Make();
  EXPECT_EQ(NetworkReachabilityController::Instance.get(), c);
  EXPECT_EQ(NetworkReachability::probeHost(), "127.0.0.1");
  Counter onceUp, everyUp, onceDown, everyDown;
  c->AddNetworkReachableEvent(onceUp.Callback());
  // The second argument asks for an immediate run if the state already matches; the third keeps
  // the entry for every later change instead of dropping it after one run.
  c->AddNetworkReachableEvent(everyUp.Callback(), false, true);
  c->AddNetworkUnreachableEvent(onceDown.Callback());
  c->AddNetworkUnreachableEvent(everyDown.Callback(), false, true);
  // The state is unreachable until a probe has answered. This starting state is not a change, so
  // the unreachable callbacks still have no hits once the server is first reached.
  EXPECT_FALSE(c->IsConnectedWithTheNetwork());

  ASSERT_TRUE(Until([&] { return onceUp.hits > 0; }));
  EXPECT_TRUE(c->IsConnectedWithTheNetwork());
  EXPECT_EQ(everyUp.hits, 1);
  EXPECT_EQ(c->ReachableEvents().size(), 1u) << "the one-shot entry left its list";
  EXPECT_EQ(onceDown.hits + everyDown.hits, 0);

  server.Stop();
  ASSERT_TRUE(Until([&] { return onceDown.hits > 0; }));
  EXPECT_FALSE(c->IsConnectedWithTheNetwork());
  EXPECT_EQ(everyDown.hits, 1);
  // At 60 frames a second this is about three seconds, so several checks find the server still
  // down. The sum stays at 1 + 1 = 2 because callbacks run on a change, not on each failed check.
  Step(180);
  EXPECT_EQ(onceDown.hits + everyDown.hits, 2) << "staying offline runs nothing more";

  server.Start();
  // The second rise reaches only the every-time entry, taking it to 2; the one-shot entry left the
  // list on the first rise and stays at 1.
  ASSERT_TRUE(Until([&] { return everyUp.hits == 2; }));
  EXPECT_EQ(onceUp.hits, 1);
  server.Stop();
  ASSERT_TRUE(Until([&] { return everyDown.hits == 2; }));
  EXPECT_EQ(onceDown.hits, 1);
}

TEST_F(NetworkReachabilityControllerTest, ImmediateRegistrationsRunAtOnceWhenTheStateMatches) {
  NetworkReachabilityController* c = Make();
  ASSERT_TRUE(Until([&] { return c->IsConnectedWithTheNetwork(); }));
  Counter now, nowAndLater, downNow;
  // Runs inside the call itself, with no frame in between, because the state already matches.
  c->AddNetworkReachableEvent(now.Callback(), true);
  EXPECT_EQ(now.hits, 1);
  EXPECT_TRUE(c->ReachableEvents().empty()) << "had its one run: not stored";
  c->AddNetworkReachableEvent(nowAndLater.Callback(), true, true);
  EXPECT_EQ(nowAndLater.hits, 1);
  ASSERT_EQ(c->ReachableEvents().size(), 1u);
  // The entry is stored already marked as called, yet the mark does not hold back an every-time
  // entry: it runs again on the next rise.
  EXPECT_TRUE(c->ReachableEvents()[0].isCalledOnced);
  // The state does not match, so the immediate request runs nothing and the entry waits in its
  // list for the server to stop.
  c->AddNetworkUnreachableEvent(downNow.Callback(), true);
  EXPECT_EQ(downNow.hits, 0) << "the network is reachable";
  EXPECT_EQ(c->UnreachableEvents().size(), 1u);

  server.Stop();
  ASSERT_TRUE(Until([&] { return downNow.hits == 1; }));
  server.Start();
  ASSERT_TRUE(Until([&] { return nowAndLater.hits == 2; }));
  EXPECT_EQ(now.hits, 1);
}

TEST_F(NetworkReachabilityControllerTest, TheSameCallbackIsKeptOnceAndADuplicateIsLogged) {
  NetworkReachabilityController* c = Make();
  Counter a;
  c->AddNetworkReachableEvent(a.Callback());
  // A duplicate is judged by the callback alone, so other flags do not make it a new entry. The
  // first registration stands with its own flags and remains one-shot.
  c->AddNetworkReachableEvent(a.Callback(), false, true);
  EXPECT_EQ(capture->Count("CE : The following event already been added to  the network"), 1u);
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "CE : The following event already been added to  the network"));
  EXPECT_EQ(c->ReachableEvents().size(), 1u);
  ASSERT_TRUE(Until([&] { return c->IsConnectedWithTheNetwork(); }));
  EXPECT_EQ(a.hits, 1);
  // The one-shot entry left the list when it ran, so an equal callback is accepted again. It runs
  // at once and is not stored.
  c->AddNetworkReachableEvent(NetworkCallback::Of(&a, &Counter::Hit), true);
  EXPECT_EQ(a.hits, 2) << "a new one-shot entry with immediate while online";
  EXPECT_TRUE(c->ReachableEvents().empty());

  Counter b;
  c->AddNetworkUnreachableEvent(b.Callback(), false, true);
  c->AddNetworkUnreachableEvent(b.Callback(), true);  // immediate, but the network is reachable: logged
  // Two in all, one for each list's repeated callback; the re-registration after the one-shot run
  // added no error.
  EXPECT_EQ(capture->Count("CE : The following event already been added to  the network"), 2u);
  EXPECT_EQ(b.hits, 0);
}

TEST_F(NetworkReachabilityControllerTest, ARunDropsExactlyItsOneShotEntries) {
  NetworkReachabilityController* c = Make();
  Counter first, second, third, fourth;
  c->AddNetworkReachableEvent(first.Callback(), false, true);
  // Two one-shot entries side by side, between two that stay: a removal that skipped the element
  // after a removed one would leave the third behind. The survivors must also keep their order,
  // first then fourth.
  c->AddNetworkReachableEvent(second.Callback());
  c->AddNetworkReachableEvent(third.Callback());
  c->AddNetworkReachableEvent(fourth.Callback(), false, true);
  ASSERT_TRUE(Until([&] { return c->IsConnectedWithTheNetwork(); }));
  ASSERT_EQ(c->ReachableEvents().size(), 2u);
  EXPECT_TRUE(c->ReachableEvents()[0].OnNetworkEvent == first.Callback());
  EXPECT_TRUE(c->ReachableEvents()[1].OnNetworkEvent == fourth.Callback());
  EXPECT_EQ(c->ReachableEvents().capacity(), 2u) << "storage shrunk to the list";
  for (const Counter* k : {&first, &second, &third, &fourth}) EXPECT_EQ(k->hits, 1);
}

TEST_F(NetworkReachabilityControllerTest, ACallbackMayRegisterAnotherWhileItsListRuns) {
  NetworkReachabilityController* c = Make();
  Counter later;
  int outer = 0;
  c->AddNetworkReachableEvent(NetworkCallback(&outer, [&] {
    ++outer;
    // Registering from inside a run must not disturb the pass over the list. The new entry is not
    // called in that pass, and it is the one left once the outer one-shot entry has been dropped.
    c->AddNetworkReachableEvent(later.Callback(), false, true);
  }));
  ASSERT_TRUE(Until([&] { return outer == 1; }));
  EXPECT_EQ(later.hits, 0) << "joins the list after the run";
  ASSERT_EQ(c->ReachableEvents().size(), 1u);
  EXPECT_TRUE(c->ReachableEvents()[0].OnNetworkEvent == later.Callback());
}

TEST_F(NetworkReachabilityControllerTest, StoppingFreezesTheStateAndASecondControllerGoes) {
  NetworkReachabilityController* c = Make();
  Counter down;
  c->AddNetworkUnreachableEvent(down.Callback());
  ASSERT_TRUE(Until([&] { return c->IsConnectedWithTheNetwork(); }));
  c->StopNetworkReachabilityStatusController();
  server.Stop();
  // About four seconds with the server down, enough for several checks had they still been
  // running. The last known state, reachable, is kept.
  Step(240);
  EXPECT_EQ(down.hits, 0);
  EXPECT_TRUE(c->IsConnectedWithTheNetwork());

  // The second controller logs its warning as soon as it is activated, but its object is looked
  // for only after a frame, which gives the removal time to happen. Instance still points at the
  // first.
  Make("Network 2");
  EXPECT_TRUE(capture->Contains(LogLevel::Warning, "NetworkReachabilityController : an instance already exists"));
  Step();
  EXPECT_EQ(GameObject::Find("Network 2"), nullptr);
  EXPECT_EQ(NetworkReachabilityController::Instance.get(), c);
}

}  // namespace
