#include <gtest/gtest.h>

#include <random>

#include "civ/paced_link/frame_parser.h"
#include "support/link_fixture.h"

namespace civ {
namespace {

// Whatever the line carries, a pass ends, the texts it keeps stay bounded and a later reply is
// still understood.
TEST(ReceivePassRobustness, ArbitraryBytesNeverBreakThePass) {
  std::mt19937 random(20240611);
  // Bytes that matter to the receiver come up often.
  const unsigned char kAlphabet[] = {0xFE, 0xFD, 0xE0, 0x10, 0x03, 0x00, 0x0D, 0xFA, 0x55, 0x01};
  testing_support::LinkFixture f;
  f.settings.receive_settle_wait = 0;
  inside(f.link).frame.command = Bytes(1, '\x03');
  inside(f.link).last_sent.frame = Bytes{'\xFE', '\xFE', '\x10', '\xE0', '\x03', '\xFD'};
  for (int round = 0; round < 5000; ++round) {
    Bytes text;
    std::size_t length = random() % 40;
    for (std::size_t i = 0; i < length; ++i) {
      text += static_cast<char>(random() % 4 == 0 ? random() % 256 : kAlphabet[random() % 10]);
    }
    f.vc.console.set_trace(round % 7 == 0);
    inside(f.link).receive.reply_expected = true;
    f.link.arm();
    f.port.arrive(text);
    f.link.check_point();
    ASSERT_LE(inside(f.link).receive.reply_data.size(), kReplyDataLimit);
    ASSERT_LE(inside(f.link).receive.pending_input_text.size(), 2 * kReceiveBufferLimit);
    ASSERT_FALSE(inside(f.link).receive.armed);
    ASSERT_EQ(f.port.waiting(), 0u);
  }
  // After the noise: a clean parser and a clean reply are read.
  inside(f.link).receive = ReceiveState{};
  inside(f.link).receive.reply_expected = true;
  f.link.arm();
  f.port.arrive(Bytes{'\xFE', '\xFE', '\xE0', '\x10', '\x03', '\x07', '\xFD'});
  f.link.check_point();
  EXPECT_TRUE(inside(f.link).receive.reply_complete);
  EXPECT_EQ(inside(f.link).receive.reply_data, Bytes(1, '\x07'));
}

}  // namespace
}  // namespace civ
