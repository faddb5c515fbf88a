/*
 * Carries out one HTTP request on a worker thread and turns the answer, or the lack of one, into a
 * result, a status code, an error text and a body. Run and Abort meet at client_ and aborted_,
 * both guarded by mutex_: Run publishes its local client for the length of the blocking call, and
 * Abort stops the call through that pointer. The outcome then travels in a closure on the
 * main-thread queue.
 */
#include "platform/web/WebTransfer.h"

#include <httplib.h>

#include <chrono>

#include "platform/thread/MainThreadQueue.h"
#include "platform/web/WebRequest.h"

namespace Engine {

namespace {
std::chrono::microseconds Micros(double seconds) {
  // Written as a negation so that NaN is caught along with zero and negative values. All of them
  // become 1000 microseconds, while 2.5 seconds becomes 2500000.
  if (!(seconds > 0)) seconds = 0.001;
  return std::chrono::microseconds(static_cast<long long>(seconds * 1e6));
}

// The reason phrases of the statuses a server is likely to send; others go without one.
const char* Reason(int code) {
  switch (code) {
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 413: return "Payload Too Large";
    case 415: return "Unsupported Media Type";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "";
  }
}

// What went wrong when no answer came, in the words players' logs usually show.
std::string Failure(httplib::Error error) {
  switch (error) {
    case httplib::Error::Connection: return "Cannot connect to destination host";
    case httplib::Error::ConnectionTimeout: return "Request timeout";
    case httplib::Error::Read: return "Failed to receive data";
    case httplib::Error::Write: return "Failed to send data";
    case httplib::Error::ExceedRedirectCount: return "Redirect limit exceeded";
    case httplib::Error::Canceled: return "Request aborted";
    default: return "Unknown error (" + httplib::to_string(error) + ")";
  }
}

// 404 gives "HTTP/1.1 404 Not Found"; a code without a phrase, such as 418, gives "HTTP/1.1 418"
// with no trailing space.
std::string StatusLine(int code) {
  std::string line = "HTTP/1.1 " + std::to_string(code);
  const std::string reason = Reason(code);
  if (!reason.empty()) line += " " + reason;
  return line;
}
}  // namespace

void WebTransfer::Run(MainThreadQueue& mainThread) {
  httplib::Client client(order_.url.host, order_.url.port);
  client.set_connection_timeout(Micros(order_.connectSeconds));
  client.set_read_timeout(Micros(order_.transferSeconds));
  client.set_write_timeout(Micros(order_.transferSeconds));
  client.set_follow_location(true);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // An Abort that came before the client was published had nothing to stop, so its flag is
    // checked here and no connection is opened.
    if (aborted_) return;
    client_ = &client;
  }

  httplib::Result res = [&] {
    if (!order_.post) return client.Get(order_.url.target);
    httplib::MultipartFormDataItems items;
    for (const WebForm::Field& f : order_.form.fields()) items.push_back({f.name, f.value, "", ""});
    return client.Post(order_.url.target, items);
  }();

  bool aborted;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The client is a local of this function: the pointer has to be cleared under the lock before
    // it goes out of scope, or a late Abort would call stop on a destroyed object.
    client_ = nullptr;
    aborted = aborted_;
  }
  if (aborted) return;

  WebRequest::Result result = WebRequest::Result::Success;
  int code = 0;
  std::string error, body;
  if (!res) {
    result = WebRequest::Result::ConnectionError;
    error = Failure(res.error());
  } else {
    code = res->status;
    body = std::move(res->body);
    // An error status is still an answer, so its code and body are delivered together with the
    // error text.
    if (code >= 400) {
      result = WebRequest::Result::ProtocolError;
      error = StatusLine(code);
    }
  }
  mainThread.Post([request = request_, result, code, error = std::move(error), body = std::move(body)]() mutable {
    // The request may be destroyed while the closure waits in the queue; lock then gives null and
    // the outcome is dropped.
    if (auto r = request.lock()) r->Complete(result, code, std::move(error), std::move(body));
  });
}

void WebTransfer::Abort() {
  std::lock_guard<std::mutex> lock(mutex_);
  aborted_ = true;
  if (client_) client_->stop();
}

}  // namespace Engine
