/*
 * Feeds small tables to the CSV reader, which returns one list per requested column, in the order
 * requested, and checks what it logs about short lines and a missing asset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/formatting/CSVOperation.h"
#include "platform/log/Log.h"
#include "support/ContextFixture.h"

using com::brenhal::core::CSVOperation;
using Columns = std::vector<std::vector<std::string>>;

namespace {

class CSVOperationTest : public Engine::Testing::ContextFixture {
 protected:
  // Refills the one shared asset, so the returned reference shows the latest text.
  Engine::TextAsset& Text(std::string text) {
    asset.set_name("Table");
    asset.set_text(std::move(text));
    return asset;
  }
  Engine::TextAsset asset;
  Engine::LogCapture capture;
};

TEST_F(CSVOperationTest, ColumnsInTheOrderAsked) {
  struct Case {
    const char* text;
    std::vector<int> columns;
    int lines;
    Columns data;
  } cases[] = {
      {"a,b\nc,d", {1, 0}, 2, {{"b", "d"}, {"a", "c"}}},
      {"a,b\r\nc,d\r", {1}, 2, {{"b\r", "d\r"}}},
      {"x,\"y,z\"", {2}, 1, {{"z\""}}},
      {"one", {0, 0}, 1, {{"one"}, {"one"}}},
      {"", {0}, 1, {{""}}},
      {"a,b", {}, 1, {}},
  };
  // Lines split at "\n" alone, so a "\r" stays in the last field. Quotes have no meaning: x,"y,z"
  // has three fields, and column 2 is z".
  for (const Case& c : cases) {
    EXPECT_EQ(CSVOperation::GetNumberOfLineInCSV(&Text(c.text)), c.lines) << c.text;
    EXPECT_EQ(CSVOperation::GetCSVData(&Text(c.text), c.columns), c.data) << c.text;
  }
  EXPECT_TRUE(capture.Records().empty());
}

TEST_F(CSVOperationTest, ShortLinesAreLeftOutWithOneWarning) {
  // The newline at the end opens a third, empty line.
  EXPECT_EQ(CSVOperation::GetNumberOfLineInCSV(&Text("a,b\nc,d\n")), 3);
  EXPECT_EQ(CSVOperation::GetCSVData(&Text("a,b\nc\ne,f\n"), {0, 1}), (Columns{{"a", "e"}, {"b", "f"}}));
  ASSERT_EQ(capture.Records().size(), 1u);
  EXPECT_EQ(capture.Records()[0].level, Engine::LogLevel::Warning);
  EXPECT_EQ(capture.Records()[0].text,
            "CSVOperation: 2 line(s) of Table have too few fields for the columns asked (the first is line 2); they are "
            "left out");
  EXPECT_EQ(CSVOperation::GetCSVData(&Text("a,b"), {-1}), (Columns{{}}));
}

TEST_F(CSVOperationTest, NoAssetIsAnError) {
  EXPECT_EQ(CSVOperation::GetNumberOfLineInCSV(nullptr), 0);
  // One empty list per requested column, so callers can still index the result.
  EXPECT_EQ(CSVOperation::GetCSVData(nullptr, {0, 1}), (Columns{{}, {}}));
  ASSERT_EQ(capture.Records().size(), 2u);
  EXPECT_EQ(capture.Records()[0].level, Engine::LogLevel::Error);
}

}  // namespace
