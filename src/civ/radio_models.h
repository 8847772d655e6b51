#pragma once
// The radio model table: everything the program believes about each radio model, one row per model.
// The start-up menu is printed from it, and every difference between models in the frames, the
// waits and the channel numbers is read from it; adding a model is adding a row.
//
// Errors in this room (the table and the codecs both engines share): nothing is thrown; what a
// codec cannot encode or a lookup cannot find gives nothing (an empty optional or nullptr), and the
// engine using it sends nothing.

#include <cstdint>
#include <span>
#include <string_view>

namespace civ {

// A range of frequencies a radio can tune, both ends included.
struct FrequencyBand {
  long long low_hz;
  long long high_hz;
};

struct RadioModel {
  int number;                   // the number in the radio model menu
  std::string_view label;       // the menu's text: "IC-275 A/H"
  std::string_view model_name;  // "IC-275"
  std::uint8_t address;         // the CI-V address the radio leaves the factory with
  int first_channel;            // the memory channels it has: first_channel to last_channel
  int last_channel;
  int frequency_bytes;            // 4 (1 Hz steps up to 99 MHz) or 5 in frequency frames
  bool mode_has_filter = false;   // its mode reply carries a filter byte after the mode byte
  bool has_memory_clear = false;  // it knows the memory clear command
  bool answers_slowly = false;    // its interface takes its time: receive passes wait twice as long
  bool fm_is_one_mode_byte = false;  // it takes FM and narrow FM as the mode byte 05 alone
  bool one_duplex_shift_code =
      false;                // the menus send both duplex shifts to it as one sub-command (0F 01)
  bool has_duplex = false;  // it takes a repeater shift for the channel it shows (0F 10/11/12)
  bool reports_duplex = false;   // it answers 0F alone with the shift it shows (0F 10/11/12)
  bool transmits = true;         // a transceiver; false for the receivers
  bool has_split = false;        // it takes split on and off (0F 01 / 0F 00)
  bool has_ptt_command = false;  // it keys its transmitter on 1C 00 01 and releases on 1C 00 00
  std::span<const std::string_view> modes;  // the modes it can be set to, as mode texts ("USB")
  std::span<const int> baud_rates;          // the line speeds its interface can be set to
  int usual_baud_rate;                      // the one it is usually set to
  std::span<const FrequencyBand> coverage;  // the bands it can tune
  std::string_view default_data_file_name;
  int hamlib_model;  // Hamlib's model number for it; 0 where Hamlib has none
};

// The special entry of the menu: address and channel count typed by the user.
inline constexpr int kSpecialModelNumber = 16;
inline constexpr std::string_view kSpecialModelLabel = "SPECIAL";
inline constexpr std::string_view kSpecialDataFileName = "SPECIAL.DAT";
// A radio no row describes speaks 5-byte frequencies; the IC-735's short form is 4 bytes.
inline constexpr int kUsualFrequencyBytes = 5;
inline constexpr int kShortFrequencyBytes = 4;

// Every built-in entry (all but the special one), in menu order.
std::span<const RadioModel> radio_models();
// The entry with this menu number, or nullptr (the special entry included).
const RadioModel* find_model(int number);
// The entry with this CI-V address, or nullptr.
const RadioModel* find_model_by_address(std::uint8_t address);
// The entry whose model name matches ("IC-275", "ic275", "275"), or nullptr.
const RadioModel* find_model_by_name(std::string_view name);
// The entry with this Hamlib model number, or nullptr.
const RadioModel* find_model_by_hamlib(int hamlib_model);
// The entry whose default data file this is, or nullptr.
const RadioModel* find_model_by_data_file(std::string_view data_file_name);

// True when the model has a memory channel of this number.
bool has_channel(const RadioModel& model, int number);
// True when the frequency lies in one of the model's bands.
bool covers(const RadioModel& model, long long hz);

}  // namespace civ
