#pragma once
// The one diagnostic of shared references: a reference set to read its variable has none,
// so it falls back to its constant. Written once per read.
namespace com::brenhal::core {

class ReferenceWarnings {
 public:
  // Logs "<referenceType> : Variable is not assigned, returning the constant value" as a
  // warning.
  static void VariableNotAssigned(const char* referenceType);
};

}  // namespace com::brenhal::core
