#pragma once
// The radio model table: the built-in entries of the radio model menu, and the one place where
// models differ in address, channel count and default data file name.

#include <cstdint>
#include <span>
#include <string_view>

namespace app {

struct RadioModel {
  int number;  // the number in the radio model menu
  std::string_view model_name;
  std::uint8_t address;
  int channel_count;
  std::string_view default_data_file_name;
};

// The special entry of the menu: address and channel count typed by the user.
inline constexpr int kSpecialModelNumber = 16;
inline constexpr std::string_view kSpecialDataFileName = "SPECIAL.DAT";

// Every built-in entry (all but the special one), in menu order.
std::span<const RadioModel> radio_models();
// The entry with this menu number, or nullptr (the special entry included).
const RadioModel* find_model(int number);
// The first entry with this CI-V address, or nullptr.
const RadioModel* find_model_by_address(std::uint8_t address);
// The entry whose model name matches ("IC-275", "ic275", "275"), or nullptr.
const RadioModel* find_model_by_name(std::string_view name);

}  // namespace app
