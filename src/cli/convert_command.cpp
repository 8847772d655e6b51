/*
 * Runs convert. The output format is settled first, so an OUT whose format cannot be told fails
 * before IN is read. The list is then loaded and rendered in memory, and the reader's, the
 * writer's and, with a model, the radio's reports are printed together in line order. OUT is
 * written only after that, and --strict turns any report into a failure.
 */
#include "cli/convert_command.h"

#include "cli/exit_status.h"
#include "cli/list_output.h"
#include "cli/list_source.h"
#include "exchange/channel_files.h"
#include "exchange/radio_fit.h"

namespace cli {

int convert_command(SubcommandDevices& devices, const ConvertOptions& options) {
  std::optional<exchange::Format> to = output_format_for(devices, options.output, options.to);
  if (!to) return kBadUsage;
  LoadedList loaded = load_list(devices, options.input, options.from);
  if (!loaded.reading) {
    print_failure(devices, loaded.failure);
    // A read ended by a stop signal exits with that signal's status instead of kFailed.
    return failed_status(loaded, kFailed);
  }
  exchange::Writing writing = exchange::write_channels(*to, loaded.reading->list);
  std::vector<exchange::Report> reports = std::move(loaded.reading->reports);
  reports.insert(reports.end(), writing.reports.begin(), writing.reports.end());
  if (options.model) {
    std::vector<exchange::Report> radio =
        exchange::reports_for_radio(loaded.reading->list, *options.model);
    reports.insert(reports.end(), radio.begin(), radio.end());
  }
  print_reports(devices, options.input, reports);
  if (options.strict && !reports.empty()) {
    print_failure(devices, std::to_string(reports.size()) +
                               " report(s) with --strict: " + options.output + " not written");
    return kFailed;
  }
  return write_output(devices, options.output, writing.content);
}

}  // namespace cli
