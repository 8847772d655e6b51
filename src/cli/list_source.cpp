/*
 * Loads a channel list for the subcommands: the bytes come from standard input or through
 * devices.files, the format from the caller or from exchange::input_format, and the rows from
 * exchange::read_channels. Every failure becomes one line in LoadedList::failure. A read ended by
 * a stop signal records that signal, so that failed_status can turn it into 128 plus its number.
 * print_reports and print_failure put the prefixes on standard-error lines.
 */
#include "cli/list_source.h"

#include <algorithm>
#include <iterator>

#include "cli/exit_status.h"
#include "exchange/channel_files.h"

namespace cli {

namespace {

std::string too_large(const std::string& what) {
  return what + " is too large for a channel list (over 16 MB)";
}

struct StandardInput {
  std::optional<std::string> content;
  std::string failure;
  int stopped_by = 0;
};

// stop_signal need not be set on the devices; without it no stop is ever seen.
int stop_signal(SubcommandDevices& devices) {
  return devices.stop_signal ? devices.stop_signal() : 0;
}

// Standard input to its end, in steps that ask the stop signal, and never more than a channel
// list may hold: an endless source such as /dev/zero ends at the limit.
StandardInput read_standard_input(SubcommandDevices& devices) {
  StandardInput input;
  std::string content;
  // Input is taken 64 KiB at a time, and the stop signal is asked after each step.
  char buffer[65536];
  while (devices.in) {
    devices.in.read(buffer, sizeof buffer);
    // gcount gives what the last read delivered, which at end of input is less than a full buffer
    // and may be zero.
    content.append(buffer, static_cast<std::size_t>(devices.in.gcount()));
    // The limit is checked after each step, so at most one buffer past kLargestFileRead is held
    // before giving up.
    if (content.size() > console::kLargestFileRead) {
      input.failure = too_large("standard input");
      return input;
    }
    if (int signal = stop_signal(devices); signal != 0) {
      input.failure = "stopped while reading standard input";
      input.stopped_by = signal;
      return input;
    }
  }
  // End of input sets failbit together with eofbit, which ends the loop without failing; only
  // badbit counts as a read error.
  if (devices.in.bad()) {
    input.failure = "cannot read standard input";
    return input;
  }
  input.content = std::move(content);
  return input;
}

}  // namespace

LoadedList load_list(SubcommandDevices& devices, const std::string& path,
                     std::optional<exchange::Format> format) {
  LoadedList loaded;
  std::string content;
  if (path == kStandardStream) {
    StandardInput input = read_standard_input(devices);
    if (!input.content) {
      loaded.failure = input.failure;
      loaded.stopped_by = input.stopped_by;
      return loaded;
    }
    content = std::move(*input.content);
  } else {
    console::FileContent file = devices.files.read(path);
    if (!file.content) {
      loaded.stopped_by = file.stopped_by;
      // A stop comes before the size limit, which comes before the device's own reason.
      loaded.failure = file.stopped_by != 0 ? "stopped while reading " + path
                       : file.too_large     ? too_large(path)
                                            : "cannot read " + path + ": " + file.reason;
      return loaded;
    }
    content = std::move(*file.content);
  }
  // A format given by --from is used as it is; otherwise the name and the content decide.
  if (!format) format = exchange::input_format(path, content);
  if (!format) {
    loaded.failure = "cannot tell the format of " + path +
                     ": the name does not end in .DAT and the first line starts with neither " +
                     exchange::first_fields_neither_nor() + "; name the format with --from";
    return loaded;
  }
  exchange::Reading reading = exchange::read_channels(*format, content);
  if (reading.failure) {
    loaded.failure = path + ": " + *reading.failure;
    return loaded;
  }
  loaded.reading = std::move(reading);
  return loaded;
}

void print_reports(SubcommandDevices& devices, const std::string& path,
                   std::vector<exchange::Report> reports) {
  // The stable sort keeps reports on the same line in the order they were gathered, such as the
  // reader's before the writer's.
  std::stable_sort(
      reports.begin(), reports.end(),
      [](const exchange::Report& a, const exchange::Report& b) { return a.line < b.line; });
  for (const exchange::Report& report : reports) {
    devices.err << path << ':' << report.line << ": " << report.text << '\n';
  }
}

// A stop by SIGINT (2) gives 130; without a stop the caller's status is returned.
int failed_status(const LoadedList& loaded, int failed) {
  return loaded.stopped_by != 0 ? stopped_status(loaded.stopped_by) : failed;
}

void print_failure(SubcommandDevices& devices, const std::string& message) {
  devices.err << "tarnwell: " << message << '\n';
}

}  // namespace cli
