#pragma once
// FrameScanner: cuts the bytes heard on the bus into CI-V frames for the acknowledged exchange.
//
// Principle of operation: bytes are added as they arrive; a frame begins at two or more FE bytes
// and ends at FD.  What lies between frames (line noise, a lost preamble) is dropped.  A frame cut
// short by a new preamble, grown past any frame the radios send, or holding the jam code FC is
// damaged; a run of FC outside a frame is a jam.  The scanner never holds more than one frame's
// bytes (a long run of FE keeps no more than a frame's length of them), so nothing on the line can
// make it use memory or time without bound.

#include <cstdint>
#include <deque>
#include <optional>

#include "port/serial_port.h"

namespace civ {

// The jam code a station sends when it hears its own byte garbled by a collision.
inline constexpr std::uint8_t kJamCode = 0xFC;
// No frame of these radios is longer than this, preamble to FD.
inline constexpr std::size_t kLongestFrame = 32;

struct ScannedFrame {
  enum class Kind { kFrame, kDamaged, kJam };
  Kind kind = Kind::kFrame;
  std::uint8_t to = 0;
  std::uint8_t from = 0;
  Bytes body;   // the command byte and the data, without preamble and FD
  Bytes whole;  // the frame as heard, preamble to FD (for a frame)
};

class FrameScanner {
 public:
  void add(const Bytes& bytes);
  // The next frame, damaged frame or jam, in the order heard; nothing until one is complete.
  std::optional<ScannedFrame> next();
  // Forgets everything, a frame half heard included.
  void clear();
  // True while a frame has begun and not ended: another station is talking.
  bool in_frame() const { return partial_.size() > 1; }

 private:
  void take(std::uint8_t byte);
  void finish_frame();

  Bytes partial_;     // FE FE ... of the frame being heard; empty between frames
  bool jam_ = false;  // the last byte outside a frame was FC
  std::deque<ScannedFrame> ready_;
};

}  // namespace civ
