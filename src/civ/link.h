#pragma once
// Link: the CI-V link to the radio, with the records it keeps for the whole run.
//
// Principle of operation: every routine that talks to the radio fills the frame fields and sends
// one frame through the frame transmitter, which waits the pacing delay before each write.  Most
// routines send and read nothing back (the send-only exchange).  The two queries arm the frame
// receiver and send until it has parsed a matching reply.  Arriving bytes are looked at only at
// check points, explicit calls between the steps of a flow: while the receiver is armed and bytes
// have arrived, a receive pass runs there, reads everything waiting, strips the bus echo and feeds
// the reply to the frame parser.  The program is single-threaded: no pass runs inside a wait or a
// write.  Escape, looked at once per turn of a query's waiting loop, abandons the query.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "civ/civ_frame.h"
#include "civ/radio_profile.h"
#include "civ/receive_state.h"
#include "civ/serial_port.h"
#include "console/console.h"

namespace civ {

// A query waits this many clock ticks before it sends its frame again.
inline constexpr long kRetryWaitTicks = 1;
// The pacing waits of the usual range (1 to 10) leave keys alone; a longer one takes Escape.
inline constexpr long kPacingKeysLeftTicks = 10;
// The clock tick in nanoseconds (65536 / 1193182 s).
inline constexpr long long kTickNanos = 54'925'494;
// How long a radio may take before its reply starts (the IC-R71A's interface takes 25 ms).
inline constexpr long long kTurnAroundNanos = 30'000'000;
// The longest mode reply: the mode byte and a filter byte.
inline constexpr long kLongestModeReplyData = 2;

// The radio's frequency, mode and bandwidth as the last query read them, or as a command will send
// them: the current frequency text, current mode text and current bandwidth code.
struct RadioReading {
  std::string frequency_text;  // MHz: 145.5000, 14.250000, "---------"
  std::string mode_text;       // "USB", "FMn", "---" ...
  Bytes bandwidth_code;        // empty or one byte
};

// The radio's mode and frequency at the last poll, given back by the restore command.
struct SavedReading {
  std::string mode_text;
  std::string frequency_text;
};

class Link {
 public:
  // The radio profile and link settings are read at each use: a changed address or pacing delay
  // holds from the next frame on.
  Link(console::Console& console, const RadioProfile& radio, const LinkSettings& settings);

  // The open serial port, set when the port is opened or reopened; null until then.
  void set_port(SerialPort* port) {
    port_ = port;
    port_failure_shown_ = false;
  }
  SerialPort* port() const { return port_; }

  // The link's records, program-wide.
  CivFrame frame;               // the frame fields
  LastSent last_sent;           // the last sent frame and its command name
  ReceiveState receive;         // the frame receiver's flags, texts and parser place
  RadioReading current;         // current frequency text, mode text and bandwidth code
  SavedReading saved;           // saved mode text and saved frequency text
  bool error_skipping = false;  // on: a failing serial step is skipped and the flow goes on

  // Frame transmitter.
  // Builds the frame from the fields, waits the pacing delay, writes it and 0D; a check point.
  void transmit_frame();
  // Throws away every byte waiting in the receive buffer.
  void receive_flush();
  // Fills the fields, expects no reply, switches on error skipping, flushes and transmits.
  void send_only_exchange(std::uint8_t command, const Bytes& sub_command = {},
                          const Bytes& data = {});

  // Frame receiver.
  // Arriving bytes start a pass from the next check point on; older arrivals are forgotten.
  void arm();
  void disarm();
  // A boundary between two steps: runs a receive pass if bytes arrived while armed.
  void check_point();
  // Reads what waits, removes the echo, finds the reply frame and parses it.
  void receive_pass();

  // Status queries: send until a matching reply is parsed; throw QueryAbandoned on Escape.
  // The radio's frequency into the current frequency text.
  void frequency_query();
  // The radio's mode into the current mode text and bandwidth code.
  void mode_query();

  // Radio command set: each a send-only exchange.
  // Shows "MEMORY CHANNEL n" on row 4 and selects the channel.
  void select_memory_channel(int channel);
  // Sends the current frequency text; an empty text sends nothing.
  void set_frequency();
  // Sends the current mode text; a text outside the mode table sends nothing.
  void set_mode();
  // Sends the duplex mark "S", "-" or "+"; an empty mark is simplex, as "S" (a record without a
  // mark must not keep the shift the radio had); any other mark sends nothing.
  void duplex(std::string_view mark);
  void memory_mode();
  void memory_write();
  void memory_clear();
  // Sends the saved mode text and then the saved frequency text.
  void restore();

 private:
  struct QueryKind;

  void trace_line(std::string_view text);
  void trace_dump_line(std::string_view text, const Bytes& bytes);
  // Waits the pacing delay before a frame; Escape abandons a long one (throws QueryAbandoned).
  void pacing_wait();
  void write_to_port(const Bytes& bytes);
  long settle_wait_ticks() const;
  // The fewest ticks after which the reply to the frame just sent has surely arrived whole.
  long reply_arrival_ticks() const;

  // Receive pass steps; each gives false when the pass ends there.
  bool take_receive_text();
  bool cut_to_reply();
  bool accept_reply();
  void parse_pending_input();

  void query_exchange(const QueryKind& kind);
  void send_query_frame(const QueryKind& kind);
  void wait_for_reply(const QueryKind& kind);
  void abandon_on_escape();
  // Says once on the screen that the serial device has gone, instead of waiting without a word.
  void show_port_failure();
  // False when the reply data parsed cannot be what the radio sends to this query.
  bool reply_is_whole(const QueryKind& kind);
  // Empties the pending input text and the reply data and puts the parser back at its start.
  void forget_partial_reply();

  console::Console& console_;
  const RadioProfile& radio_;
  const LinkSettings& settings_;
  SerialPort* port_ = nullptr;
  bool port_failure_shown_ = false;
  // The length of each radio's last whole mode reply, by address (0 before the first), and a reply
  // of the other length seen once, waiting for the next reply to agree with it.
  std::array<std::size_t, 256> mode_reply_length_{};
  Bytes unconfirmed_mode_reply_;
};

}  // namespace civ
