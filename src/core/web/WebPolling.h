#pragma once
// What the download and upload handlers share: how often they look at a request, and the
// start of a free-standing routine that polls one until it is done.
#include <functional>
#include <memory>
#include <string>

#include "platform/web/WebRequest.h"

namespace com::brenhal::core {

class WebPolling {
 public:
  static constexpr double kPollMilliseconds = 100;

  // Sends the request and, on a routine of the running world, waits in steps of 100 ms
  // until it is done, then calls finished with it (and lets it go). False, with an error
  // line naming `what`, when no world runs; nothing is sent then.
  static bool SendAndPoll(std::shared_ptr<Engine::WebRequest> request, const std::string& what,
                          std::function<void(const Engine::WebRequest&)> finished);
};

}  // namespace com::brenhal::core
