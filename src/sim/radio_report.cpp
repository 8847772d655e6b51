/*
 * Renders a simulated radio as text lines. radio_summary builds the radio line from the radio's
 * address, model, working setting and state flags. radio_report adds one line per filled channel
 * and an end line. Both use hex_byte for the address and setting_fields for the four setting
 * fields, so channel lines and the radio line read alike.
 */
#include "sim/radio_report.h"

#include <cstdio>

namespace sim {

namespace {

// Keeps only the low eight bits and prints two uppercase hex digits, e.g. address 0x1A gives "1A".
std::string hex_byte(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X", value & 0xFF);
  return text;
}

std::string setting_fields(const std::optional<Setting>& setting, bool has_filter) {
  // An empty setting, such as an empty memory channel being shown, still prints all four keys, so
  // every line carries the same fields.
  if (!setting) return "frequency=none mode=none filter=none duplex=none";
  // The filter is printed only for models whose mode replies carry a filter byte; the others show
  // filter=none although a Setting always holds one.
  return "frequency=" + std::to_string(setting->frequency_hz) +
         " mode=" + mode_name(setting->mode) +
         " filter=" + (has_filter ? hex_byte(setting->filter) : std::string("none")) +
         " duplex=" + duplex_name(setting->duplex);
}

std::string on_off(bool on) {
  return on ? "on" : "off";
}

}  // namespace

std::string radio_summary(const Radio& radio) {
  const RadioState& state = radio.state();
  // An address that no model has leaves the name empty, and it is shown as "generic".
  std::string model = radio.traits().model_name.empty() ? "generic" : radio.traits().model_name;
  return "radio " + hex_byte(radio.address()) + " " + model + " " +
         setting_fields(radio.working(), radio.traits().mode_has_filter) +
         " vfo=" + (state.vfo == Vfo::kA ? "A" : "B") + " memory=" + on_off(state.memory_mode) +
         " channel=" + std::to_string(state.selected_channel) + " scan=" + on_off(state.scanning) +
         " split=" + on_off(state.split) + " transceive=" + on_off(radio.transceive());
}

std::string radio_report(const Radio& radio) {
  std::string report = radio_summary(radio) + "\n";
  // channels is a std::map, so channel lines come out in ascending channel number.
  for (const auto& [number, setting] : radio.state().channels) {
    report += "channel " + hex_byte(radio.address()) + ":" + std::to_string(number) + " " +
              setting_fields(setting, radio.traits().mode_has_filter) + "\n";
  }
  return report + "end " + hex_byte(radio.address()) + "\n";
}

}  // namespace sim
