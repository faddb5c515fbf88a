#pragma once
// A text on an object: the string, its font and style, the rect it is laid out in, and the
// layout of it, made again only when something that changes it has changed. On an object with
// a RectTransform the text fills that rect (so anchors and layout groups size it); elsewhere
// it fills a rect of rectSize centred on the object. Scenes author labels with the fields
// "text", "fontSize", "color", "horizontalAlignment" (0 left, 1 centre, 2 right),
// "verticalAlignment" (0 top, 1 middle, 2 bottom), "wordWrap", "font" and "rectSize".
#include <memory>
#include <string>

#include "platform/math/Rect.h"
#include "platform/object/Component.h"
#include "platform/text/TextLayout.h"

namespace Engine {

class TextLabel : public Behaviour {
 public:
  const std::string& text() const { return text_; }
  void set_text(std::string value);
  float fontSize() const { return fontSize_; }
  void set_fontSize(float value);
  Color color() const { return color_; }
  void set_color(Color value);
  HorizontalAlignment horizontalAlignment() const { return horizontal_; }
  VerticalAlignment verticalAlignment() const { return vertical_; }
  void set_alignment(HorizontalAlignment h, VerticalAlignment v);
  // The size of the rect for a label on an object without a RectTransform.
  Vector2 rectSize() const { return rectSize_; }
  void set_rectSize(Vector2 value);
  bool wordWrap() const { return wordWrap_; }
  void set_wordWrap(bool value);
  // The regular face by name; its bold and italic faces are the same name with "-Bold",
  // "-Oblique" and "-BoldOblique" when they exist.
  void set_font(const std::string& name);
  const Font& font();

  // The rect the text is laid out in, in the object's local space: its RectTransform's rect,
  // or rectSize centred on the object.
  Rect layoutRect() const;
  // The layout for the current text and settings, in the object's local space.
  const TextInfo& textInfo();
  // Times the text was laid out: a read with nothing changed does not lay it out again.
  int layoutCount() const { return layoutCount_; }

  template <class D>
  static void Describe(D& d) {
    d.Field("text", &TextLabel::text_);
    d.Field("fontSize", &TextLabel::fontSize_);
    d.Field("color", &TextLabel::color_);
    d.Field("horizontalAlignment", &TextLabel::horizontal_);
    d.Field("verticalAlignment", &TextLabel::vertical_);
    d.Field("wordWrap", &TextLabel::wordWrap_);
    d.Field("font", &TextLabel::fontName_);
    d.Field("rectSize", &TextLabel::rectSize_);
  }

 private:
  void LoadFaces();
  // Copies the style into the layout's settings; an alignment outside its range (from content)
  // is reported once and read as left or top.
  void ApplyStyle();
  std::string text_;
  std::string fontName_{Font::kDefaultName};
  std::shared_ptr<Font> regular_, bold_, italic_, boldItalic_;
  TextSettings settings_;
  float fontSize_ = TextSettings{}.fontSize;
  Color color_;
  HorizontalAlignment horizontal_ = HorizontalAlignment::Left;
  VerticalAlignment vertical_ = VerticalAlignment::Top;
  bool wordWrap_ = true;
  bool reportedAlignment_ = false;
  Vector2 rectSize_{160, 30};
  Rect laidOutIn_;
  bool dirty_ = true;
  int layoutCount_ = 0;
  TextLayout layout_;
  TextInfo info_;
};

}  // namespace Engine
