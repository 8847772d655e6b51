/*
 * Tests read_csv_rows, which splits CSV text into rows of fields, tags each row with the line it
 * starts on and notes the line of a quote left open. It also tests csv_field, which quotes a
 * single field only where the reader would need it.
 */
#include "exchange/csv_rows.h"

#include <gtest/gtest.h>

namespace exchange {
namespace {

TEST(CsvRows, EveryRowKnowsTheLineItStartsOn) {
  CsvRows read = read_csv_rows(
      "\xEF\xBB\xBF"
      "a,b\r\n"
      "# not a row, \"even with a quote\n"
      "\n"
      "\"two\nlines\",x\n"
      "c,\"d,\"\"e\"\"\"\n"
      "last, blank ");
  ASSERT_EQ(read.rows.size(), 4u);
  EXPECT_EQ(read.rows[0].line, 1);
  EXPECT_EQ(read.rows[0].fields, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(read.rows[1].line, 4);
  EXPECT_EQ(read.rows[1].fields, (std::vector<std::string>{"two\nlines", "x"}));
  EXPECT_EQ(read.rows[2].line, 6);
  EXPECT_EQ(read.rows[2].fields, (std::vector<std::string>{"c", "d,\"e\""}));
  EXPECT_EQ(read.rows[3].line, 7);
  EXPECT_EQ(read.rows[3].fields, (std::vector<std::string>{"last", " blank "}));
  EXPECT_EQ(read.unterminated_quote_line, 0);
}

TEST(CsvRows, AnUnclosedQuoteIsToldWithItsRow) {
  CsvRows read = read_csv_rows("a,b\n1,\"open\n2,x\n3,y\n");
  EXPECT_EQ(read.unterminated_quote_line, 2);
  EXPECT_EQ(read_csv_rows("a,\"b\"\"\"\n").unterminated_quote_line, 0);
}

TEST(CsvRows, FieldsAreQuotedOnlyWhereNeeded) {
  const struct {
    const char* text;
    const char* field;
  } rows[] = {{"PLAIN", "PLAIN"},
              {"", ""},
              {"A, B", "\"A, B\""},
              {"SAYS \"HI\"", "\"SAYS \"\"HI\"\"\""},
              {"TWO\nLINES", "\"TWO\nLINES\""},
              {" PADDED", "\" PADDED\""}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    // Quotes are added for a comma, a quote (which is doubled), a line end or a leading blank, and
    // every result must read back to the original text.
    std::string field = csv_field(row.text);
    EXPECT_EQ(field, row.field);
    CsvRows back = read_csv_rows(field + ",end\n");
    ASSERT_EQ(back.rows.size(), 1u);
    EXPECT_EQ(back.rows[0].fields[0], row.text);
  }
}

}  // namespace
}  // namespace exchange
