/*
 * Parses a pattern once into literal, text and number segments, then fills the fields from a list
 * of items on each render. The constructor records each field's width; render walks the segments
 * in order, copying literals and taking the next item for each field.
 */
#include "console/field_template.h"

#include "text/numbers.h"

namespace console {

FieldTemplate::FieldTemplate(std::string_view pattern) {
  std::size_t i = 0;
  // Adjacent literal characters are merged into one segment.
  auto add_literal = [this](char c) {
    if (segments_.empty() || segments_.back().kind != Kind::kLiteral) {
      segments_.push_back({Kind::kLiteral, "", 0});
    }
    segments_.back().literal += c;
  };
  while (i < pattern.size()) {
    char c = pattern[i];
    if (c == '\\') {
      std::size_t j = i + 1;
      while (j < pattern.size() && pattern[j] == ' ') ++j;
      if (j < pattern.size() && pattern[j] == '\\') {
        segments_.push_back({Kind::kText, "", j - i + 1});
        i = j + 1;
        continue;
      }
    } else if (c == '#') {
      // A run of "#" is one number field as wide as the run: "###" gives width 3.
      std::size_t j = i;
      while (j < pattern.size() && pattern[j] == '#') ++j;
      segments_.push_back({Kind::kNumber, "", j - i});
      i = j;
      continue;
    }
    add_literal(c);
    ++i;
  }
}

std::string FieldTemplate::render(const std::vector<FieldItem>& items) const {
  std::string out;
  std::size_t next = 0;
  for (const Segment& segment : segments_) {
    if (segment.kind == Kind::kLiteral) {
      out += segment.literal;
      continue;
    }
    // Stops at the first field with no item, so literals after it are not written either.
    if (next >= items.size()) break;
    const FieldItem& item = items[next++];
    if (segment.kind == Kind::kText) {
      std::string text = std::holds_alternative<std::string>(item)
                             ? std::get<std::string>(item)
                             : text::number_to_text(std::get<long>(item));
      // Cuts the text to the field width or pads it on the right with blanks.
      text.resize(segment.width, ' ');
      out += text;
    } else {
      // A text item in a number field is read as a number; one that gives no whole number is
      // written as 0.
      long value =
          std::holds_alternative<long>(item)
              ? std::get<long>(item)
              : text::to_long_whole_number(text::text_to_number(std::get<std::string>(item)))
                    .value_or(0);
      std::string digits = std::to_string(value);
      // Too wide: 1234 in "##" is written "%1234"; otherwise it is right-aligned, 42 in "####"
      // giving "  42".
      if (digits.size() > segment.width) {
        out += "%" + digits;
      } else {
        out += std::string(segment.width - digits.size(), ' ') + digits;
      }
    }
  }
  return out;
}

}  // namespace console
