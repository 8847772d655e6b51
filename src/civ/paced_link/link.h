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
//
// Errors in this room: Escape while the link waits for the radio throws QueryAbandoned, which the
// menu that began the flow catches; a refused write, garbage or a silent radio is a failed step
// the link goes past or retries, never an exception.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "civ/civ_frame.h"
#include "civ/paced_link/link_host.h"
#include "civ/paced_link/receive_state.h"
#include "civ/radio_profile.h"
#include "port/serial_port.h"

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

// The mode and filter a mode query read.
struct ModeAndFilter {
  std::string mode_text;  // "USB", "FMn", "---" ...
  Bytes bandwidth_code;   // empty or one byte
};

class Link {
 public:
  // The radio profile and link settings are read at each use: a changed address or pacing delay
  // holds from the next frame on.
  Link(LinkHost& host, const RadioProfile& radio, const LinkSettings& settings);

  // The open serial port, set when the port is opened or reopened; null until then.
  void set_port(SerialPort* port) {
    port_ = port;
    port_failure_shown_ = false;
  }
  SerialPort* port() const { return port_; }

  // The frequency, mode and bandwidth as the last query read them or the last command sent them.
  const RadioReading& reading() const { return current_; }
  // The mode and frequency last read are kept for the restore command, each after its query.
  void keep_mode_for_restore() { saved_.mode_text = current_.mode_text; }
  void keep_frequency_for_restore() { saved_.frequency_text = current_.frequency_text; }

  // Frame receiver.
  // Arriving bytes start a pass from the next check point on; older arrivals are forgotten.
  void arm();
  void disarm();
  // A boundary between two steps: runs a receive pass if bytes arrived while armed.
  void check_point();

  // Status queries: send until a matching reply is parsed; throw QueryAbandoned on Escape.
  // The radio's frequency text, also kept as the current one.
  std::string frequency_query();
  // The frequency the last frequency query read, to 10 Hz (decode_frequency_to_ten_hertz).
  const std::string& frequency_to_ten_hertz() const { return ten_hertz_text_; }
  // The radio's mode text and bandwidth code, also kept as the current ones.
  ModeAndFilter mode_query();

  // Radio command set: each a send-only exchange.
  // Fills the fields, expects no reply, flushes and transmits.
  void send_only_exchange(std::uint8_t command, const Bytes& sub_command = {},
                          const Bytes& data = {});
  // Selects the memory channel.
  void select_memory_channel(int channel);
  // Sends the frequency text (MHz) and keeps it as the current one; an empty text sends nothing.
  void set_frequency(std::string_view frequency_text);
  // Sends the mode text and keeps it as the current one; a text outside the mode table sends
  // nothing.
  void set_mode(std::string_view mode_text);
  // The mode menu's choice: the mode chosen, or the one last read when the entry chose none, sent
  // once what the menu's own mode query left half-read is thrown away.
  void send_chosen_mode(std::optional<std::string_view> chosen_mode_text);
  // The channel about to be sent: its mode and frequency texts become the current ones before
  // anything goes out, so that a flow left with Escape shows them.
  void take_channel_texts(std::string_view mode_text, std::string_view frequency_text);
  // Sends the duplex mark "S", "-" or "+"; an empty mark is simplex, as "S" (a record without a
  // mark must not keep the shift the radio had); any other mark sends nothing.
  void duplex(std::string_view mark);
  void memory_mode();
  void memory_write();
  void memory_clear();
  // Sends the saved mode text and then the saved frequency text.
  void restore();

  // The bytes of a set-frequency frame (command 00) with these data bytes, and the carriage
  // return, for a caller that writes them itself without pacing (the high-speed scan).
  Bytes scan_frame(const Bytes& frequency_data);

 private:
  friend class LinkTestAccess;  // the tests' view of the records below (tests/support)
  struct QueryKind;

  // Frame transmitter.
  // Builds the frame from the fields, waits the pacing delay, writes it and 0D; a check point.
  void transmit_frame();
  // Throws away every byte waiting in the receive buffer.
  void receive_flush();
  // Reads what waits, removes the echo, finds the reply frame and parses it.
  void receive_pass();

  void trace_line(std::string_view text);
  void trace_dump_line(std::string_view text, const Bytes& bytes);
  // Writes the bytes as hexadecimal pairs on the current trace line, ends it and writes one empty
  // line.
  void trace_dump(const Bytes& bytes);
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

  // The link's records.
  CivFrame frame_;              // the frame fields
  LastSent last_sent_;          // the last sent frame and its command name
  ReceiveState receive_;        // the frame receiver's flags, texts and parser place
  RadioReading current_;        // current frequency text, mode text and bandwidth code
  std::string ten_hertz_text_;  // the last frequency query's frequency to 10 Hz
  SavedReading saved_;          // saved mode text and saved frequency text

  LinkHost& host_;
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
