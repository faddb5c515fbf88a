// Every sprite that content names (the string of a field such as "sprite", "_icon",
// "clickedSprite") is a PNG under assets/sprites/ that decodes, and every sprite there does.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
const fs::path kAssets = COMBOFORGE_ASSETS_DIR;

bool NamesASprite(const std::string& key) {
  std::string lower;
  for (char c : key) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower == "_icon" || (lower.size() >= 6 && lower.compare(lower.size() - 6, 6, "sprite") == 0);
}

// Collects "file: key = name" for every string under a sprite key, at any depth.
void Collect(const nlohmann::json& j, const std::string& file, std::set<std::string>& where) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it->is_string() && NamesASprite(it.key())) {
        where.insert(file + ": " + it.key() + " = " + it->get<std::string>());
      }
      Collect(*it, file, where);
    }
  } else if (j.is_array()) {
    for (const auto& v : j) Collect(v, file, where);
  }
}

bool Decodes(const fs::path& png) {
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 4);
  const bool ok = pixels && w > 0 && h > 0;
  stbi_image_free(pixels);
  return ok;
}

TEST(SpriteReferences, EverySpriteContentNamesIsADecodablePng) {
  std::set<std::string> where;
  for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << entry.path() << " is not JSON";
    Collect(j, fs::relative(entry.path(), kAssets).string(), where);
  }
  for (const std::string& line : where) {
    const std::string name = line.substr(line.rfind(" = ") + 3);
    if (name.empty()) continue;  // an empty sprite is a plain coloured rect
    const fs::path png = kAssets / "sprites" / (name + ".png");
    EXPECT_TRUE(fs::exists(png)) << line << ": no " << png;
    EXPECT_TRUE(fs::exists(png) && Decodes(png)) << line << ": " << png << " does not decode";
  }
}

TEST(SpriteReferences, EveryCommittedSpriteDecodes) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(kAssets / "sprites")) {
    if (entry.path().extension() != ".png") continue;
    ++count;
    EXPECT_TRUE(Decodes(entry.path())) << entry.path();
  }
  EXPECT_GT(count, 0);
}

}  // namespace
