/*
 * Lays out one CI-V frame by appending, in wire order, the two preambles, the radio's address, the
 * controller address, the three field texts and the end byte.
 */
#include "civ/civ_frame.h"

#include "civ/radio_profile.h"

namespace civ {

Bytes build_frame(const CivFrame& fields, std::uint8_t address) {
  Bytes frame;
  frame.reserve(6 + fields.command.size() + fields.sub_command.size() + fields.data.size());
  frame += static_cast<char>(kPreamble);
  frame += static_cast<char>(kPreamble);
  frame += static_cast<char>(address);
  frame += static_cast<char>(kController);
  frame += fields.command;
  frame += fields.sub_command;
  frame += fields.data;
  frame += static_cast<char>(kEndOfMessage);
  return frame;
}

}  // namespace civ
