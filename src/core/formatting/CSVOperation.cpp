/*
 * Cuts an asset's text into rows and cells with one splitting helper, run first on line feeds and
 * then, for each row, on commas. The helper hands back views that own nothing, so cells are copied
 * into strings before they leave. Counting needs just the first cut, while column reading checks a
 * whole row before it adds anything to the result.
 */
#include "core/formatting/CSVOperation.h"

#include <string>
#include <string_view>

#include "platform/log/Log.h"

namespace com::brenhal::core {

namespace {

// N separators give N + 1 parts, so "a,,b" yields "a", "" and "b", and an empty text yields one
// empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace

int CSVOperation::GetNumberOfLineInCSV(const Engine::TextAsset* csvFile) {
  if (csvFile == nullptr) {
    Engine::Log::Error("CSVOperation: no text asset to count the lines of");
    return 0;
  }
  return static_cast<int>(Split(csvFile->text(), '\n').size());
}

std::vector<std::vector<std::string>> CSVOperation::GetCSVData(const Engine::TextAsset* csvFile,
                                                               const std::vector<int>& colums) {
  // Sized before the null check, so a missing asset still gives one empty list per requested
  // column.
  std::vector<std::vector<std::string>> columns(colums.size());
  if (csvFile == nullptr) {
    Engine::Log::Error("CSVOperation: no text asset to read columns from");
    return columns;
  }
  const std::vector<std::string_view> lines = Split(csvFile->text(), '\n');
  std::size_t skipped = 0, firstSkipped = 0;
  for (std::size_t line = 0; line < lines.size(); ++line) {
    const std::vector<std::string_view> fields = Split(lines[line], ',');
    bool complete = true;
    // All requested columns are tested before any is stored: a row of 2 fields asked for columns 0
    // and 2 is dropped whole, because 2 < 2 fails.
    for (int column : colums) complete = complete && column >= 0 && static_cast<std::size_t>(column) < fields.size();
    if (!complete) {
      if (skipped++ == 0) firstSkipped = line + 1;
      continue;
    }
    for (std::size_t k = 0; k < colums.size(); ++k) columns[k].emplace_back(fields[static_cast<std::size_t>(colums[k])]);
  }
  if (skipped > 0) {
    Engine::Log::Warning("CSVOperation: " + std::to_string(skipped) + " line(s) of " + csvFile->name() +
                         " have too few fields for the columns asked (the first is line " +
                         std::to_string(firstSkipped) + "); they are left out");
  }
  return columns;
}

}  // namespace com::brenhal::core
