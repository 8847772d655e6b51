// The state dump a Hamlib 4.5 network client parses when it opens: its layout, and the radio
// table's values in it.

#include "serve/dump_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace serve {
namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(DumpState, TheIc275AsHamlibsNetworkClientReadsIt) {
  const civ::RadioModel* ic275 = civ::find_model_by_name("IC-275");
  ASSERT_NE(ic275, nullptr);
  std::vector<std::string> lines = lines_of(dump_state(*ic275, false));
  ASSERT_GE(lines.size(), 30u);
  EXPECT_EQ(lines[0], "1");     // protocol version: the key=value part follows
  EXPECT_EQ(lines[1], "3004");  // Hamlib's model of the radio
  EXPECT_EQ(lines[2], "0");
  // LSB, USB, CW and FM on 2 m, VFO A, B and memory; receive, then transmit.
  EXPECT_EQ(lines[3], "144000000.000000 148000000.000000 0x2e -1 -1 0x10000003 0x0");
  EXPECT_EQ(lines[4], "0 0 0 0 0 0 0");
  EXPECT_EQ(lines[5], "144000000.000000 148000000.000000 0x2e -1 -1 0x10000003 0x0");
  EXPECT_EQ(lines[6], "0 0 0 0 0 0 0");
  EXPECT_EQ(lines[7], "0x2e 10");
  EXPECT_EQ(lines[8], "0 0");
  const std::vector<std::string> filters(lines.begin() + 9, lines.begin() + 14);
  EXPECT_EQ(filters,
            (std::vector<std::string>{"0x8 2400", "0x4 2400", "0x2 500", "0x20 15000", "0 0"}));
  EXPECT_EQ(lines.back(), "done");
  auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  // Frequency and mode need no VFO switch, so a client opening never swaps the radio's VFO.
  EXPECT_TRUE(has("targetable_vfo=0x3"));
  EXPECT_TRUE(has("has_set_vfo=1"));
  EXPECT_TRUE(has("ptt_type=0x0"));
  EXPECT_TRUE(lines_of(dump_state(*ic275, true)) != lines);
}

TEST(DumpState, AReceiverHasNoTransmitRangeAndEachBandItsLine) {
  const civ::RadioModel* r7000 = civ::find_model_by_name("IC-R7000");
  ASSERT_NE(r7000, nullptr);
  std::vector<std::string> lines = lines_of(dump_state(*r7000, false));
  ASSERT_GE(lines.size(), 8u);
  // Two bands with LSB, USB, AM, FM and wide FM; an empty transmit list.
  EXPECT_EQ(lines[3], "25000000.000000 1000000000.000000 0x6d -1 -1 0x10000003 0x0");
  EXPECT_EQ(lines[4], "1025000000.000000 2000000000.000000 0x6d -1 -1 0x10000003 0x0");
  EXPECT_EQ(lines[5], "0 0 0 0 0 0 0");
  EXPECT_EQ(lines[6], "0 0 0 0 0 0 0");
}

}  // namespace
}  // namespace serve
