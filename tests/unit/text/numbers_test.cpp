/*
 * Pins down the text and number helpers. It covers how whole and real numbers are rendered and how
 * the number at the start of a text is read back. It also covers half-to-even rounding with range
 * checks, and the capitals, trimming, byte-wise ordering and word-wrapping helpers.
 */
#include "text/numbers.h"

#include <gtest/gtest.h>

#include "text/text.h"

namespace text {
namespace {

// A non-negative number gets a blank where a minus sign would stand. number_rendering adds a
// trailing blank as well, while number_to_text does not.
TEST(NumberRendering, WholeNumbersHaveLeadingAndTrailingBlank) {
  EXPECT_EQ(number_rendering(4), " 4 ");
  EXPECT_EQ(number_rendering(0), " 0 ");
  EXPECT_EQ(number_rendering(-3), "-3 ");
  EXPECT_EQ(number_to_text(7L), " 7");
  EXPECT_EQ(number_to_text(-3L), "-3");
}

// The sum row holds 145.01 - 145.0, which is not exactly 0.01 in binary. Keeping only 16
// significant digits hides the error, so 435.0 plus it still reads 435.01.
TEST(NumberToText, RealNumbersUseShortestFormOfSixteenDigits) {
  struct Row {
    const char* name;
    double value;
    const char* text;
  } rows[] = {
      {"fraction", 146.52, " 146.52"},
      {"whole", 145.0, " 145"},
      {"half has no leading zero", 0.5, " .5"},
      {"negative half", -0.5, "-.5"},
      {"negative whole", -3.0, "-3"},
      {"zero", 0.0, " 0"},
      {"sum rounded to 16 digits", 435.0 + (145.01 - 145.0), " 435.01"},
      {"difference below", 435.0 - (145.01 - 145.0), " 434.99"},
      {"frequency text value", 14.2, " 14.2"},
      {"sixteen digits kept", 1234567.891234567, " 1234567.891234567"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(number_to_text(row.value), row.text);
  }
}

// Blanks are skipped even between digits ("1 2" gives 12, "- 5" gives -5), and D works as an
// exponent letter ("2.5d1" gives 25). Reading stops at the first character that cannot continue
// the number ("1.2.3" gives 1.2, "1e" gives 1). A text with no number gives 0.
TEST(TextToNumber, ReadsTheNumberAtTheStart) {
  struct Row {
    const char* text;
    double value;
  } rows[] = {
      {"146.520", 146.52}, {"", 0},        {"---", 0},          {"2ND", 2},    {"1 2", 12},
      {"  \t\n7", 7},      {"-3.5", -3.5}, {"+4", 4},           {"1E3", 1000}, {"2.5d1", 25},
      {"1e", 1},           {".5", 0.5},    {"145.5000", 145.5}, {"abc", 0},    {"014.2000", 14.2},
      {"1.2.3", 1.2},      {"- 5", -5},    {"7 MHz", 7},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_DOUBLE_EQ(text_to_number(row.text), row.value);
  }
}

TEST(WholeNumberRounding, HalvesGoToTheEvenNeighbour) {
  EXPECT_EQ(round_half_even(2.5), 2);
  EXPECT_EQ(round_half_even(3.5), 4);
  EXPECT_EQ(round_half_even(-2.5), -2);
  EXPECT_EQ(round_half_even(2.4), 2);
  EXPECT_EQ(round_half_even(2.6), 3);
  // to_whole_number keeps results within -32768..32767 after rounding. 32767.5 rounds to the even
  // 32768, which does not fit, so it gives nothing.
  EXPECT_EQ(to_whole_number(32767.4), 32767);
  EXPECT_EQ(to_whole_number(-32768.0), -32768);
  EXPECT_FALSE(to_whole_number(32767.5));
  EXPECT_FALSE(to_whole_number(40000));
  // to_long_whole_number has the same rule in 32 bits, so 2147483648 is out of range.
  EXPECT_EQ(to_long_whole_number(2147483647.0), 2147483647L);
  EXPECT_FALSE(to_long_whole_number(2147483648.0));
}

TEST(Texts, CapitalsTrimmingAndOrdering) {
  EXPECT_EQ(capitals("myrig.txt \x82"), "MYRIG.TXT \x82");
  EXPECT_EQ(trim("  my rig  "), "my rig");
  EXPECT_EQ(trim_left("  a "), "a ");
  EXPECT_EQ(trim_right("  a "), "  a");
  EXPECT_EQ(trim("   "), "");
  // Bytes are compared in order and a prefix sorts first. '-' sorts before '0', and "1296" comes
  // before "145" because '2' is below '4'.
  EXPECT_LT(compare_texts("---------", "----------"), 0);
  EXPECT_LT(compare_texts("----------", "014.20000"), 0);
  EXPECT_LT(compare_texts("014.20000", "14.550000"), 0);
  EXPECT_LT(compare_texts("1296.0000", "145.50000"), 0);
  EXPECT_GT(compare_texts("\x80", "z"), 0);  // bytes compare unsigned
  EXPECT_EQ(compare_texts("ABC", "ABC"), 0);
}

TEST(Texts, WrapWordsBreaksAtSpacesAndKeepsSentenceGaps) {
  struct Row {
    const char* name;
    const char* paragraph;
    std::size_t width;
    const char* wrapped;
  };
  // A break uses up the blanks at that point, while a run of blanks inside a line is kept. A word
  // longer than the width gets a line of its own, and text of blanks only wraps to nothing.
  const Row rows[] = {
      {"fits on one line", "one two", 7, "one two"},
      {"breaks before the word that does not fit", "one two three", 8, "one two\nthree"},
      {"two spaces after a sentence stay two", "One.  Two.  Three.", 11, "One.  Two.\nThree."},
      {"a gap at a break goes", "aa  bb", 3, "aa\nbb"},
      {"a long word has its own line", "a verylongword b", 4, "a\nverylongword\nb"},
      {"blank", "   ", 5, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(wrap_words(row.paragraph, row.width), row.wrapped);
  }
}

}  // namespace
}  // namespace text
