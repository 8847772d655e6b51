#pragma once
// The radio the program talks to and the serial link to it: the program-wide records that every
// radio routine reads.

#include <cstdint>
#include <string>
#include <string_view>

#include "civ/radio_models.h"
#include "port/frame_bytes.h"
#include "port/serial_port.h"

namespace civ {

// The radio being addressed.
struct RadioProfile {
  int model_number = 0;  // 1 to 17 in the radio model menu; 16 is the special entry
  std::string model_name;
  std::uint8_t address = 0;  // the CI-V address, destination of every frame
  int channel_count = 0;
  std::string default_data_file_name;
};

// How the radio at this address speaks, from its row in the radio model table; a radio no row
// describes speaks as most do.
// True when it uses the four-byte frequency form.
inline bool uses_short_frequency_form(std::uint8_t address) {
  return frequency_bytes_at(address) == 4;
}
// True when it answers slowly.
inline bool answers_slowly(std::uint8_t address) {
  const RadioModel* model = find_model_by_address(address);
  return model != nullptr && model->answers_slowly;
}
// True when it takes FM and narrow FM as the one mode byte.
inline bool fm_is_one_mode_byte(std::uint8_t address) {
  const RadioModel* model = find_model_by_address(address);
  return model != nullptr && model->fm_is_one_mode_byte;
}
// True when the chosen model (named by its data file: the special entry has none of the table's)
// takes both duplex shifts as one sub-command.
inline bool has_one_duplex_shift_code(const RadioProfile& radio) {
  const RadioModel* model = find_model_by_data_file(radio.default_data_file_name);
  return model != nullptr && model->one_duplex_shift_code;
}

}  // namespace civ
