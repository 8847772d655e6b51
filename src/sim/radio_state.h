#pragma once
// What a simulated radio holds: two VFOs, the memory channels, which of them is worked, scan and
// split.  A plain record that the command set, hand tuning and tests read and change.
//
// Principle of operation: the working setting is what the radio's display shows and what the
// frequency and mode commands read and change: the selected VFO in VFO mode; in memory mode the
// selected channel as shown, which tuning changes until a memory write stores it (and which is
// empty while an empty channel is selected and nothing has been set on it).

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace sim {

enum class Duplex { kSimplex, kMinus, kPlus };

// Frequency, mode, filter and duplex: a VFO, a memory channel or the working setting.
struct Setting {
  std::int64_t frequency_hz = 0;
  std::uint8_t mode = 0;
  std::uint8_t filter = 1;
  Duplex duplex = Duplex::kSimplex;
  bool operator==(const Setting&) const = default;
};

enum class Vfo { kA, kB };

struct RadioState {
  std::array<Setting, 2> vfos{};
  Vfo vfo = Vfo::kA;
  bool memory_mode = false;
  int selected_channel = 1;
  // In memory mode: the selected channel as shown; nothing for an empty channel not yet set.
  std::optional<Setting> memory_shown;
  // The filled memory channels by number; a number missing here is an empty channel.
  std::map<int, Setting> channels;
  bool scanning = false;
  bool split = false;

  Setting& vfo_setting() { return vfos[vfo == Vfo::kA ? 0 : 1]; }
  const Setting& vfo_setting() const { return vfos[vfo == Vfo::kA ? 0 : 1]; }
  // The working setting, or nullptr while an empty memory channel is shown.
  Setting* working();
  const Setting* working() const;
  // The stored content of a channel, or nothing when it is empty.
  std::optional<Setting> channel(int number) const;
  // Selects a channel and memory mode; the display shows the channel's content.
  void select_channel(int number);
};

// "LSB", "USB", "AM", "CW", "RTTY", "FM", "WFM"; "MODE 7Fh" for an unknown byte.
std::string mode_name(std::uint8_t mode);
// The mode byte of a name (any case), or nothing.
std::optional<std::uint8_t> mode_from_name(const std::string& name);
// "simplex", "-", "+".
std::string duplex_name(Duplex duplex);

}  // namespace sim
