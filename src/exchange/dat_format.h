#pragma once
// The program's own data file as a channel list: line k is channel k, read and written exactly as
// the menus' load and save do (mode, ",", frequency in MHz with five decimals, a blank, comment;
// lines end CR LF; text in code page 437).

#include <string_view>

#include "exchange/channel_list.h"

namespace exchange {

// Every line with a mode, a frequency or a comment is a channel; a frequency that is no number
// leaves its row out, reported.
Reading read_dat(std::string_view content);
// Channels 1 to the highest one, empty lines for the channels between, and the list's recorded
// empty channels as empty lines with the comment kEmptyChannelMark; channel 0, a frequency finer
// than 10 Hz and characters the code page lacks are reported.
Writing write_dat(const ChannelList& list);

}  // namespace exchange
