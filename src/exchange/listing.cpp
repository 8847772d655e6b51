#include "exchange/listing.h"

#include "channels/channel_table.h"
#include "channels/listing_template.h"
#include "console/field_template.h"
#include "exchange/text_encoding.h"
#include "text/text.h"

namespace exchange {

namespace {

constexpr std::string_view kEmptySide = "(empty)";
// The frequency field of channels::kListingTemplate: ten columns, ending at column 25.
constexpr std::size_t kFrequencyWidth = 10;
constexpr std::size_t kFrequencyEnd = 25;

std::string frequency_text(std::int64_t hz) {
  if (hz <= 0) return std::string(channels::kEmptyFrequency);
  if (rounded_to_data_file_step(hz) == hz) return data_file_frequency_text(hz);
  return mhz_text(hz);  // finer than a data file: every digit, so a 1 Hz difference shows
}

std::string mode_text(const Channel& channel) {
  return channel.mode.empty() ? std::string(channels::kEmptyMode) : channel.mode;
}

// What of a channel's comment a comparison shows: all of it, its shift alone (none for simplex),
// or nothing.
std::string shown_comment(const Channel& channel, Compared compared) {
  if (compared == Compared::kEverything) return channel.comment;
  if (compared == Compared::kModeFrequency) return "";
  std::string shift = channel_shift(channel);
  return shift == "S" ? "" : shift;
}

std::string side(const Channel* channel, Compared compared) {
  if (channel == nullptr) return std::string(kEmptySide);
  std::string text = mode_text(*channel) + " " + frequency_text(channel->frequency_hz);
  std::string comment = shown_comment(*channel, compared);
  if (!comment.empty()) text += " " + comment;
  // One line per channel, whatever a CSV field held.
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  }
  return text;
}

}  // namespace

bool same_channel(const Channel& a, const Channel& b, Compared compared) {
  if (text::capitals(a.mode) != text::capitals(b.mode) || a.frequency_hz != b.frequency_hz)
    return false;
  switch (compared) {
    case Compared::kEverything:
      return a.comment == b.comment;
    case Compared::kModeFrequencyShift: {
      std::string shift_a = channel_shift(a);
      std::string shift_b = channel_shift(b);
      return shift_a == shift_b || shift_a == kUnknownShift || shift_b == kUnknownShift;
    }
    default:
      return true;
  }
}

std::string difference_line(int number, const Channel* left, const Channel* right,
                            Compared compared) {
  return std::to_string(number) + ": " + side(left, compared) + " | " + side(right, compared);
}

std::vector<std::string> listing_rows(const ChannelList& list) {
  // The screen's template cuts and pads bytes, so rows are built in the screen's code page.
  const console::FieldTemplate pattern(channels::kListingTemplate);
  std::vector<std::string> rows;
  for (const Channel& channel : list.channels) {
    std::string frequency = frequency_text(channel.frequency_hz);
    std::string row =
        pattern.render({std::to_string(channel.number), cp437_from_utf8(mode_text(channel)).bytes,
                        frequency, cp437_from_utf8(channel.comment).bytes});
    // A frequency wider than its column (10 GHz and up, or finer than 10 Hz) keeps every digit
    // and pushes the comment right.
    if (frequency.size() > kFrequencyWidth)
      row.insert(kFrequencyEnd, frequency.substr(kFrequencyWidth));
    rows.push_back(utf8_from_cp437(text::trim_right(row)));
  }
  return rows;
}

std::vector<std::string> differences(const ChannelList& a, const ChannelList& b,
                                     Compared compared) {
  std::vector<std::string> lines;
  auto in_a = a.channels.begin();
  auto in_b = b.channels.begin();
  while (in_a != a.channels.end() || in_b != b.channels.end()) {
    const Channel* left = nullptr;
    const Channel* right = nullptr;
    if (in_b == b.channels.end() || (in_a != a.channels.end() && in_a->number < in_b->number)) {
      left = &*in_a++;
    } else if (in_a == a.channels.end() || in_b->number < in_a->number) {
      right = &*in_b++;
    } else {
      left = &*in_a++;
      right = &*in_b++;
      if (same_channel(*left, *right, compared)) continue;
    }
    int number = left != nullptr ? left->number : right->number;
    lines.push_back(difference_line(number, left, right, compared));
  }
  return lines;
}

}  // namespace exchange
