// Fuzz target: formatted field templates, fed arbitrary patterns and items of either kind.
//
// Principle of operation: the input gives a pattern and a list of items (texts and whole numbers
// of any size).  The rendering must not fail; with no items it is the literal text before the
// first field, which is where the pattern itself begins.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "console/field_template.h"
#include "fuzz_require.h"

using fuzz_checks::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  std::string pattern = input.ConsumeRandomLengthString(200);
  std::vector<console::FieldItem> items;
  while (input.remaining_bytes() > 0 && items.size() < 16) {
    if (input.ConsumeBool()) {
      items.emplace_back(input.ConsumeRandomLengthString(40));
    } else {
      items.emplace_back(input.ConsumeIntegral<long>());
    }
  }
  console::FieldTemplate field_template(pattern);
  std::string rendered = field_template.render(items);
  require(rendered == field_template.render(items), "the same items render the same");
  require(pattern.starts_with(field_template.render({})), "no items: the pattern's first literal");
  return 0;
}
