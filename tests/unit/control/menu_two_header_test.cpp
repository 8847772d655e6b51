// The present-frequency line at the head of menu 2.

#include <gtest/gtest.h>

#include "control/menu_two.h"

namespace control {
namespace {

// menu_two_header shows the frequency text as a number, so leading and trailing zeros go
// ("014.2000" shows as 14.2). Text that is no number, such as dashes, shows as 0, and a leading
// point stays as typed (".5").
TEST(MenuTwoHeader, FrequencyAsANumberAndNarrowForBandwidthZero) {
  struct Row {
    const char* name;
    civ::RadioReading current;
    const char* line;
  } rows[] = {
      {"bandwidth 00h",
       {"145.0000", "FM", civ::Bytes(1, '\x00')},
       "PRESENT FREQUENCY = 145 Mhz, MODE = FM, BANDWIDTH = NARROW"},
      {"bandwidth 01h",
       {"014.2000", "USB", civ::Bytes(1, '\x01')},
       "PRESENT FREQUENCY = 14.2 Mhz, MODE = USB, BANDWIDTH = WIDE"},
      {"bandwidth 02h",
       {"145.5", "FMn", civ::Bytes(1, '\x02')},
       "PRESENT FREQUENCY = 145.5 Mhz, MODE = FMn, BANDWIDTH = WIDE"},
      {"no bandwidth code",
       {"14.250000", "CW", {}},
       "PRESENT FREQUENCY = 14.25 Mhz, MODE = CW, BANDWIDTH = WIDE"},
      {"no frequency",
       {"---------", "---", {}},
       "PRESENT FREQUENCY = 0 Mhz, MODE = ---, BANDWIDTH = WIDE"},
      {"a typed sub-megahertz text",
       {".5", "AM", {}},
       "PRESENT FREQUENCY = .5 Mhz, MODE = AM, BANDWIDTH = WIDE"},
  };
  // Only a bandwidth byte of 00h reads NARROW; 01h, 02h and a reading with no bandwidth code all
  // read WIDE.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(menu_two_header(row.current), row.line);
  }
}

}  // namespace
}  // namespace control
