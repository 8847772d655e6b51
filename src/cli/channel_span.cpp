/*
 * Turns a --channels text into a ChannelSpan checked against the model's channels, or gives every
 * channel the model has. Parsing splits the text at its first dash and reads each side as a plain
 * decimal. When the text is malformed or reaches outside the model, a one-line reason goes back
 * through the error argument.
 */
#include "cli/channel_span.h"

namespace cli {

namespace {

// Only one to four decimal digits pass, so stoi cannot throw or overflow here; a sign, a space or
// an empty side gives nothing.
std::optional<int> channel_number(const std::string& text) {
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return std::stoi(text);
}

}  // namespace

ChannelSpan every_channel(const civ::RadioModel& model) {
  return {model.first_channel, model.last_channel};
}

std::optional<ChannelSpan> parse_channel_span(const std::string& text, const civ::RadioModel& model,
                                              std::string& error) {
  std::size_t dash = text.find('-');
  std::optional<int> first = channel_number(text.substr(0, dash));
  // Without a dash the one number stands for both ends, so "7" is 7-7; with a second dash, as in
  // "1-2-3", the right side "2-3" holds a dash and fails.
  std::optional<int> last =
      dash == std::string::npos ? first : channel_number(text.substr(dash + 1));
  if (!first || !last || *first > *last) {
    error = "'" + text + "' is no channel range: give A-B (such as 1-99) or one channel";
    return std::nullopt;
  }
  if (*first < model.first_channel || *last > model.last_channel) {
    error = "the " + std::string(model.model_name) + " has channels " +
            std::to_string(model.first_channel) + " to " + std::to_string(model.last_channel) +
            ", not " + text;
    return std::nullopt;
  }
  return ChannelSpan{*first, *last};
}

}  // namespace cli
