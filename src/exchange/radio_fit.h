#pragma once
// What a radio model cannot hold of a channel list: channels it does not have and frequencies
// outside the bands it can tune, each reported on the channel's source line.
//
// Principle of operation: one more pass over a list that has been read, against a row of the
// radio model table; the list itself is left as it is, since a file may be meant for more than
// one radio.

#include <vector>

#include "civ/radio_models.h"
#include "exchange/channel_list.h"

namespace exchange {

// One report per channel the model has no memory for and per frequency it cannot tune.
std::vector<Report> reports_for_radio(const ChannelList& list, const civ::RadioModel& model);

}  // namespace exchange
