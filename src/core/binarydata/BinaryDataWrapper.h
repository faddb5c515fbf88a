#pragma once
// The save file's root object: one ordered collection from key to value, created empty.
// On disk it is the record graph of the platform's serialiser for this class (library
// "com.brenhal.core") holding the platform's ordered dictionary, whose entries are
// DictionaryEntry records in position order. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "core/binarydata/OrderedDictionary.h"
#include "platform/serial/NrbfObject.h"

namespace com::brenhal::core {

class BinaryDataWrapper {
 public:
  static constexpr const char* kClassName = "com.brenhal.core.BinaryDataWrapper";
  static constexpr const char* kLibraryName = "com.brenhal.core, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  static constexpr const char* kDictionaryClassName = "System.Collections.Specialized.OrderedDictionary";
  static constexpr const char* kDictionaryLibraryName =
      "System, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
  static constexpr const char* kEntryClassName = "System.Collections.DictionaryEntry";

  OrderedDictionary keyedValues;

  // The record graph of this object, as the platform's serialiser lays it out.
  std::shared_ptr<const Engine::NrbfObject> ToRecords() const;
  // The wrapper a record graph describes, or nullopt with `error` saying what does not fit.
  static std::optional<BinaryDataWrapper> FromRecords(const Engine::NrbfObject& root, std::string& error);
};

}  // namespace com::brenhal::core
