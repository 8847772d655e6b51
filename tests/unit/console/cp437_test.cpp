/*
 * Checks that cp437_glyph turns single bytes into the characters the screen shows, and that
 * cp437_byte turns characters back into bytes, finding none for a character outside the table.
 */
#include "console/cp437.h"

#include <gtest/gtest.h>

namespace console {
namespace {

TEST(CodePage437, BytesShowAsThePcGlyphsAndTypedGlyphsComeBack) {
  struct Row {
    unsigned char byte;
    char32_t glyph;
  } rows[] = {{'A', U'A'}, {0x82, U'\u00E9'}, {0xB3, U'\u2502'}, {0xC4, U'\u2500'},
              {0xDB, U'\u2588'}, {0xE1, U'\u00DF'}, {0xFE, U'\u25A0'}, {0x01, U'\u263A'},
              {0x7F, U'\u2302'}, {0x00, U' '}};
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.byte));
    // Byte 0x00 is shown as a plain blank, not as a glyph of its own.
    EXPECT_EQ(cp437_glyph(row.byte), row.glyph);
  }
  EXPECT_EQ(cp437_byte(U'\u00E9'), 0x82);
  EXPECT_EQ(cp437_byte(U'z'), 'z');
  EXPECT_FALSE(cp437_byte(U'\u20AC'));  // the euro sign has no place in the code page
  // The round trip over 0x80 to 0xFF only passes if no two of these bytes share a glyph.
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    EXPECT_EQ(cp437_byte(cp437_glyph(static_cast<unsigned char>(byte))), byte);
  }
}

}  // namespace
}  // namespace console
