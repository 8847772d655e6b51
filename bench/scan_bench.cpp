// The high-speed scan in real time against the in-process simulated bus at 9600 baud, as
// --simulate runs it: frames a second, the line limit for those frames (bytes a frame x 10 /
// 9600), their ratio, and the CPU time a frame (the program's and the simulated bus's).  The last
// line is scan_line_ratio=<x>.  With --short (the run `make test` makes) the scan runs for a
// moment only, enough to show it runs, and its figures mean nothing.

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/console_link_host.h"
#include "civ/paced_link/link.h"
#include "console/console.h"
#include "control/high_speed_scan.h"
#include "sim/line_log.h"
#include "sim/memory_devices.h"
#include "sim/simulated_ports.h"
#include "support/measuring_devices.h"

namespace {

using bench_support::MeasuringPort;
using bench_support::MeasuringTickClock;
using bench_support::SteadyClock;
using std::chrono::duration;

constexpr int kBaud = 9600;
constexpr auto kScanTime = std::chrono::seconds(5);
constexpr auto kShortScanTime = std::chrono::milliseconds(300);
// 145 to 146 MHz by 5 kHz: every frame carries five data bytes, twelve bytes with its 0D.
constexpr const char* kEntries = "145\r146\r5\r";
constexpr int kBytesPerFrame = 12;

// The scan's keyboard: types the entries, then holds back until the time is up; then a key
// waits, and the pause question is answered with ESC.  The screen is drawn into memory.
class TimedTerminal : public console::Terminal {
 public:
  TimedTerminal(std::string entries, SteadyClock::duration scan_time)
      : typed_(entries.begin(), entries.end()), scan_time_(scan_time) {}

  std::optional<SteadyClock::time_point> scan_started;  // the last entry key was taken
  std::optional<SteadyClock::time_point> scan_stopped;  // a key was first reported waiting

  console::ScreenModel& screen() override { return screen_; }
  // Renders as the real terminal does: the whole screen, at most every 20 ms.
  void screen_changed() override {
    auto now = SteadyClock::now();
    if (now - last_render_ < kRenderInterval) return;
    last_render_ = now;
    present();
  }
  void present() override { rendered_ = screen_.rows(); }
  int wait_key() override {
    if (typed_.empty()) return console::key::kEscape;
    int key = static_cast<unsigned char>(typed_.front());
    typed_.pop_front();
    if (typed_.empty()) scan_started = SteadyClock::now();
    return key;
  }
  std::optional<int> poll_key() override { return std::nullopt; }
  bool key_waiting() override {
    if (scan_stopped) return true;
    auto now = SteadyClock::now();
    if (!scan_started || now - *scan_started < scan_time_) return false;
    scan_stopped = now;
    return true;
  }
  void flush_keys() override {}
  bool take_key(int) override { return false; }

 private:
  static constexpr auto kRenderInterval = std::chrono::milliseconds(20);

  console::ScreenModel screen_;
  std::deque<char> typed_;
  SteadyClock::duration scan_time_;
  SteadyClock::time_point last_render_;
  std::vector<std::string> rendered_;
};

// Notes when the first frame was handed over and when the last write returned: by then every
// frame but the last has left the line.
class FrameTimes : public civ::SerialPort {
 public:
  explicit FrameTimes(civ::SerialPort& inner) : inner_(inner) {}

  int frames = 0;
  std::optional<SteadyClock::time_point> first_handed;
  std::optional<SteadyClock::time_point> last_returned;

  std::size_t waiting() override { return inner_.waiting(); }
  civ::Bytes read(std::size_t n) override { return inner_.read(n); }
  bool write(const civ::Bytes& bytes) override { return inner_.write(bytes); }
  bool write_queued(const civ::Bytes& bytes) override {
    if (!first_handed) first_handed = SteadyClock::now();
    bool written = inner_.write_queued(bytes);
    last_returned = SteadyClock::now();
    ++frames;
    return written;
  }
  void discard() override { inner_.discard(); }
  bool take_arrival_notice() override { return inner_.take_arrival_notice(); }

 private:
  civ::SerialPort& inner_;
};

// The idle stretches between frames on the line (from the bus's own log), which are what a ratio
// below 1 is made of: a process that is not scheduled for a while leaves the line idle.
void report_line_gaps(const sim::Bus& bus) {
  std::vector<sim::WrittenFrame> frames = bus.log().frames_sent_by(sim::kControllerStation);
  int gaps = 0;
  sim::Nanos total = 0;
  sim::Nanos worst = 0;
  for (std::size_t i = 1; i < frames.size(); ++i) {
    sim::Nanos gap = frames[i].start - frames[i - 1].start - kBytesPerFrame * bus.byte_time();
    if (gap <= 0) continue;
    ++gaps;
    total += gap;
    worst = std::max(worst, gap);
  }
  std::printf("scan line_gaps=%d total_ms=%.3f worst_ms=%.3f\n", gaps, total / 1e6, worst / 1e6);
}

double cpu_seconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
  const bool short_run = argc > 1 && std::string(argv[1]) == "--short";
  sim::SimulatedPorts ports;
  civ::LinkSettings settings;
  settings.port_number = 1;
  settings.speed = kBaud;
  std::string error;
  std::unique_ptr<civ::SerialPort> port = ports.open(settings, error);
  if (!port) {
    std::fprintf(stderr, "scan_bench: %s\n", error.c_str());
    return 1;
  }
  MeasuringPort measured(*port, kBaud);
  FrameTimes timed(measured);
  TimedTerminal terminal(kEntries, short_run ? kShortScanTime : kScanTime);
  MeasuringTickClock clock;
  console::Console console(terminal, clock);
  civ::RadioProfile radio{3, "IC-275", 0x10, 99, "IC-275.DAT"};
  app::ConsoleLinkHost host(console);
  civ::Link link(host, radio, settings);
  link.set_port(&timed);
  sim::FixedJoystick joystick;

  double cpu_before = cpu_seconds();
  control::run_high_speed_scan(console, link, radio, joystick);
  double cpu = cpu_seconds() - cpu_before;
  if (timed.frames < 2 || !timed.first_handed || !timed.last_returned) {
    std::fprintf(stderr, "scan_bench: the scan did not run\n");
    return 1;
  }

  int frames_gone = timed.frames - 1;
  double wall = duration<double>(*timed.last_returned - *timed.first_handed).count();
  double frames_per_second = frames_gone / wall;
  double line_limit = kBaud / (kBytesPerFrame * 10.0);
  std::printf("scan frames=%d in %.3f s, %d bytes a frame, line time of all bytes %.3f s\n",
              frames_gone, wall, kBytesPerFrame, duration<double>(measured.line_time).count());
  std::printf("scan frames_per_second=%.2f line_limit=%.2f (bytes a frame x 10 / %d)\n",
              frames_per_second, line_limit, kBaud);
  std::printf("scan cpu_per_frame_us=%.1f (the program and the simulated bus)\n",
              cpu / timed.frames * 1e6);
  report_line_gaps(ports.bus());
  std::printf("scan_line_ratio=%.4f\n", frames_per_second / line_limit);
  return 0;
}
