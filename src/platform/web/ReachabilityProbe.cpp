/*
 * Tests whether a TCP connection to a host and port can be made, and reports the answer to the
 * main thread. Run calls Connect on the worker, which looks the host up and tries its addresses in
 * turn until one connects. The result is then posted to the queue, and the shared state changes
 * only there.
 */
#include "platform/web/ReachabilityProbe.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/thread/MainThreadQueue.h"

namespace Engine {

namespace {
bool TryAddress(const addrinfo& a, std::chrono::steady_clock::time_point deadline, const std::atomic<bool>* abort) {
  const int fd = ::socket(a.ai_family, a.ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a.ai_protocol);
  if (fd < 0) return false;
  bool connected = false;
  if (::connect(fd, a.ai_addr, a.ai_addrlen) == 0) {
    connected = true;
  } else if (errno == EINPROGRESS) {
    while (!(abort && abort->load())) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd p{fd, POLLOUT, 0};
      // Waits are cut to 50 ms so that the abort flag is looked at often: with 120 ms left they
      // are about 50, 50 and 20.
      const int slice = static_cast<int>(left.count() < 50 ? left.count() : 50);
      const int ready = ::poll(&p, 1, slice);
      if (ready < 0 && errno != EINTR) break;
      if (ready > 0) {
        int error = 0;
        socklen_t size = sizeof error;
        // A socket also becomes writable when the connection fails, so SO_ERROR has to tell the
        // two apart.
        connected = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
        break;
      }
    }
  }
  ::close(fd);
  return connected;
}
}  // namespace

bool ReachabilityProbe::Connect(const std::string& host, int port, double timeoutSeconds, const std::atomic<bool>* abort) {
  if (host.empty() || port < 1 || port > 65535) return false;
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::microseconds(static_cast<long long>((timeoutSeconds > 0 ? timeoutSeconds : 0.001) * 1e6));
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) return false;
  bool connected = false;
  // The addresses share one deadline, so a slow one leaves less time for the next.
  for (addrinfo* a = found; a && !connected && !(abort && abort->load()); a = a->ai_next)
    connected = TryAddress(*a, deadline, abort);
  ::freeaddrinfo(found);
  return connected;
}

void ReachabilityProbe::Run(MainThreadQueue& mainThread) {
  const bool reachable = Connect(host_, port_, timeoutSeconds_, &aborted_);
  if (aborted_) return;
  mainThread.Post([state = state_, target = target_, reachable] {
    // A stale answer must leave probing alone too, since a probe to the new target may be out.
    if (state->target != target) return;
    state->probing = false;
    state->status = reachable ? InternetReachability::ReachableViaLocalAreaNetwork : InternetReachability::NotReachable;
  });
}

}  // namespace Engine
