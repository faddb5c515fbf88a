#pragma once
// An http:// address taken apart for the client: host, port (80 when absent) and the path
// with its query ("/" when absent). Only plain http is served; anything else is refused
// with the reason, so a caller's bad address fails as a request, never as a crash.
#include <optional>
#include <string>

namespace Engine {

struct WebUrl {
  std::string host;
  int port = 80;
  std::string target = "/";  // path and query, as sent in the request line

  // The parts of url, or nothing with *why set to the reason (when why is not null).
  static std::optional<WebUrl> Parse(const std::string& url, std::string* why = nullptr);
};

}  // namespace Engine
