/*
 * Puts a second controller station on the bus that only sends. It attaches with no receive
 * callback and with a callback that counts collisions_. It schedules raw bytes, or whole CI-V
 * frames, on the bus at virtual instants.
 */
#include "sim/second_controller.h"

#include <cstdio>

#include "port/frame_bytes.h"

namespace sim {

namespace {

std::string controller_name(std::uint8_t address) {
  char name[32];
  // E.g. address 0xE0 gives "controller E0".
  std::snprintf(name, sizeof name, "controller %02X", address);
  return name;
}

}  // namespace

SecondController::SecondController(Bus& bus, std::uint8_t address)
    : bus_(bus),
      address_(address),
      station_(bus.attach(controller_name(address), nullptr, {true, [this] { ++collisions_; }})) {}

const std::string& SecondController::name() const {
  return bus_.station_name(station_);
}

void SecondController::send_at(Nanos when, civ::Bytes bytes) {
  // The event captures this, so the controller must outlive every event it schedules.
  bus_.at(when, [this, bytes = std::move(bytes)] { bus_.send(station_, bytes); });
}

void SecondController::send_frame_at(Nanos when, std::uint8_t to,
                                     const civ::Bytes& command_and_data) {
  // Frame layout: two preambles, the destination, this controller's address as sender, the command
  // and data, then the end-of-message byte.
  civ::Bytes frame{static_cast<char>(civ::kPreamble), static_cast<char>(civ::kPreamble),
                   static_cast<char>(to), static_cast<char>(address_)};
  frame += command_and_data;
  frame += static_cast<char>(civ::kEndOfMessage);
  send_at(when, std::move(frame));
}

}  // namespace sim
