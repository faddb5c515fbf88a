#pragma once
// The store's reading of a save file against the record reader's, on arbitrary bytes: the
// store's Decode and the record graph path (NrbfReader, then FromRecords) agree on whether
// the bytes are a wrapper, on its values (floats by bit pattern) or on the reason they are
// refused; the one-pass reading takes only bytes that Encode writes; and what is read encodes
// to the record writer's bytes, which read back the same. Returns what broke, or nothing.
#include <optional>
#include <string>
#include <string_view>

#include "core/binarydata/BinaryDataWrapper.h"
#include "platform/serial/NrbfReader.h"
#include "platform/serial/NrbfWriter.h"

namespace Engine::Testing {

inline std::string CheckWrapperBytes(std::string_view bytes) {
  using com::brenhal::core::BinaryDataWrapper;
  std::string decodeError;
  const std::optional<BinaryDataWrapper> decoded = BinaryDataWrapper::Decode(bytes, decodeError);

  std::string graphError;
  std::optional<BinaryDataWrapper> graph;
  if (NrbfReader::Result result = NrbfReader::Read(bytes))
    graph = BinaryDataWrapper::FromRecords(*result.root, graphError);
  else
    graphError = result.error;

  if (decoded.has_value() != graph.has_value())
    return decoded ? "Decode reads bytes the record reader refuses: " + graphError
                   : "Decode refuses bytes the record reader reads: " + decodeError;
  if (!decoded) return decodeError == graphError ? std::string() : "other reasons: " + decodeError + " / " + graphError;
  if (!(decoded->keyedValues == graph->keyedValues)) return "Decode reads other values than the record reader";

  const std::string encoded = decoded->Encode();
  if (std::optional<BinaryDataWrapper> fast = BinaryDataWrapper::ReadEncoded(bytes); fast && encoded != bytes)
    return "the one-pass reading takes bytes that Encode does not write";
  if (encoded != NrbfWriter::Write(*decoded->ToRecords())) return "Encode differs from the record writer";
  const std::optional<BinaryDataWrapper> again = BinaryDataWrapper::ReadEncoded(encoded);
  if (!again || !(again->keyedValues == decoded->keyedValues)) return "Encode's bytes do not read back the same";
  return {};
}

}  // namespace Engine::Testing
