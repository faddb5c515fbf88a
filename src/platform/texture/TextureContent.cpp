/*
 * Turns picture files into textures for two callers that share one loader. LoadTextureFile takes a
 * path and writes a failure to the log. ReadJson takes a content value, checks the name as text
 * before touching the disk, tries two extensions under the textures folder and reports a failure
 * through ctx. Both get null from Load on failure, with the reason left in a string; ReadJson
 * changes its output just for a JSON null or a decoded picture.
 */
#include "platform/texture/TextureContent.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/content/ContentDatabase.h"
#include "platform/context/Context.h"
#include "platform/log/Log.h"

namespace Engine {

namespace {

std::shared_ptr<Texture2D> Load(const std::filesystem::path& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // LoadTextureFile compares against this exact text to pick its wording, so change both
    // together.
    error = "cannot be opened";
    return nullptr;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Texture2D::Decode(bytes, error);
}

// Works on the text alone: "ui/icon" passes and names a subfolder, while "a..b" is refused because
// two dots are looked for anywhere.
bool SafeName(const std::string& name) {
  return !name.empty() && name.find("..") == std::string::npos && name.front() != '/' && name.find('\\') == std::string::npos;
}

}  // namespace

std::shared_ptr<Texture2D> LoadTextureFile(const std::filesystem::path& path) {
  std::string error;
  auto texture = Load(path, error);
  if (!texture) Log::Error("Texture file '" + path.string() + "' " + (error == "cannot be opened" ? error : "is no picture: " + error));
  return texture;
}

bool ReadJson(const Json& j, std::shared_ptr<Texture2D>& out, ReadContext& ctx) {
  if (j.is_null()) {
    out = nullptr;
    return true;
  }
  if (!j.is_string()) {
    ctx.Error("expected the name of a texture, got " + JsonKind(j));
    return false;
  }
  const std::string name = j.get<std::string>();
  Context* context = Context::Current();
  if (!context || !context->content) {
    ctx.Error("texture '" + name + "' read where no content is loaded");
    return false;
  }
  if (!SafeName(name)) {
    ctx.Error("texture name '" + name + "' leaves the textures folder");
    return false;
  }
  const std::filesystem::path folder = context->content->root() / "textures";
  std::string error;
  // The first extension found on disk decides: with both present the .png is used, and a .png that
  // does not decode ends the read instead of falling back to the .jpg.
  for (const char* extension : {".png", ".jpg"}) {
    const auto path = folder / (name + extension);
    if (!std::filesystem::exists(path)) continue;
    if (auto texture = Load(path, error)) {
      out = std::move(texture);
      return true;
    }
    ctx.Error("texture '" + name + "' is no picture: " + error);
    return false;
  }
  ctx.Error("texture '" + name + "' is not in the textures folder");
  return false;
}

}  // namespace Engine
