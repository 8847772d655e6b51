// Memory transfers of 99 channels in real time against the simulated bus at 9600 baud: the
// in-process port of --simulate, and civsim's pseudo-terminal.  For each run: the wall time, the
// waits the program called for plus the line time of its bytes, their ratio, and the frames sent
// against the frames needed.  The last lines are the figures for reading at pacing 4 in-process.
// With --short (the run `make test` makes) it transfers a few channels at each pacing, enough to
// show the flows end, and its figures mean nothing.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/console_link_host.h"
#include "channels/channel_table.h"
#include "civ/paced_link/link.h"
#include "platform/termios_port.h"
#include "sim/scripted_terminal.h"
#include "sim/simulated_ports.h"
#include "support/measuring_devices.h"
#include "transfer/read_memories.h"
#include "transfer/send_memories.h"

extern char** environ;

namespace {

using bench_support::MeasuringPort;
using bench_support::MeasuringTickClock;
using std::chrono::duration;

constexpr int kChannels = 99;
constexpr int kShortChannels = 5;
constexpr int kBaud = 9600;

struct Result {
  double wall_s = 0;
  double called_for_s = 0;
  int frames = 0;
  int frames_needed = 0;
  double ratio() const { return wall_s / called_for_s; }
  double frames_ratio() const { return static_cast<double>(frames) / frames_needed; }
};

// Frames a send of channels 1 to 99 needs: memory mode, then per record select and clear, or
// select, mode, frequency unless dashed, duplex (simplex without a mark), and write.
int send_frames_needed(const channels::ChannelTable& table, int channel_count) {
  int frames = 1;
  for (int n = 1; n <= channel_count; ++n) {
    const channels::ChannelRecord& record = table.at(n);
    if (record.mode_text == "---" || record.mode_text.empty()) {
      frames += 2;
      continue;
    }
    frames += 3;
    if (record.frequency_text.substr(0, 3) != "---") ++frames;
    const std::string& mark = record.duplex_mark;
    if (mark.empty() || mark == "+" || mark == "-" || mark == "S") {
      ++frames;
    }
  }
  return frames;
}

// Reads channels 1 to channel_count into the table, then sends them back; gives both results.
std::pair<Result, Result> read_then_send(civ::SerialPort& port, int pacing, int channel_count) {
  sim::VirtualClock unused;
  sim::ScriptedTerminal terminal(unused);
  MeasuringTickClock clock;
  console::Console console(terminal, clock);
  civ::RadioProfile radio{3, "IC-275", 0x10, channel_count, "IC-275.DAT"};
  civ::LinkSettings settings;
  settings.port_number = 1;
  settings.speed = kBaud;
  settings.pacing_delay = pacing;
  settings.receive_settle_wait = pacing;
  MeasuringPort measured(port, kBaud);
  app::ConsoleLinkHost host(console);
  civ::Link link(host, radio, settings);
  link.set_port(&measured);
  channels::ChannelTable table;
  channels::fit_channel_count(table, channel_count);

  auto run = [&](auto transfer, int needed_frames) {
    terminal.type_line("1," + std::to_string(channel_count));
    clock.called_for = {};
    measured.line_time = {};
    measured.frames = 0;
    auto start = bench_support::SteadyClock::now();
    transfer();
    Result result;
    result.wall_s = duration<double>(bench_support::SteadyClock::now() - start).count();
    result.called_for_s = duration<double>(clock.called_for + measured.line_time).count();
    result.frames = measured.frames;
    result.frames_needed = needed_frames;
    return result;
  };
  Result read =
      run([&] { transfer::read_memories(console, link, table, channel_count); }, 3 * channel_count);
  Result send = run([&] { transfer::send_memories(console, link, table, channel_count); },
                    send_frames_needed(table, channel_count));
  return {read, send};
}

void report(const char* what, const char* where, int pacing, const Result& r) {
  std::printf("%s %-10s pacing=%d  wall=%8.3f s  waits+line=%8.3f s  ratio=%.4f  frames=%d/%d\n",
              what, where, pacing, r.wall_s, r.called_for_s, r.ratio(), r.frames, r.frames_needed);
  std::fflush(stdout);
}

// civsim on a pseudo-terminal; gives its pid and the slave path.
pid_t start_civsim(std::string& path, int& stdin_fd) {
  int out[2], in[2];
  if (pipe(out) != 0 || pipe(in) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, in[1]);
  const char* argv[] = {CIVSIM_PATH, "--baud", "9600", "--radio", "IC-275", nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, CIVSIM_PATH, &actions, nullptr, const_cast<char**>(argv), environ) != 0) {
    pid = -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  close(in[0]);
  stdin_fd = in[1];
  char c;
  while (pid > 0 && read(out[0], &c, 1) == 1 && c != '\n') path += c;
  close(out[0]);
  return pid;
}

}  // namespace

int main(int argc, char** argv) {
  const bool short_run = argc > 1 && std::string(argv[1]) == "--short";
  const int channel_count = short_run ? kShortChannels : kChannels;
  Result headline_read;
  for (int pacing : {4, 1}) {
    sim::SimulatedPorts ports;
    civ::LinkSettings settings;
    settings.port_number = 1;
    settings.speed = kBaud;
    std::string error;
    std::unique_ptr<civ::SerialPort> port = ports.open(settings, error);
    if (!port) {
      std::fprintf(stderr, "transfer_bench: %s\n", error.c_str());
      return 1;
    }
    auto [read, send] = read_then_send(*port, pacing, channel_count);
    report("read99", "in-process", pacing, read);
    report("send99", "in-process", pacing, send);
    if (pacing == 4) headline_read = read;
  }

  std::string path;
  int civsim_stdin = -1;
  pid_t civsim = start_civsim(path, civsim_stdin);
  if (civsim > 0 && !path.empty()) {
    std::string error;
    auto port = platform::TermiosSerialPort::open(path, kBaud, error);
    if (port) {
      auto [read, send] = read_then_send(*port, 4, channel_count);
      report("read99", "civsim", 4, read);
      report("send99", "civsim", 4, send);
    } else {
      std::fprintf(stderr, "transfer_bench: %s\n", error.c_str());
    }
    kill(civsim, SIGTERM);
    waitpid(civsim, nullptr, 0);
    close(civsim_stdin);
  } else {
    std::fprintf(stderr, "transfer_bench: civsim did not start (%s)\n", CIVSIM_PATH);
  }

  std::printf("read99_overhead_ratio=%.4f\n", headline_read.ratio());
  std::printf("read99_frames_ratio=%.4f\n", headline_read.frames_ratio());
  return 0;
}
