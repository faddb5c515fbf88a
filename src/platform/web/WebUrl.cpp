/*
 * Takes an address apart from left to right: the scheme, the authority up to the first '/', '?' or
 * '#', the port and host inside it, and last the target. Each failed check returns at once through
 * Refuse, so a WebUrl is handed out only when every part has passed.
 */
#include "platform/web/WebUrl.h"

#include <cctype>

namespace Engine {

namespace {
std::optional<WebUrl> Refuse(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return std::nullopt;
}

bool HostCharacter(char c) {
  // The cast matters because isalnum is undefined for negative values, which a plain char can hold
  // for bytes above 127.
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
}
}  // namespace

std::optional<WebUrl> WebUrl::Parse(const std::string& url, std::string* why) {
  const std::string scheme = "http://";
  const auto sep = url.find("://");
  if (sep == std::string::npos) return Refuse(why, "Malformed URL: no scheme in '" + url + "'");
  std::string given = url.substr(0, sep);
  for (char& c : given) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (given + "://" != scheme)
    return Refuse(why, "Unsupported URL scheme '" + given + "' in '" + url + "' (only http:// is served)");
  // The host and port are checked again below but the target is copied as it stands, so this pass
  // keeps blanks and line breaks out of the request line.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
      return Refuse(why, "Malformed URL: a space or control character in '" + url + "'");

  const std::string rest = url.substr(sep + 3);
  const auto pathStart = rest.find_first_of("/?#");
  const std::string authority = rest.substr(0, pathStart);
  if (authority.find('@') != std::string::npos)
    return Refuse(why, "Malformed URL: user information is not accepted in '" + url + "'");

  WebUrl out;
  std::string host = authority;
  // The last colon splits off the port; an earlier one stays in the host and is refused by
  // HostCharacter.
  const auto colon = authority.rfind(':');
  if (colon != std::string::npos) {
    host = authority.substr(0, colon);
    const std::string port = authority.substr(colon + 1);
    // At most five digits keeps value no higher than 99999, so the sum cannot overflow before the
    // range test.
    if (port.empty() || port.size() > 5) return Refuse(why, "Malformed URL: bad port in '" + url + "'");
    int value = 0;
    for (char c : port) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return Refuse(why, "Malformed URL: bad port in '" + url + "'");
      value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535) return Refuse(why, "Malformed URL: bad port in '" + url + "'");
    out.port = value;
  }
  if (host.empty()) return Refuse(why, "Malformed URL: no host in '" + url + "'");
  for (char c : host)
    if (!HostCharacter(c)) return Refuse(why, "Malformed URL: bad host in '" + url + "'");
  out.host = host;

  if (pathStart != std::string::npos) {
    std::string target = rest.substr(pathStart);
    const auto fragment = target.find('#');
    if (fragment != std::string::npos) target.resize(fragment);  // never sent to the server
    // A query without a path, "?x=1", becomes "/?x=1"; a lone "#top", emptied by the cut above,
    // becomes "/".
    if (target.empty() || target[0] != '/') target.insert(target.begin(), '/');
    out.target = target;
  }
  return out;
}

}  // namespace Engine
