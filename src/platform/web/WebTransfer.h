#pragma once
// The worker side of one WebRequest: sends it with cpp-httplib on a WebSystem thread and
// posts the outcome to the main thread, where it reaches the request if the request still
// exists. Abort shuts the connection down from any thread.
#include <memory>
#include <mutex>
#include <string>

#include "platform/web/WebForm.h"
#include "platform/web/WebJob.h"
#include "platform/web/WebUrl.h"

namespace httplib {
class Client;
}

namespace Engine {

class WebRequest;

class WebTransfer final : public WebJob {
 public:
  struct Order {
    bool post = false;
    WebUrl url;
    WebForm form;
    double connectSeconds = 10;
    double transferSeconds = 30;
  };
  WebTransfer(Order order, std::weak_ptr<WebRequest> request) : order_(std::move(order)), request_(std::move(request)) {}

  void Run(MainThreadQueue& mainThread) override;
  void Abort() override;

 private:
  Order order_;
  std::weak_ptr<WebRequest> request_;  // copied into the posted outcome; locked on the main thread only
  std::mutex mutex_;
  httplib::Client* client_ = nullptr;  // while the transfer runs
  bool aborted_ = false;
};

}  // namespace Engine
