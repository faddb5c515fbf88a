#pragma once
// The run's reachability, shared by the WebSystem (which owns it), the facade and the probes
// in flight (whose answers are applied on the main thread). Main thread only.
#include <cstdint>
#include <string>

#include "platform/web/NetworkReachability.h"

namespace Engine {

struct ReachabilityState {
  std::string host = NetworkReachability::kDefaultHost;
  int port = NetworkReachability::kDefaultPort;
  std::uint64_t target = 0;  // bumped when the target changes: older answers are dropped
  InternetReachability status = InternetReachability::NotReachable;
  bool probing = false;
  int probes = 0;
};

}  // namespace Engine
