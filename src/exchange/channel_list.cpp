/*
 * Keeps the channel list's ordering rules and converts frequencies between whole hertz and the MHz
 * texts of CSV and data files. Both adders keep their vectors sorted by binary search and refuse a
 * number outside 0-999, or one already present as a channel or as an empty record, each refusal
 * becoming a report on the source line. The comment helpers split a duplex mark from a comment and
 * join parts back together. The MHz parser allows at most six decimals, so every value it gives is
 * an exact count of hertz.
 */
#include "exchange/channel_list.h"

#include <algorithm>
#include <cctype>

#include "text/text.h"

namespace exchange {

namespace {

constexpr std::int64_t kHzPerMhz = 1000000;
constexpr std::int64_t kDataFileStepHz = 10;
constexpr std::size_t kMhzDecimals = 6;
// Larger than any radio's frequency, small enough that no sum overflows.
constexpr std::size_t kMostMhzDigits = 9;

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// Zeros go in front up to width, and a longer number is kept whole: 5 with width 6 gives "000005".
std::string digits_of(std::int64_t value, std::size_t width) {
  std::string text = std::to_string(value);
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

}  // namespace

void add_channel(Reading& reading, Channel channel) {
  if (channel.number < kLowestChannel || channel.number > kHighestChannel) {
    reading.reports.push_back({channel.line, "channel " + std::to_string(channel.number) +
                                                 " is outside 0-999: row left out"});
    return;
  }
  std::vector<Channel>& channels = reading.list.channels;
  // The lower bound is both the insertion point and, when the number is taken, the earlier channel
  // whose line the report names.
  auto at = std::lower_bound(channels.begin(), channels.end(), channel.number,
                             [](const Channel& c, int number) { return c.number < number; });
  if (at != channels.end() && at->number == channel.number) {
    reading.reports.push_back({channel.line, "channel " + std::to_string(channel.number) +
                                                 " again (first on line " +
                                                 std::to_string(at->line) + "): row left out"});
    return;
  }
  const std::vector<int>& empty = reading.list.empty_channels;
  // Empty records live in their own sorted vector, so a number recorded empty earlier also counts
  // as a duplicate.
  if (std::binary_search(empty.begin(), empty.end(), channel.number)) {
    reading.reports.push_back({channel.line, "channel " + std::to_string(channel.number) +
                                                 " again (recorded empty before): row left out"});
    return;
  }
  // Inserting at the lower bound keeps the channels sorted by number without a later sort.
  channels.insert(at, std::move(channel));
}

void add_empty_channel(Reading& reading, long number, int line) {
  std::string name = "channel " + std::to_string(number);
  if (number < kLowestChannel || number > kHighestChannel) {
    reading.reports.push_back({line, name + " is outside 0-999: row left out"});
    return;
  }
  std::vector<int>& empty = reading.list.empty_channels;
  auto at = std::lower_bound(empty.begin(), empty.end(), static_cast<int>(number));
  // The channel list is scanned in full for the same number.
  bool filled = std::any_of(reading.list.channels.begin(), reading.list.channels.end(),
                            [&](const Channel& channel) { return channel.number == number; });
  // A number is taken when it is already empty or already a channel, whichever of the two came
  // first.
  if ((at != empty.end() && *at == number) || filled) {
    reading.reports.push_back({line, name + " again: row left out"});
    return;
  }
  empty.insert(at, static_cast<int>(number));
}

std::string duplex_mark(std::string_view comment) {
  if (comment.empty()) return "";
  char first = comment[0];
  if (first != '+' && first != '-' && first != 'S') return "";
  // The mark must be a whole first word: "+ RPT" gives "+", while "+RPT" and "Sam" give nothing.
  if (comment.size() > 1 && comment[1] != ' ') return "";
  return std::string(1, first);
}

std::string channel_shift(const Channel& channel) {
  std::string_view comment = channel.comment;
  // A "?" standing alone as the first word is checked before duplex_mark, which does not know it;
  // a comment with no mark counts as simplex "S".
  if (comment.substr(0, 1) == kUnknownShift && (comment.size() == 1 || comment[1] == ' '))
    return std::string(kUnknownShift);
  std::string mark = duplex_mark(comment);
  return mark.empty() ? "S" : mark;
}

std::string without_duplex_mark(std::string_view comment) {
  if (duplex_mark(comment).empty()) return std::string(comment);
  // The mark is cut, then the blanks after it: "-  RPT" gives "RPT".
  return text::trim_left(comment.substr(1));
}

std::string joined_comment(const std::string& mark, const std::string& text) {
  if (mark.empty()) return text;
  if (text.empty()) return mark;
  return mark + " " + text;
}

ShiftAndName shift_and_name(std::string_view comment) {
  std::string mark = duplex_mark(comment);
  if (mark == "+" || mark == "-") return {mark, without_duplex_mark(comment)};
  return {"", std::string(comment)};
}

bool has_frequency(const Channel& channel, std::vector<Report>& reports) {
  if (channel.frequency_hz > 0) return true;
  reports.push_back({channel.line, "channel " + std::to_string(channel.number) +
                                       " has no frequency: left out with its mode and comment"});
  return false;
}

std::optional<std::int64_t> parse_mhz(std::string_view text) {
  std::string number = text::trim(text);
  if (number.empty()) return std::nullopt;
  std::size_t point = number.find('.');
  std::string whole = number.substr(0, point);
  std::string fraction = point == std::string::npos ? "" : number.substr(point + 1);
  if (whole.empty() && fraction.empty()) return std::nullopt;
  // Zeros past the last decimal say nothing more; other digits there are finer than 1 Hz.
  if (fraction.size() > kMhzDecimals &&
      fraction.find_first_not_of('0', kMhzDecimals) == std::string::npos) {
    fraction.resize(kMhzDecimals);
  }
  // Nine whole digits keep the value far inside int64 and keep stoll from overflowing; a sign or a
  // second point fails the digit check after this.
  if (fraction.size() > kMhzDecimals || whole.size() > kMostMhzDigits) return std::nullopt;
  if (!std::all_of(whole.begin(), whole.end(), is_digit) ||
      !std::all_of(fraction.begin(), fraction.end(), is_digit)) {
    return std::nullopt;
  }
  // Padding to six digits makes the fraction a count of hertz: ".5" becomes "500000", so ".5"
  // parses as 500000 Hz.
  fraction.append(kMhzDecimals - fraction.size(), '0');
  return (whole.empty() ? 0 : std::stoll(whole)) * kHzPerMhz + std::stoll(fraction);
}

bool more_precise_than_hz(std::string_view text) {
  std::string number = text::trim(text);
  std::size_t point = number.find('.');
  // Only a number with more than six decimals can qualify; it also needs plain digits past the
  // sixth and a six-decimal part parse_mhz accepts, so "146.5200001x" does not qualify.
  if (point == std::string::npos || number.size() - point - 1 <= kMhzDecimals) return false;
  std::string_view beyond = std::string_view(number).substr(point + 1 + kMhzDecimals);
  return std::all_of(beyond.begin(), beyond.end(), is_digit) &&
         parse_mhz(number.substr(0, point + 1 + kMhzDecimals)).has_value();
}

std::string frequency_refusal(std::string_view text, std::string_view otherwise) {
  return "'" + std::string(text) + "' is " +
         std::string(more_precise_than_hz(text) ? "more precise than 1 Hz" : otherwise);
}

std::string mhz_text(std::int64_t hz) {
  // Division and remainder split hertz into MHz and six padded decimals: 146520000 gives
  // "146.520000".
  return std::to_string(hz / kHzPerMhz) + "." + digits_of(hz % kHzPerMhz, kMhzDecimals);
}

std::int64_t rounded_to_data_file_step(std::int64_t hz) {
  // Adding half a step before the truncating division rounds halves up: 14 Hz gives 10, 15 gives
  // 20.
  return (hz + kDataFileStepHz / 2) / kDataFileStepHz * kDataFileStepHz;
}

std::string data_file_frequency_text(std::int64_t hz) {
  // Rounding comes first: 146519995 Hz becomes 146520000, which is 14652000 steps, split by 100000
  // steps per MHz into "146" and "52000".
  std::int64_t steps = rounded_to_data_file_step(hz) / kDataFileStepHz;
  constexpr std::int64_t kStepsPerMhz = kHzPerMhz / kDataFileStepHz;
  return digits_of(steps / kStepsPerMhz, 3) + "." + digits_of(steps % kStepsPerMhz, 5);
}

}  // namespace exchange
