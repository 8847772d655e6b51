#pragma once
// Formatted field templates: a pattern line with text fields, number fields and literal text.
//
// Principle of operation: a text field is a backslash, blanks, and a backslash, as wide as the run;
// the item is written left-aligned, cut or padded to that width.  A number field is a run of "#";
// the whole number is right-aligned, and one too wide is written in full after a "%".  Items fill
// the fields left to right; writing stops at the first field with no item left.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace console {

using FieldItem = std::variant<std::string, long>;

class FieldTemplate {
 public:
  explicit FieldTemplate(std::string_view pattern);
  // The text the items give, without a line end.
  std::string render(const std::vector<FieldItem>& items) const;

 private:
  enum class Kind { kLiteral, kText, kNumber };
  struct Segment {
    Kind kind;
    std::string literal;  // for kLiteral
    std::size_t width = 0;
  };
  std::vector<Segment> segments_;
};

}  // namespace console
