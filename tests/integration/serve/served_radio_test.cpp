// The server's commands carried out on a simulated radio in virtual time: what each answers, what
// reaches the bus, answers from state only while they are the radio's, and a transmitter that is
// always released.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "serve/bus_owner.h"
#include "serve/command_handler.h"
#include "serve/command_reader.h"
#include "serve/reply_text.h"
#include "sim/civ_commands.h"
#include "support/simulated_bus.h"

namespace serve {
namespace {

// A port that records how its modem lines were set, as a USB adapter's RTS and DTR would key a
// transmitter.
class ModemLinePort : public sim::VirtualSerialPort {
 public:
  using VirtualSerialPort::VirtualSerialPort;
  bool set_modem_line(civ::ModemLine line, bool on) override {
    changes.push_back(std::string(line == civ::ModemLine::kRts ? "RTS " : "DTR ") +
                      (on ? "on" : "off"));
    return true;
  }
  std::vector<std::string> changes;
};

// One served radio on a simulated bus: commands go through the handler and, where it asks, the
// bus owner, as the server's threads pass them, but one after the other in virtual time.
struct ServedRadio {
  explicit ServedRadio(const char* model_name, HandlerSettings settings = {})
      : model(*civ::find_model_by_name(model_name)),
        bus(clock, 9600),
        port(bus, clock),
        radio(bus.add_radio(model.address)),
        owner(port, model, model.address, 9600, settings.keying, state),
        handler(with_model(settings), state) {}

  HandlerSettings with_model(HandlerSettings settings) const {
    settings.model = &model;
    return settings;
  }

  // What the server answers the client for the text it sent.
  std::string ask(const std::string& text, int client = 1) {
    CommandReader reader;
    reader.add(text);
    std::string answers;
    while (std::optional<ReadCommand> read = reader.next()) {
      CommandHandler::Step step = handler.start(client, *read);
      Answer answer =
          step.answer ? *step.answer : handler.finish(client, *read, owner.carry_out(step.request));
      answers += reply_text(*read, answer);
    }
    return answers;
  }

  // Frames the server sent on the bus so far.
  std::size_t frames_sent() const {
    return bus.log().frames_sent_by(sim::kControllerStation).size();
  }
  // Lets the radio's broadcasts reach the server while it listens between requests.
  void listen_for(sim::Nanos time) { owner.listen(clock.now() + time); }

  const civ::RadioModel& model;
  sim::VirtualClock clock;
  sim::Bus bus;
  ModemLinePort port;
  sim::Radio& radio;
  ServedState state;
  BusOwner owner;
  CommandHandler handler;
};

TEST(ServedRadio, GetsAskTheRadioUntilItsBroadcastsAreHeard) {
  ServedRadio served("IC-275");
  served.radio.set_frequency_by_hand(145'500'000);
  EXPECT_EQ(served.ask("f\n"), "145500000\n");
  EXPECT_EQ(served.ask("f\n"), "145500000\n");
  // Without the radio's broadcasts a change by hand would go unheard: each get asks the radio.
  EXPECT_EQ(served.frames_sent(), 2u);

  served.radio.set_transceive(true);
  served.radio.tune_by_hand(10'000);
  served.listen_for(50 * sim::kMillisecond);
  const std::size_t before = served.frames_sent();
  EXPECT_EQ(served.ask("f\n"), "145510000\n");
  served.radio.set_mode_by_hand(sim::kModeCw, sim::kFilterWide);
  served.listen_for(50 * sim::kMillisecond);
  EXPECT_EQ(served.ask("m\n"), "CW\n500\n");
  // Both answered from what the radio broadcast, without a query.
  EXPECT_EQ(served.frames_sent(), before);
}

TEST(ServedRadio, SetsReachTheRadioAndTheNextGetIsWhatItHolds) {
  ServedRadio served("IC-275");
  EXPECT_EQ(served.ask("F 145600000.000000\n"), "RPRT 0\n");
  EXPECT_EQ(served.radio.working()->frequency_hz, 145'600'000);
  EXPECT_EQ(served.ask("\\set_mode USB 0\n"), "RPRT 0\n");
  EXPECT_EQ(served.radio.working()->mode, sim::kModeUsb);
  EXPECT_EQ(served.ask("f\nm\n"), "145600000\nUSB\n2400\n");
  EXPECT_EQ(served.ask("M FM 0\n"), "RPRT 0\n");
  EXPECT_EQ(served.radio.working()->mode, sim::kModeFm);

  EXPECT_EQ(served.ask("V VFOB\n"), "RPRT 0\n");
  EXPECT_EQ(served.radio.state().vfo, sim::Vfo::kB);
  EXPECT_EQ(served.ask("v\n"), "VFOB\n");
  EXPECT_EQ(served.ask("V VFOA\nv\n"), "RPRT 0\nVFOA\n");
  EXPECT_EQ(served.radio.state().vfo, sim::Vfo::kA);

  EXPECT_EQ(served.ask("E 5\n"), "RPRT 0\n");
  EXPECT_TRUE(served.radio.state().memory_mode);
  EXPECT_EQ(served.radio.state().selected_channel, 5);
  EXPECT_EQ(served.ask("e\nv\n"), "5\nMEM\n");
  EXPECT_EQ(served.ask("V VFO\n"), "RPRT 0\n");
  EXPECT_FALSE(served.radio.state().memory_mode);
  // currVFO is the VFO shown: nothing to send.
  const std::size_t before = served.frames_sent();
  EXPECT_EQ(served.ask("V currVFO\n"), "RPRT 0\n");
  EXPECT_EQ(served.frames_sent(), before);
}

TEST(ServedRadio, WhatTheRadioCannotDoIsNotAvailableAndBadArgumentsInvalid) {
  ServedRadio served("IC-275");
  struct Row {
    const char* command;
    const char* answer;
  };
  const Row rows[] = {
      {"S 1 VFOB\n", "RPRT -11\n"},  // the IC-275 has no split
      {"s\n", "RPRT -11\n"},
      {"T 1\n", "RPRT -11\n"},  // nothing keys its transmitter
      {"t\n", "RPRT -11\n"},
      {"e\n", "RPRT -11\n"},  // no channel selected here yet
      {"\\set_powerstat 0\n", "RPRT -11\n"},
      {"L AF 0.5\n", "RPRT -11\n"},  // a level: taken whole, not served
      {"V Sub\n", "RPRT -11\n"},
      {"F 14200000\n", "RPRT -11\n"},  // outside 2 m
      {"F abc\n", "RPRT -1\n"},
      {"M WFM 0\n", "RPRT -11\n"},  // not a mode of the IC-275
      {"M FOO 0\n", "RPRT -1\n"},
      {"M FM abc\n", "RPRT -1\n"},
      {"E 100\n", "RPRT -11\n"},  // the IC-275 has 99
      {"T 7\n", "RPRT -1\n"},
      {"V VFOZ\n", "RPRT -1\n"},
      {"\\get_frq\n", "RPRT -4\n"},
      {"\\chk_vfo\n", "0\n"},
      {"\\get_powerstat\n", "1\n"},
      {"\\get_lock_mode\n", "0\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.command);
    EXPECT_EQ(served.ask(row.command), row.answer);
  }
  EXPECT_EQ(served.frames_sent(), 0u);
}

TEST(ServedRadio, ReadOnlyRefusesEverySetBeforeTheBus) {
  ServedRadio served("IC-275", {.read_only = true});
  for (const char* set : {"F 145600000\n", "M USB 0\n", "V VFOB\n", "E 5\n", "T 1\n"}) {
    SCOPED_TRACE(set);
    EXPECT_EQ(served.ask(set), "RPRT -9\n");
  }
  EXPECT_EQ(served.frames_sent(), 0u);
  EXPECT_EQ(served.ask("V currVFO\n"), "RPRT 0\n");
  EXPECT_EQ(served.ask("f\n"), std::to_string(served.radio.working()->frequency_hz) + "\n");
}

TEST(ServedRadio, SplitWhereTheRadioHasIt) {
  ServedRadio served("IC-706");
  EXPECT_EQ(served.ask("s\n"), "RPRT -11\n");  // not known before the server sets it
  EXPECT_EQ(served.ask("S 1 VFOB\n"), "RPRT 0\n");
  EXPECT_TRUE(served.radio.state().split);
  EXPECT_EQ(served.ask("s\n"), "1\nVFOB\n");
  EXPECT_EQ(served.ask("S 0 VFOA\ns\n"), "RPRT 0\n0\nVFOA\n");
  EXPECT_FALSE(served.radio.state().split);
}

TEST(ServedRadio, AModemLineKeysTheTransmitterAndIsReleasedForItsClient) {
  ServedRadio served("IC-275", {.keying = PttKeying::kRts});
  EXPECT_EQ(served.ask("t\n"), "0\n");
  EXPECT_EQ(served.ask("T 1\n", 7), "RPRT 0\n");
  EXPECT_EQ(served.ask("t\n"), "1\n");
  // Another client leaving releases nothing; the keying client leaving releases it.
  EXPECT_FALSE(served.handler.client_left(8).has_value());
  std::optional<RadioRequest> release = served.handler.client_left(7);
  ASSERT_TRUE(release.has_value());
  EXPECT_EQ(served.owner.carry_out(*release).report, Report::kDone);
  EXPECT_EQ(served.ask("t\n"), "0\n");
  // Keyed again, and held past the time limit.
  EXPECT_EQ(served.ask("T 3\n", 9), "RPRT 0\n");
  release = served.handler.transmit_limit_reached();
  ASSERT_TRUE(release.has_value());
  served.owner.carry_out(*release);
  // And keyed again when the server ends: the owner releases it.
  EXPECT_EQ(served.ask("T 1\n", 9), "RPRT 0\n");
  EXPECT_TRUE(served.owner.release_transmitter());
  EXPECT_EQ(served.port.changes, (std::vector<std::string>{"RTS on", "RTS off", "RTS on", "RTS off",
                                                           "RTS on", "RTS off"}));
  EXPECT_EQ(served.frames_sent(), 0u);
}

TEST(ServedRadio, ARadioThatDoesNotAnswerIsATimeout) {
  ServedRadio served("IC-275");
  served.radio.faults().silent = true;
  EXPECT_EQ(served.ask("f\n"), "RPRT -5\n");
  EXPECT_EQ(served.ask("F 145600000\n"), "RPRT -5\n");
}

}  // namespace
}  // namespace serve
