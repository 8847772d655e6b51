#pragma once
// A console in virtual time that keeps the screen as it stood at every key wait: what the user
// saw when answering a prompt or a "HIT A KEY" pause, even after later output cleared or scrolled
// it away.

#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "sim/scripted_terminal.h"
#include "sim/virtual_clock.h"

namespace testing_support {

class SnapshotTerminal : public sim::ScriptedTerminal {
 public:
  using sim::ScriptedTerminal::ScriptedTerminal;

  // The 25 rows, trailing blanks removed, at each wait for a key.
  std::vector<std::vector<std::string>> snapshots;
  // When set, runs at each wait for a key with the screen's rows: for what happens meanwhile in
  // the world outside the program (another instance, an adapter pulled out).
  std::function<void(const std::vector<std::string>&)> on_wait;

  int wait_key() override {
    std::vector<std::string> rows;
    for (int r = 1; r <= console::kScreenRows; ++r) rows.push_back(screen().row_trimmed(r));
    snapshots.push_back(std::move(rows));
    if (on_wait) on_wait(snapshots.back());
    return sim::ScriptedTerminal::wait_key();
  }
};

struct SnapshotConsole {
  sim::VirtualClock clock;
  SnapshotTerminal terminal{clock};
  console::Console console{terminal, clock};

  console::ScreenModel& screen() { return terminal.screen(); }
  std::string row(int r) { return terminal.screen().row_trimmed(r); }
  // Row r (from 1) of the screen as it stood at key wait k (from 0).
  std::string row_at_wait(std::size_t k, int r) const {
    return terminal.snapshots.at(k).at(static_cast<std::size_t>(r - 1));
  }
};

}  // namespace testing_support
