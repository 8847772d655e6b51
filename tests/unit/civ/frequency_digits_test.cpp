/*
 * Checks the conversion between a frequency in hertz and packed decimal bytes, lowest digit pair
 * first, in both directions for four- and five-byte forms. For example, 145500000 splits into the
 * pairs 00 00 50 45 01. A value too large for the byte count, a negative value, or a byte with a
 * half above nine gives nullopt.
 */
#include "civ/frequency_digits.h"

#include <gtest/gtest.h>

#include "support/simulated_bus.h"

namespace civ {
namespace {

using testing_support::hex_bytes;

TEST(FrequencyDigits, EveryDigitBothWays) {
  struct Case {
    std::int64_t hz;
    int byte_count;
    const char* bytes;
  };
  const Case kCases[] = {
      {145'500'000, 5, "00 00 50 45 01"},   {1'296'123'451, 5, "51 34 12 96 12"},
      {9'999'999'999, 5, "99 99 99 99 99"}, {14'200'001, 4, "01 00 20 14"},
      {99'999'999, 4, "99 99 99 99"},
  };
  for (const Case& row : kCases) {
    SCOPED_TRACE(row.hz);
    EXPECT_EQ(frequency_bytes_low_pair_first(row.hz, row.byte_count), hex_bytes(row.bytes));
    EXPECT_EQ(frequency_hz_low_pair_first(hex_bytes(row.bytes)), row.hz);
  }
  // What the frame cannot hold, and bytes that are not decimal.
  EXPECT_EQ(frequency_bytes_low_pair_first(100'000'000, 4), std::nullopt);
  EXPECT_EQ(frequency_bytes_low_pair_first(-1, 5), std::nullopt);
  EXPECT_EQ(frequency_hz_low_pair_first(hex_bytes("00 0A 50 45 01")), std::nullopt);
}

}  // namespace
}  // namespace civ
