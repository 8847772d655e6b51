/*
 * Translates mode names between the program's texts and CHIRP's and Hamlib's through one table
 * that all three spell alike, plus a narrow-FM case for each tool. Reading a tool's name compares
 * it exactly. Writing to a tool first puts the program's text in capitals, so "fmn" and "FMn" both
 * count as narrow FM.
 */
#include "exchange/mode_names.h"

#include <array>
#include <utility>

#include "text/text.h"

namespace exchange {

namespace {

// Modes spelled the same by the program, CHIRP and Hamlib.
constexpr std::array<std::string_view, 7> kSameEverywhere = {"FM",  "WFM", "AM",  "USB",
                                                             "LSB", "CW",  "RTTY"};
constexpr std::string_view kNarrowFm = "FMn";

// Compares in capitals and returns the table's own spelling, so "usb" gives "USB".
std::optional<std::string> same_everywhere(std::string_view name) {
  std::string capitals = text::capitals(name);
  for (std::string_view mode : kSameEverywhere) {
    if (capitals == mode) return std::string(mode);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> mode_from_chirp(std::string_view chirp) {
  // CHIRP's narrow FM is "NFM". Any other name must match the table exactly, case included, so
  // "fm" gives nothing.
  if (chirp == "NFM") return std::string(kNarrowFm);
  for (std::string_view mode : kSameEverywhere) {
    if (chirp == mode) return std::string(mode);
  }
  return std::nullopt;
}

std::optional<std::string> chirp_mode(std::string_view mode) {
  if (text::capitals(mode) == "FMN") return "NFM";
  return same_everywhere(mode);
}

std::optional<std::string> mode_from_hamlib(std::string_view hamlib, long width_hz) {
  if (hamlib == "FMN") return std::string(kNarrowFm);
  // A set width below 12500 Hz makes plain FM narrow. Width 7000 gives "FMn", while 0 (normal
  // width) or 15000 stays "FM".
  if (hamlib == "FM" && width_hz > 0 && width_hz < kNarrowFmBelowHz) return std::string(kNarrowFm);
  for (std::string_view mode : kSameEverywhere) {
    if (hamlib == mode) return std::string(mode);
  }
  return std::nullopt;
}

std::optional<HamlibMode> hamlib_mode(std::string_view mode) {
  // Narrow FM goes out as FM with a width of 7000 Hz, which mode_from_hamlib reads back as "FMn".
  // The other table modes get width 0.
  if (text::capitals(mode) == "FMN") return HamlibMode{"FM", kNarrowFmWidthHz};
  if (std::optional<std::string> same = same_everywhere(mode)) return HamlibMode{*same, 0};
  return std::nullopt;
}

}  // namespace exchange
