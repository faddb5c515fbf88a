#pragma once
// Textures in content: a texture field holds the name of a picture in the content root's
// textures/ folder ("StickmanStencil" is textures/StickmanStencil.png, PNG or JPEG), or null
// for none. Every read decodes a texture of its own, so whoever reads one may paint it.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/content/ReadContext.h"
#include "platform/texture/Texture2D.h"

namespace Engine {

// The picture file at `path` as a texture; null, with one error line through the log naming
// the file, when it cannot be read or is no picture.
std::shared_ptr<Texture2D> LoadTextureFile(const std::filesystem::path& path);

bool ReadJson(const Json& j, std::shared_ptr<Texture2D>& out, ReadContext& ctx);

}  // namespace Engine
