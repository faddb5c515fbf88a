/*
 * Wraps a GET request and a lambda that routes the finished request to the matching callback,
 * leaving sending and waiting to WebPolling.
 */
#include "core/web/DownloadHandler.h"

#include <utility>

#include "core/web/WebPolling.h"

namespace com::brenhal::core {

void DownloadHandler::DownloadJsonFile(const std::string& t_URL,
                                       std::function<void(const std::string&)> OnDownloadComplete,
                                       std::function<void(const std::string&)> OnDownloadFailed) {
  // When no world runs, neither callback is called; the error line logged by SendAndPoll is the
  // only trace.
  WebPolling::SendAndPoll(
      Engine::WebRequest::Get(t_URL), "The download",
      [complete = std::move(OnDownloadComplete), failed = std::move(OnDownloadFailed)](const Engine::WebRequest& r) {
        if (r.result() == Engine::WebRequest::Result::Success) {
          if (complete) complete(r.text());
        } else if (failed) {
          failed(r.error());
        }
      });
}

}  // namespace com::brenhal::core
