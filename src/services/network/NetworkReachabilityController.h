#pragma once
// Watches whether the network can be reached and runs registered callbacks when that
// changes: callbacks for the change to reachable and for the change to unreachable, each
// either once (at the first matching change, then dropped) or at every matching change.
// A routine looks at the platform's reachability once a second (the probe goes to
// _probeHost:_probePort; see Engine::NetworkReachability). The first controller becomes
// Instance and survives scene loads; a later one destroys its object. Callbacks run on the
// main thread, inside the routine's step or inside the registering call.
#include <string>
#include <vector>

#include "platform/context/WalkGuard.h"
#include "platform/object/SingletonBehaviour.h"
#include "platform/routine/Routine.h"
#include "platform/web/NetworkReachability.h"
#include "services/network/NetworkEvent.h"

namespace com::brenhal::gameplay::service {

class NetworkReachabilityController : public Engine::SingletonBehaviour<NetworkReachabilityController> {
 public:
  static constexpr const char* kSingletonName = "NetworkReachabilityController";

  // Where the reachability probe connects to; set in content before the controller wakes.
  std::string _probeHost = Engine::NetworkReachability::kDefaultHost;
  int _probePort = Engine::NetworkReachability::kDefaultPort;

  void AddNetworkReachableEvent(NetworkCallback OnNetworkEvent, bool invokeImmediateIfAlreadyConnectedWithNetwork = false,
                                bool invokeEveryTimeItConnectedWithNetwork = false);
  void AddNetworkUnreachableEvent(NetworkCallback OnNetworkEvent,
                                  bool invokeImmediateIfAlreadyDisconnectedFromNetwork = false,
                                  bool invokeEveryTimeItDisconnectedFromNetwork = false);
  bool IsConnectedWithTheNetwork() const { return m_IsConnectedWithTheNetwork; }
  void StartNetworkReachabilityStatusController();
  void StopNetworkReachabilityStatusController() { m_IsNetworkReachabilityStatusControllerRunning = false; }

  const std::vector<NetworkEvent>& ReachableEvents() const { return m_OnNetworkReachable; }
  const std::vector<NetworkEvent>& UnreachableEvents() const { return m_OnNetworkUnreachable; }

  template <class D>
  static void Describe(D& d) {
    d.Field("_probeHost", &NetworkReachabilityController::_probeHost);
    d.Field("_probePort", &NetworkReachabilityController::_probePort);
    d.Method("StartNetworkReachabilityStatusController",
             &NetworkReachabilityController::StartNetworkReachabilityStatusController);
    d.Method("StopNetworkReachabilityStatusController",
             &NetworkReachabilityController::StopNetworkReachabilityStatusController);
  }

 protected:
  void Awake() override;

 private:
  static bool IsReachable();
  void AddEvent(std::vector<NetworkEvent>& list, std::vector<NetworkEvent>& pending, NetworkCallback callback,
                bool stateMatches, bool immediate, bool everyTime);
  void RunList(std::vector<NetworkEvent>& list, std::vector<NetworkEvent>& pending);
  Engine::Routine ControllerForNetworkReachabilityStatus();

  std::vector<NetworkEvent> m_OnNetworkReachable;
  std::vector<NetworkEvent> m_OnNetworkUnreachable;
  // Registrations made by callbacks while a list runs join it after the run.
  std::vector<NetworkEvent> m_PendingReachable;
  std::vector<NetworkEvent> m_PendingUnreachable;
  bool m_IsNetworkReachabilityStatusControllerRunning = false;
  bool m_IsConnectedWithTheNetwork = false;
  Engine::WalkGuard m_Walk;
};

}  // namespace com::brenhal::gameplay::service
