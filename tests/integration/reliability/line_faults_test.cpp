// Faults on the line during a whole memory read in virtual time: whatever the line does, the
// program does not crash, every channel holds either the radio's value or the value it had, the
// data file is untouched, and the receiver's texts stay within their bounds.

#include <gtest/gtest.h>

#include <functional>

#include "read_session.h"
#include "sim/second_controller.h"

namespace reliability {
namespace {

using sim::kMillisecond;
using sim::kSecond;

// What a read comes to under a fault.
enum class Outcome {
  kAllRead,       // the fault only slows the read down
  kRightOrOther,  // frames collide: a lost select leaves the radio showing another setting
  kNoneRead,      // no whole reply ever comes: the queries go on until Escape
};

struct LineFault {
  const char* name;
  std::function<void(ReadSession&)> apply;
  Outcome outcome;
};

void second_controller_asks(ReadSession& s, std::uint8_t to, sim::Nanos every) {
  sim::SecondController& other = s.w.bus.add_second_controller();
  for (sim::Nanos t = 0; t < 120 * kSecond; t += every) {
    other.send_frame_at(t, to, civ::Bytes(1, static_cast<char>(t / every % 2 ? 0x03 : 0x04)));
  }
}

const LineFault kLineFaults[] = {
    {"replies 300 ms late", [](ReadSession& s) { s.radio.faults().late_by = 300 * kMillisecond; },
     Outcome::kAllRead},
    {"garbage before every reply",
     [](ReadSession& s) { s.radio.faults().garbage_before_reply = "\x11\xFE\x22\xFD\x0D"; },
     Outcome::kAllRead},
    {"only every other frame answered",
     [](ReadSession& s) { s.radio.faults().answer_every_other_frame = true; }, Outcome::kAllRead},
    {"every 23rd byte lost", [](ReadSession& s) { s.radio.faults().lose_every_nth_byte = 23; },
     Outcome::kAllRead},
    {"every 13th byte lost", [](ReadSession& s) { s.radio.faults().lose_every_nth_byte = 13; },
     Outcome::kAllRead},
    {"every 7th byte lost", [](ReadSession& s) { s.radio.faults().lose_every_nth_byte = 7; },
     Outcome::kNoneRead},
    {"FA to every frame", [](ReadSession& s) { s.radio.faults().refuse_everything = true; },
     Outcome::kNoneRead},
    {"the radio at another address (12h)",
     [](ReadSession& s) {
       s.radio.faults().silent = true;
       sim::Radio& other = s.w.bus.add_radio(0x12);
       for (int n = 1; n <= kFilledChannels; ++n) other.set_channel(n, radio_channel(n + 1));
     },
     Outcome::kNoneRead},
    {"transceive broadcasts every 40 ms",
     [](ReadSession& s) { s.radio.broadcast_every(40 * kMillisecond); }, Outcome::kRightOrOther},
    {"another radio broadcasting every 25 ms",
     [](ReadSession& s) { s.w.bus.add_radio(0x12).broadcast_every(25 * kMillisecond); },
     Outcome::kRightOrOther},
    {"a second controller asking this radio (FC)",
     [](ReadSession& s) { second_controller_asks(s, 0x10, 97 * kMillisecond); },
     Outcome::kRightOrOther},
    {"a second controller asking another radio",
     [](ReadSession& s) {
       s.w.bus.add_radio(0x12);
       second_controller_asks(s, 0x12, 61 * kMillisecond);
     },
     Outcome::kRightOrOther},
};

TEST(LineFaults, EveryChannelHoldsTheRadiosValueOrItsOwn) {
  for (const LineFault& fault : kLineFaults) {
    SCOPED_TRACE(fault.name);
    ReadSession s;
    fault.apply(s);
    s.script_read(1, kFilledChannels);
    s.escape_every(600 * kSecond, 3000 * kSecond);
    ASSERT_EQ(s.run(), 0);
    int read = 0;
    int other = 0;
    for (int n = 1; n <= kFilledChannels; ++n) {
      ReadSession::Held held = s.held(n);
      read += held == ReadSession::Held::kRadiosValue ? 1 : 0;
      other += held == ReadSession::Held::kAnotherSetting ? 1 : 0;
    }
    if (fault.outcome == Outcome::kAllRead) {
      EXPECT_EQ(read, kFilledChannels);
    } else if (fault.outcome == Outcome::kNoneRead) {
      EXPECT_EQ(read + other, 0);
    }
    // The evidence, one line a fault, in the test's output.
    std::printf(
        "[ fault    ] %-44s %2d of %d read right, %2d another setting; %4d frames sent, "
        "%3d collided; %6.1f s\n",
        fault.name, read, kFilledChannels, other, static_cast<int>(s.w.frames().size()),
        s.frames_collided(), static_cast<double>(s.w.clock.now()) / kSecond);
    for (int n = kFilledChannels + 1; n <= 99; ++n)
      EXPECT_EQ(s.held(n), ReadSession::Held::kAsLoaded);
    EXPECT_EQ(s.w.directory.read("RIG.DAT"), data_file_content());
    s.expect_within_bounds();
  }
}

}  // namespace
}  // namespace reliability
