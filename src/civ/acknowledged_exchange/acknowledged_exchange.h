#pragma once
// AcknowledgedExchange: one step at a time with the radio, each confirmed by the radio's own
// answer, as the command-line transfers use it (the menus keep their paced send-only link).
//
// Principle of operation: a step is one frame out (without the menus' carriage return) and one
// answer back: OK (FB) or NG (FA) for a command, the reply of the same command for a query.  The
// bus echo of the frame is recognised and passed over, as are transceive broadcasts and frames of
// other stations.  No fixed pauses: the step ends as soon as its answer's FD has arrived.  A step
// that hears no answer within the time the line and the slowest radio's turnaround allow, or hears
// a jam, a damaged answer or its own echo garbled by a collision, is sent again once the line is
// quiet (at most kResends times); NG is the radio's verdict and is never retried.  Every wait ends
// at its deadline however many bytes arrive meanwhile.  A stop check, asked before every frame and
// while waiting for a quiet line, lets Ctrl-C end a transfer between steps within a second.
// The radio's transceive broadcasts (its dial or mode changed by hand) heard at any moment, in a
// step, while the line is awaited or while listening between steps, go to the broadcast
// listener, so a program that keeps the radio's state misses none.
//
// Errors in this room: nothing is thrown; every step gives an outcome that says what happened.

#include <cstdint>
#include <functional>
#include <string>

#include "civ/acknowledged_exchange/frame_scanner.h"
#include "port/serial_port.h"

namespace civ {

// How many times a step is sent again after the first try.
inline constexpr int kResends = 3;
// The longest an old radio's interface takes before it begins to answer.
inline constexpr std::int64_t kSlowestTurnAroundNanos = 100'000'000;

struct StepOutcome {
  enum class Kind {
    kDone,        // OK, or the query's reply
    kRefused,     // NG
    kNoAnswer,    // no usable answer after every try
    kPortFailed,  // the device stopped working
    kStopped,     // the stop check asked to stop before the frame went out or went again
  };
  Kind kind = Kind::kDone;
  Bytes data;           // a query's reply data (after the command byte)
  std::string trouble;  // for kNoAnswer and kPortFailed: what went wrong, in words
  bool done() const { return kind == Kind::kDone; }
};

// What -v shows: every frame sent and every frame heard, in words and bytes.
class ExchangeWatcher {
 public:
  virtual ~ExchangeWatcher() = default;
  virtual void sent(const Bytes& frame) = 0;
  virtual void heard(const Bytes& frame, std::string_view what) = 0;
};

class AcknowledgedExchange {
 public:
  // The radio at this address, on a line at this rate.
  AcknowledgedExchange(SerialPort& port, std::uint8_t radio_address, int baud);

  void set_watcher(ExchangeWatcher* watcher) { watcher_ = watcher; }
  // How many times a step is sent again (kResends unless set; a probe sends each frame once).
  void set_resends(int resends) { max_resends_ = resends; }
  // Asked before every frame and while the line is awaited between tries: true stops the
  // transfer there.
  void set_stop_check(std::function<bool()> check) { stop_check_ = std::move(check); }
  // Hears every broadcast of this radio (FE FE 00 radio ... FD): its body, command byte first.
  void set_broadcast_listener(std::function<void(const Bytes& body)> listener) {
    broadcast_listener_ = std::move(listener);
  }

  // Listens to the line until the instant, or until the port's wait is woken; broadcasts go to
  // the listener, everything else heard between steps is passed over.  What has arrived already
  // is heard even when the instant has come.
  void listen(std::int64_t until_nanos);

  // A command the radio answers with OK or NG.
  StepOutcome command(std::uint8_t command, const Bytes& data = {});
  // A query the radio answers with a frame of the same command; `data_lengths` says which reply
  // data lengths are whole answers (others are damaged and asked again).
  StepOutcome query(std::uint8_t command, std::function<bool(std::size_t)> whole_length);

  std::uint8_t radio_address() const { return radio_; }
  // Frames sent again so far, for the benchmarks and -v.
  int resends() const { return resends_; }

 private:
  enum class Heard { kNothingYet, kAnswer, kRefusal, kRetry };
  struct Expectation;

  StepOutcome step(std::uint8_t command, const Bytes& data, const Expectation& expected);
  // One try: sends the frame and waits for its answer.
  Heard try_once(const Bytes& frame, const Expectation& expected, Bytes& reply,
                 std::string& trouble);
  Heard look_at(const ScannedFrame& frame, const Bytes& sent, const Expectation& expected,
                Bytes& reply, std::string& trouble);
  bool stop_asked() const;
  // Waits until nothing has arrived for a few byte times, then forgets what arrived.
  void wait_for_quiet();
  // Takes what waits on the port into the scanner and hands on the broadcasts among it.
  void take_waiting();
  // Waits for bytes until the instant; a wait woken early (wake_wait) goes on waiting.
  bool wait_for_bytes(std::int64_t until_nanos);
  void hand_on_broadcasts();
  bool is_broadcast(const ScannedFrame& frame) const;
  // Waits a little longer before each further resend.
  void back_off(int resend);
  std::int64_t byte_nanos() const;

  SerialPort& port_;
  std::uint8_t radio_;
  int baud_;
  ExchangeWatcher* watcher_ = nullptr;
  std::function<bool()> stop_check_;
  std::function<void(const Bytes&)> broadcast_listener_;
  FrameScanner scanner_;
  int resends_ = 0;
  int max_resends_ = kResends;
};

}  // namespace civ
