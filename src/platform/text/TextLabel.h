#pragma once
// A text on an object: the string, its font and style, the size of the rect it is laid out in
// (centred on the object, as a UI element's rect is on its pivot), and the layout of it, made
// again only when something that changes it has changed.
#include <memory>
#include <string>

#include "platform/object/Component.h"
#include "platform/text/TextLayout.h"

namespace Engine {

class TextLabel : public Behaviour {
 public:
  const std::string& text() const { return text_; }
  void set_text(std::string value);
  float fontSize() const { return settings_.fontSize; }
  void set_fontSize(float value);
  Color color() const { return settings_.color; }
  void set_color(Color value);
  HorizontalAlignment horizontalAlignment() const { return settings_.horizontal; }
  VerticalAlignment verticalAlignment() const { return settings_.vertical; }
  void set_alignment(HorizontalAlignment h, VerticalAlignment v);
  Vector2 rectSize() const { return rectSize_; }
  void set_rectSize(Vector2 value);
  bool wordWrap() const { return settings_.wordWrap; }
  void set_wordWrap(bool value);
  // The regular face by name; its bold and italic faces are the same name with "-Bold",
  // "-Oblique" and "-BoldOblique" when they exist.
  void set_font(const std::string& name);
  const Font& font();

  // The layout for the current text and settings, in the rect's local space.
  const TextInfo& textInfo();
  // Times the text was laid out: a read with nothing changed does not lay it out again.
  int layoutCount() const { return layoutCount_; }

 private:
  void LoadFaces();
  std::string text_;
  std::string fontName_{Font::kDefaultName};
  std::shared_ptr<Font> regular_, bold_, italic_, boldItalic_;
  TextSettings settings_;
  Vector2 rectSize_{160, 30};
  bool dirty_ = true;
  int layoutCount_ = 0;
  TextLayout layout_;
  TextInfo info_;
};

}  // namespace Engine
