#pragma once
// Fetches the text behind a web address with a GET request and hands it over unchanged
// (typically JSON; it is not parsed). Returns at once; a routine of the running world looks
// at the request every 100 ms of real time, and the callbacks run on the main thread:
// OnDownloadComplete with the body, or OnDownloadFailed with the request's error text when
// the server answered with an error status or the network failed. Either may be empty.
// Several downloads may run at once, each reporting to its own callbacks. Main thread only.
#include <functional>
#include <string>

namespace com::brenhal::core {

class DownloadHandler {
 public:
  static void DownloadJsonFile(const std::string& t_URL,
                               std::function<void(const std::string&)> OnDownloadComplete = nullptr,
                               std::function<void(const std::string&)> OnDownloadFailed = nullptr);
};

}  // namespace com::brenhal::core
