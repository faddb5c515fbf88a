#include "services/ServicesModule.h"

#include "platform/content/TypeRegistry.h"
#include "services/AudioManager.h"

namespace com::brenhal::gameplay::service {

void RegisterModule() { Engine::TypeRegistry::RegisterComponent<AudioManager>("AudioManager"); }

}  // namespace com::brenhal::gameplay::service
