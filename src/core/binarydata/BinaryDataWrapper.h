#pragma once
// The save file's root object: one ordered collection from key to value, created empty.
// On disk it is the record graph of the platform's serialiser for this class (library
// "com.brenhal.core") holding the platform's ordered dictionary, whose entries are
// DictionaryEntry records in position order. Main thread only.
//
// Encode and Decode are what the store saves and loads with. They go straight between the
// collection and the bytes, with no record graph in between: Encode gives the very bytes the
// graph writer gives for ToRecords(), and Decode reads those bytes the same way (values, bit
// patterns and errors). Decode takes a file laid out as Encode lays one out in one pass
// (ReadEncoded); any other file, malformed or only arranged differently (objects nested in
// place, other ids), goes through the record reader and FromRecords, which also give the
// reason a file is refused.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

  std::string Encode() const;
  // The wrapper the bytes hold, or nullopt with `error` saying why they are refused.
  static std::optional<BinaryDataWrapper> Decode(std::string_view bytes, std::string& error);
  // The wrapper, when the bytes are exactly what Encode writes for some collection; nullopt
  // (and no reason) for any other bytes.
  static std::optional<BinaryDataWrapper> ReadEncoded(std::string_view bytes);
};

}  // namespace com::brenhal::core
