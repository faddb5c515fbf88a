#pragma once
// The square block of texture pixels a stamp at texture coordinate (u, v) covers on a
// texture of side N with a brush of `brushSize` × N pixels: B = ⌊brushSize × N⌋,
// x0 = ⌊clamp(⌊u × N⌋ − B / 2, 0, N)⌋, x1 = clamp(x0 + B, 0, N) (rows the same from v), the
// centre (cx, cy) in integer division and the reach R from it to the far corner. Both painting
// controllers stamp through it. A plain value.
namespace com::brenhal::toolset::texture_painting {

struct PaintingBlock {
  int B = 0;
  float Bf = 0;
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  int cx = 0, cy = 0;
  float R = 0;

  static PaintingBlock Compute(float u, float v, float brushSize, int N);
  // No pixel to paint (B is 0, or the block was cut away).
  bool empty() const { return x0 >= x1 || y0 >= y1; }
  // ((y - y0) / Bf and (x - x0) / Bf): where in the brush a block pixel samples.
  float Offset(int from, int at) const { return static_cast<float>(at - from) / Bf; }
  // Normalised distance of pixel (x, y) from the centre: 0 there, 1 at the far corner.
  float Distance(int x, int y) const;
};

}  // namespace com::brenhal::toolset::texture_painting
