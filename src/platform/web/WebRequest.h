#pragma once
// One web request over plain http:// (GET, or POST of a multipart/form-data form). Made on
// the main thread and sent once; the transfer runs on a worker thread of the run's
// WebSystem, and its outcome is applied on the main thread when the frame loop drains the
// main-thread queue, so isDone and the results change only between frames, never under the
// caller. Outcomes: Success (any status below 400), ProtocolError (the server answered
// with a status of 400 or more; error() is its status line, "HTTP/1.1 404 Not Found"),
// ConnectionError (no answer: refused, timed out, a malformed or non-http address; error()
// says which). The body text is kept for every answer. Dispose (or the last reference
// going) stops a transfer still in flight; its outcome is then dropped. Main thread only.
#include <memory>
#include <string>

#include "platform/web/WebForm.h"

namespace Engine {

class WebTransfer;

class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  enum class Result { InProgress, Success, ConnectionError, ProtocolError };

  static std::shared_ptr<WebRequest> Get(std::string url);
  static std::shared_ptr<WebRequest> Post(std::string url, WebForm form);
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Seconds the transfer may take to connect, and then between reads or writes (the
  // defaults: 10 and 30). Before SendWebRequest.
  void SetTimeouts(double connectSeconds, double transferSeconds);
  // Starts the transfer; a second call does nothing. Without a WebSystem (no live run) the
  // request ends at once as a connection error.
  void SendWebRequest();
  void Dispose();

  const std::string& url() const { return url_; }
  bool isDone() const { return result_ != Result::InProgress; }
  Result result() const { return result_; }
  int responseCode() const { return responseCode_; }  // 0 without an answer
  const std::string& error() const { return error_; }
  const std::string& text() const { return text_; }

  // Main thread: the worker's outcome, applied once.
  void Complete(Result result, int responseCode, std::string error, std::string text);

 private:
  enum class Method { Get, Post };
  WebRequest(Method method, std::string url, WebForm form);

  Method method_;
  std::string url_;
  WebForm form_;
  double connectSeconds_ = 10;
  double transferSeconds_ = 30;
  bool sent_ = false;
  bool disposed_ = false;
  Result result_ = Result::InProgress;
  int responseCode_ = 0;
  std::string error_;
  std::string text_;
  std::shared_ptr<WebTransfer> transfer_;
};

}  // namespace Engine
