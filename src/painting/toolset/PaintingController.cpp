/*
 * Turns rays and texture coordinates into stamps on a buffer of float colours, copies the result
 * to a texture and hands that to the listeners. Update sends the mouse ray to RayCastForPaint,
 * which goes on to Stamp only after a hit; PaintAtTextureCoordinate calls Stamp directly. Awake
 * must run before any stamp, because it makes the texture and the buffer. Stamps mix with the
 * buffer and do not read the texture's pixels back, so a change made to the texture alone has no
 * effect on later mixing.
 */
#include "painting/toolset/PaintingController.h"

#include <cmath>

#include "painting/toolset/PaintingBlock.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"

namespace com::brenhal::toolset::texture_painting {

using Engine::Color;

void PaintingController::Awake() {
  _mainCameraReference = Engine::Camera::main();
  _paintingType = _defaultPaintingType;
  _paintBrush = _defaultPaintBrush;
  _brushSize = _defaultBrushSize;
  _brushPressure = _defaultBrushPressure;
  _brushColor = _defaultBrushColor;
  if (_paintableTexture) {
    const int w = _paintableTexture->width(), h = _paintableTexture->height();
    // The product is taken in double, so it cannot overflow an int; 512 × 512 gives a side of 512.
    _paintableTextureSize = static_cast<int>(std::floor(std::sqrt(static_cast<double>(w) * h)));
    if (w != h)
      Engine::Log::Warning("PaintingController on '" + gameObject()->name() + "': the starting picture is " +
                           std::to_string(w) + "x" + std::to_string(h) + ", not square; stamps land in the wrong rows");
    _paintableTextureColor = _paintableTexture->GetPixels();
    // Painting goes to a copy, so the assigned picture keeps its own pixels.
    auto copy = Engine::Texture2D::Create(w, h);
    copy->SetPixels(_paintableTextureColor);
    copy->Apply();
    _paintableTexture = std::move(copy);
    // The copy already holds the buffer, so even the first stamp can upload just its block.
    _uploaded = true;
  } else {
    if (_paintableTextureSize < 1 || _paintableTextureSize > Engine::Texture2D::kMaxSide) {
      Engine::Log::Error("PaintingController on '" + gameObject()->name() + "': a texture side of " +
                         std::to_string(_paintableTextureSize) + " is not possible; 512 is used");
      _paintableTextureSize = 512;
    }
    const int n = _paintableTextureSize;
    _paintableTexture = Engine::Texture2D::Create(n, n);
    // Only the buffer is made white here; the texture receives these pixels with the first stamp.
    _paintableTextureColor.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), Color::white());
  }
}

Engine::Camera* PaintingController::MainCamera() {
  // Looked up again while the reference is empty, so a camera that appears after Awake is still
  // found. The result can be null.
  if (!_mainCameraReference) _mainCameraReference = Engine::Camera::main();
  return _mainCameraReference.get();
}

void PaintingController::Update() {
  if (!_isPaintingThroughInputPosition || !Engine::Input::GetMouseButton(0)) return;
  Engine::Camera* camera = MainCamera();
  if (!camera) return;
  RayCastForPaint(camera->ScreenPointToRay(Engine::Input::mousePosition()));
}

void PaintingController::RayCastForPaint(const Engine::Ray& ray) {
  // This switch governs the ray path; PaintAtTextureCoordinate does not consult it.
  if (!_isAllowedToPaint) return;
  _ray = ray;
  Engine::Camera* camera = MainCamera();
  // Without a camera the ray has no length limit, so a caller that brings its own ray can still
  // paint.
  const float reach = camera ? camera->farClipPlane() : Engine::Mathf::Infinity;
  if (!Engine::Physics::Raycast(ray, _raycastHit, reach, _paintableLayer) || !_raycastHit.collider) return;
  Stamp(_raycastHit.textureCoord);
}

void PaintingController::PaintAtTextureCoordinate(Engine::Vector2 uv) { Stamp(uv); }

void PaintingController::Stamp(Engine::Vector2 uv) {
  const int N = _paintableTextureSize;
  const PaintingBlock block = PaintingBlock::Compute(uv.x, uv.y, _brushSize, N);
  // With an empty block or no rule the buffer stays as it is, but the listeners below are still
  // called.
  if (!block.empty() && _paintingType) {
    const PaintBrush* brush = _paintBrush.get();
    const int width = block.x1 - block.x0;
    const int brushWidth = brush ? brush->PaintBrushTextureWidth() : 0;
    // Null stands for a brush that is missing or has no pixels; each sample is then white.
    const Color* brushPixels = brush && brush->ColumnOf(0) >= 0 ? brush->ColorBufferOfPaintBrushTexture().data() : nullptr;
    _rowTargets.resize(static_cast<std::size_t>(width));
    _rowDistances.resize(static_cast<std::size_t>(width));
    _brushRows.resize(static_cast<std::size_t>(width));
    _columnDistanceSquares.resize(static_cast<std::size_t>(width));
    // The column offset picks the brush row, the same for every row of the block.
    for (int k = 0; k < width; ++k) {
      const int x = block.x0 + k;
      // Stored already multiplied by the brush width, so the inner loop can use it directly as an
      // offset from the column pointer.
      _brushRows[static_cast<std::size_t>(k)] = brushPixels ? brush->RowOf(block.Offset(block.x0, x)) * brushWidth : 0;
      const float dx = static_cast<float>(x - block.cx);
      // The same for every row, so it is computed once per column and only the row's part is added
      // per pixel.
      _columnDistanceSquares[static_cast<std::size_t>(k)] = dx * dx;
    }
    for (int y = block.y0; y < block.y1; ++y) {
      const float dy = static_cast<float>(y - block.cy);
      const float dy2 = dy * dy;
      const Color* column = brushPixels ? brushPixels + brush->ColumnOf(block.Offset(block.y0, y)) : nullptr;
      for (int k = 0; k < width; ++k) {
        const Color s = column ? column[_brushRows[static_cast<std::size_t>(k)]] : Color::white();
        _rowTargets[static_cast<std::size_t>(k)] = s * _brushColor;
        // The reach cannot be 0 in a block with pixels: a single pixel at 10 has ends 10 and 11
        // and centre 10 on both axes, which gives √2.
        _rowDistances[static_cast<std::size_t>(k)] = std::sqrt(dy2 + _columnDistanceSquares[static_cast<std::size_t>(k)]) / block.R;
      }
      // Pixel (x, y) lies at y × N + x; with N = 512, (3, 2) is element 1027.
      Color* row = _paintableTextureColor.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(N) + block.x0;
      _paintingType->PaintRow(row, _rowTargets.data(), _rowDistances.data(), width, _brushPressure);
    }
  }
  // The texture holds the buffer in its first N × N pixels; a stamp changes only its block.
  const bool square = _paintableTexture->width() == N;
  const Engine::Texture2D::Region changed =
      _uploaded && square ? Engine::Texture2D::Region{block.x0, block.y0, block.x1 - block.x0, block.y1 - block.y0}
                : _paintableTexture->bounds();
  // Uploads only when the buffer has one colour per texture pixel, counting four raw elements to a
  // pixel.
  if (_paintableTextureColor.size() == _paintableTexture->raw().size() / 4) {
    _paintableTexture->SetPixels(_paintableTextureColor, changed);
    _paintableTexture->Apply(changed);
  }
  _uploaded = true;
  OnPassingPaintedTexture.Invoke(_paintableTexture);
}

Engine::EventToken PaintingController::RegisterForPaintedTexture(TextureCallback callback) {
  const Engine::EventToken token = OnPassingPaintedTexture.Add(std::move(callback));
  OnPassingPaintedTexture.Invoke(_paintableTexture);
  return token;
}

void PaintingController::UnregisterForNotRecivingPaintedTexture(Engine::EventToken token) {
  OnPassingPaintedTexture.Remove(token);
}

// A size of 0 is allowed: it gives an empty block, so stamps change no pixel.
void PaintingController::ChangeBrushSize(float size) { _brushSize = Engine::Mathf::Clamp(size, 0.0f, 1.0f); }

void PaintingController::ChangingBrushPressure(float pressure) {
  // The floor keeps the pressure above zero: 0 becomes 0.01.
  _brushPressure = Engine::Mathf::Clamp(pressure, 0.01f, 1.0f);
}

}  // namespace com::brenhal::toolset::texture_painting
