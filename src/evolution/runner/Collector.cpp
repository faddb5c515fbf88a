/*
 * Stores the parameter, null included, and draws a value only from a real one.
 */
#include "evolution/runner/Collector.h"

namespace GameFramework::EvolutionRunner {

void Collector::Initialize(CollectorParameter* parameter) {
  _collectorParameter = parameter;
  if (parameter) DrawValue(*parameter);
}

}  // namespace GameFramework::EvolutionRunner
