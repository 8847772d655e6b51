#include "cli/list_source.h"

#include <algorithm>
#include <iterator>

#include "exchange/channel_files.h"

namespace cli {

LoadedList load_list(Devices& devices, const std::string& path,
                     std::optional<exchange::Format> format) {
  LoadedList loaded;
  std::string content;
  if (path == kStandardStream) {
    content.assign(std::istreambuf_iterator<char>(devices.in), std::istreambuf_iterator<char>());
    if (devices.in.bad()) {
      loaded.failure = "cannot read standard input";
      return loaded;
    }
  } else {
    console::FileContent file = devices.files.read(path);
    if (!file.content) {
      loaded.failure = "cannot read " + path + ": " + file.reason;
      return loaded;
    }
    content = std::move(*file.content);
  }
  if (!format) format = exchange::input_format(path, content);
  if (!format) {
    loaded.failure = "cannot tell the format of " + path +
                     ": the name does not end in .DAT and the first line starts with neither "
                     "Location (CHIRP) nor num (rigmem); name the format with --from";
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

void print_reports(Devices& devices, const std::string& path,
                   std::vector<exchange::Report> reports) {
  std::stable_sort(
      reports.begin(), reports.end(),
      [](const exchange::Report& a, const exchange::Report& b) { return a.line < b.line; });
  for (const exchange::Report& report : reports) {
    devices.err << path << ':' << report.line << ": " << report.text << '\n';
  }
}

void print_failure(Devices& devices, const std::string& message) {
  devices.err << "tarnwell: " << message << '\n';
}

}  // namespace cli
