#include "exchange/listing.h"

#include "channels/channel_listing.h"
#include "channels/channel_table.h"
#include "console/field_template.h"
#include "text/text.h"
#include "exchange/text_encoding.h"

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

std::string side(const Channel* channel) {
  if (channel == nullptr) return std::string(kEmptySide);
  std::string text = mode_text(*channel) + " " + frequency_text(channel->frequency_hz);
  if (!channel->comment.empty()) text += " " + channel->comment;
  // One line per channel, whatever a CSV field held.
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  }
  return text;
}

bool same_channel(const Channel& a, const Channel& b) {
  return text::capitals(a.mode) == text::capitals(b.mode) &&
         a.frequency_hz == b.frequency_hz && a.comment == b.comment;
}

}  // namespace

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

std::vector<std::string> differences(const ChannelList& a, const ChannelList& b) {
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
      if (same_channel(*left, *right)) continue;
    }
    int number = left != nullptr ? left->number : right->number;
    lines.push_back(std::to_string(number) + ": " + side(left) + " | " + side(right));
  }
  return lines;
}

}  // namespace exchange
