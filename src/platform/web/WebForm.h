#pragma once
// The fields of a form sent with a web POST as multipart/form-data: plain text fields, in
// the order they were added (a name may repeat). A value; copy it freely.
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class WebForm {
 public:
  struct Field {
    std::string name;
    std::string value;
  };
  void AddField(std::string name, std::string value) { fields_.push_back({std::move(name), std::move(value)}); }
  const std::vector<Field>& fields() const { return fields_; }

 private:
  std::vector<Field> fields_;
};

}  // namespace Engine
