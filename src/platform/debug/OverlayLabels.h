#pragma once
// The immediate-mode labels of the debug overlay: code posts labels during a frame (a
// rectangle in screen pixels from the upper-left corner, y down; the text; its font size in
// pixels; its colour; upper-left aligned), and the overlay pass of a GL renderer draws the
// labels of the frame it draws. Labels last one frame: the first label of a new frame drops
// the previous frame's. Nothing is drawn headless, but the labels can still be read. The
// list belongs to the current context. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/math/Vector.h"

namespace Engine::Debug {

struct OverlayLabel {
  Rect rect;
  std::string text;
  int fontSize = 13;
  Color colour{0, 1, 0, 1};
};

class OverlayLabels {
 public:
  // The current context's list, or null (no context, or one built without it).
  static OverlayLabels* Current();
  // Posts a label to the current context's list (nothing without one).
  static void Label(OverlayLabel label);

  void Add(OverlayLabel label);
  // The labels posted in the current frame.
  const std::vector<OverlayLabel>& ThisFrame() const;

 private:
  std::vector<OverlayLabel> labels_;
  std::int64_t frame_ = -1;
};

}  // namespace Engine::Debug
