/*
 * Keeps a label's text, style and faces, and lays the text out lazily. Setters record the value
 * and raise dirty_; textInfo() loads the faces if regular_ is null, reads the rect, and calls
 * Layout only when dirty_ is up or the rect differs from the last one. The returned TextInfo is
 * the label's own and is overwritten by the next layout.
 */
#include "platform/text/TextLabel.h"

#include <filesystem>
#include <string>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/RectTransform.h"

namespace Engine {

void TextLabel::set_text(std::string value) {
  if (value == text_) return;
  text_ = std::move(value);
  dirty_ = true;
}

void TextLabel::set_fontSize(float value) {
  if (value == fontSize_) return;
  fontSize_ = value;
  dirty_ = true;
}

void TextLabel::set_color(Color value) {
  if (value == color_) return;
  color_ = value;
  dirty_ = true;
}

void TextLabel::set_alignment(HorizontalAlignment h, VerticalAlignment v) {
  if (h == horizontal_ && v == vertical_) return;
  horizontal_ = h;
  vertical_ = v;
  dirty_ = true;
}

void TextLabel::set_rectSize(Vector2 value) {
  if (value.x == rectSize_.x && value.y == rectSize_.y) return;
  rectSize_ = value;
  dirty_ = true;
}

void TextLabel::set_wordWrap(bool value) {
  if (value == wordWrap_) return;
  wordWrap_ = value;
  dirty_ = true;
}

// Dropping regular_ makes the next font() or textInfo() load the faces again. Until then settings_
// may point to a freed font, so LoadFaces has to run before the next Layout.
void TextLabel::set_font(const std::string& name) {
  fontName_ = name;
  regular_.reset();
  dirty_ = true;
}

void TextLabel::LoadFaces() {
  regular_ = Font::Load(fontName_);
  // Styled faces are optional: look for them quietly rather than log a missing one.
  const auto styled = [&](const char* suffix) -> std::shared_ptr<Font> {
    const std::string name = regular_->Name() + suffix;
    for (const std::string& folder : Font::DefaultSearchPath())
      if (std::filesystem::exists(folder + "/" + name + ".ttf")) return Font::Load(name);
    return nullptr;
  };
  bold_ = styled("-Bold");
  italic_ = styled("-Oblique");
  boldItalic_ = styled("-BoldOblique");
  // The settings borrow these pointers while the shared_ptr members own the fonts. A null style
  // makes the layout fall back to another face.
  settings_.font = regular_.get();
  settings_.boldFont = bold_.get();
  settings_.italicFont = italic_.get();
  settings_.boldItalicFont = boldItalic_.get();
}

const Font& TextLabel::font() {
  if (!regular_) LoadFaces();
  return *regular_;
}

Rect TextLabel::layoutRect() const {
  if (const auto* rt = dynamic_cast<const RectTransform*>(transform())) return rt->rect();
  // Centred on the origin: 160 by 30 gives x -80 and y -15.
  return {-rectSize_.x * 0.5f, -rectSize_.y * 0.5f, rectSize_.x, rectSize_.y};
}

void TextLabel::ApplyStyle() {
  settings_.fontSize = fontSize_;
  settings_.color = color_;
  settings_.wordWrap = wordWrap_;
  settings_.horizontal = horizontal_;
  settings_.vertical = vertical_;
  // Describe binds the enum fields directly, so loaded content can put a number here that no
  // enumerator has.
  const bool badH = static_cast<int>(horizontal_) < 0 || static_cast<int>(horizontal_) > 2;
  const bool badV = static_cast<int>(vertical_) < 0 || static_cast<int>(vertical_) > 2;
  if (badH) settings_.horizontal = HorizontalAlignment::Left;
  if (badV) settings_.vertical = VerticalAlignment::Top;
  if ((badH || badV) && !reportedAlignment_) {
    reportedAlignment_ = true;
    Log::Warning("TextLabel on '" + gameObject()->name() + "': alignment " + std::to_string(int(horizontal_)) + ", " +
                 std::to_string(int(vertical_)) + " is out of range (0 to 2); using left and top");
  }
}

const TextInfo& TextLabel::textInfo() {
  if (!regular_) LoadFaces();
  // Reading the rect each time: a layout group or an anchored parent may have resized it.
  const Rect rect = layoutRect();
  // dirty_ starts true, so the first read lays the text out whatever the rect is.
  if (dirty_ || rect != laidOutIn_) {
    ApplyStyle();
    layout_.Layout(text_, rect, settings_, info_);
    laidOutIn_ = rect;
    dirty_ = false;
    ++layoutCount_;
  }
  return info_;
}

}  // namespace Engine
