/*
 * Builds the fallback warning in one place, so callers differ only in the type name they pass.
 */
#include "core/variables/ReferenceWarnings.h"

#include <string>

#include "platform/log/Log.h"

namespace com::brenhal::core {

// The name must not be null, since a std::string is built from it.
void ReferenceWarnings::VariableNotAssigned(const char* referenceType) {
  Engine::Log::Warning(std::string(referenceType) + " : Variable is not assigned, returning the constant value");
}

}  // namespace com::brenhal::core
