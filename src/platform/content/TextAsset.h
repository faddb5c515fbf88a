#pragma once
// A named resource whose content is text: a data asset {"type": "TextAsset", "fields":
// {"text": "..."}} loaded with Resources::Load<TextAsset>(name).
#include <string>
#include <utility>

#include "platform/content/DataAsset.h"

namespace Engine {

class TextAsset : public DataAsset {
 public:
  const std::string& text() const { return text_; }
  void set_text(std::string text) { text_ = std::move(text); }

  template <class D>
  static void Describe(D& d) {
    d.Field("text", &TextAsset::text_);
  }

 private:
  std::string text_;
};

}  // namespace Engine
