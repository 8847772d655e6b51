#pragma once
// What every channel list read from a CSV file must satisfy, shared by the CSV readers' fuzz
// targets.
//
// Principle of operation: a list holds channels 0-999 in rising order with frequencies above 0;
// written as a data file and read back, it keeps every channel from 1 on with its frequency
// rounded to 10 Hz (one that rounds to 0 keeps only its mode and comment), so nothing a reader
// accepts can break a data file's lines.

#include "exchange/dat_format.h"
#include "fuzz_require.h"

namespace fuzz_checks {

inline void check_list(const exchange::Reading& reading) {
  const std::vector<exchange::Channel>& channels = reading.list.channels;
  for (std::size_t i = 0; i < channels.size(); ++i) {
    require(channels[i].number >= exchange::kLowestChannel &&
                channels[i].number <= exchange::kHighestChannel,
            "channel within 0-999");
    require(i == 0 || channels[i - 1].number < channels[i].number, "rising channel numbers");
    require(channels[i].frequency_hz > 0, "a frequency above 0");
  }
  // Channels recorded as empty (a backup's) likewise, and none of them a filled channel.
  const std::vector<int>& empty = reading.list.empty_channels;
  for (std::size_t i = 0; i < empty.size(); ++i) {
    require(empty[i] >= exchange::kLowestChannel && empty[i] <= exchange::kHighestChannel,
            "empty channel within 0-999");
    require(i == 0 || empty[i - 1] < empty[i], "rising empty channel numbers");
    for (const exchange::Channel& channel : channels)
      require(channel.number != empty[i], "an empty channel is not also filled");
  }
  exchange::Reading again = exchange::read_dat(exchange::write_dat(reading.list).content);
  std::size_t at = 0;
  for (const exchange::Channel& channel : channels) {
    if (channel.number < 1) continue;
    std::int64_t rounded = exchange::rounded_to_data_file_step(channel.frequency_hz);
    bool present =
        at < again.list.channels.size() && again.list.channels[at].number == channel.number;
    // A frequency under 5 Hz is written without one: the channel stays only for its mode or
    // comment.
    if (rounded == 0 && !present) continue;
    require(present, "every channel back from the data file");
    const exchange::Channel& back = again.list.channels[at++];
    require(back.frequency_hz == rounded, "frequency back from the data file");
  }
  require(at == again.list.channels.size(), "no channel added by the data file");
}

// Written in its own format and read back, the list keeps every channel and frequency.
inline void check_own_round_trip(const exchange::Reading& reading, const exchange::Reading& again) {
  require(!again.failure, "a written file reads back");
  require(again.list.channels.size() == reading.list.channels.size(), "every channel back");
  for (std::size_t i = 0; i < again.list.channels.size(); ++i) {
    require(again.list.channels[i].number == reading.list.channels[i].number &&
                again.list.channels[i].frequency_hz == reading.list.channels[i].frequency_hz,
            "channel and frequency back");
  }
}

}  // namespace fuzz_checks
