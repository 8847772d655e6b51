/*
 * Checks the CI-V codecs: the packed-decimal table, the channel and frequency encoders, the
 * frequency and mode decoders, and how a radio's address sets the byte count of a frequency and
 * whether FM goes out as one mode byte. Expected bytes are written as hex pairs and compared
 * through the pairs and hex helpers.
 */
#include <gtest/gtest.h>

#include "civ/bcd_table.h"
#include "civ/frequency_codec.h"
#include "civ/mode_codec.h"
#include "civ/radio_profile.h"
#include "support/bytes.h"

namespace civ {
namespace {

using testing_support::hex;
using testing_support::pairs;

// A radio at this address, of no chosen model: it speaks as the model at that address does.
RadioProfile radio_at(int address) {
  RadioProfile radio;
  radio.address = static_cast<std::uint8_t>(address);
  return radio;
}

TEST(BcdTable, EntriesArePackedDecimal) {
  // Index n maps to the byte whose two hex digits are the decimal digits of n, so 45 maps to 0x45.
  // Indexes outside 0 to 99 give nothing, the text "--" gives 0x00, and "-1" gives nothing.
  ASSERT_EQ(kBcdTable.size(), 100u);
  EXPECT_EQ(kBcdTable[0], 0x00);
  EXPECT_EQ(kBcdTable[7], 0x07);
  EXPECT_EQ(kBcdTable[45], 0x45);
  EXPECT_EQ(kBcdTable[99], 0x99);
  EXPECT_EQ(bcd_entry(-1), std::nullopt);
  EXPECT_EQ(bcd_entry(100), std::nullopt);
  EXPECT_EQ(bcd_entry_of_text("--"), 0x00);
  EXPECT_EQ(bcd_entry_of_text("-1"), std::nullopt);
}

// Channels split into two-digit pairs from the high end, so 123 becomes 01 then 23; a channel that
// fits one pair sends one byte, and a negative channel sends nothing.
TEST(EncodeChannel, HighPairFirst) {
  struct Row {
    const char* name;
    int channel;
    const char* bytes;  // nullptr: nothing to send
  } rows[] = {
      {"one digit", 7, "07"},
      {"five", 5, "05"},
      {"two digits", 42, "42"},
      {"ninety-nine", 99, "99"},
      {"zero", 0, "00"},
      {"hundred", 100, "01 00"},
      {"three digits", 123, "01 23"},
      {"nine nine nine", 999, "09 99"},
      {"four digits", 1234, "12 34"},
      {"negative", -1, nullptr},
      {"negative three chars", -12, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto data = encode_channel_high_pair_first(row.channel);
    if (row.bytes == nullptr) {
      EXPECT_EQ(data, std::nullopt);
    } else {
      ASSERT_TRUE(data.has_value());
      EXPECT_EQ(pairs(*data), row.bytes);
    }
  }
}

// The text is taken in MHz, cut to integer and fraction digits, and sent lowest pair first. At
// 0x10, "145.5" becomes 0145 and 500000, pairs 01 45 50 00 00, sent as 00 00 50 45 01. Cutting
// keeps the leading digits, so 10368 gives 1036. At 0x04, four bytes with two integer digits are
// sent, after leading zeros are dropped.
TEST(EncodeFrequency, LowPairFirst) {
  struct Row {
    const char* name;
    const char* text;
    int address;
    const char* bytes;  // nullptr: nothing to send
  } rows[] = {
      {"2 m", "145.5", 0x10, "00 00 50 45 01"},
      {"40 m", "7.05", 0x10, "00 00 05 07 00"},
      {"no point", "1296", 0x10, "00 00 00 96 12"},
      {"radio's own form", "014.2000", 0x10, "00 00 20 14 00"},
      {"integer part cut to four", "10368.1", 0x10, "00 00 10 36 10"},
      {"fraction cut to six", "145.12345678", 0x10, "56 34 12 45 01"},
      {"dashes count as zero", "---------", 0x10, "00 00 00 00 00"},
      {"blank point", ".5", 0x10, "00 00 50 00 00"},
      {"minus sign", "-145.5", 0x10, nullptr},
      {"IC-735", "14.25", 0x04, "00 00 25 14"},
      {"IC-735 cuts to two integer digits", "145.5", 0x04, "00 00 50 14"},
      {"IC-735 drops leading zeros first", "014.25000", 0x04, "00 00 25 14"},
      {"IC-735 single digit", "7.05", 0x04, "00 00 05 07"},
      {"IC-735 its own form", "14.250000", 0x04, "00 00 25 14"},
      {"IC-735 zero", "000.5", 0x04, "00 00 50 00"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // frequency_bytes gives the byte count for the profile: five at 0x10 and four at 0x04, as the
    // rows show.
    auto data = encode_frequency_low_pair_first(row.text, frequency_bytes(radio_at(row.address)));
    if (row.bytes == nullptr) {
      EXPECT_EQ(data, std::nullopt);
    } else {
      ASSERT_TRUE(data.has_value());
      EXPECT_EQ(pairs(*data), row.bytes);
    }
  }
}

// The text the radio's form gives, and the frequency to 10 Hz that a read keeps for the data file.
TEST(DecodeFrequency, LowPairFirst) {
  struct Row {
    const char* name;
    const char* reply;
    int address;
    const char* text;
    const char* ten_hertz;
  } rows[] = {
      {"2 m", "00 00 50 45 01", 0x10, "145.5000", "145.50000"},
      {"20 m", "00 00 20 14 00", 0x10, "014.2000", "014.20000"},
      {"160 m", "00 00 80 01 00", 0x10, "001.8000", "001.80000"},
      {"hertz digits dropped, rounded up", "89 67 45 23 01", 0x10, "123.4567", "123.45679"},
      {"rounded down", "54 09 32 44 01", 0x10, "144.3209", "144.32095"},
      {"a carry through every digit", "96 99 99 45 01", 0x10, "145.9999", "146.00000"},
      {"gigahertz digit dropped, kept at 10 Hz", "00 00 20 96 12", 0x10, "296.2000", "1296.20000"},
      {"empty channel", "FF", 0x10, "---------", "---------"},
      {"four bytes read in the wrong places", "00 00 25 14", 0x10, "425.0000", "425.0000"},
      {"not decimal", "00 00 5A 45 01", 0x10, "145.5A00", "145.5A00"},
      {"IC-735", "00 00 25 14", 0x04, "14.250000", "14.250000"},
      {"IC-735 hertz", "56 34 12 07", 0x04, "07.123456", "07.123456"},
      {"IC-735 empty channel", "FF", 0x04, "---------", "---------"},
      {"no data", "", 0x10, ".", "."},
  };
  // At 0x10, "89 67 45 23 01" reads as 0123.456789. The text form keeps three integer and four
  // fraction digits, 123.4567, while the 10 Hz form keeps four integer digits and rounds off the
  // last digit, giving 123.45679. FF gives dashes, and a non-decimal nibble stays as its letter
  // with no rounding. At 0x04, both forms keep two integer and six fraction digits.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    int bytes = frequency_bytes(radio_at(row.address));
    EXPECT_EQ(decode_frequency_low_pair_first(hex(row.reply), bytes), row.text);
    EXPECT_EQ(decode_frequency_to_ten_hertz(hex(row.reply), bytes), row.ten_hertz);
  }
}

TEST(EncodeMode, TableInCapitals) {
  struct Row {
    const char* name;
    const char* text;
    int address;
    const char* bytes;  // nullptr: no code
  } rows[] = {
      {"LSB", "LSB", 0x10, "00"},
      {"USB lower case", "usb", 0x10, "01"},
      {"AM", "AM", 0x10, "02"},
      {"CW", "cw", 0x10, "03"},
      {"RTTY", "RTTY", 0x10, "04"},
      {"SSB", "SSB", 0x10, "05 00"},
      {"FMn", "FMn", 0x10, "05 02"},
      {"fmn", "fmn", 0x10, "05 02"},
      {"FMn to the IC-970", "FMn", 0x2E, "05"},
      {"FM as read back", "FM", 0x10, "05 01"},
      {"fm", "fm", 0x10, "05 01"},
      {"FM to the IC-970", "FM", 0x2E, "05"},
      {"wide FM", "WFM", 0x10, "06"},
      {"wide FM to the IC-970", "wfm", 0x2E, "06"},
      {"empty", "", 0x10, nullptr},
      {"empty channel", "---", 0x10, nullptr},
      {"a word", "PACKET", 0x10, nullptr},
      {"blanks are not trimmed", " USB", 0x10, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Mode text is matched ignoring case but not blanks. FM and FMn are 05 followed by 01 or 02,
    // but only 05 when fm_is_one_mode_byte holds for the radio, as at 0x2E. "---" and unknown
    // words give no code.
    auto data = encode_mode(row.text, fm_is_one_mode_byte(radio_at(row.address)));
    if (row.bytes == nullptr) {
      EXPECT_EQ(data, std::nullopt);
    } else {
      ASSERT_TRUE(data.has_value());
      EXPECT_EQ(pairs(*data), row.bytes);
    }
  }
}

TEST(DecodeMode, RepliesToTextsAndBandwidth) {
  struct Row {
    const char* name;
    const char* reply;
    const char* mode;
    const char* bandwidth;
  } rows[] = {
      {"USB", "01", "USB", ""},
      {"LSB", "00", "LSB", ""},
      {"RTTY", "04", "RTTY", ""},
      {"FM alone", "05", "FM", ""},
      {"FMn", "05 02", "FMn", "02"},
      {"SSB", "05 00", "SSB", "00"},
      {"FM wide", "05 01", "FM", "01"},
      {"three bytes keep two", "05 02 01", "FMn", "01"},
      {"empty channel", "FF", "---", ""},
      // Radios that add a filter byte to every mode reply.
      {"USB with filter", "01 02", "USB", "02"},
      {"LSB with filter", "00 01", "LSB", "01"},
      {"CW with filter", "03 02", "CW", "02"},
      {"RTTY with filter", "04 01", "RTTY", "01"},
      {"wide FM", "06", "WFM", ""},
      {"wide FM with filter", "06 01", "WFM", "01"},
      // A reply the decoder does not know never keeps another reading's mode.
      {"unknown pair", "07 01", "?", "01"},
      {"empty channel with filter", "FF 01", "?", "01"},
      {"unknown byte", "07", "?", ""},
      {"no data", "", "?", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The mode comes from the first byte, and for 05 also from the second. The last byte of a
    // reply of two or more bytes becomes the bandwidth code, so "05 02 01" gives FMn with 01. FF
    // alone is the empty channel "---", but FF with a filter byte, like any unknown reply, gives
    // "?".
    ModeReading reading = decode_mode(hex(row.reply));
    // Every reply in the rows, even an empty one, gives some mode text.
    ASSERT_TRUE(reading.mode_text.has_value());
    EXPECT_EQ(*reading.mode_text, row.mode);
    EXPECT_EQ(pairs(reading.bandwidth_code), row.bandwidth);
  }
}

}  // namespace
}  // namespace civ
