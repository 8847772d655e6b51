/*
 * Finds a reply frame byte by byte and appends its data bytes to the receive state. The preamble
 * count and the parser stage live in that state between calls to feed_frame_parser, so parsing
 * resumes in the middle of a frame. Any mismatch after the preamble starts the search over from
 * the first FE.
 */
#include "civ/paced_link/frame_parser.h"

#include "civ/radio_profile.h"

namespace civ {
namespace {

void reset(ReceiveState& state) {
  state.preamble_count = 0;
  state.parser_stage = ParserStage::kController;
}

bool is_command(std::uint8_t byte, const Bytes& command_field) {
  return command_field.size() == 1 && static_cast<std::uint8_t>(command_field[0]) == byte;
}

void feed_one(ReceiveState& state, std::uint8_t byte, const ReplyMatch& match) {
  // A byte other than FE does not reset the count, so FE 00 FE also completes the preamble.
  if (state.preamble_count < 2) {
    if (byte == kPreamble) ++state.preamble_count;
    return;
  }
  switch (state.parser_stage) {
    case ParserStage::kController:
      if (byte == kController) {
        state.parser_stage = ParserStage::kRadioAddress;
      } else {
        reset(state);
      }
      return;
    case ParserStage::kRadioAddress:
      if (byte == match.radio_address) {
        state.parser_stage = ParserStage::kCommand;
      } else {
        reset(state);
      }
      return;
    case ParserStage::kCommand:
      if (is_command(byte, match.command_field)) {
        state.parser_stage = ParserStage::kData;
      } else {
        reset(state);
      }
      return;
    case ParserStage::kData:
      if (byte == kEndOfMessage) {
        state.reply_complete = true;
        reset(state);
      } else if (state.reply_data.size() < kReplyDataLimit) {
        state.reply_data += static_cast<char>(byte);
      }
      return;
  }
}

}  // namespace

void feed_frame_parser(ReceiveState& state, std::string_view bytes, const ReplyMatch& match) {
  for (char c : bytes) feed_one(state, static_cast<std::uint8_t>(c), match);
}

}  // namespace civ
