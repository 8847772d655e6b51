// The high-speed scan's text rules by table: entries to hertz, the left edge text, the packing of
// the scan digit string and the stepping.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "control/scan_rules.h"
#include "support/bytes.h"

namespace control {
namespace {

using testing_support::pairs;

// hertz_digits moves the point of a typed MHz entry six places for an edge and three for a step,
// as the rows show. Missing decimals are padded with zeros and extra ones are cut without
// rounding. Leading zeros stay, so "0014.2" gives "0014200000".
TEST(ScanEntries, DecimalsAreKeptOrCutNeverRounded) {
  struct Row {
    const char* name;
    const char* entry;
    int decimals;
    const char* digits;  // nullptr: asked again
  } rows[] = {
      {"edge without a point", "145", kEdgeDecimals, "145000000"},
      {"edge with a point", "145.5", kEdgeDecimals, "145500000"},
      {"edge beginning with the point", ".5", kEdgeDecimals, "500000"},
      {"edge ending with the point", "145.", kEdgeDecimals, "145000000"},
      {"further decimals are cut", "145.1234567", kEdgeDecimals, "145123456"},
      {"leading zeros stay", "0014.2", kEdgeDecimals, "0014200000"},
      {"zero", "0", kEdgeDecimals, "0000000"},
      {"highest edge", "2147.483647", kEdgeDecimals, "2147483647"},
      {"step", "12.5", kStepDecimals, "12500"},
      {"default step", "5", kStepDecimals, "5000"},
      {"step below one hertz", ".0001", kStepDecimals, "000"},
      {"edge past the counter", "2147.483648", kEdgeDecimals, nullptr},
      {"far past the counter", "99999999999", kEdgeDecimals, nullptr},
      {"step past the counter", "2147483.648", kStepDecimals, nullptr},
      {"letters", "ABC", kEdgeDecimals, nullptr},
      {"trailing letters", "145MHZ", kEdgeDecimals, nullptr},
      {"minus sign", "-145", kEdgeDecimals, nullptr},
      {"plus sign", "+145", kEdgeDecimals, nullptr},
      {"second point", "145.5.1", kEdgeDecimals, nullptr},
      {"inner blank", "14 5", kEdgeDecimals, nullptr},
      {"exponent", "1E3", kEdgeDecimals, nullptr},
      {"point alone", ".", kEdgeDecimals, nullptr},
  };
  // Anything other than digits with at most one point is refused, and so is any value above
  // 2147483647 Hz, the largest a 32-bit counter holds. "2147.483647" passes and "2147.483648" is
  // asked for again.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::optional<std::string> digits = hertz_digits(row.entry, row.decimals);
    if (row.digits == nullptr) {
      EXPECT_EQ(digits, std::nullopt);
    } else {
      ASSERT_TRUE(digits.has_value());
      EXPECT_EQ(*digits, row.digits);
    }
  }
  // hertz_value reads a digit string back as whole hertz, ignoring leading zeros.
  EXPECT_EQ(hertz_value("145020000"), 145'020'000);
  EXPECT_EQ(hertz_value("000"), 0);
  EXPECT_EQ(hertz_value("2147483647"), 2'147'483'647);
}

// left_edge_text pads on the left to ten digits and keeps only the last ten of a longer string, so
// twenty digits ending in 145000000 give "0145000000".
TEST(ScanEntries, LeftEdgeTextHasTenDigits) {
  EXPECT_EQ(left_edge_text("145000000"), "0145000000");
  EXPECT_EQ(left_edge_text("500000"), "0000500000");
  EXPECT_EQ(left_edge_text("1296000000"), "1296000000");
  EXPECT_EQ(left_edge_text("00000000000145000000"), "0145000000");
}

// The digits are packed two to a byte, lowest pair first, with only as many bytes as the
// significant digits need. 145000000 has nine digits, so it takes five bytes, and the last byte,
// 01, holds the lone leading digit. In these rows shown is a 0 followed by the significant digits,
// and zero packs as a single 00 byte.
TEST(ScanDigitString, PackedLeastSignificantPairFirstByItsSignificantDigits) {
  struct Row {
    const char* name;
    const char* digit_string;
    bool short_form;
    const char* shown;
    std::int32_t counter;
    const char* data;
  } rows[] = {
      {"1296 MHz: ten digits", "1296000000", false, "01296000000", 1'296'000'000, "00 00 00 96 12"},
      {"145 MHz: nine digits", "0145000000", false, "0145000000", 145'000'000, "00 00 00 45 01"},
      {"14.2 MHz: eight digits", "0014200000", false, "014200000", 14'200'000, "00 00 20 14"},
      {"7.05 MHz: seven digits", "0007050000", false, "07050000", 7'050'000, "00 00 05 07"},
      {"0.5 MHz: six digits", "0000500000", false, "0500000", 500'000, "00 00 50"},
      {"a counter's text", "145005000", false, "0145005000", 145'005'000, "00 50 00 45 01"},
      {"short form keeps eight digits", "0145000000", true, "045000000", 45'000'000, "00 00 00 45"},
      {"short form of an HF frequency", "0014250000", true, "014250000", 14'250'000, "00 00 25 14"},
      {"one hertz", "0000000001", false, "01", 1, "01"},
      {"zero is one byte 00", "0000000000", false, "0", 0, "00"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // short_form keeps only the lowest eight digits, so 145 MHz packs as 45000000 in four bytes,
    // while 14250000 already fits and is unchanged.
    ScanFrameData packed =
        pack_scan_digits_least_significant_pair_first(row.digit_string, row.short_form);
    EXPECT_EQ(packed.shown, row.shown);
    EXPECT_EQ(packed.counter, row.counter);
    EXPECT_EQ(pairs(packed.data), row.data);
  }
}

// next_scan_digit_string adds the step to the counter and returns the sum's digits while the sum
// stays below the right edge. Otherwise, and also when the sum passes the 32-bit range, it returns
// the ten-digit left edge text. For example, 145010000 + 5000 = 145015000 is below 145020000 and
// is sent. Then 145015000 + 5000 reaches the edge, so "0145000000" comes back.
TEST(ScanDigitString, StepsUpToBelowTheRightEdgeThenStartsAgain) {
  const std::string left = "0145000000";
  struct Row {
    const char* name;
    std::int32_t counter;
    std::int32_t step;
    std::int32_t right_edge;
    const char* next;
  } rows[] = {
      {"one step up", 145'000'000, 5'000, 145'020'000, "145005000"},
      {"last step below the edge", 145'010'000, 5'000, 145'020'000, "145015000"},
      {"the right edge itself is never sent", 145'015'000, 5'000, 145'020'000, "0145000000"},
      {"past the right edge", 145'015'000, 7'000, 145'020'000, "0145000000"},
      {"a step of 0 repeats the left edge", 145'000'000, 0, 145'020'000, "145000000"},
      {"left edge above the right edge", 145'000'000, 5'000, 144'000'000, "0145000000"},
      {"left edge at the right edge", 145'000'000, 0, 145'000'000, "0145000000"},
      {"a sum past the counter's range", 2'147'483'000, 1'000, 2'147'483'647, "0145000000"},
      {"the largest step", 1, 2'147'483'646, 2'147'483'647, "0145000000"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(next_scan_digit_string(row.counter, row.step, row.right_edge, left), row.next);
  }
}

TEST(ScanDigitString, ASweepFromTheLeftEdge) {
  // 145 to 145.02 MHz by the default step: 145.000, 145.005, 145.010, 145.015, then 145.000.
  std::string left = left_edge_text(*hertz_digits("145", kEdgeDecimals));
  std::int32_t right = hertz_value(*hertz_digits("145.02", kEdgeDecimals));
  // The expected counters step by 5000 Hz, so the default step entry has to parse to 5000 through
  // the same path as a typed step.
  std::int32_t step = hertz_value(*hertz_digits(kDefaultStepEntry, kStepDecimals));
  std::string digits = left;
  std::vector<std::int32_t> sent;
  // Nine passes cover two full cycles of four frequencies and start a third, showing the sweep
  // returns to the left edge each time and never sends 145.02 itself.
  for (int pass = 0; pass < 9; ++pass) {
    ScanFrameData packed = pack_scan_digits_least_significant_pair_first(digits, false);
    sent.push_back(packed.counter);
    digits = next_scan_digit_string(packed.counter, step, right, left);
  }
  EXPECT_EQ(sent, (std::vector<std::int32_t>{145'000'000, 145'005'000, 145'010'000, 145'015'000,
                                             145'000'000, 145'005'000, 145'010'000, 145'015'000,
                                             145'000'000}));
}

}  // namespace
}  // namespace control
