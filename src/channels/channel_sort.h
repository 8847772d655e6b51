#pragma once
// The data sort: a range of channels put into ascending order of their frequency texts.
//
// Principle of operation: Shell's diminishing-increment insertion sort with gaps of the form
// 2^k - 1, comparing frequency texts byte by byte (no numbers), so empty channels gather at the
// start of the range.  Mode, frequency and comment move together; duplex marks stay with their
// channel numbers.

#include <vector>

#include "channels/channel_table.h"
#include "console/console.h"

namespace channels {

// Main-menu item 6: asks for channels L to H and sorts them.
void data_sort(console::Console& console, ChannelTable& table, int channel_count);

// The gaps the sort uses for a range of n channels, largest first: 63, 31, 15, 7, 3, 1 for 99.
std::vector<int> sort_gaps(int n);
// Sorts channels low to high of the table (both inside it) by frequency text.
void sort_by_frequency(ChannelTable& table, int low, int high);

}  // namespace channels
