#pragma once
// ReceiveState: what the frame receiver knows between and during its passes.

#include "port/serial_port.h"

namespace civ {

// What the frame parser waits for once it has counted two preamble bytes.
enum class ParserStage { kController, kRadioAddress, kCommand, kData };

struct ReceiveState {
  bool armed = false;            // arriving bytes start a receive pass at the next check point
  bool pending_mark = false;     // bytes arrived while armed and no pass has run for them yet
  bool reply_expected = false;   // set by a query before each send; a pass reads only when set
  bool reply_complete = false;   // the parser has seen a whole matching frame
  bool receive_failure = false;  // the last pass found garbage or no preamble
  Bytes receive_text;            // the bytes read by the current pass
  Bytes pending_input_text;      // an incomplete packet, kept for the next parsing pass
  Bytes reply_data;              // the data bytes of the matching frames parsed so far
  // The parser's place; both survive from pass to pass until a frame completes or is rejected.
  int preamble_count = 0;
  ParserStage parser_stage = ParserStage::kController;
};

}  // namespace civ
