// The send-only items of menu 2 with the trace on: each item's trace line comes before the
// transmitter's own, and its frame goes out as it says.

#include <gtest/gtest.h>

#include <functional>

#include "control/menu_two_items.h"
#include "support/bytes.h"
#include "support/link_fixture.h"

namespace control {
namespace {

using testing_support::LinkFixture;
using testing_support::pairs;

// For each send-only item with the trace on, row 1 of the virtual screen must hold the item's own
// trace line and row 2 the transmitter's outgoing-packet line. This proves the item announces
// itself before it sends.
TEST(MenuTwoItems, TraceLineThenTheFrame) {
  struct Row {
    const char* name;
    std::function<void(LinkFixture&, ControlState&)> run;
    const char* trace;
    const char* frame;
  } rows[] = {
      {"start/stop scan",
       [](LinkFixture& f, ControlState& state) {
         // Only the scan item takes the ControlState, since it must remember the last toggle byte;
         // the other items get just a command.
         start_stop_scan_item(f.vc.console, f.link, state);
       },
       "MENU 2, TOGGLING SCAN MODE", "FE FE 10 E0 0E 01 FD 0D"},
      {"write VFO to memory",
       [](LinkFixture& f, ControlState&) {
         send_command_item(f.vc.console, f.link, kWriteVfoToMemory);
       },
       "MENU 2, WRITING VFO TO MEMORY", "FE FE 10 E0 09 FD 0D"},
      {"write memory to VFO",
       [](LinkFixture& f, ControlState&) {
         send_command_item(f.vc.console, f.link, kWriteMemoryToVfo);
       },
       "MENU 2, WRITING MEMORY TO VFO", "FE FE 10 E0 0A FD 0D"},
      {"clear memory",
       [](LinkFixture& f, ControlState&) { send_command_item(f.vc.console, f.link, kClearMemory); },
       "MENU 2, CLEARING MEMORY CHANNEL", "FE FE 10 E0 0B FD 0D"},
      {"toggle memory/VFO",
       [](LinkFixture& f, ControlState&) {
         send_command_item(f.vc.console, f.link, kToggleMemoryVfo);
       },
       "MENU 2, TOGGLE MEMORY/VFO", "FE FE 10 E0 08 FD 0D"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LinkFixture f;
    ControlState state;
    // Without the trace neither line would be written, and rows 1 and 2 could not show the order.
    f.vc.console.set_trace(true);
    row.run(f, state);
    EXPECT_EQ(f.vc.row(1), row.trace);
    EXPECT_EQ(f.vc.row(2).rfind("AT DATAOUT, OUTGOING PACKET =", 0), 0u);
    // The item must make exactly one write to the port, carrying the whole frame.
    ASSERT_EQ(f.port.writes().size(), 1u);
    EXPECT_EQ(pairs(f.port.writes()[0].bytes), row.frame);
    EXPECT_EQ(f.ticks(), f.settings.pacing_delay);  // one pacing delay, no reply awaited
  }
}

// scan_toggle starts empty, so the first press sends 01, and each later press flips it between 00
// and 01.
TEST(MenuTwoItems, TheScanToggleStartsFromEmptyAndAlternates) {
  LinkFixture f;
  ControlState state;
  for (const char* expected : {"01", "00", "01", "00"}) {
    start_stop_scan_item(f.vc.console, f.link, state);
    EXPECT_EQ(pairs(state.scan_toggle), expected);
  }
}

}  // namespace
}  // namespace control
