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
  // The chosen model's number in the radio model menu, 1 to 17: the link speaks to the radio by
  // this model's row.  16 is the special entry, which has no model.
  int model_number = 0;
  std::string model_name;
  std::uint8_t address = 0;  // the CI-V address, destination of every frame
  int channel_count = 0;
  std::string default_data_file_name;
};

// The chosen model's row; nothing for the special entry, which has no model.
inline const RadioModel* chosen_model(const RadioProfile& radio) {
  return find_model(radio.model_number);
}
// The row the radio's frames follow: the chosen model's.  A special radio has no model, but one
// at a model's address (the IC-735's 04h, the IC-R71A's 1Ah, the IC-970's 2Eh) still speaks as
// that model does; one at no model's address speaks as most radios do (nothing).
inline const RadioModel* speaking_model(const RadioProfile& radio) {
  const RadioModel* model = chosen_model(radio);
  return model != nullptr ? model : find_model_by_address(radio.address);
}
// The radio's frequency frame length: 5 bytes, or 4 for the short form.
inline int frequency_bytes(const RadioProfile& radio) {
  const RadioModel* model = speaking_model(radio);
  return model != nullptr ? model->frequency_bytes : kUsualFrequencyBytes;
}
// True when it uses the four-byte frequency form.
inline bool uses_short_frequency_form(const RadioProfile& radio) {
  return frequency_bytes(radio) == kShortFrequencyBytes;
}
// True when it answers slowly.
inline bool answers_slowly(const RadioProfile& radio) {
  const RadioModel* model = speaking_model(radio);
  return model != nullptr && model->answers_slowly;
}
// True when it takes FM and narrow FM as the one mode byte.
inline bool fm_is_one_mode_byte(const RadioProfile& radio) {
  const RadioModel* model = speaking_model(radio);
  return model != nullptr && model->fm_is_one_mode_byte;
}
// True when the chosen model takes both duplex shifts as one sub-command (the special entry,
// having no model, never does).
inline bool has_one_duplex_shift_code(const RadioProfile& radio) {
  const RadioModel* model = chosen_model(radio);
  return model != nullptr && model->one_duplex_shift_code;
}

}  // namespace civ
