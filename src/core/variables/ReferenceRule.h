#pragma once
// The one resolution rule of shared references: with UseConstant the constant is read;
// otherwise the assigned variable, as long as it is alive; otherwise the constant, after the
// warning of ReferenceWarnings. Every reference kind reads through it. Main thread only.
#include "core/variables/ReferenceWarnings.h"
#include "platform/object/Object.h"

namespace com::brenhal::core {

class ReferenceRule {
 public:
  // The variable to read, or null when the constant is to be read. warn=false skips the
  // warning for the reads that fall back silently.
  template <class V>
  static const V* VariableToRead(bool useConstant, const Engine::Ref<V>& variable, const char* referenceType,
                                 bool warn = true) {
    if (useConstant) return nullptr;
    if (const V* live = variable.get()) return live;
    if (warn) ReferenceWarnings::VariableNotAssigned(referenceType);
    return nullptr;
  }
};

}  // namespace com::brenhal::core
