/*
 * Runs diff. Both lists are loaded, then one line per differing channel from exchange::differences
 * goes to standard output, with exit statuses as diff(1) gives them. The model sets how much is
 * compared: everything without one, mode and frequency with one, and the shift too when the model
 * has duplex.
 */
#include "cli/diff_command.h"

#include <algorithm>

#include "cli/exit_status.h"
#include "cli/list_output.h"
#include "cli/list_source.h"
#include "exchange/listing.h"

namespace cli {

int diff_command(SubcommandDevices& devices, const DiffOptions& options) {
  // Both lists cannot come from standard input, because the first read would use it up.
  if (options.first == kStandardStream && options.second == kStandardStream) {
    print_failure(devices, "standard input (-) can stand for only one of the two lists");
    return kTrouble;
  }
  LoadedList first = load_list(devices, options.first, std::nullopt);
  LoadedList second = load_list(devices, options.second, std::nullopt);
  int trouble = kSame;
  // Both loads are tried and each failure is printed before returning; max keeps the larger
  // status, so a signal's 128+N wins over kTrouble.
  for (const LoadedList* loaded : {&first, &second}) {
    if (!loaded->reading) {
      print_failure(devices, loaded->failure);
      trouble = std::max(trouble, failed_status(*loaded, kTrouble));
    }
  }
  if (trouble != kSame) return trouble;
  print_reports(devices, options.first, first.reading->reports);
  print_reports(devices, options.second, second.reading->reports);
  exchange::Compared compared = exchange::Compared::kEverything;
  if (options.model != nullptr) {
    compared = options.model->has_duplex ? exchange::Compared::kModeFrequencyShift
                                         : exchange::Compared::kModeFrequency;
  }
  std::vector<std::string> lines =
      exchange::differences(first.reading->list, second.reading->list, compared);
  for (const std::string& line : lines) devices.out << line << '\n';
  // A standard output that cannot be written makes the status 2, even when lines were produced.
  if (finish_standard_output(devices) != kDone) return kTrouble;
  return lines.empty() ? kSame : kDifferent;
}

}  // namespace cli
