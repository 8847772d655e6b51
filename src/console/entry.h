#pragma once
// Typed-entry parsing: splits one typed line into the items a prompted entry asks for.
//
// Principle of operation: items are split at commas from left to right.  A text item may be put in
// double quotes to hold commas; otherwise it loses its outer blanks.  A whole-number item is read as
// a number, rounded halves to even, and must fit 16 bits.  A line that does not give exactly the
// items asked for is refused, and the caller asks again with "Redo from start".

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace console {

enum class ItemKind { kText, kWholeNumber };

enum class EntryVerdict { kAccepted, kRefused, kOverflow };

struct Entry {
  EntryVerdict verdict = EntryVerdict::kRefused;
  std::vector<std::string> texts;  // one per item asked for; for number items the item's text
  std::vector<int> numbers;        // one per item asked for; 0 for text items
};

Entry parse_entry(std::string_view line, std::span<const ItemKind> items);

}  // namespace console
