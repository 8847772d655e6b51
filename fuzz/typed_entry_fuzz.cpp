// Fuzz target: the typed-entry parser, fed arbitrary typed lines for any list of items asked for.
//
// Principle of operation: the first byte chooses how many items are asked for (one to four) and
// which are whole numbers; the rest is the typed line.  An accepted entry gives exactly one text
// and one number per item, every number fits 16 bits and is the rounded reading of its text, and an
// unquoted text has lost its outer blanks.  The number reader itself is checked on the same line,
// and so are the high-speed scan's entries: hertz digits, the edge text, the frame data and the
// next pass's digit string.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/entry.h"
#include "control/scan_rules.h"
#include "text/numbers.h"

namespace {

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

bool all_digits(std::string_view text) {
  return text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool packed_decimal(const civ::Bytes& data) {
  for (char byte : data) {
    auto value = static_cast<std::uint8_t>(byte);
    if ((value >> 4) > 9 || (value & 0x0F) > 9) return false;
  }
  return true;
}

// The scan's entries: the line as the left edge, the right edge and the step.
void check_scan_entry(std::string_view line, bool short_form) {
  std::optional<std::string> edge = control::hertz_digits(line, control::kEdgeDecimals);
  std::optional<std::string> step = control::hertz_digits(line, control::kStepDecimals);
  if (!edge || !step) return;
  require(all_digits(*edge) && all_digits(*step), "hertz digits are digits");
  std::int32_t right = control::hertz_value(*edge);
  std::int32_t hertz_step = control::hertz_value(*step);
  require(right >= 0 && hertz_step >= 0, "hertz values are not negative");
  std::string left = control::left_edge_text(*edge);
  require(left.size() == control::kLeftEdgeDigits && all_digits(left), "ten-digit left edge");
  std::string digits = left;
  for (int pass = 0; pass < 3; ++pass) {
    control::ScanFrameData packed =
        control::pack_scan_digits_least_significant_pair_first(digits, short_form);
    require(!packed.data.empty() && packed_decimal(packed.data), "scan data is packed decimal");
    digits = control::next_scan_digit_string(packed.counter, hertz_step, right, left);
    require(all_digits(digits), "the next scan digit string is digits");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  auto shape = input.ConsumeIntegral<std::uint8_t>();
  std::vector<console::ItemKind> items;
  for (int i = 0; i <= (shape & 3); ++i) {
    bool number = (shape >> (2 + i)) & 1;
    items.push_back(number ? console::ItemKind::kWholeNumber : console::ItemKind::kText);
  }
  std::string line = input.ConsumeRemainingBytesAsString();

  check_scan_entry(line, (shape & 0x80) != 0);

  text::NumberScan scan = text::scan_number(line);
  require(scan.consumed <= line.size(), "a number scan stays in the line");

  console::Entry entry = console::parse_entry(line, items);
  if (entry.verdict != console::EntryVerdict::kAccepted) return 0;
  require(entry.texts.size() == items.size() && entry.numbers.size() == items.size(),
          "one text and one number per item");
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string& text = entry.texts[i];
    if (items[i] == console::ItemKind::kText) {
      require(entry.numbers[i] == 0, "a text item has no number");
      continue;
    }
    require(entry.numbers[i] >= -32768 && entry.numbers[i] <= 32767, "a number fits 16 bits");
    require(text.empty() || text.front() != ' ', "a number's text lost its leading blanks");
    require(text.empty() || text.back() != ' ', "a number's text lost its trailing blanks");
    std::optional<int> whole = text::to_whole_number(text::text_to_number(text));
    require(whole && *whole == entry.numbers[i], "the number is its text's rounded reading");
  }
  return 0;
}
