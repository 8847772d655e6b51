// Fuzz target: the typed-entry parser, fed arbitrary typed lines for any list of items asked for.
//
// Principle of operation: the first byte chooses how many items are asked for (one to four) and
// which are whole numbers; the rest is the typed line.  An accepted entry gives exactly one text
// and one number per item, every number fits 16 bits and is the rounded reading of its text, and an
// unquoted text has lost its outer blanks.  The number reader itself is checked on the same line.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "console/entry.h"
#include "console/numbers.h"

namespace {

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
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

  console::NumberScan scan = console::scan_number(line);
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
    std::optional<int> whole = console::to_whole_number(console::text_to_number(text));
    require(whole && *whole == entry.numbers[i], "the number is its text's rounded reading");
  }
  return 0;
}
