/*
 * Checks the BCD number codecs: frequencies are written with the least significant digit pair
 * first and read back only when every nibble is decimal and the byte count fits, while memory
 * channel numbers are read hundreds first. The frequency test also reads each encoding back where
 * no digits were cut.
 */
#include "sim/bcd.h"

#include <gtest/gtest.h>

#include "sim/line_log.h"
#include "support/simulated_bus.h"

namespace sim {
namespace {

using testing_support::hex_bytes;

// Each byte holds two decimal digits; 145'500'000 padded to ten digits is 0145500000, and its
// pairs from the low end are 00, 00, 50, 45, 01.
TEST(Bcd, FrequenciesTravelLeastSignificantPairFirst) {
  struct Row {
    const char* name;
    std::int64_t hertz;
    int bytes;
    const char* hex;
  };
  const Row rows[] = {
      {"145.5 MHz in five bytes", 145'500'000, 5, "00 00 50 45 01"},
      {"1296 MHz", 1'296'000'000, 5, "00 00 00 96 12"},
      {"1 Hz steps", 14'250'123, 5, "23 01 25 14 00"},
      {"IC-735 four bytes", 14'250'000, 4, "00 00 25 14"},
      {"digits above the bytes are cut", 145'500'000, 4, "00 00 50 45"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(hex_text(frequency_least_significant_pair_first(row.hertz, row.bytes)), row.hex);
    // The round trip is skipped only where digits were cut: 145.5 MHz in four bytes reads back as
    // 45'500'000.
    if (row.hertz < 100'000'000 || row.bytes == 5) {
      EXPECT_EQ(frequency_from_least_significant_pair_first(hex_bytes(row.hex), row.bytes),
                row.hertz);
    }
  }
}

TEST(Bcd, ReadingAFrequencyRefusesWhatIsNotDecimalOrTooLong) {
  struct Row {
    const char* name;
    const char* hex;
    int max_bytes;
    std::optional<std::int64_t> hertz;
  };
  // A shorter input means the high pairs are zero; input longer than max_bytes, empty input or any
  // nibble above 9 gives no value.
  const Row rows[] = {
      {"shorter: high pairs are zero", "00 00 20 14", 5, 14'200'000},
      {"three bytes", "00 00 50", 5, 500'000},
      {"too long for a four-byte radio", "00 00 50 45 01", 4, std::nullopt},
      {"empty", "", 5, std::nullopt},
      {"a nibble above 9", "00 0A 50 45 01", 5, std::nullopt},
      {"FF", "FF", 5, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(frequency_from_least_significant_pair_first(hex_bytes(row.hex), row.max_bytes),
              row.hertz);
  }
}

// The first byte holds the hundreds and the second the tens and units, so 01 23 is 123; a lone
// byte is read as 0 to 99.
TEST(Bcd, ChannelsTravelHundredsFirst) {
  EXPECT_EQ(channel_from_hundreds_first(hex_bytes("05")), 5);
  EXPECT_EQ(channel_from_hundreds_first(hex_bytes("99")), 99);
  EXPECT_EQ(channel_from_hundreds_first(hex_bytes("01 23")), 123);
  EXPECT_EQ(channel_from_hundreds_first(hex_bytes("01 00")), 100);
  EXPECT_EQ(channel_from_hundreds_first(hex_bytes("0C")), std::nullopt);
  // Three bytes, a non-decimal nibble or no bytes at all are refused rather than read.
  EXPECT_EQ(channel_from_hundreds_first(hex_bytes("01 02 03")), std::nullopt);
  EXPECT_EQ(channel_from_hundreds_first(hex_bytes("")), std::nullopt);
}

}  // namespace
}  // namespace sim
