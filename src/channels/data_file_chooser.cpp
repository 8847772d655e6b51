/*
 * Builds the numbered data-file list. Directory entries are filtered to data files and checked
 * against the 500-file limit, then sorted by name ignoring case. They are shown two to a row, with
 * a pause after each 21 rows. Each name is appended to the choices in the order it is shown, so
 * the number printed beside a name and its place in the list go together.
 */
#include "channels/data_file_chooser.h"

#include <algorithm>

#include "console/field_template.h"
#include "text/text.h"

namespace channels {

namespace {

constexpr std::string_view kDataFileEnding = ".DAT";

bool is_data_file(const console::DirectoryEntry& entry) {
  const std::string& name = entry.name;
  // The length test comes before substr, so a name shorter than ".DAT" never reaches size() - 4.
  return entry.regular_file && entry.size > 0 && name.size() <= kLongestDataFileName &&
         name.size() >= kDataFileEnding.size() &&
         text::capitals(name.substr(name.size() - kDataFileEnding.size())) == kDataFileEnding;
}

void show_too_many(console::Console& console) {
  console.write_run_on("TOO MANY DATA FILES FOR THE PROGRAM TO SORT, MAX = ");
  console.write_number(kMostDataFiles);
  console.write_line("HIT A KEY");
  console.wait_key();
}

// Writes one entry at a row and column and makes it choice number `number`.
void show_entry(console::Console& console, const console::FieldTemplate& pattern, int row,
                int column, const DataFileEntry& entry, FileChoiceList& choices) {
  // The name is appended before count() is read for the number printed beside it.
  choices.names.push_back(entry.name);
  console.position(row, column);
  console.formatted_line(pattern, {std::string("#"), std::to_string(choices.count()), entry.name,
                                   static_cast<long>(entry.size)});
}

}  // namespace

std::vector<DataFileEntry> find_data_files(const std::vector<console::DirectoryEntry>& entries) {
  std::vector<DataFileEntry> found;
  for (const console::DirectoryEntry& entry : entries) {
    if (is_data_file(entry)) found.push_back({entry.name, entry.size});
  }
  return found;
}

bool data_file_name_before(std::string_view a, std::string_view b) {
  int order = text::compare_texts(text::capitals(a), text::capitals(b));
  // Names that differ only in the case of their letters still get one fixed order.
  return order != 0 ? order < 0 : text::compare_texts(a, b) < 0;
}

void data_file_chooser(console::Console& console, console::Files& files, FileChoiceList& choices) {
  choices.names.clear();
  std::vector<DataFileEntry> found = find_data_files(files.list_directory());
  // With too many files only the message is shown, and the choices stay empty from the clear
  // above.
  if (found.size() > static_cast<std::size_t>(kMostDataFiles)) {
    show_too_many(console);
    return;
  }
  // With no data file the screen is left as it was and the list stays empty.
  if (found.empty()) return;
  std::sort(found.begin(), found.end(), [](const DataFileEntry& a, const DataFileEntry& b) {
    return data_file_name_before(a.name, b.name);
  });

  const console::FieldTemplate pattern(kChooserTemplate);
  console.clear_screen();
  int row = 0;
  // Entries are read across the rows: with five files, row 1 holds #1 and #2, row 2 holds #3 and
  // #4, and row 3 holds #5.
  for (std::size_t j = 0; j < found.size(); j += 2) {
    ++row;
    show_entry(console, pattern, row, 1, found[j], choices);
    if (j + 1 < found.size()) {
      show_entry(console, pattern, row, kChooserRightColumn, found[j + 1], choices);
    }
    // A page holds 42 entries. When the last page fills exactly, the pause still comes after it.
    if (row == kChooserPageRows) {
      row = 0;
      console.write_line("HIT A KEY");
      console.wait_key();
      console.clear_screen();
    }
  }
}

}  // namespace channels
