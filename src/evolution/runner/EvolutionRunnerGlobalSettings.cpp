/*
 * Looks the settings up by resource name on each call, so callers must check the result for null
 * before reading it.
 */
#include "evolution/runner/EvolutionRunnerGlobalSettings.h"

#include "evolution/runner/EvolutionRunnerConstant.h"
#include "platform/content/ContentDatabase.h"

namespace GameFramework::EvolutionRunner {

EvolutionRunnerGlobalSettings* EvolutionRunnerGlobalSettings::Load() {
  return Engine::Resources::Load<EvolutionRunnerGlobalSettings>(EvolutionRunnerConstant::GLOBAL_SETTINGS_RESOURCE);
}

}  // namespace GameFramework::EvolutionRunner
