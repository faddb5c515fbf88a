#pragma once
// Deterministic breakage of a good JSON document, for the loaders' mutation tests. Every
// mutation makes the text invalid for its loader, so each one must give at least one error:
//   Truncate    cut before the last character
//   DeepNesting a value replaced by arrays nested past the parser's depth limit
//   HugeNumber  a number replaced by one no double can hold
//   WrongType   a value replaced by one of a kind that can never stand there
//   RandomBytes a few bytes replaced by random bytes, one of them never valid in JSON text
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine::Testing {

class JsonMutator {
 public:
  enum Kind { Truncate, DeepNesting, HugeNumber, WrongType, RandomBytes, KindCount };

  JsonMutator(nlohmann::json good, std::uint32_t seed) : good_(std::move(good)), rng_(seed) {}

  std::string Next(Kind kind) {
    nlohmann::json doc = good_;
    std::vector<nlohmann::json*> nodes, numbers;
    Collect(doc, nodes, numbers);
    switch (kind) {
      case Truncate: {
        const std::string text = good_.dump();
        return text.substr(0, Pick(text.size() - 1));
      }
      case DeepNesting: {
        const int depth = 300 + static_cast<int>(Pick(3000));
        *nodes[Pick(nodes.size())] = nlohmann::json();  // a hole the text below fills
        return Fill(doc, std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'));
      }
      case HugeNumber: {
        static const char* huge[] = {"1e400", "-1e400", "1e999", "123456789e999", "-9e9999"};
        auto& pool = numbers.empty() ? nodes : numbers;
        *pool[Pick(pool.size())] = nlohmann::json();
        return Fill(doc, huge[Pick(std::size(huge))]);
      }
      case WrongType: {
        nlohmann::json& victim = *nodes[Pick(nodes.size())];
        if (victim.is_string()) victim = 7;
        else if (victim.is_number()) victim = "seven";
        else if (victim.is_boolean()) victim = 3;
        else if (victim.is_array()) victim = "list";
        else victim = 12;
        return doc.dump();
      }
      default: {
        std::string text = good_.dump();
        const std::size_t at = Pick(text.size());
        const std::size_t n = 1 + Pick(8);
        std::string bytes;
        for (std::size_t i = 0; i < n; ++i) bytes += static_cast<char>(Pick(256));
        static const char never[] = {'\x01', '\x02', '\x07', '\x0b', '\x0c', '\x1f', '\xff', '\xfe', '\xc0'};
        bytes[Pick(n)] = never[Pick(std::size(never))];
        return text.replace(at, std::min(n, text.size() - at), bytes);
      }
    }
  }

 private:
  static void Collect(nlohmann::json& j, std::vector<nlohmann::json*>& nodes, std::vector<nlohmann::json*>& numbers) {
    nodes.push_back(&j);
    if (j.is_number()) numbers.push_back(&j);
    if (j.is_structured())
      for (auto& v : j) Collect(v, nodes, numbers);
  }
  // The document with its one null (the hole) written as raw text.
  static std::string Fill(const nlohmann::json& doc, const std::string& raw) {
    std::string text = doc.dump();
    const auto at = text.find("null");
    return at == std::string::npos ? raw : text.replace(at, 4, raw);
  }
  std::size_t Pick(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

  nlohmann::json good_;
  std::mt19937 rng_;
};

}  // namespace Engine::Testing
