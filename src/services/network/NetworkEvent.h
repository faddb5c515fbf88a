#pragma once
// One registration with the reachability controller: what to run, whether it stays for
// every later change of its kind, and whether it has run at least once.
#include "services/network/NetworkCallback.h"

namespace com::brenhal::gameplay::service {

struct NetworkEvent {
  bool isCalledEveryTimeOnNetworkStatusChanged = false;
  NetworkCallback OnNetworkEvent;
  bool isCalledOnced = false;
};

}  // namespace com::brenhal::gameplay::service
