#pragma once
// A text: the constant typed in place or a shared StringVariable (see Reference).
#include <string>

#include "core/variables/StringVariable.h"
#include "core/variables/Reference.h"

namespace com::brenhal::core {

class StringReference : public Reference<StringReference, std::string, StringVariable, ReferenceFieldOrder::ConstantValueFirst> {
 public:
  static constexpr const char* kTypeName = "StringReference";
  using Reference::Reference;
};

}  // namespace com::brenhal::core
