/*
 * Checks each channel of a list against one model's channel range and tuning coverage, and adds a
 * report on the channel's source line for each problem. One channel can get both reports, and the
 * list is not changed.
 */
#include "exchange/radio_fit.h"

#include <string>

namespace exchange {

std::vector<Report> reports_for_radio(const ChannelList& list, const civ::RadioModel& model) {
  const std::string name(model.model_name);
  std::vector<Report> reports;
  for (const Channel& channel : list.channels) {
    const std::string where = "channel " + std::to_string(channel.number) + ": ";
    if (!civ::has_channel(model, channel.number)) {
      reports.push_back({channel.line, where + "the " + name + " has channels " +
                                           std::to_string(model.first_channel) + "-" +
                                           std::to_string(model.last_channel)});
    }
    // A channel with frequency 0 is checked only for its number.
    if (channel.frequency_hz > 0 && !civ::covers(model, channel.frequency_hz)) {
      reports.push_back({channel.line, where + mhz_text(channel.frequency_hz) +
                                           " MHz is outside what the " + name + " can tune"});
    }
  }
  return reports;
}

}  // namespace exchange
