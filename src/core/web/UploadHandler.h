#pragma once
// Sends a text (typically JSON) as one field of a multipart/form-data form with a POST
// request: the field is named t_FileName and holds t_Data unchanged. Logs "URL" + the
// address first. Returns at once; a routine of the running world looks at the request
// every 100 ms of real time, and the callbacks run on the main thread: OnUploadComplete, or,
// after the log line "UploadFailed : " + the error text, OnUploadFailed with that text.
// Either may be empty. Main thread only.
#include <functional>
#include <string>

namespace com::brenhal::core {

class UploadHandler {
 public:
  static void UploadJsonFile(const std::string& t_Data, const std::string& t_URL, const std::string& t_FileName,
                             std::function<void()> OnUploadComplete = nullptr,
                             std::function<void(const std::string&)> OnUploadFailed = nullptr);
};

}  // namespace com::brenhal::core
