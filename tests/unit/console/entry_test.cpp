/*
 * Tests parse_entry, which reads one typed line against a list of item kinds and returns an Entry
 * holding a verdict and, when the line is accepted, its numbers or texts. Each test feeds a table
 * of lines through one kind list. It checks the verdict first and the parsed values only for lines
 * that were accepted.
 */
#include "console/entry.h"

#include <gtest/gtest.h>

#include <vector>

namespace console {
namespace {

constexpr ItemKind kText[] = {ItemKind::kText};
constexpr ItemKind kNumber[] = {ItemKind::kWholeNumber};
constexpr ItemKind kTwoNumbers[] = {ItemKind::kWholeNumber, ItemKind::kWholeNumber};

TEST(TypedEntry, OneWholeNumber) {
  // An empty line is accepted as 0 and blanks among the digits are dropped, so "1 2" gives 12.
  // "2.5" gives 2, yet "32767.5" is an overflow, as is any whole value outside -32768 to 32767.
  // Letters, a trailing comma or a quoted number are refused.
  struct Row {
    const char* line;
    EntryVerdict verdict;
    int number;
  } rows[] = {
      {"abc", EntryVerdict::kRefused, 0},   {"", EntryVerdict::kAccepted, 0},
      {"40000", EntryVerdict::kOverflow, 0}, {"2.5", EntryVerdict::kAccepted, 2},
      {"7", EntryVerdict::kAccepted, 7},    {"  7  ", EntryVerdict::kAccepted, 7},
      {"-32768", EntryVerdict::kAccepted, -32768}, {"32767.5", EntryVerdict::kOverflow, 0},
      {"2ND", EntryVerdict::kRefused, 0},   {"7,", EntryVerdict::kRefused, 0},
      {"1 2", EntryVerdict::kAccepted, 12}, {"\"5\"", EntryVerdict::kRefused, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.line);
    Entry entry = parse_entry(row.line, kNumber);
    EXPECT_EQ(entry.verdict, row.verdict);
    // Numbers are compared only for accepted lines; the Entry of a refused or overflowing line is
    // not looked into.
    if (row.verdict == EntryVerdict::kAccepted) {
      ASSERT_EQ(entry.numbers.size(), 1u);
      EXPECT_EQ(entry.numbers[0], row.number);
    }
  }
}

TEST(TypedEntry, TwoWholeNumbers) {
  // A comma parts the two numbers. A lone "," gives two zeros, while a single number, an empty
  // line or any third field, even an empty one after a trailing comma, is refused.
  struct Row {
    const char* line;
    bool accepted;
    int low, high;
  } rows[] = {
      {"3,8", true, 3, 8},  {",", true, 0, 0},    {"5", false, 0, 0},  {"", false, 0, 0},
      {" 1 , 200 ", true, 1, 200}, {"3,8,", false, 0, 0}, {"3,8,9", false, 0, 0},
      {"-1,4", true, -1, 4}, {"a,4", false, 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.line);
    Entry entry = parse_entry(row.line, kTwoNumbers);
    EXPECT_EQ(entry.verdict == EntryVerdict::kAccepted, row.accepted);
    if (row.accepted) {
      ASSERT_EQ(entry.numbers.size(), 2u);
      EXPECT_EQ(entry.numbers[0], row.low);
      EXPECT_EQ(entry.numbers[1], row.high);
    }
  }
}

TEST(TypedEntry, OneText) {
  // Unquoted text may not hold a comma, and its outer blanks are trimmed. Quoted text keeps its
  // commas and inner blanks and may be followed only by blanks. A quote that never closes still
  // accepts the rest of the line.
  struct Row {
    const char* line;
    bool accepted;
    const char* text;
  } rows[] = {
      {"  my rig  ", true, "my rig"}, {"A,B", false, ""},  {"\"A,B\"", true, "A,B"},
      {"", true, ""},                 {"\"A,B\"  ", true, "A,B"}, {"\"A\"B", false, ""},
      {"\"open", true, "open"},       {"  \" padded \"", true, " padded "},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.line);
    Entry entry = parse_entry(row.line, kText);
    EXPECT_EQ(entry.verdict == EntryVerdict::kAccepted, row.accepted);
    if (row.accepted) {
      ASSERT_EQ(entry.texts.size(), 1u);
      EXPECT_EQ(entry.texts[0], row.text);
    }
  }
}

}  // namespace
}  // namespace console
