/*
 * Turns a once-a-second look at reachability into callbacks, run when the result differs from the
 * last state acted on. Each kind of change has a list and a pending twin: m_Walk tells AddEvent
 * whether a run is in progress, and RunList moves pending entries into the list once the run is
 * over.
 */
#include "services/network/NetworkReachabilityController.h"

#include <algorithm>
#include <utility>

#include "platform/log/Log.h"

namespace com::brenhal::gameplay::service {

// Registrations made before this point are dropped, since both lists are emptied here.
void NetworkReachabilityController::Awake() {
  ClaimInstance();
  Engine::NetworkReachability::SetProbeTarget(_probeHost, _probePort);
  m_OnNetworkReachable.clear();
  m_OnNetworkUnreachable.clear();
  StartNetworkReachabilityStatusController();
}

bool NetworkReachabilityController::IsReachable() {
  return Engine::NetworkReachability::Status() != Engine::InternetReachability::NotReachable;
}

void NetworkReachabilityController::StartNetworkReachabilityStatusController() {
  m_IsNetworkReachabilityStatusControllerRunning = true;
  StartRoutine(ControllerForNetworkReachabilityStatus());
}

Engine::Routine NetworkReachabilityController::ControllerForNetworkReachabilityStatus() {
  // Starting from not connected makes a network that is up at the first look count as a change, so
  // the reachable callbacks run; if it is down, nothing runs.
  m_IsConnectedWithTheNetwork = false;
  while (m_IsNetworkReachabilityStatusControllerRunning) {
    const bool reachable = IsReachable();
    if (reachable && !m_IsConnectedWithTheNetwork) {
      // The flag changes after the run, so a callback that asks IsConnectedWithTheNetwork() still
      // gets the old state.
      RunList(m_OnNetworkReachable, m_PendingReachable);
      m_IsConnectedWithTheNetwork = true;
    } else if (!reachable && m_IsConnectedWithTheNetwork) {
      RunList(m_OnNetworkUnreachable, m_PendingUnreachable);
      m_IsConnectedWithTheNetwork = false;
    }
    co_await Engine::Seconds{1.0f};
  }
}

void NetworkReachabilityController::RunList(std::vector<NetworkEvent>& list, std::vector<NetworkEvent>& pending) {
  std::vector<std::size_t> spent;
  {
    Engine::WalkGuard::Scope walking(m_Walk);
    // By index, and only the entries there at the start: a callback may register more, which
    // wait in `pending` until this run is over.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
      NetworkEvent& e = list[i];
      if (e.isCalledOnced) {
        if (e.isCalledEveryTimeOnNetworkStatusChanged) {
          const NetworkCallback call = e.OnNetworkEvent;
          call();
        }
        continue;
      }
      // Marked before the call, so that a nested run started by this callback does not run a
      // one-time entry again.
      e.isCalledOnced = true;
      if (!e.isCalledEveryTimeOnNetworkStatusChanged) spent.push_back(i);
      const NetworkCallback call = e.OnNetworkEvent;
      call();
    }
  }
  if (!m_Walk.Idle()) return;  // a nested run (a callback restarted the check): the outer one tidies up
  m_Walk.CheckEdit("the reachability controller's lists change only between runs");
  // Erased from the back so that the remaining indices stay valid: with 0 and 2 spent, taking out
  // 0 first would move entry 2 to index 1.
  for (std::size_t k = spent.size(); k-- > 0;) list.erase(list.begin() + static_cast<std::ptrdiff_t>(spent[k]));
  for (NetworkEvent& e : pending) list.push_back(std::move(e));
  pending.clear();
  list.shrink_to_fit();
}

void NetworkReachabilityController::AddEvent(std::vector<NetworkEvent>& list, std::vector<NetworkEvent>& pending,
                                             NetworkCallback callback, bool stateMatches, bool immediate,
                                             bool everyTime) {
  const auto same = [&](const NetworkEvent& e) { return e.OnNetworkEvent == callback; };
  // A known callback is not stored twice, whether it sits in the list or is still pending. Asking
  // for an immediate run still runs it if the state matches; otherwise the repeat is logged.
  if (std::any_of(list.begin(), list.end(), same) || std::any_of(pending.begin(), pending.end(), same)) {
    if (immediate && stateMatches) {
      callback();
    } else {
      Engine::Log::Error("CE : The following event already been added to  the network");
    }
    return;
  }
  bool ran = false;
  if (immediate && stateMatches) {
    callback();
    ran = true;
    // A one-time callback that has just run has had its turn and is not stored.
    if (!everyTime) return;
  }
  NetworkEvent e{everyTime, std::move(callback), ran};
  if (m_Walk.Idle()) {
    list.push_back(std::move(e));
  } else {
    pending.push_back(std::move(e));
  }
}

void NetworkReachabilityController::AddNetworkReachableEvent(NetworkCallback OnNetworkEvent,
                                                             bool invokeImmediateIfAlreadyConnectedWithNetwork,
                                                             bool invokeEveryTimeItConnectedWithNetwork) {
  // The state is taken from the platform, not from the routine's flag, which changes only at the
  // routine's own looks.
  AddEvent(m_OnNetworkReachable, m_PendingReachable, std::move(OnNetworkEvent), IsReachable(),
           invokeImmediateIfAlreadyConnectedWithNetwork, invokeEveryTimeItConnectedWithNetwork);
}

void NetworkReachabilityController::AddNetworkUnreachableEvent(NetworkCallback OnNetworkEvent,
                                                               bool invokeImmediateIfAlreadyDisconnectedFromNetwork,
                                                               bool invokeEveryTimeItDisconnectedFromNetwork) {
  AddEvent(m_OnNetworkUnreachable, m_PendingUnreachable, std::move(OnNetworkEvent), !IsReachable(),
           invokeImmediateIfAlreadyDisconnectedFromNetwork, invokeEveryTimeItDisconnectedFromNetwork);
}

}  // namespace com::brenhal::gameplay::service
