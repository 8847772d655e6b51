#include "console/entry.h"

#include "text/numbers.h"
#include "text/text.h"

namespace console {

namespace {

// Reads one item starting at pos; leaves pos at the comma that ends it or at the end of the line.
// Returns false when a quoted item is followed by something other than blanks.
bool read_item(std::string_view line, std::size_t& pos, ItemKind kind, std::string& item) {
  while (pos < line.size() && line[pos] == ' ') ++pos;
  if (kind == ItemKind::kText && pos < line.size() && line[pos] == '"') {
    std::size_t close = line.find('"', pos + 1);
    if (close == std::string_view::npos) {
      item = std::string(line.substr(pos + 1));
      pos = line.size();
      return true;
    }
    item = std::string(line.substr(pos + 1, close - pos - 1));
    pos = close + 1;
    while (pos < line.size() && line[pos] == ' ') ++pos;
    return pos == line.size() || line[pos] == ',';
  }
  std::size_t comma = line.find(',', pos);
  std::size_t end = comma == std::string_view::npos ? line.size() : comma;
  item = text::trim_right(line.substr(pos, end - pos));
  pos = end;
  return true;
}

}  // namespace

Entry parse_entry(std::string_view line, std::span<const ItemKind> items) {
  Entry entry;
  std::size_t pos = 0;
  for (std::size_t index = 0; index < items.size(); ++index) {
    std::string item;
    if (!read_item(line, pos, items[index], item)) return entry;
    bool last = index + 1 == items.size();
    if (!last) {
      if (pos >= line.size()) return entry;  // fewer items than asked for
      ++pos;                                 // the comma
    } else if (pos < line.size()) {
      return entry;  // something (a comma included) follows the last item
    }
    int number = 0;
    if (items[index] == ItemKind::kWholeNumber && !item.empty()) {
      text::NumberScan scan = text::scan_number(item);
      if (!scan.has_digits || !text::trim(item.substr(scan.consumed)).empty()) return entry;
      auto whole = text::to_whole_number(scan.value);
      if (!whole) {
        entry.verdict = EntryVerdict::kOverflow;
        return entry;
      }
      number = *whole;
    }
    entry.texts.push_back(std::move(item));
    entry.numbers.push_back(number);
  }
  entry.verdict = EntryVerdict::kAccepted;
  return entry;
}

}  // namespace console
