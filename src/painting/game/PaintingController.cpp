/*
 * Keeps two colour buffers per pixel, the visible one and the target one, and moves colours from
 * the second to the first as lifetimes expire. Initialize must come first, since it sizes all the
 * buffers; painting before it does nothing. Paint changes targets and queues pixels, and
 * ProcessPending later copies expired targets, uploads the changed region and tells listeners. A
 * pixel's pending flag is set exactly while its index is in the queue, so code that empties the
 * queue has to clear the flags too.
 */
#include "painting/game/PaintingController.h"

#include <algorithm>
#include <cmath>

#include "painting/toolset/PaintingBlock.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

namespace Game::Painting {

using com::brenhal::toolset::texture_painting::PaintingBlock;
using Engine::Color;
using Region = Engine::Texture2D::Region;

namespace {

// The RGB direction, or zero when the length is at most 0.00001.
Engine::Vector3 Direction(Color c) {
  // Alpha is left out and brightness cancels, so two greys have the same direction. Black has none
  // and yields zero.
  const Engine::Vector3 v{c.r, c.g, c.b};
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return length > 0.00001f ? v * (1.0f / length) : Engine::Vector3{0, 0, 0};
}

// The bounding box of pixel indices on a texture of side n, grown one pixel at a time.
struct Bounds {
  // The extreme start values let the first Add set all four sides, and x1 below 0 marks an empty
  // box. Adding (3, 5) and (6, 5) gives a region at (3, 5), 4 wide and 1 high.
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  void Add(int x, int y) {
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
  }
  Region region() const { return x1 < 0 ? Region{} : Region{x0, y0, x1 - x0 + 1, y1 - y0 + 1}; }
};

}  // namespace

void PaintingController::Awake() {
  _mainCameraReference = Engine::Camera::main();
}

void PaintingController::Start() {
  if (_initializeOnStart) Initialize();
}

Engine::Camera* PaintingController::MainCamera() {
  // Looked up again whenever the stored camera is missing, for instance when none existed at
  // Awake.
  if (!_mainCameraReference) _mainCameraReference = Engine::Camera::main();
  return _mainCameraReference.get();
}

void PaintingController::Initialize() {
  const std::string who = "PaintingController on '" + gameObject()->name() + "'";
  if (_paintableTextureSize < 1 || _paintableTextureSize > Engine::Texture2D::kMaxSide) {
    Engine::Log::Error(who + ": a texture side of " + std::to_string(_paintableTextureSize) +
                       " is not possible; 512 is used");
    _paintableTextureSize = 512;
  }
  const int n = _paintableTextureSize;
  std::shared_ptr<Engine::Texture2D> source;
  // The material's current texture is read here because ShowOnRenderer below replaces it; its
  // pixels become the starting picture.
  if (_meshRendererReference) source = _meshRendererReference->material().GetTexture(_shaderTextureProperty);
  if (source && (source->width() != n || source->height() != n)) {
    Engine::Log::Error(who + ": the material's texture is " + std::to_string(source->width()) + "x" +
                       std::to_string(source->height()) + ", not " + std::to_string(n) + "x" + std::to_string(n) +
                       "; painting starts on a blank texture");
    source = nullptr;
  }
  _paintableTexture = Engine::Texture2D::Create(n, n);
  const std::size_t count = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
  if (source) {
    _colorBuffer = source->GetPixels();
    _targetedColorBuffer = _colorBuffer;
  } else {
    _colorBuffer.assign(count, _initialColor);
    _targetedColorBuffer.assign(count, _initialColor);
  }
  _coloringLifetime.assign(count, 0.0f);
  _pending.assign(count, 0);
  _colorIndexForProgressiveColor.clear();
  _survivors.clear();
  numberOfProgressiveColor = 0;
  _initialized = true;
  // The new texture holds none of the buffer yet, so the first upload covers all of it.
  _changed = _paintableTexture->bounds();
  Upload();
  ShowOnRenderer();
  if (_useStencilColorBuffer && _defaultStencilTexture) {
    _stencilColorBuffer = _defaultStencilTexture->GetPixels();
    const int side = static_cast<int>((_defaultStencilTexture->width() + _defaultStencilTexture->height()) * 0.5);
    _stencilTextureWidth = _stencilTextureHeight = side;
  }
  _isAllowedToPaint = true;
}

void PaintingController::Update() {
  if (!_isAllowedToPaint) return;
  // Runs before this frame's input, so a pixel stamped below does not lose lifetime until the next
  // processed frame.
  ProcessPending(Engine::Time::deltaTime());
  if (_isTakeUserInput && Engine::Input::GetMouseButton(0))
    if (Engine::Camera* camera = MainCamera()) Paint(camera->ScreenPointToRay(Engine::Input::mousePosition()));
}

void PaintingController::ProcessPending(float deltaTime) {
  const int n = static_cast<int>(_colorIndexForProgressiveColor.size());
  numberOfProgressiveColor = n;
  // With an empty queue nothing is uploaded and no event is raised, even if a changed region is
  // waiting.
  if (n == 0) return;
  const int side = _paintableTextureSize;
  Bounds done;
  _survivors.clear();
  for (const int i : _colorIndexForProgressiveColor) {
    float& life = _coloringLifetime[static_cast<std::size_t>(i)];
    // A lifetime of 0.25 with frames of 0.1 goes to 0.15, 0.05 and then below 0, so the target
    // shows on the third frame.
    life -= deltaTime;
    if (life > 0) {
      _survivors.push_back(i);
    } else {
      _colorBuffer[static_cast<std::size_t>(i)] = _targetedColorBuffer[static_cast<std::size_t>(i)];
      // Without this the pixel would still count as pending, and later stamps would never queue it
      // again.
      _pending[static_cast<std::size_t>(i)] = 0;
      // Indices run row by row: on a side of 512, index 1030 is x 6, y 2.
      done.Add(i % side, i / side);
    }
  }
  // Swapping keeps the storage of both vectors for the next frame.
  _colorIndexForProgressiveColor.swap(_survivors);
  // Joined with what is already there, because Paint may have left pixels that still await upload.
  _changed = Region::Union(_changed, done.region());
  Upload();
  ShowOnRenderer();
  // Raised on every frame that began with pending pixels, even if none of them ran out.
  OnPassingPaintedTexture.Invoke(_paintableTexture);
}

void PaintingController::Upload() {
  if (!_paintableTexture || _changed.empty()) return;
  _paintableTexture->SetPixels(_colorBuffer, _changed);
  _paintableTexture->Apply(_changed);
  _changed = {};
}

void PaintingController::ShowOnRenderer() {
  if (_meshRendererReference) _meshRendererReference->material().SetTexture(_shaderTextureProperty, _paintableTexture);
}

void PaintingController::Paint(const Engine::Ray& ray) {
  if (!_initialized) return;
  Engine::Camera* camera = MainCamera();
  // Without a camera the ray has no length limit.
  const float reach = camera ? camera->farClipPlane() : Engine::Mathf::Infinity;
  if (!Engine::Physics::Raycast(ray, _raycastHit, reach, _paintableLayer) || !_raycastHit.collider) return;
  Paint(_raycastHit.textureCoord);
  OnPassingRaycastHitOnPaintableSurface.Invoke(_raycastHit);
}

bool PaintingController::StencilAllows(int x, int y) const {
  // The stencil width is the row stride. The x test below matters because a too large x would
  // wrap: with width 256, x 300 in row 0 would read column 44 of row 1.
  const std::size_t at = static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(_stencilTextureWidth);
  // A stencil that does not reach this pixel lets no paint through.
  if (x >= _stencilTextureWidth || at >= _stencilColorBuffer.size()) return false;
  const Color s = _stencilColorBuffer[at];
  // The three channels are summed, so at a threshold of 0.5 a grey of 0.2 passes with 0.6.
  return s.r + s.g + s.b >= _stencilThreshold;
}

void PaintingController::Paint(Engine::Vector2 uv) {
  // Only initialization is checked, not the paint status. Stamps made while painting is off stay
  // queued until pixels are processed again.
  if (!_initialized) return;
  const int N = _paintableTextureSize;
  const PaintingBlock block = PaintingBlock::Compute(uv.x, uv.y, _brushSize, N);
  int recoloured = 0;
  if (!block.empty()) {
    const PaintBrush* brush = _paintBrush.get();
    Bounds immediate;
    for (int y = block.y0; y < block.y1; ++y) {
      for (int x = block.x0; x < block.x1; ++x) {
        const int i = x + y * N;
        const std::size_t at = static_cast<std::size_t>(i);
        const Color s = brush ? brush->GetColor(block.Offset(block.y0, y), block.Offset(block.x0, x)) : Color::white();
        const Color m = s * _brushColor;
        const float d = block.Distance(x, y);
        // With a straight 0 to 1 curve and a duration of 0.5, a pixel at distance 0.5 waits 0.25
        // seconds.
        const float life = _durationCurve.Evaluate(d) * _durationForColor;
        if (_pending[at]) {
          // The shorter lifetime wins, so an overlapping stamp can hurry a pixel but never delay
          // it.
          if (life < _coloringLifetime[at]) _coloringLifetime[at] = life;
        } else {
          _coloringLifetime[at] = life;
          if (life == 0) {
            _colorBuffer[at] = m;
            immediate.Add(x, y);
          }
          // Pixels with zero lifetime are queued as well: ProcessPending does the upload and
          // returns early on an empty queue, so their colour would otherwise not reach the
          // texture.
          _colorIndexForProgressiveColor.push_back(i);
          _pending[at] = 1;
        }
        // A masked pixel keeps its former target and is not counted as recoloured.
        if (_useStencilColorBuffer && !StencilAllows(x, y)) continue;
        float w = s.a;
        // The curve is read from the edge inwards, with 1 at the centre. Brush alpha 0.5 at
        // distance 0.5 on a straight curve gives a weight of 0.25, so a red of 1 painted with 0
        // becomes 0.75.
        if (_useDistanceBlend) w *= _distanceBlendingCurve.Evaluate(1 - d);
        w = Engine::Mathf::Clamp01(w);
        // Blending starts from the target, not the visible colour, so overlapping stamps build up
        // even before the first one shows.
        const Color old = _targetedColorBuffer[at];
        const Color now{old.r + (m.r - old.r) * w, old.g + (m.g - old.g) * w, old.b + (m.b - old.b) * w,
                        old.a + (m.a - old.a) * w};
        _targetedColorBuffer[at] = now;
        // Counts changes of hue, not of brightness: grey 0.5 to grey 0.8 has a dot product of 1
        // and is left out, while red to orange (1, 0.5, 0) has about 0.89 and counts.
        if (Engine::Vector3::Dot(Direction(old), Direction(now)) < 0.99f) ++recoloured;
      }
    }
    _changed = Region::Union(_changed, immediate.region());
  }
  const float share = block.B > 0 ? static_cast<float>(recoloured) / (block.Bf * block.Bf) : 0.0f;
  // Raised for an empty block too, with a count and share of 0.
  OnColoringThePage.Invoke(_brushColor, recoloured, share);
}

void PaintingController::SetPaintStatus(bool value) {
  if (!value) {
    // The flags are found through the queue, so they must be cleared before it is. The dropped
    // pixels keep their visible colour, but their targets keep the painted one.
    for (const int i : _colorIndexForProgressiveColor) _pending[static_cast<std::size_t>(i)] = 0;
    _colorIndexForProgressiveColor.clear();
  }
  _isAllowedToPaint = value;
}

void PaintingController::PassStencilColorBuffer(std::vector<Color> stencil, int resolution) {
  // The resolution must be the stencil's row length, as StencilAllows uses it to find each row.
  _stencilColorBuffer = std::move(stencil);
  _stencilTextureWidth = _stencilTextureHeight = resolution;
}

void PaintingController::ChangeBrushColor(Color color) {
  _brushColor = color;
  OnBrushColorChanged.Invoke(color);
}

void PaintingController::ResetOutline() {
  if (!_meshRendererReference) return;
  for (int i = 1; i <= 3; ++i) _meshRendererReference->material().SetTexture("_Outline" + std::to_string(i), nullptr);
}

void PaintingController::BlendColor(Color color, float blend) {
  if (!_initialized) return;
  const float t = Engine::Mathf::Clamp01(blend);
  for (std::size_t i = 0; i < _targetedColorBuffer.size(); ++i) {
    Color& target = _targetedColorBuffer[i];
    target = {target.r + (color.r - target.r) * t, target.g + (color.g - target.g) * t,
              target.b + (color.b - target.b) * t, target.a + (color.a - target.a) * t};
    // Both buffers take the result, so the blend skips the spreading. A pixel still pending stays
    // queued and copies its target again when its time is up.
    _colorBuffer[i] = target;
  }
  _changed = _paintableTexture->bounds();
  // If the last processed frame had pending pixels, the upload is left to ProcessPending.
  if (numberOfProgressiveColor == 0) {
    Upload();
    ShowOnRenderer();
  }
}

bool PaintingController::LoadPicture(const Engine::Texture2D& picture) {
  if (!_initialized) return false;
  const int n = _paintableTextureSize;
  if (picture.width() != n || picture.height() != n) {
    Engine::Log::Error("PaintingController on '" + gameObject()->name() + "': a picture of " +
                       std::to_string(picture.width()) + "x" + std::to_string(picture.height()) +
                       " cannot be shown on a " + std::to_string(n) + "x" + std::to_string(n) + " texture");
    // A refused picture leaves the buffers and the pending pixels as they were.
    return false;
  }
  for (const int i : _colorIndexForProgressiveColor) _pending[static_cast<std::size_t>(i)] = 0;
  _colorIndexForProgressiveColor.clear();
  _colorBuffer = picture.GetPixels();
  _targetedColorBuffer = _colorBuffer;
  _changed = _paintableTexture->bounds();
  // Uploaded here because the queue is now empty and ProcessPending would return early.
  Upload();
  ShowOnRenderer();
  OnPassingPaintedTexture.Invoke(_paintableTexture);
  return true;
}

}  // namespace Game::Painting
