#pragma once
// Columns of a comma-separated text asset. Lines end at line feeds; fields are split at
// every comma, with no quoting or escaping, and carriage returns stay in the text. Pure
// apart from reading the asset.
#include <string>
#include <vector>

#include "platform/content/TextAsset.h"

namespace com::brenhal::core {

class CSVOperation {
 public:
  // The parts of the text split at line feeds (a final line feed counts one more, empty part);
  // 0 with an error line when there is no asset.
  static int GetNumberOfLineInCSV(const Engine::TextAsset* csvFile);

  // One list per requested column, in the order asked, with that column's field of every
  // line. A line too short for a column it is asked for (such as the empty part after a
  // final line feed) adds nothing to any list, so the lists stay the same length; one
  // warning line counts such lines. A negative column counts as missing.
  static std::vector<std::vector<std::string>> GetCSVData(const Engine::TextAsset* csvFile,
                                                          const std::vector<int>& colums);
};

}  // namespace com::brenhal::core
