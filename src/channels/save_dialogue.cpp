#include "channels/save_dialogue.h"

#include "channels/data_file_format.h"
#include "channels/failure_report.h"
#include "channels/file_presence.h"
#include "console/text.h"

namespace channels {

namespace {

// The data file's content from channels 1 to the channel count, filling empty modes and
// frequencies in the table with the empty-channel texts; each line is echoed on the screen.
std::string save_content(console::Console& console, ChannelTable& table, int channel_count) {
  std::string content;
  int last = channel_limit(table, channel_count);
  for (int n = 1; n <= last; ++n) {
    ChannelRecord& record = table.at(n);
    if (record.mode_text.empty()) record.mode_text = kEmptyMode;
    if (record.frequency_text.empty()) record.frequency_text = kEmptyFrequency;
    std::string line = data_file_line(record);
    content += line;
    content += kLineEnd;
    console.write_line(line);
    if (record.mode_text != kEmptyMode) table.blank_file = false;
  }
  return content;
}

}  // namespace

void save_dialogue(console::Console& console, console::Files& files, ChannelTable& table,
                   int channel_count, std::string& data_file_name) {
  console.write_line();
  console.write_line("WANT TO SAVE THE DATA TO DISK FILE " + data_file_name + "? (Y/N)");
  std::string answer = console::capitals(console.input_text(""));
  if (answer.empty()) return;

  std::string name = data_file_name;
  if (answer == "N") {
    console.write_line("PLEASE INPUT THE DATA FILE NAME TO SAVE TO:");
    name = console::trim(console.input_text(""));
    if (name.empty()) {
      report_failure(console, "DATA NOT SAVED: no file name was given");
      return;
    }
    // The data-file step loads only names ending in ".DAT".
    if (name.find('.') == std::string::npos) name += ".DAT";
  }

  std::string backup = backup_name(name);
  if (file_present(files, name)) {
    console::DeviceStatus copied = files.copy_file(name, backup);
    if (!copied.ok) {
      report_failure(console, "DATA NOT SAVED: " + copied.message);
      return;
    }
  }

  std::string content = save_content(console, table, channel_count);
  console::DeviceStatus written = files.write_file(name, content);
  if (!written.ok) {
    report_failure(console, "DATA NOT SAVED: " + written.message);
    return;
  }
  data_file_name = name;
  console.write_line("A BACKUP '.BAK' WAS MADE OF THE DATA FILE.");
}

}  // namespace channels
