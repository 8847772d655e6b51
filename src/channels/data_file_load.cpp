#include "channels/data_file_load.h"

#include <optional>

#include "channels/data_file_format.h"
#include "channels/failure_report.h"
#include "channels/file_presence.h"

namespace channels {

namespace {

// The test read: the file's content, creating a blank file first when there is none or it is
// empty.  Nothing when the file can be neither read nor created (that is reported).
std::optional<std::string> test_read(console::Console& console, console::Files& files,
                                     const std::string& file_name, int channel_count,
                                     bool& created) {
  std::optional<std::string> content = files.read_file(file_name);
  if (content && !content->empty()) return content;
  if (!content && file_present(files, file_name)) {
    std::string unusable = unusable_data_file(files, file_name);
    report_failure(console, "DATA FILE NOT READ: " + (unusable.empty()
                                                          ? "cannot read " + file_name +
                                                                ": it is there but cannot be opened"
                                                          : unusable));
    return std::nullopt;
  }
  std::string blank = blank_data_file(channel_count);
  console::DeviceStatus status = files.write_file(file_name, blank);
  if (!status.ok) {
    report_failure(console, "DATA FILE NOT CREATED: " + status.message);
    return std::nullopt;
  }
  created = true;
  return blank;
}

void show_too_many_records(console::Console& console) {
  console.write_line("THERE ARE MORE RECORDS THAN CAN FIT INTO YOUR RADIO.");
  console.write_line("YOU SHOULD BREAK UP THE FILE INTO SMALLER PIECES TO USE THE LAST RECORDS.");
  console.tick_wait(kTooManyRecordsPauseTicks);
}

}  // namespace

bool load_data_file(console::Console& console, console::Files& files, ChannelTable& table,
                    const std::string& file_name, int channel_count) {
  table.blank_file = true;
  table.record_count = 0;
  bool created = false;
  std::optional<std::string> content = test_read(console, files, file_name, channel_count, created);

  fit_channel_count(table, channel_count);
  for (int n = 0; n <= table.last_channel(); ++n) {
    ChannelRecord& record = table.at(n);
    record.duplex_mark.clear();
    if (n == 0) continue;
    blank_mode_and_frequency(record);
    record.comment.clear();
  }

  ParsedDataFile parsed = parse_data_file(content.value_or(""), channel_count);
  for (std::size_t i = 0; i < parsed.channels.size(); ++i) {
    table.records[i + 1] = std::move(parsed.channels[i]);
  }
  table.record_count = parsed.record_count;
  table.loaded_lines = data_file_lines(content.value_or(""));
  table.loaded_channels = static_cast<int>(parsed.channels.size());
  // Only a file of blank channel lines is deleted at quit: one that holds anything else is the
  // user's, whatever the table shows of it.
  table.blank_file = parsed.blank_file && !parsed.holds_other_text;
  // A file that is there but could not be read is the user's, whatever it holds: it must not be
  // taken for a blank file and deleted at quit.
  if (!content && file_present(files, file_name)) table.blank_file = false;
  // One surplus line passes silently; two or more mean the file was made for a larger radio.
  if (parsed.surplus_lines >= 2) show_too_many_records(console);
  table.records_on_disk = table.records;
  return created;
}

std::string unusable_data_file(console::Files& files, const std::string& file_name) {
  for (const console::DirectoryEntry& entry : files.list_directory()) {
    if (entry.name != file_name) continue;
    if (!entry.regular_file) return file_name + " is not a regular file";
    if (entry.size > console::kLargestFileRead) {
      return file_name + " is too large for a data file (over 16 MB)";
    }
  }
  return {};
}

void remove_blank_data_file(console::Files& files, const std::string& file_name) {
  std::optional<std::string> content = files.read_file(file_name);
  if (content && holds_only_blank_channels(*content)) files.remove_file(file_name);
}

}  // namespace channels
