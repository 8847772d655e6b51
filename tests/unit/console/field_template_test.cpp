/*
 * Tests FieldTemplate, which renders a row from a pattern in which each pair of backslashes marks
 * a text field and each run of '#' marks a right-aligned number field. The fields are filled in
 * order from a list of strings and longs. Literal characters between the fields are copied as they
 * stand, and rendering ends at the first field that has no item.
 */
#include "console/field_template.h"

#include <gtest/gtest.h>

namespace console {
namespace {

// The channel listing's template: fields of 7, 6, 10 and 52.
const std::string kListing = "\\     \\ \\    \\ \\        \\ \\" + std::string(50, ' ') + "\\";
// The data file chooser's template: fields of 2, 5 and 14, then five digits.
const std::string kChooser = "\\\\\\   \\ \\            \\ #####";

TEST(FieldTemplate, TextFieldsAreCutAndPadded) {
  FieldTemplate pattern(kListing);
  std::string row = pattern.render({std::string("12"), std::string("FM"), std::string("145.50000"),
                                    std::string("REPEATER")});
  ASSERT_EQ(row.size(), 78u);
  // Each slice covers one field and the literal blank after it, 7+1 characters for the first field
  // and 6+1 for the second; short text is padded with blanks.
  EXPECT_EQ(row.substr(0, 8), "12      ");
  EXPECT_EQ(row.substr(8, 7), "FM     ");
  EXPECT_EQ(row.substr(15, 11), "145.50000  ");
  EXPECT_EQ(row.substr(26, 8), "REPEATER");
  // Text too long for its field is cut: "LONGMODE" to 6 characters and "FREQUENCY MHZ" to 10.
  std::string cut = pattern.render({std::string("1"), std::string("LONGMODE"),
                                    std::string("FREQUENCY MHZ")});
  EXPECT_EQ(cut, "1       LONGMO FREQUENCY  ");  // stops before field 4, after its blank
}

TEST(FieldTemplate, NumberFieldsAlignRightAndOverflowWithPercent) {
  FieldTemplate pattern(kChooser);
  EXPECT_EQ(pattern.render({std::string("#"), std::string("1"), std::string("FOO.DAT"), 1234L}),
            "# 1     FOO.DAT         1234");
  // 123456 needs six places in a five-place field, so it is written in full behind a '%'. That
  // makes the field 7 characters and the row two wider than the template.
  EXPECT_EQ(pattern.render({std::string("#"), std::string("12"), std::string("BIG.DAT"), 123456L}),
            "# 12    BIG.DAT        %123456");
  // The minus sign takes one of the field's places, so -5 just fits a two-place field.
  EXPECT_EQ(FieldTemplate("##").render({-5L}), "-5");
  EXPECT_EQ(FieldTemplate("[###]").render({7L}), "[  7]");
}

TEST(FieldTemplate, StopsAtTheFirstFieldWithoutAnItem) {
  // Literal text before the first unfilled field prints and anything after it does not. With one
  // item, "xyz" fills the three-character field and 'B' prints, but the number field and 'C' are
  // dropped.
  FieldTemplate pattern("A\\ \\B##C");
  EXPECT_EQ(pattern.render({}), "A");
  EXPECT_EQ(pattern.render({std::string("xyz")}), "AxyzB");
  EXPECT_EQ(pattern.render({std::string("x"), 42L}), "Ax  B42C");
}

}  // namespace
}  // namespace console
