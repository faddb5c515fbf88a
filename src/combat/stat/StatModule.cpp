/*
 * Enters StatComponent, HealthStatComponent and DamageStatComponent in the type registry in one
 * call, each under a string spelled exactly like its class name.
 */
#include "combat/stat/StatModule.h"

#include "combat/stat/DamageStatComponent.h"
#include "combat/stat/HealthStatComponent.h"
#include "platform/content/TypeRegistry.h"
#include "platform/text/TextLabel.h"
#include "platform/ui/Image.h"

namespace Project::Stat {

void RegisterStatModule() {
  using Engine::TypeRegistry;
  TypeRegistry::RegisterComponent<StatComponent>("StatComponent");
  TypeRegistry::RegisterComponent<HealthStatComponent>("HealthStatComponent");
  TypeRegistry::RegisterComponent<DamageStatComponent>("DamageStatComponent");
}

}  // namespace Project::Stat
