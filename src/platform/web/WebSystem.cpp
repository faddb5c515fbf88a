/*
 * Starts one thread per job and keeps it in workers_ until a later launch finds its ended flag
 * set, or until destruction aborts and joins what is left. The flag and its mutex are shared
 * pointers, which the thread's closure holds as well.
 */
#include "platform/web/WebSystem.h"

#include <mutex>
#include <utility>

#include "platform/context/Context.h"

namespace Engine {

WebSystem::~WebSystem() {
  // Every job is told to abort before the first join, so the waits overlap instead of adding up.
  for (Worker& w : workers_) w.job->Abort();
  for (Worker& w : workers_)
    if (w.thread.joinable()) w.thread.join();
}

WebSystem* WebSystem::Current() {
  Context* c = Context::Current();
  return c ? c->web : nullptr;
}

void WebSystem::Reap() {
  std::vector<Worker> running;
  for (Worker& w : workers_) {
    bool ended;
    {
      std::lock_guard<std::mutex> lock(*endedMutex_);
      ended = *w.ended;
    }
    if (ended) {
      // Setting the flag is the closure's last step, so this join hardly waits.
      w.thread.join();
    } else {
      running.push_back(std::move(w));
    }
  }
  workers_.swap(running);
}

void WebSystem::Launch(std::shared_ptr<WebJob> job) {
  if (!job) return;
  Reap();
  auto ended = std::make_shared<bool>(false);
  std::thread thread([job, ended, guard = endedMutex_, &queue = mainThread_] {
    job->Run(queue);
    std::lock_guard<std::mutex> lock(*guard);
    *ended = true;
  });
  workers_.push_back({std::move(thread), std::move(job), std::move(ended)});
}

}  // namespace Engine
