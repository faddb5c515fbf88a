/*
 * Carries one request from its creation to a single final outcome. SendWebRequest checks the
 * address and hands a transfer to the web system, or completes at once with an error if either is
 * missing. Complete stores the outcome and lets go of the transfer, while Dispose and the
 * destructor abort it.
 */
#include "platform/web/WebRequest.h"

#include <utility>

#include "platform/web/WebSystem.h"
#include "platform/web/WebTransfer.h"
#include "platform/web/WebUrl.h"

namespace Engine {

WebRequest::WebRequest(Method method, std::string url, WebForm form)
    : method_(method), url_(std::move(url)), form_(std::move(form)) {}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  return std::shared_ptr<WebRequest>(new WebRequest(Method::Get, std::move(url), {}));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, WebForm form) {
  return std::shared_ptr<WebRequest>(new WebRequest(Method::Post, std::move(url), std::move(form)));
}

WebRequest::~WebRequest() {
  if (transfer_) transfer_->Abort();
}

void WebRequest::SetTimeouts(double connectSeconds, double transferSeconds) {
  connectSeconds_ = connectSeconds;
  transferSeconds_ = transferSeconds;
}

void WebRequest::SendWebRequest() {
  if (sent_ || disposed_) return;
  sent_ = true;
  std::string why;
  std::optional<WebUrl> parsed = WebUrl::Parse(url_, &why);
  if (!parsed) {
    Complete(Result::ConnectionError, 0, why, {});
    return;
  }
  WebSystem* system = WebSystem::Current();
  if (!system) {
    Complete(Result::ConnectionError, 0, "No network in this run (no web system)", {});
    return;
  }
  WebTransfer::Order order{method_ == Method::Post, std::move(*parsed), form_, connectSeconds_, transferSeconds_};
  // The transfer gets only a weak reference, so it does not keep the request alive by itself and
  // dropping the last owner can abort it.
  transfer_ = std::make_shared<WebTransfer>(std::move(order), weak_from_this());
  system->Launch(transfer_);
}

void WebRequest::Dispose() {
  disposed_ = true;
  if (transfer_) transfer_->Abort();
  transfer_.reset();
}

void WebRequest::Complete(Result result, int responseCode, std::string error, std::string text) {
  // The first outcome wins: later ones, and those arriving after Dispose, change nothing.
  if (disposed_ || result_ != Result::InProgress || result == Result::InProgress) return;
  result_ = result;
  responseCode_ = responseCode;
  error_ = std::move(error);
  text_ = std::move(text);
  transfer_.reset();
}

}  // namespace Engine
