#pragma once
// Mode names between the program's mode texts and other tools' names.
//
// Principle of operation: one table per tool lists the modes that mean the same on both sides;
// anything else is for the caller to report.

#include <optional>
#include <string>
#include <string_view>

namespace exchange {

// The program's mode text for a CHIRP mode ("NFM" gives "FMn"), nothing when it has none.
std::optional<std::string> mode_from_chirp(std::string_view chirp_mode);
// CHIRP's name for the program's mode text (any case), nothing when CHIRP has none.
std::optional<std::string> chirp_mode(std::string_view mode);

// The program's mode text for a Hamlib mode name, nothing when it has none.  FM narrower than
// kNarrowFmBelowHz (above 0, which is Hamlib's normal width) is "FMn".
inline constexpr long kNarrowFmBelowHz = 12500;
inline constexpr long kNarrowFmWidthHz = 7000;  // what a written "FMn" gets
std::optional<std::string> mode_from_hamlib(std::string_view hamlib_mode, long width_hz);
// Hamlib's name and width for the program's mode text, nothing when Hamlib has no such mode.
struct HamlibMode {
  std::string name;
  long width_hz = 0;  // 0: the radio's normal width
};
std::optional<HamlibMode> hamlib_mode(std::string_view mode);

}  // namespace exchange
