/*
 * Checks feed_frame_parser, which walks bytes through a ReceiveState and keeps its place (preamble
 * count and stage) between calls. It appends the data of each frame addressed to the controller
 * from the radio and command named in a ReplyMatch. Refusals, acknowledgements, other radios and
 * other targets leave no data. A third FE restarts the preamble. Later tests show a half-read
 * frame absorbing the next feed, a stray FE spoiling the next frame, whole-field command matching,
 * and the kReplyDataLimit cap.
 */
#include "civ/paced_link/frame_parser.h"

#include <gtest/gtest.h>

#include "support/bytes.h"

namespace civ {
namespace {

using testing_support::hex;
using testing_support::pairs;

const Bytes kFrequencyCommand = hex("03");
// Matches replies from address 10h that carry command 03.
const ReplyMatch kFromIc275{0x10, kFrequencyCommand};

TEST(FrameParser, FramesFromTheStartState) {
  struct Row {
    const char* name;
    const char* bytes;
    bool complete;
    const char* reply_data;
    int preamble_count;
    ParserStage stage;
  } rows[] = {
      {"a reply", "FE FE E0 10 03 00 00 50 45 01 FD", true, "00 00 50 45 01", 0,
       ParserStage::kController},
      {"a byte between the preamble bytes is passed over", "FE 33 FE E0 10 03 05 FD", true, "05", 0,
       ParserStage::kController},
      {"a third FE resets in stage 1", "FE FE FE E0 10 03 05 FD", false, "", 0,
       ParserStage::kController},
      {"another radio", "FE FE E0 12 03 05 FD", false, "", 0, ParserStage::kController},
      {"not to the controller", "FE FE 00 10 03 05 FD", false, "", 0, ParserStage::kController},
      {"a refusal", "FE FE E0 10 FA FD", false, "", 0, ParserStage::kController},
      {"an acknowledgement", "FE FE E0 10 FB FD", false, "", 0, ParserStage::kController},
      {"two replies append", "FE FE E0 10 03 01 FD FE FE E0 10 03 02 FD", true, "01 02", 0,
       ParserStage::kController},
      {"cut before FD", "FE FE E0 10 03 00 00", false, "00 00", 2, ParserStage::kData},
      {"one preamble byte", "FE", false, "", 1, ParserStage::kController},
      {"the resetting byte is consumed", "FE FE 10 FE FE E0 10 03 07 FD", true, "07", 0,
       ParserStage::kController},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ReceiveState state;
    // Each row starts from a fresh state, so the stage and count it checks come from that row's
    // bytes alone.
    feed_frame_parser(state, hex(row.bytes), kFromIc275);
    EXPECT_EQ(state.reply_complete, row.complete);
    EXPECT_EQ(pairs(state.reply_data), row.reply_data);
    EXPECT_EQ(state.preamble_count, row.preamble_count);
    EXPECT_EQ(state.parser_stage, row.stage);
  }
}

TEST(FrameParser, PlaceSurvivesBetweenFeeds) {
  ReceiveState state;
  // The frame stops after two data bytes, leaving the parser in the data stage.
  feed_frame_parser(state, hex("FE FE E0 10 03 00 00"), kFromIc275);
  ASSERT_EQ(state.parser_stage, ParserStage::kData);
  // Every byte of the next text is data until an FD, even a new preamble.
  feed_frame_parser(state, hex("FE FE E0 10 03 50 45 01 FD"), kFromIc275);
  EXPECT_TRUE(state.reply_complete);
  EXPECT_EQ(pairs(state.reply_data), "00 00 FE FE E0 10 03 50 45 01");
}

TEST(FrameParser, LeftoverPreambleByteSpoilsTheNextFrame) {
  ReceiveState state;
  // The lone FE leaves a preamble count of 1, so the next frame's FE FE counts as a third FE and
  // the frame is lost.
  feed_frame_parser(state, hex("FE"), kFromIc275);
  feed_frame_parser(state, hex("FE FE E0 10 03 05 FD"), kFromIc275);
  EXPECT_FALSE(state.reply_complete);
  EXPECT_EQ(state.parser_stage, ParserStage::kController);
}

TEST(FrameParser, CommandFieldComparedAsAWholeField) {
  ReceiveState state;
  const Bytes two_bytes = hex("03 00");
  // A two-byte command field 03 00 does not match a frame whose command byte 03 is followed by 05.
  feed_frame_parser(state, hex("FE FE E0 10 03 05 FD"), ReplyMatch{0x10, two_bytes});
  EXPECT_FALSE(state.reply_complete);
}

TEST(FrameParser, ReplyDataIsBounded) {
  ReceiveState state;
  // kReplyDataLimit + 100 data bytes with no FD. Collection stops at the limit and the parser
  // stays in the data stage, waiting for an FD.
  Bytes flood = hex("FE FE E0 10 03") + Bytes(kReplyDataLimit + 100, '\x11');
  feed_frame_parser(state, flood, kFromIc275);
  EXPECT_EQ(state.reply_data.size(), kReplyDataLimit);
  EXPECT_EQ(state.parser_stage, ParserStage::kData);
}

}  // namespace
}  // namespace civ
