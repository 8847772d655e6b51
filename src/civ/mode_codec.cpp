/*
 * Translates between mode texts and the radio's mode code bytes. encode_mode compares the
 * capitalized text and gives either one byte or 05 followed by a filter byte. decode_mode reads a
 * reply back into a mode text, and takes the reply's last byte as the bandwidth code. Both work
 * from the header's code constants and share no state.
 */
#include "civ/mode_codec.h"

#include <array>

#include "civ/civ_frame.h"
#include "civ/radio_profile.h"
#include "text/text.h"

namespace civ {
namespace {

// The single-byte modes, by code: 00 LSB to 05 FM.
constexpr std::array<std::string_view, 6> kSingleByteModes = {"LSB", "USB",  "AM",
                                                              "CW",  "RTTY", "FM"};

Bytes two_bytes(std::uint8_t first, std::uint8_t second) {
  return Bytes{static_cast<char>(first), static_cast<char>(second)};
}

}  // namespace

std::optional<Bytes> encode_mode(std::string_view mode_text, bool fm_is_one_byte) {
  std::string text = text::capitals(mode_text);
  if (text == "LSB") return one_byte(kModeLsb);
  if (text == "USB") return one_byte(kModeUsb);
  if (text == "AM") return one_byte(kModeAm);
  if (text == "CW") return one_byte(kModeCw);
  if (text == "RTTY") return one_byte(kModeRtty);
  if (text == "SSB") return two_bytes(kModeFmGroup, kSsbFilter);
  // A radio its table row marks (the IC-970) takes FM and narrow FM as the mode byte 05 alone.
  if (text == "FMN" || text == "FM") {
    if (fm_is_one_byte) return one_byte(kModeFmGroup);
    // Without the flag, "fm" is sent as 05 01, and "FMn" (capitalized to FMN) as 05 02.
    return two_bytes(kModeFmGroup, text == "FM" ? kFmWideFilter : kFmNarrowFilter);
  }
  if (text == "WFM") return one_byte(kModeWideFm);
  return std::nullopt;
}

ModeReading decode_mode(const Bytes& reply_data) {
  ModeReading reading;
  Bytes codes = reply_data;
  // A reply such as 05 02 keeps 02 as its bandwidth code and is cut to its first two bytes. A
  // one-byte reply gets no bandwidth code.
  if (codes.size() > 1) {
    reading.bandwidth_code = codes.substr(codes.size() - 1);
    codes.resize(2);
  }
  if (codes == one_byte(kNoMode)) {
    reading.mode_text = std::string(kNoModeText);
    return reading;
  }
  reading.mode_text = std::string(kUnknownModeText);
  if (codes.empty()) return reading;
  auto first = static_cast<std::uint8_t>(codes[0]);
  if (first == kModeWideFm) {
    reading.mode_text = "WFM";
    return reading;
  }
  if (codes.size() == 1) {
    // A lone code from 00 to 05 indexes the table, so 05 reads "FM". Code 06 was handled above,
    // and any larger code stays "?".
    if (first < kSingleByteModes.size()) reading.mode_text = std::string(kSingleByteModes[first]);
    return reading;
  }
  auto second = static_cast<std::uint8_t>(codes[1]);
  if (first == kModeFmGroup) {
    if (second == kFmNarrowFilter) {
      reading.mode_text = "FMn";
    } else if (second == kSsbFilter) {
      reading.mode_text = "SSB";
    } else {
      reading.mode_text = "FM";
    }
  } else if (first <= kModeRtty) {
    // Radios that add a filter byte to every mode reply (the IC-706 answers USB as 01 02).
    reading.mode_text = std::string(kSingleByteModes[first]);
  }
  return reading;
}

}  // namespace civ
