#include "platform/text/TextLabel.h"

#include <filesystem>

namespace Engine {

void TextLabel::set_text(std::string value) {
  if (value == text_) return;
  text_ = std::move(value);
  dirty_ = true;
}

void TextLabel::set_fontSize(float value) {
  if (value == settings_.fontSize) return;
  settings_.fontSize = value;
  dirty_ = true;
}

void TextLabel::set_color(Color value) {
  settings_.color = value;
  dirty_ = true;
}

void TextLabel::set_alignment(HorizontalAlignment h, VerticalAlignment v) {
  settings_.horizontal = h;
  settings_.vertical = v;
  dirty_ = true;
}

void TextLabel::set_rectSize(Vector2 value) {
  if (value.x == rectSize_.x && value.y == rectSize_.y) return;
  rectSize_ = value;
  dirty_ = true;
}

void TextLabel::set_wordWrap(bool value) {
  settings_.wordWrap = value;
  dirty_ = true;
}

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
  settings_.font = regular_.get();
  settings_.boldFont = bold_.get();
  settings_.italicFont = italic_.get();
  settings_.boldItalicFont = boldItalic_.get();
}

const Font& TextLabel::font() {
  if (!regular_) LoadFaces();
  return *regular_;
}

const TextInfo& TextLabel::textInfo() {
  if (!regular_) LoadFaces();
  if (dirty_) {
    layout_.Layout(text_, {-rectSize_.x * 0.5f, -rectSize_.y * 0.5f, rectSize_.x, rectSize_.y}, settings_, info_);
    dirty_ = false;
    ++layoutCount_;
  }
  return info_;
}

}  // namespace Engine
