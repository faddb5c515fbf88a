/*
 * Builds a one-field form, posts it through WebPolling and maps the finished request to the
 * success or the failure callback.
 */
#include "core/web/UploadHandler.h"

#include <utility>

#include "core/web/WebPolling.h"
#include "platform/log/Log.h"
#include "platform/web/WebForm.h"

namespace com::brenhal::core {

void UploadHandler::UploadJsonFile(const std::string& t_Data, const std::string& t_URL, const std::string& t_FileName,
                                   std::function<void()> OnUploadComplete,
                                   std::function<void(const std::string&)> OnUploadFailed) {
  Engine::Log::Info("URL" + t_URL);
  Engine::WebForm form;
  form.AddField(t_FileName, t_Data);
  // The callbacks are moved into the lambda because it runs on a later poll, after this function
  // has returned.
  WebPolling::SendAndPoll(
      Engine::WebRequest::Post(t_URL, std::move(form)), "The upload",
      [complete = std::move(OnUploadComplete), failed = std::move(OnUploadFailed)](const Engine::WebRequest& r) {
        if (r.result() == Engine::WebRequest::Result::Success) {
          if (complete) complete();
          return;
        }
        // Logged before the callback is checked, so a failed upload leaves a line even when
        // OnUploadFailed is empty.
        Engine::Log::Error("UploadFailed : " + r.error());
        if (failed) failed(r.error());
      });
}

}  // namespace com::brenhal::core
