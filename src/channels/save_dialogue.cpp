#include "channels/save_dialogue.h"

#include <algorithm>

#include "channels/data_file_format.h"
#include "channels/failure_report.h"
#include "channels/file_presence.h"
#include "text/text.h"

namespace channels {

namespace {

bool is_load_blank(const ChannelRecord& record) {
  return record.mode_text == kEmptyMode && record.frequency_text == kEmptyFrequency &&
         record.comment.empty();
}

// Whether line n is written from the table rather than as it was loaded.  The channels the load
// filled may hold edits; a channel up to the count without a loaded line is the table's; a loaded
// line the table never took in (it lay past the channel count at the load) stays as loaded unless
// its channel has been filled since.
bool written_from_table(const ChannelTable& table, int n, int last) {
  int loaded = static_cast<int>(table.loaded_lines.size());
  if (n > table.last_channel()) return false;
  if (n <= table.loaded_channels) return true;
  if (n > loaded) return true;
  return n <= last && !is_load_blank(table.at(n));
}

// The data file's content from channels 1 to the channel count, filling empty modes and
// frequencies in the table with the empty-channel texts, then the loaded lines past them, so the
// file keeps every line it had; each line is echoed on the screen.
std::string save_content(console::Console& console, ChannelTable& table, int channel_count) {
  std::string content;
  int last = channel_limit(table, channel_count);
  int end = std::max(last, static_cast<int>(table.loaded_lines.size()));
  for (int n = 1; n <= end; ++n) {
    std::string line;
    if (written_from_table(table, n, last)) {
      ChannelRecord& record = table.at(n);
      if (record.mode_text.empty()) record.mode_text = kEmptyMode;
      if (record.frequency_text.empty()) record.frequency_text = kEmptyFrequency;
      line = data_file_line(record);
      if (record.mode_text != kEmptyMode) table.blank_file = false;
    } else {
      line = table.loaded_lines[static_cast<std::size_t>(n - 1)];
    }
    content += line;
    content += kLineEnd;
    console.write_line(line);
  }
  return content;
}

}  // namespace

void save_dialogue(console::Console& console, console::Files& files, ChannelTable& table,
                   int channel_count, std::string& data_file_name) {
  console.write_line();
  console.write_line("WANT TO SAVE THE DATA TO DISK FILE " + data_file_name + "? (Y/N)");
  std::string answer = text::capitals(console.input_text(""));
  if (answer.empty()) return;

  std::string name = data_file_name;
  if (answer == "N") {
    console.write_line("PLEASE INPUT THE DATA FILE NAME TO SAVE TO:");
    name = text::trim(console.input_text(""));
    if (name.empty()) {
      report_failure(console, "DATA NOT SAVED: no file name was given");
      return;
    }
    // The data-file step loads only names ending in ".DAT".
    if (name.find('.') == std::string::npos) name += ".DAT";
  }

  // A file another instance holds is not written over; the mark moves to the new file with the
  // save and stays on the current one when the save fails.
  console::DeviceStatus locked = files.lock_file(name);
  if (!locked.ok) {
    report_failure(console, "DATA NOT SAVED: " + locked.message);
    return;
  }
  auto fail = [&](const std::string& message) {
    files.lock_file(data_file_name);
    report_failure(console, "DATA NOT SAVED: " + message);
  };

  std::string backup = backup_name(name);
  if (file_present(files, name)) {
    console::DeviceStatus copied = files.copy_file(name, backup);
    if (!copied.ok) return fail(copied.message);
  }

  std::string content = save_content(console, table, channel_count);
  console::DeviceStatus written = files.write_file(name, content);
  if (!written.ok) return fail(written.message);
  files.lock_file(name);
  data_file_name = name;
  table.records_on_disk = table.records;
  console.write_line("A BACKUP '.BAK' WAS MADE OF THE DATA FILE.");
}

}  // namespace channels
