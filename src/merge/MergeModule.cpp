/*
 * Supplies the module's registration entry point, whose body does nothing.
 */
#include "merge/MergeModule.h"

#include "platform/content/TypeRegistry.h"

namespace GameFramework::Merge {

void RegisterModule() {}

}  // namespace GameFramework::Merge
