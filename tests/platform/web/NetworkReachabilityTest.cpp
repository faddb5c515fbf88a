// The platform's reachability: probes (real TCP connection attempts off the main thread)
// against a loopback server that is opened and closed, answers applied only through the
// main-thread queue, one probe out at a time.
#include <gtest/gtest.h>

#include "platform/thread/MainThreadQueue.h"
#include "platform/web/NetworkReachability.h"
#include "platform/web/ReachabilityProbe.h"
#include "support/ContextFixture.h"
#include "support/LoopbackHttpServer.h"
#include "support/WorkerWait.h"

using namespace Engine;

namespace {

class NetworkReachabilityTest : public Testing::ContextFixture {
 protected:
  // Reads the status (each read sends a probe unless one is out) until it is `want`.
  bool ReadsAs(InternetReachability want) {
    return Testing::StepUntil([&] { engine.context.mainThread->Drain(); },
                              [&] { return NetworkReachability::Status() == want; });
  }
  Testing::LoopbackHttpServer server;
};

TEST_F(NetworkReachabilityTest, FollowsTheProbedServerAsItOpensAndCloses) {
  EXPECT_EQ(NetworkReachability::probeHost(), "1.1.1.1");
  EXPECT_EQ(NetworkReachability::probePort(), 53);
  NetworkReachability::SetProbeTarget("127.0.0.1", server.port());
  EXPECT_EQ(NetworkReachability::Status(), InternetReachability::NotReachable) << "no probe has answered yet";
  ASSERT_TRUE(ReadsAs(InternetReachability::ReachableViaLocalAreaNetwork));
  server.Stop();
  ASSERT_TRUE(ReadsAs(InternetReachability::NotReachable));
  server.Start();
  ASSERT_TRUE(ReadsAs(InternetReachability::ReachableViaLocalAreaNetwork));
}

TEST_F(NetworkReachabilityTest, OneProbeIsOutAtATime) {
  NetworkReachability::SetProbeTarget("127.0.0.1", server.port());
  const int before = NetworkReachability::probes();
  for (int i = 0; i < 5; ++i) NetworkReachability::Status();
  EXPECT_EQ(NetworkReachability::probes(), before + 1) << "reads before the answer send no more probes";
  ASSERT_TRUE(ReadsAs(InternetReachability::ReachableViaLocalAreaNetwork));
}

TEST_F(NetworkReachabilityTest, AnAnswerForAnOldTargetIsDropped) {
  NetworkReachability::SetProbeTarget("127.0.0.1", server.port());
  NetworkReachability::Status();
  NetworkReachability::SetProbeTarget("127.0.0.1", 1);  // nothing listens on port 1
  // The first probe's "reachable" may come back, but it is not taken.
  for (int i = 0; i < 50; ++i) {
    engine.context.mainThread->Drain();
    EXPECT_EQ(NetworkReachability::Status(), InternetReachability::NotReachable);
  }
}

TEST(ReachabilityProbeTest, ConnectsOnlyWhereSomethingListens) {
  Testing::LoopbackHttpServer server;
  EXPECT_TRUE(ReachabilityProbe::Connect("127.0.0.1", server.port(), 2.0, nullptr));
  EXPECT_TRUE(ReachabilityProbe::Connect("localhost", server.port(), 2.0, nullptr));
  server.Stop();
  EXPECT_FALSE(ReachabilityProbe::Connect("127.0.0.1", server.port(), 2.0, nullptr));
  EXPECT_FALSE(ReachabilityProbe::Connect("", 80, 2.0, nullptr));
  EXPECT_FALSE(ReachabilityProbe::Connect("127.0.0.1", 70000, 2.0, nullptr));
}

}  // namespace
