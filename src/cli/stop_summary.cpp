/*
 * Builds the one-line message for a write that was cut short. channel_runs folds channel numbers
 * into runs, and stop_summary joins the written and unwritten runs with the backup path so the
 * user can restore the radio.
 */
#include "cli/stop_summary.h"

namespace cli {

std::string channel_runs(const std::vector<int>& numbers) {
  std::string text;
  for (std::size_t i = 0; i < numbers.size();) {
    std::size_t end = i;
    while (end + 1 < numbers.size() && numbers[end + 1] == numbers[end] + 1) ++end;
    if (!text.empty()) text += ", ";
    text += std::to_string(numbers[i]);
    if (end > i) text += "-" + std::to_string(numbers[end]);
    i = end + 1;
  }
  return text;
}

std::string stop_summary(const std::vector<int>& written, const std::vector<int>& not_written,
                         const std::string& backup_path) {
  std::string text = "stopped: ";
  if (written.empty()) {
    text += "no channel written";
  } else {
    // "channel" versus "channels" depends on the count of numbers, not of runs: {4} gives "channel
    // 4", {4,5} gives "channels 4-5".
    text += (written.size() == 1 ? "channel " : "channels ") + channel_runs(written) + " written";
  }
  if (!not_written.empty()) text += ", " + channel_runs(not_written) + " not";
  // An empty path is taken to mean no backup was written.
  text += backup_path.empty() ? "; no backup was kept" : "; the backup is " + backup_path;
  return text;
}

}  // namespace cli
