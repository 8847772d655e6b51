#pragma once
// What the channel tests share: a virtual console that keeps the screen of every key wait, a
// channel table, and the files of a fresh temporary directory.

#include <string>
#include <vector>

#include "channels/channel_table.h"
#include "platform/disk_files.h"
#include "support/snapshot_console.h"
#include "support/temp_directory.h"

namespace channels {

struct ChannelFixture {
  testing_support::TempDirectory directory;
  platform::DiskFiles files{directory.path()};
  testing_support::SnapshotConsole vc;
  ChannelTable table;

  // Sets channel n's mode, frequency and comment.
  void set(int n, std::string mode, std::string frequency, std::string comment = "") {
    ChannelRecord& record = table.at(n);
    record.mode_text = std::move(mode);
    record.frequency_text = std::move(frequency);
    record.comment = std::move(comment);
  }
  // The first screen row holding the text; 0 when none does.
  int row_holding(const std::string& text) {
    for (int r = 1; r <= console::kScreenRows; ++r) {
      if (vc.row(r).find(text) != std::string::npos) return r;
    }
    return 0;
  }
};

// Makes every channel 1..n blank, as a load leaves it.
inline void blank_channels(ChannelTable& table, int n) {
  for (int c = 1; c <= n; ++c) {
    blank_mode_and_frequency(table.at(c));
    table.at(c).comment.clear();
  }
}

}  // namespace channels
