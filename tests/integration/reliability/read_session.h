#pragma once
// A memory read in virtual time for the fault tests: an IC-275 at 10h with its first channels
// filled, a data file on disk that says something else about every channel, and what the fault
// tests look at afterwards: the channel table, the file, the frames and how large the receiver's
// texts and the port's buffer ever grew.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "civ/paced_link/frame_parser.h"
#include "sim/civ_commands.h"
#include "sim/radio.h"
#include "sim/virtual_serial_port.h"
#include "support/link_access.h"
#include "support/program_world.h"

namespace reliability {

// The channels the radio holds, and those a read asks for.
inline constexpr int kFilledChannels = 12;

// The radio's channel n: modes in turn, frequencies on a 100 Hz grid.
inline sim::Setting radio_channel(int n) {
  static constexpr std::uint8_t kModes[] = {sim::kModeFm, sim::kModeUsb, sim::kModeCw,
                                            sim::kModeLsb, sim::kModeAm};
  return {144'000'000 + n * 1'234'500, kModes[n % 5], sim::kFilterWide};
}

// The program's texts for the radio's channel n.
inline std::string radio_mode_text(int n) {
  static const char* const kTexts[] = {"FM", "USB", "CW", "LSB", "AM"};
  return kTexts[n % 5];
}
inline std::string radio_frequency_text(int n) {
  std::int64_t hz = radio_channel(n).frequency_hz;
  char text[32];
  std::snprintf(text, sizeof text, "%03lld.%04lld", static_cast<long long>(hz / 1'000'000),
                static_cast<long long>(hz / 100 % 10'000));
  return text;
}

// The data file's line for channel n: nothing like the radio's.
inline std::string loaded_line(int n) {
  return "RTTY,050." + std::to_string(1000 + n) + " LOADED " + std::to_string(n);
}
inline std::string data_file_content() {
  std::string content;
  for (int n = 1; n <= 99; ++n) content += loaded_line(n) + "\r\n";
  return content;
}

// The largest sizes seen at any byte heard on the line.
struct Peaks {
  std::size_t waiting = 0;
  std::size_t receive_text = 0;
  std::size_t pending_input_text = 0;
  std::size_t reply_data = 0;
};

struct ReadSession {
  testing_support::ProgramWorld w;
  sim::Radio& radio = w.bus.add_radio(0x10);
  std::shared_ptr<Peaks> peaks = std::make_shared<Peaks>();

  ReadSession() {
    radio.set_frequency_by_hand(145'500'000);
    radio.set_mode_by_hand(sim::kModeFm, sim::kFilterWide);
    for (int n = 1; n <= kFilledChannels; ++n) radio.set_channel(n, radio_channel(n));
    w.directory.write("RIG.DAT", data_file_content());
    // Sampled whenever a byte is heard: the program is then inside one of its waits.
    w.bus.add_monitor([this, peaks = peaks](const sim::HeardByte&) {
      const civ::ReceiveState& r = inside(w.program.link).receive;
      peaks->receive_text = std::max(peaks->receive_text, r.receive_text.size());
      peaks->pending_input_text = std::max(peaks->pending_input_text, r.pending_input_text.size());
      peaks->reply_data = std::max(peaks->reply_data, r.reply_data.size());
      if (w.program.port) peaks->waiting = std::max(peaks->waiting, w.program.port->waiting());
    });
  }

  // Start-up with RIG.DAT, item 1 over channels low to high, then quit.
  void script_read(int low, int high) {
    w.start_with_model("3");
    w.terminal.type_line("RIG");
    w.terminal.type_line("1");
    w.terminal.type_line(std::to_string(low) + "," + std::to_string(high));
    w.terminal.type_line("12");
    w.terminal.type_line("D");  // the channels read are not saved
  }

  // Runs the program to its end; a flow that waits for a key the script does not hold, or for
  // ever, fails the test with the screen instead of ending it.
  int run() {
    try {
      return w.program.run();
    } catch (const std::exception& error) {
      ADD_FAILURE() << error.what() << "\nscreen:\n" << w.terminal.screen().dump();
      return -1;
    }
  }

  // The receiver's texts and the port's buffer never grew past their bounds.
  void expect_within_bounds() const {
    EXPECT_LE(peaks->waiting, civ::kReceiveBufferLimit);
    EXPECT_LE(peaks->receive_text, civ::kReceiveBufferLimit);
    EXPECT_LE(peaks->pending_input_text, 2 * civ::kReceiveBufferLimit);
    EXPECT_LE(peaks->reply_data, civ::kReplyDataLimit);
  }

  // A user who presses Escape every `period` of virtual time until `until`: a query that goes on
  // is abandoned then; anywhere else the key waits and the line editor passes over it.
  void escape_every(sim::Nanos period, sim::Nanos until) {
    for (sim::Nanos t = period; t < until; t += period) {
      w.clock.schedule_at(t, [this] { w.terminal.type_now(console::key::kEscape); });
    }
  }

  // What channel n holds after a read: the radio's value for it, the file's value (not read), or
  // the value of another setting the radio holds (the select frame before the read was lost in a
  // collision, so the radio still showed the one before).  Anything else is a reply read wrongly
  // and fails the test.
  enum class Held { kRadiosValue, kAsLoaded, kAnotherSetting };
  Held held(int n) {
    const channels::ChannelRecord& record = w.program.table.at(n);
    EXPECT_EQ(record.comment, "LOADED " + std::to_string(n)) << "channel " << n;
    auto is = [&record](const std::string& mode, const std::string& frequency) {
      return record.mode_text == mode && record.frequency_text == frequency;
    };
    if (is(radio_mode_text(n), radio_frequency_text(n))) return Held::kRadiosValue;
    if (is("RTTY", "050." + std::to_string(1000 + n))) return Held::kAsLoaded;
    bool genuine = is("FM", "145.5000") || is("---", "---------");
    for (int m = 1; m <= kFilledChannels; ++m) {
      genuine = genuine || is(radio_mode_text(m), radio_frequency_text(m));
    }
    EXPECT_TRUE(genuine) << "channel " << n << " holds " << record.mode_text << ","
                         << record.frequency_text;
    return Held::kAnotherSetting;
  }

  // How many of the controller's frames were garbled by a collision.
  int frames_collided() const {
    int collided = 0;
    bool in_frame = false;
    for (const sim::LineByte& byte : w.bus.log().bytes()) {
      if (byte.source != sim::kControllerStation) continue;
      if (byte.sent == civ::kPreamble && !in_frame) in_frame = true;
      if (byte.collided && in_frame) {
        ++collided;
        in_frame = false;
      }
      if (byte.sent == civ::kCarriageReturn) in_frame = false;
    }
    return collided;
  }
};

}  // namespace reliability
