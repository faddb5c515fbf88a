/*
 * Answers reachability questions from the run's shared state and never waits for the network.
 * Status returns what an earlier probe found and sends a new one if none is pending; that probe's
 * answer shows up in a later call.
 */
#include "platform/web/NetworkReachability.h"

#include <memory>
#include <utility>

#include "platform/context/Context.h"
#include "platform/web/ReachabilityProbe.h"
#include "platform/web/WebSystem.h"

namespace Engine {

namespace {
WebSystem& System() {
  Context& c = Context::Main("NetworkReachability is used with no live engine context, or off the main thread");
  ENGINE_ASSERT(c.web != nullptr, "NetworkReachability needs the run's web system");
  return *c.web;
}
}  // namespace

InternetReachability NetworkReachability::Status() {
  WebSystem& system = System();
  const std::shared_ptr<ReachabilityState>& state = system.reachability();
  if (!state->probing) {
    state->probing = true;
    ++state->probes;
    system.Launch(std::make_shared<ReachabilityProbe>(state, kProbeTimeoutSeconds));
  }
  return state->status;
}

void NetworkReachability::SetProbeTarget(std::string host, int port) {
  ReachabilityState& state = *System().reachability();
  if (state.host == host && state.port == port) return;
  state.host = std::move(host);
  state.port = port;
  ++state.target;
  // Clearing the flag lets the next Status probe the new target at once, even with an old probe
  // still out. The raised target number makes that old answer void.
  state.probing = false;
}

const std::string& NetworkReachability::probeHost() { return System().reachability()->host; }
int NetworkReachability::probePort() { return System().reachability()->port; }
int NetworkReachability::probes() { return System().reachability()->probes; }

}  // namespace Engine
