#pragma once
// A real HTTP server (cpp-httplib) on 127.0.0.1 at a port the system picks, serving in a
// thread of the test process: "/ok" answers 200 with a small JSON text, "/missing" 404,
// "/slow" answers only once the test opens the gate (so a test decides when the answer
// comes, without timing), "/echo?n=K" answers with K, and POST "/upload" records the form
// fields it got. The socket listens from the bind on, so requests sent before the serving
// thread runs wait in its backlog. Stop() closes it (connections to the port are then
// refused); Start() opens it again on the same port. Waits for its thread are bounded.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace Engine::Testing {

class LoopbackHttpServer {
 public:
  static constexpr const char* kOkBody = R"({"level": 3, "name": "Ärger"})";

  LoopbackHttpServer() { Start(); }
  ~LoopbackHttpServer() {
    OpenGate();
    Stop();
  }
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  void Start() {
    server_ = std::make_unique<httplib::Server>();
    Routes(*server_);
    if (port_ == 0) port_ = server_->bind_to_any_port("127.0.0.1");
    else server_->bind_to_port("127.0.0.1", port_);
    thread_ = std::thread([s = server_.get()] { s->listen_after_bind(); });
    // A stop before the serving loop runs would be lost (and the loop would never end).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  }
  void Stop() {
    if (!server_) return;
    server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
  }

  int port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  void OpenGate() {
    std::lock_guard<std::mutex> lock(mutex_);
    gateOpen_ = true;
    changed_.notify_all();
  }
  // Bounded: true once `count` slow requests are waiting at the gate.
  bool WaitForSlowRequests(int count) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return waiting_ >= count; });
  }
  std::multimap<std::string, std::string> UploadedFields() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return fields_;
  }
  std::string UploadContentType() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return contentType_;
  }
  int Uploads() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return uploads_;
  }

 private:
  void Routes(httplib::Server& s) {
    s.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content(kOkBody, "application/json"); });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such file", "text/plain");
    });
    s.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_param_value("n"), "text/plain");
    });
    s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock<std::mutex> lock(mutex_);
      ++waiting_;
      changed_.notify_all();
      changed_.wait_for(lock, std::chrono::seconds(10), [&] { return gateOpen_; });
      res.set_content("at last", "text/plain");
    });
    s.Post("/upload", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex_);
      ++uploads_;
      contentType_ = req.get_header_value("Content-Type");
      for (const auto& [name, file] : req.files) fields_.emplace(name, file.content);
      res.set_content("stored", "text/plain");
    });
  }

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool gateOpen_ = false;
  int waiting_ = 0;
  int uploads_ = 0;
  std::string contentType_;
  std::multimap<std::string, std::string> fields_;
};

}  // namespace Engine::Testing
