#pragma once
// The line log: every byte that went over the simulated line, with its times and its station.
//
// Principle of operation: the bus adds one entry for every byte a station transmitted, when the
// byte has been heard.  A byte that overlapped another station's byte is marked collided and holds
// what was heard instead; two bytes that began at the same instant were heard as one, and the
// second of them is marked merged.  Tests read the bytes a station sent (cut into frames as
// written) and the bytes every station heard.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "port/serial_port.h"
#include "sim/virtual_clock.h"

namespace sim {

struct LineByte {
  Nanos start = 0;  // when the byte began on the line
  Nanos end = 0;    // when it had been heard, 10 bit times later
  std::uint8_t sent = 0;
  std::uint8_t heard = 0;  // differs from sent after a collision
  std::string source;      // the station: "controller", "radio 10", "noise" ...
  bool collided = false;
  bool merged = false;  // heard as one with another station's byte of the same instant
};

// One frame as a station wrote it, from the FE that opens it up to the next frame's first FE
// (so with its trailing 0D and anything else written after its FD).
struct WrittenFrame {
  Nanos start = 0;
  civ::Bytes bytes;
};

class LineLog {
 public:
  void add(LineByte byte);
  const std::deque<LineByte>& bytes() const { return bytes_; }
  void clear() { bytes_.clear(); }
  // Keeps at most this many entries; the oldest go first.
  void set_limit(std::size_t limit);

  // The bytes a station sent, in order.
  civ::Bytes sent_by(std::string_view source) const;
  // The frames a station wrote, in order, with the instant each started.
  std::vector<WrittenFrame> frames_sent_by(std::string_view source) const;
  // Every byte heard on the line, in order (what any station's receiver got).
  civ::Bytes heard() const;

 private:
  std::deque<LineByte> bytes_;
  std::size_t limit_ = 1'000'000;
};

// "FE FE 10 E0 03 FD": bytes as upper-case hex pairs separated by blanks.
std::string hex_text(const civ::Bytes& bytes);

}  // namespace sim
