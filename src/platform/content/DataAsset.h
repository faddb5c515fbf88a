#pragma once
// A data asset: an object that lives in content rather than in a scene. Loaded once by name,
// shared by everyone that refers to it, kept for the whole run; run-time state written into
// it is never saved.
#include "platform/object/Object.h"

namespace Engine {

class DataAsset : public Object {
 public:
  // After the asset's fields were read from content.
  virtual void OnAssetLoaded() {}
};

}  // namespace Engine
