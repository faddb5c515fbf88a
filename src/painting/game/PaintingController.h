#pragma once
// The game's painting controller (component): paints into a square texture of side N shown
// on a mesh renderer's material, where each stamp spreads from its centre: every pixel of
// the block gets its target colour at once (blended toward the brush colour, limited by an
// optional stencil) and a lifetime that grows with its distance from the centre; the visible
// colour takes the target when the lifetime has run out. Pending pixels are kept in a flag
// per pixel (the set) and a queue, so a frame costs time in proportion to them, and only the
// part of the texture that changed is uploaded, at most once a frame. Main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "flow/GameBehaviour.h"
#include "painting/toolset/PaintBrush.h"
#include "platform/event/Event.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/MeshRenderer.h"
#include "platform/texture/Texture2D.h"
#include "platform/texture/TextureContent.h"

namespace Engine {
class Camera;
}

namespace Game::Painting {

class PaintingController : public Game::Scripts::GameBehaviour {
 public:
  using PaintBrush = com::brenhal::toolset::texture_painting::PaintBrush;

  template <class D>
  static void Describe(D& d) {
    d.Field("_shaderTextureProperty", &PaintingController::_shaderTextureProperty);
    d.Field("_meshRendererReference", &PaintingController::_meshRendererReference);
    d.Field("_isTakeUserInput", &PaintingController::_isTakeUserInput);
    d.Field("_initializeOnStart", &PaintingController::_initializeOnStart);
    d.Field("_initialColor", &PaintingController::_initialColor);
    d.Field("_paintableLayer", &PaintingController::_paintableLayer);
    d.Field("_paintableTextureSize", &PaintingController::_paintableTextureSize);
    d.Field("_useStencilColorBuffer", &PaintingController::_useStencilColorBuffer);
    d.Field("_stencilThreshold", &PaintingController::_stencilThreshold);
    d.Field("_defaultStencilTexture", &PaintingController::_defaultStencilTexture);
    d.Field("_useDistanceBlend", &PaintingController::_useDistanceBlend);
    d.Field("_distanceBlendingCurve", &PaintingController::_distanceBlendingCurve);
    d.Field("_paintBrush", &PaintingController::_paintBrush);
    d.Field("_brushColor", &PaintingController::_brushColor);
    d.Field("_brushSize", &PaintingController::_brushSize);
    d.Field("_durationCurve", &PaintingController::_durationCurve);
    d.Field("_durationForColor", &PaintingController::_durationForColor);
    d.Method("Initialize", &PaintingController::Initialize);
    d.Method("SetPaintStatus", &PaintingController::SetPaintStatus);
    d.Method("Reset", &PaintingController::Reset);
    d.Method("ChangeBrushColor", &PaintingController::ChangeBrushColor);
    d.Method("ChangeBrushSize", &PaintingController::ChangeBrushSize);
    d.Method("ResetOutline", &PaintingController::ResetOutline);
  }

  Engine::Event<const std::shared_ptr<Engine::Texture2D>&> OnPassingPaintedTexture;
  Engine::Event<const Engine::RaycastHit&> OnPassingRaycastHitOnPaintableSurface;
  Engine::Event<Engine::Color> OnBrushColorChanged;
  // Brush colour, pixels recoloured, their share of the block (0 for an empty block).
  Engine::Event<Engine::Color, int, float> OnColoringThePage;

  // Pending pixels at the start of the last processed frame.
  int numberOfProgressiveColor = 0;

  void Initialize();
  // One frame of spreading: every pending pixel's lifetime runs down by deltaTime, those that
  // ran out show their target, and the texture is brought up to date (what Update does while
  // painting is on).
  void AdvanceSpreading(float deltaTime) { ProcessPending(deltaTime); }
  void Paint(const Engine::Ray& ray);
  void Paint(Engine::Vector2 uv);
  void SetPaintStatus(bool value);
  void Reset() { SetPaintStatus(false); }
  void PassStencilColorBuffer(std::vector<Engine::Color> stencil, int resolution);
  void ChangeBrushColor(Engine::Color color);
  void ChangeBrushSize(float size) { _brushSize = size; }
  void ResetOutline();
  void BlendColor(Engine::Color color, float blend);
  // Shows a saved picture: the visible and target colours both become its pixels, nothing
  // stays pending. A picture of another size than N × N is refused with an error line.
  bool LoadPicture(const Engine::Texture2D& picture);

  // What content sets, for code that builds a controller itself.
  void SetPaintBrush(PaintBrush* brush) { _paintBrush = brush; }
  void SetMeshRenderer(Engine::MeshRenderer* renderer) { _meshRendererReference = renderer; }
  void SetDurationCurve(Engine::AnimationCurve curve) { _durationCurve = std::move(curve); }

  Engine::MeshRenderer* MeshRendererReference() const { return _meshRendererReference.get(); }
  const std::shared_ptr<Engine::Texture2D>& PaintableTexture() const { return _paintableTexture; }
  const std::vector<Engine::Color>& ColorBuffer() const { return _colorBuffer; }
  const std::vector<Engine::Color>& TargetedColorBuffer() const { return _targetedColorBuffer; }
  const std::vector<float>& ColoringLifetime() const { return _coloringLifetime; }
  bool IsPending(int index) const { return _pending[static_cast<std::size_t>(index)] != 0; }
  std::size_t PendingCount() const { return _colorIndexForProgressiveColor.size(); }
  bool IsAllowedToPaint() const { return _isAllowedToPaint; }
  int PaintableTextureSize() const { return _paintableTextureSize; }
  Engine::Color BrushColor() const { return _brushColor; }
  float BrushSize() const { return _brushSize; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ProcessPending(float deltaTime);
  void Upload();
  void ShowOnRenderer();
  void MarkChanged(int index);
  bool StencilAllows(int x, int y) const;
  Engine::Camera* MainCamera();

  std::string _shaderTextureProperty = Engine::MeshRenderer::kBaseMap;
  Engine::Ref<Engine::MeshRenderer> _meshRendererReference;
  bool _isTakeUserInput = true;
  bool _initializeOnStart = false;
  Engine::Color _initialColor = Engine::Color::white();
  int _paintableLayer = Engine::Physics::kAllLayers;
  int _paintableTextureSize = 512;
  bool _useStencilColorBuffer = false;
  float _stencilThreshold = 0.5f;
  std::shared_ptr<Engine::Texture2D> _defaultStencilTexture;
  bool _useDistanceBlend = false;
  Engine::AnimationCurve _distanceBlendingCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
  Engine::Ref<PaintBrush> _paintBrush;
  Engine::Color _brushColor = Engine::Color::black();
  float _brushSize = 0.1f;
  Engine::AnimationCurve _durationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
  float _durationForColor = 0.5f;
  bool _isAllowedToPaint = false;
  std::shared_ptr<Engine::Texture2D> _paintableTexture;
  std::vector<Engine::Color> _colorBuffer;
  std::vector<Engine::Color> _targetedColorBuffer;
  std::vector<float> _coloringLifetime;
  // The pending set as one flag per pixel: membership is a read, and it takes no allocation.
  std::vector<std::uint8_t> _pending;
  // The queue, head first; a frame walks it once and keeps the survivors in order.
  std::vector<int> _colorIndexForProgressiveColor;
  std::vector<int> _survivors;
  std::vector<Engine::Color> _stencilColorBuffer;
  int _stencilTextureWidth = 0;
  int _stencilTextureHeight = 0;
  Engine::Ref<Engine::Camera> _mainCameraReference;
  Engine::RaycastHit _raycastHit;
  // The part of _colorBuffer changed since the last upload.
  Engine::Texture2D::Region _changed;
  bool _initialized = false;
};

}  // namespace Game::Painting
