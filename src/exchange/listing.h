#pragma once
// Channel lists as text for people: the rows of the listing screen, and the channels in which two
// lists differ.

#include <string>
#include <vector>

#include "exchange/channel_list.h"

namespace exchange {

// One row per channel as the listing screen shows it: channel in columns 1-7, mode 9-14,
// frequency 16-25 (MHz, five decimals, or every digit when finer than 10 Hz), comment from 27 on,
// cut as the screen cuts them but for a frequency wider than its column, which pushes the comment
// right; UTF-8, without trailing blanks.
std::vector<std::string> listing_rows(const ChannelList& list);

// What two channels are compared by: mode and frequency always; the comment (with its shift mark)
// for files, or only the shift for what a radio holds (a side whose shift is unknown, "?", agrees
// with any), or neither for a radio without a shift.
enum class Compared { kEverything, kModeFrequencyShift, kModeFrequency };

// One line per channel that differs between the lists, by rising channel number: the number, then
// both sides ("5: FM 146.52000 2M CALL | FM 146.54000 2M CALL"; "(empty)" for a side without the
// channel).  Modes are compared as the radio reads them, in any case; frequencies to the Hz.
std::vector<std::string> differences(const ChannelList& a, const ChannelList& b,
                                     Compared compared = Compared::kEverything);
// The line differences gives for one channel, either side possibly absent.
std::string difference_line(int number, const Channel* left, const Channel* right,
                            Compared compared);
// True when the two channels agree in what is compared.
bool same_channel(const Channel& a, const Channel& b, Compared compared);

}  // namespace exchange
