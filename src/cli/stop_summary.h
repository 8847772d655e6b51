#pragma once
// What a write that was cut short says, whatever cut it (the stop signal, a device that stopped
// working): which channels were written before the stop, which not, and where the backup is, so
// that the user can put the radio back with it.

#include <string>
#include <vector>

namespace cli {

// "1-5, 8": channel numbers in rising order as runs.
std::string channel_runs(const std::vector<int>& numbers);

// "stopped: channels 1-5 written, 6-99 not; the backup is PATH" ("no backup was kept" without a
// path).
std::string stop_summary(const std::vector<int>& written, const std::vector<int>& not_written,
                         const std::string& backup_path);

}  // namespace cli
