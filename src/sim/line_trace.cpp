/*
 * Groups heard bytes into readable trace lines. Each heard byte is appended to the current run; a
 * change of sender set or a fresh FE after other bytes flushes the run first. Each byte also
 * schedules a flush two byte times after it ends, and a generation counter makes only the newest
 * of those scheduled flushes act. The trace is shared between the bus monitor and the returned
 * final-flush function.
 */
#include "sim/line_trace.h"

#include <cstdio>
#include <memory>

#include "port/frame_bytes.h"

namespace sim {

namespace {

class LineTrace {
 public:
  LineTrace(Bus& bus, std::function<void(const std::string&)> print)
      : bus_(bus), print_(std::move(print)) {}

  void on_byte(const HeardByte& heard, const std::shared_ptr<LineTrace>& self) {
    std::string source;
    for (const auto& sender : heard.senders) {
      // Bytes from several senders at once are named together, e.g. "controller+radio 10".
      source += (source.empty() ? "" : "+") + bus_.station_name(sender.first);
    }
    // Consecutive FE bytes stay in one line, so a frame's two-byte preamble is not split.
    bool new_frame = heard.value == civ::kPreamble && !bytes_.empty() &&
                     static_cast<std::uint8_t>(bytes_.back()) != civ::kPreamble;
    if (!bytes_.empty() && (source != source_ || new_frame)) flush();
    if (bytes_.empty()) {
      source_ = source;
      started_ = heard.start;
      collided_ = false;
    }
    bytes_ += static_cast<char>(heard.value);
    collided_ = collided_ || heard.collided;
    // A later byte bumps the generation, which cancels this flush. Only two quiet byte times after
    // the last byte end a line.
    std::uint64_t generation = ++generation_;
    std::weak_ptr<LineTrace> weak = self;
    // The scheduled event holds only a weak pointer, so it does nothing once the trace is gone.
    bus_.at(heard.end + 2 * bus_.byte_time(), [weak, generation] {
      auto trace = weak.lock();
      if (trace && trace->generation_ == generation) trace->flush();
    });
  }

  void flush() {
    if (bytes_.empty()) return;
    char time[32];
    // started_ is in nanoseconds; dividing by kSecond prints seconds with six decimals, e.g.
    // 12500000 gives 0.012500.
    std::snprintf(time, sizeof time, "%.6f", static_cast<double>(started_) / kSecond);
    print_(std::string(time) + " " + source_ + ": " + hex_text(bytes_) +
           (collided_ ? "  (collision)" : ""));
    bytes_.clear();
  }

 private:
  Bus& bus_;
  std::function<void(const std::string&)> print_;
  std::string source_;
  civ::Bytes bytes_;
  Nanos started_ = 0;
  bool collided_ = false;
  std::uint64_t generation_ = 0;
};

}  // namespace

std::function<void()> attach_line_trace(Bus& bus,
                                        std::function<void(const std::string& line)> print) {
  auto trace = std::make_shared<LineTrace>(bus, std::move(print));
  bus.add_monitor([trace](const HeardByte& heard) { trace->on_byte(heard, trace); });
  return [trace] { trace->flush(); };
}

}  // namespace sim
