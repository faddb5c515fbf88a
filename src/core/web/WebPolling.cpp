/*
 * Runs a web request on a coroutine: SendAndPoll checks for a running world and starts Poll, which
 * sends, waits, reports and disposes.
 */
#include "core/web/WebPolling.h"

#include <utility>

#include "platform/log/Log.h"
#include "platform/routine/RoutineScheduler.h"

namespace com::brenhal::core {

namespace {
// Parameters are taken by value so that they live in the coroutine frame; references could dangle
// across co_await.
Engine::Routine Poll(std::shared_ptr<Engine::WebRequest> request,
                     std::function<void(const Engine::WebRequest&)> finished) {
  request->SendWebRequest();
  while (!request->isDone()) co_await Engine::Milliseconds{WebPolling::kPollMilliseconds};
  if (finished) finished(*request);
  // Disposed only after finished returns, since the callback still reads the result and text from
  // the request.
  request->Dispose();
}
}  // namespace

bool WebPolling::SendAndPoll(std::shared_ptr<Engine::WebRequest> request, const std::string& what,
                             std::function<void(const Engine::WebRequest&)> finished) {
  Engine::RoutineScheduler* scheduler = Engine::RoutineScheduler::Current();
  if (!scheduler) {
    Engine::Log::Error(what + " of '" + request->url() + "' cannot start: there is no running world");
    return false;
  }
  scheduler->Start(Poll(std::move(request), std::move(finished)), nullptr);
  return true;
}

}  // namespace com::brenhal::core
