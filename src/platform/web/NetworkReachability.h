#pragma once
// Whether this machine can reach the network, as the platform sees it: the answer of the
// last probe, a TCP connection attempt to a configurable host and port (by default a public
// DNS resolver, 1.1.1.1:53) made on a worker thread. Each read of Status starts a fresh
// probe unless one is still out, so a caller that reads once a second probes once a second;
// the answer arrives with the main-thread queue, and until a first probe has answered the
// status is NotReachable. A desktop has no carrier network: a reachable probe reads as
// ReachableViaLocalAreaNetwork. Main thread, with a live context.
#include <string>

namespace Engine {

enum class InternetReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class NetworkReachability {
 public:
  static constexpr const char* kDefaultHost = "1.1.1.1";
  static constexpr int kDefaultPort = 53;
  static constexpr double kProbeTimeoutSeconds = 2.0;

  static InternetReachability Status();
  // Where the next probes connect to. The answer of a probe to the old target that is still
  // out is dropped.
  static void SetProbeTarget(std::string host, int port);
  static const std::string& probeHost();
  static int probePort();
  // Probes sent so far in this run.
  static int probes();
};

}  // namespace Engine
