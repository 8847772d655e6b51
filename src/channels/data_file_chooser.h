#pragma once
// The data file chooser: the data files of the directory as a numbered two-column list, sorted by
// name, with their sizes, left in the FileChoiceList for the data-file prompt.
//
// Principle of operation: the directory is read directly (no listing file, no command
// interpreter).  A data file is a regular file whose name ends in ".DAT" in any case, is at most
// 12 characters long and holds more than 0 bytes; its name is kept as it stands on disk.  The list
// is emptied first, so a number typed afterwards can only pick a name that was shown.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "channels/file_choice_list.h"
#include "console/console.h"
#include "console/devices.h"

namespace channels {

inline constexpr int kMostDataFiles = 500;
inline constexpr std::size_t kLongestDataFileName = 12;
inline constexpr int kChooserPageRows = 21;
inline constexpr int kChooserRightColumn = 40;
// "#", the number, the name, the size: "# 1     FOO.DAT         1234".
inline constexpr std::string_view kChooserTemplate = "\\\\\\   \\ \\            \\ #####";

struct DataFileEntry {
  std::string name;
  std::uint64_t size = 0;
};

// Runs the chooser: shows the list (or the too-many message) and fills the choices.
void data_file_chooser(console::Console& console, console::Files& files, FileChoiceList& choices);

// The directory's data files, in the directory's order.
std::vector<DataFileEntry> find_data_files(const std::vector<console::DirectoryEntry>& entries);
// Name order of the list: letters a to z taken as A to Z, other characters by their codes.
bool data_file_name_before(std::string_view a, std::string_view b);

}  // namespace channels
