#include "serve/dump_state.h"

#include <cstdio>

#include "serve/hamlib_modes.h"

namespace serve {

namespace {

constexpr std::uint64_t kWideFmBit = 0x40;
// Hamlib's VFO bits: A, B and memory.
constexpr unsigned kVfosAndMemory = 0x10000003;
// Hamlib's "frequency and mode can be read and set without switching the VFO".
constexpr unsigned kTargetableFrequencyAndMode = 0x3;
// How long, in ms, the client is told a command may take: the slowest radio's answer with its
// resends.
constexpr int kTimeoutMs = 1000;

std::string hex(std::uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
  return text;
}

std::string range_line(const civ::FrequencyBand& band, std::uint64_t modes, int low_mw, int high_mw,
                       unsigned vfos) {
  char text[160];
  std::snprintf(text, sizeof text, "%lld.000000 %lld.000000 %s %d %d %s 0x0\n", band.low_hz,
                band.high_hz, hex(modes).c_str(), low_mw, high_mw, hex(vfos).c_str());
  return text;
}

}  // namespace

std::string dump_state(const civ::RadioModel& model, bool keys_transmitter) {
  const std::uint64_t modes = hamlib_mode_bits(model);
  const unsigned vfos = kVfosAndMemory;
  std::string dump =
      "1\n" + std::to_string(model.hamlib_model != 0 ? model.hamlib_model : 2) + "\n0\n";
  for (const civ::FrequencyBand& band : model.coverage)
    dump += range_line(band, modes, -1, -1, vfos);
  dump += "0 0 0 0 0 0 0\n";
  if (model.transmits) {
    for (const civ::FrequencyBand& band : model.coverage)
      dump += range_line(band, modes & ~kWideFmBit, -1, -1, vfos);
  }
  dump += "0 0 0 0 0 0 0\n";
  // Tuning steps: 10 Hz, the finest step of the radios' frequency frames that all of them take.
  dump += hex(modes) + " 10\n0 0\n";
  // Filters: each mode's normal passband, then narrow FM's.
  for (std::string_view text : model.modes) {
    if (const HamlibMode* mode = hamlib_mode_for_text(text))
      dump += hex(mode->bit) + " " + std::to_string(mode->passband_hz) + "\n";
  }
  dump += "0 0\n";
  // No RIT, XIT, IF shift or announcements; no preamp or attenuator list; no functions, levels
  // or parameters.
  dump += "0\n0\n0\n0\n\n\n0x0\n0x0\n0x0\n0x0\n0x0\n0x0\n";
  dump += "vfo_ops=0x0\n";
  dump += std::string("ptt_type=") + (keys_transmitter ? "0x1" : "0x0") + "\n";
  dump += "targetable_vfo=" + hex(kTargetableFrequencyAndMode) + "\n";
  dump += "has_set_vfo=1\nhas_get_vfo=1\nhas_set_freq=1\nhas_get_freq=1\n";
  dump += "has_set_conf=0\nhas_get_conf=0\nhas_power2mW=0\nhas_mW2power=0\n";
  dump += "timeout=" + std::to_string(kTimeoutMs) + "\n";
  dump += "rig_model=2\n";
  dump += "done\n";
  return dump;
}

}  // namespace serve
