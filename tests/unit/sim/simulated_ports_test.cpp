/*
 * Checks that the simulated ports lead onto the demo bus. Each write to port 1 or 2 comes back as
 * its own echo followed by a radio's reply, and the test reads that in real time through
 * read_at_least. Opening a port sets the bus's line rate, and the open is refused for an unknown
 * port number or for a rate the bus does not carry.
 */
#include "sim/simulated_ports.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "sim/radio.h"
#include "support/simulated_bus.h"

namespace sim {
namespace {

using testing_support::hex_bytes;

// Reads until `count` bytes came or a generous guard ran out (the guard only stops a hang).
civ::Bytes read_at_least(civ::SerialPort& port, std::size_t count) {
  civ::Bytes bytes;
  // The five seconds only end a loop that would otherwise spin for ever when bytes never come; a
  // short result then fails the comparison instead of hanging the test.
  auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (bytes.size() < count && std::chrono::steady_clock::now() < guard) {
    // Asking for exactly what waiting() reports takes only what has already arrived, so each pass
    // collects the latest bytes and then sleeps a millisecond.
    bytes += port.read(port.waiting());
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return bytes;
}

civ::LinkSettings link(int port, int speed) {
  civ::LinkSettings settings;
  settings.port_number = port;
  settings.speed = speed;
  return settings;
}

TEST(SimulatedPorts, BothPortsLeadToTheDemoBusInRealTime) {
  SimulatedPorts ports;
  for (int number : {1, 2}) {
    SCOPED_TRACE(number);
    std::string error;
    std::unique_ptr<civ::SerialPort> port = ports.open(link(number, 9600), error);
    ASSERT_TRUE(port) << error;
    ASSERT_TRUE(port->write(hex_bytes("FE FE 10 E0 03 FD 0D")));
    // The seven bytes written are echoed on the line, so they must already be waiting once write
    // returns.
    EXPECT_GE(port->waiting(), 7u);  // the echo is there when the write step ends
    EXPECT_TRUE(port->take_arrival_notice());
    // 18 bytes are the 7 echoed bytes followed by the radio's 11-byte reply.
    EXPECT_EQ(hex_text(read_at_least(*port, 18)),
              "FE FE 10 E0 03 FD 0D FE FE E0 10 03 00 00 00 45 01 FD");
    // Drops anything still pending so that the next read begins with the second command's echo.
    port->discard();
    port->write(hex_bytes("FE FE 04 E0 04 FD 0D"));
    // 14 bytes are the 7-byte echo plus a 7-byte reply.
    EXPECT_EQ(hex_text(read_at_least(*port, 14)), "FE FE 04 E0 04 FD 0D FE FE E0 04 04 01 FD");
  }
}

TEST(SimulatedPorts, OpeningSetsTheLineRateAndRefusesWhatTheBusCannotBe) {
  SimulatedPorts ports;
  std::string error;
  EXPECT_TRUE(ports.open(link(1, 1200), error));
  // Opening a port changes the rate of the shared bus itself.
  EXPECT_EQ(ports.bus().baud(), 1200);
  EXPECT_FALSE(ports.open(link(3, 9600), error));
  EXPECT_EQ(error,
            "cannot open COM3:9600,N,8,1,BIN,RS,CD,CS,DS,OP: no such port on the "
            "simulated bus");
  // 4800 is not one of the three carried rates, so the refusal names them.
  EXPECT_FALSE(ports.open(link(1, 4800), error));
  EXPECT_NE(error.find("1200, 9600 or 19200"), std::string::npos);
}

}  // namespace
}  // namespace sim
