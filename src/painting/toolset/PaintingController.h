#pragma once
// The toolset's painting controller (component): paints into a square texture of side N
// where a ray from the main camera hits a collider on `_paintableLayer`: the hit's texture
// coordinate picks a block of B × B pixels (PaintingBlock) that the current rule mixes with
// the brush colour shaped by the brush. The painted pixels live in `_paintableTextureColor`
// (floats, bottom row first) until a save writes the texture out. Main thread.
#include <functional>
#include <memory>
#include <vector>

#include "painting/toolset/PaintBrush.h"
#include "painting/toolset/PaintingType.h"
#include "platform/event/Event.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Physics.h"
#include "platform/texture/Texture2D.h"
#include "platform/texture/TextureContent.h"

namespace Engine {
class Camera;
}

namespace com::brenhal::toolset::texture_painting {

class PaintingController : public Engine::Behaviour {
 public:
  using TextureCallback = std::function<void(const std::shared_ptr<Engine::Texture2D>&)>;

  template <class D>
  static void Describe(D& d) {
    d.Field("_isPaintingThroughInputPosition", &PaintingController::_isPaintingThroughInputPosition);
    d.Field("_paintableTexture", &PaintingController::_paintableTexture);
    d.Field("_defaultPaintingType", &PaintingController::_defaultPaintingType);
    d.Field("_defaultPaintBrush", &PaintingController::_defaultPaintBrush);
    d.Field("_defaultBrushSize", &PaintingController::_defaultBrushSize);
    d.Field("_defaultBrushPressure", &PaintingController::_defaultBrushPressure);
    d.Field("_defaultBrushColor", &PaintingController::_defaultBrushColor);
    d.Field("_paintableTextureSize", &PaintingController::_paintableTextureSize);
    d.Field("_paintableLayer", &PaintingController::_paintableLayer);
    d.Method("SetPaintingStatus", &PaintingController::SetPaintingStatus);
    d.Method("ChangeBrushSize", &PaintingController::ChangeBrushSize);
    d.Method("ChangingBrushPressure", &PaintingController::ChangingBrushPressure);
    d.Method("ChangeBrushColor", &PaintingController::ChangeBrushColor);
  }

  void RayCastForPaint(const Engine::Ray& ray);
  // The stamp RayCastForPaint makes at a hit, at this texture coordinate.
  void PaintAtTextureCoordinate(Engine::Vector2 uv);

  // Subscribes, then hands the current texture to every listener (the new one included).
  // The token unsubscribes.
  Engine::EventToken RegisterForPaintedTexture(TextureCallback callback);
  void UnregisterForNotRecivingPaintedTexture(Engine::EventToken token);

  void ChangingPaintingType(PaintingType* paintingType) { _paintingType = paintingType; }
  void ChangePaintBrush(PaintBrush* paintBrush) { _paintBrush = paintBrush; }
  void ChangeBrushSize(float size);
  void ChangingBrushPressure(float pressure);
  void ChangeBrushColor(Engine::Color color) { _brushColor = color; }
  void SetPaintingStatus(bool value) { _isAllowedToPaint = value; }

  const std::shared_ptr<Engine::Texture2D>& PaintableTexture() const { return _paintableTexture; }
  const std::vector<Engine::Color>& PaintableTextureColor() const { return _paintableTextureColor; }
  int PaintableTextureSize() const { return _paintableTextureSize; }
  float BrushSize() const { return _brushSize; }
  float BrushPressure() const { return _brushPressure; }
  Engine::Color BrushColor() const { return _brushColor; }
  bool IsAllowedToPaint() const { return _isAllowedToPaint; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Stamp(Engine::Vector2 uv);
  Engine::Camera* MainCamera();

  bool _isPaintingThroughInputPosition = true;
  std::shared_ptr<Engine::Texture2D> _paintableTexture;
  Engine::Ref<PaintingType> _defaultPaintingType;
  Engine::Ref<PaintBrush> _defaultPaintBrush;
  float _defaultBrushSize = 0.1f;
  float _defaultBrushPressure = 0.1f;
  Engine::Color _defaultBrushColor = Engine::Color::black();
  int _paintableTextureSize = 512;
  int _paintableLayer = Engine::Physics::kAllLayers;
  Engine::Event<const std::shared_ptr<Engine::Texture2D>&> OnPassingPaintedTexture;
  std::vector<Engine::Color> _paintableTextureColor;
  Engine::Ref<PaintingType> _paintingType;
  Engine::Ref<PaintBrush> _paintBrush;
  float _brushSize = 0.1f;
  float _brushPressure = 0.1f;
  Engine::Color _brushColor = Engine::Color::black();
  bool _isAllowedToPaint = true;
  Engine::Ref<Engine::Camera> _mainCameraReference;
  Engine::Ray _ray;
  Engine::RaycastHit _raycastHit;

  // Whether the texture holds the buffer yet: until the first stamp a blank texture is
  // uploaded whole, after that only the blocks stamped.
  bool _uploaded = false;
  // Per stamp, reused: the brush colour times the brush sample and the distance of each
  // pixel of one row, and the brush row each block column samples.
  std::vector<Engine::Color> _rowTargets;
  std::vector<float> _rowDistances;
  std::vector<int> _brushRows;
  std::vector<float> _columnDistanceSquares;
};

}  // namespace com::brenhal::toolset::texture_painting
