/*
 * Prints a channel list as the listing screen rows it. load_list reads the file, or standard input
 * for "-". Its reports go to standard error, and each row goes to standard output. The exit status
 * is whatever finish_standard_output gives once every row is out.
 */
#include "cli/show_command.h"

#include "cli/exit_status.h"
#include "cli/list_output.h"
#include "cli/list_source.h"
#include "exchange/listing.h"

namespace cli {

int show_command(SubcommandDevices& devices, const ShowOptions& options) {
  LoadedList loaded = load_list(devices, options.file, options.from);
  if (!loaded.reading) {
    print_failure(devices, loaded.failure);
    return failed_status(loaded, kFailed);
  }
  print_reports(devices, options.file, loaded.reading->reports);
  for (const std::string& row : exchange::listing_rows(loaded.reading->list)) {
    devices.out << row << '\n';
  }
  return finish_standard_output(devices);
}

}  // namespace cli
