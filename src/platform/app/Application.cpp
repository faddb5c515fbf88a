/*
 * Counts results in shared state and requests a quit at the optional level limit; it also supplies
 * the version text, with a built-in fallback.
 */
#include "platform/app/Application.h"

#include "platform/log/Log.h"

namespace Engine {

bool Application::CountResult() {
  ApplicationState& s = S();
  ++s.results;
  // Called before the limit check, so the last result is reported too.
  if (s.resultListener) s.resultListener();
  if (!s.settings.levels || s.results < *s.settings.levels) return false;
  Log::Info("Played " + std::to_string(s.results) + " level(s); stopping as --levels asked");
  Quit();
  return true;
}

std::string Application::version() {
  const ApplicationState& s = S();
  return s.version.empty() ? std::string(COMBOFORGE_VERSION) : s.version;
}

}  // namespace Engine
