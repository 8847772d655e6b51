// The transfers' progress line, painted as each channel is selected.

#include <gtest/gtest.h>

#include <string>

#include "support/virtual_console.h"
#include "transfer/transfer_range.h"

namespace transfer {
namespace {

using testing_support::VirtualConsole;

TEST(TransferProgress, SelectMemoryChannelShowsProgressOnRow4) {
  VirtualConsole vc;
  vc.console.position(4, 1);
  vc.console.write_run_on(std::string(80, 'X'));
  show_memory_channel(vc.console, 12);
  EXPECT_EQ(vc.row(4), "XXXMEMORY CHANNEL 12");
  EXPECT_EQ(vc.screen().row(), 5);
  EXPECT_EQ(vc.screen().column(), 1);
  show_memory_channel(vc.console, 7);
  EXPECT_EQ(vc.row(4), "XXXMEMORY CHANNEL 7");
}

}  // namespace
}  // namespace transfer
