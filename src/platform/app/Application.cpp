#include "platform/app/Application.h"

#include "platform/log/Log.h"

namespace Engine {

bool Application::CountResult() {
  ++results_;
  if (!settings_.levels || results_ < *settings_.levels) return false;
  Log::Info("Played " + std::to_string(results_) + " level(s); stopping as --levels asked");
  Quit();
  return true;
}

}  // namespace Engine
