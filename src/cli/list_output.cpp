/*
 * Writes channel lists out and settles their format. output_format_for takes --to over the name's
 * ending and tells why when neither gives a format. write_output sends the content to standard
 * output or has devices.files replace the named file. finish_standard_output flushes standard
 * output and turns a failed stream into kFailed with a reason.
 */
#include "cli/list_output.h"

#include "cli/exit_status.h"
#include "cli/list_source.h"

namespace cli {

std::optional<exchange::Format> output_format_for(SubcommandDevices& devices,
                                                  const std::string& path,
                                                  std::optional<exchange::Format> given) {
  if (given) return given;
  std::optional<exchange::Format> format = exchange::output_format(path);
  if (!format) {
    print_failure(devices, "cannot tell the format of " + path + " from its name (" +
                               exchange::output_endings() + "): name it with --to");
  }
  return format;
}

int finish_standard_output(SubcommandDevices& devices) {
  devices.out.flush();
  // Flushing first lets write errors still held in the buffer show in the stream's state.
  if (devices.out) return kDone;
  // out_failure need not be set; without it, or when it gives nothing, a general reason is used.
  std::string reason = devices.out_failure ? devices.out_failure() : std::string();
  print_failure(devices, "cannot write standard output: " +
                             (reason.empty() ? std::string("the stream took no more") : reason));
  return kFailed;
}

int write_output(SubcommandDevices& devices, const std::string& path, const std::string& content) {
  if (path == kStandardStream) {
    devices.out << content;
    return finish_standard_output(devices);
  }
  console::DeviceStatus written = devices.files.replace(path, content);
  if (!written.ok) {
    print_failure(devices, "cannot write " + path + ": " + written.message);
    return kFailed;
  }
  return kDone;
}

}  // namespace cli
