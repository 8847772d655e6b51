#pragma once
// A CI-V link in virtual time for tests: a virtual console, an IC-275 at address 10 with the
// start-up's defaults (pacing delay and settle wait 4 ticks), and a scripted port.

#include "app/console_link_host.h"
#include "civ/paced_link/link.h"
#include "civ/radio_profile.h"
#include "support/fake_serial_port.h"
#include "support/link_access.h"
#include "support/virtual_console.h"

namespace testing_support {

struct LinkFixture {
  VirtualConsole vc;
  FakeSerialPort port{vc.clock};
  civ::RadioProfile radio{3, "IC-275", 0x10, 99, "IC-275.DAT"};
  civ::LinkSettings settings{2, 9600};
  app::ConsoleLinkHost host{vc.console};
  civ::Link link{host, radio, settings};

  LinkFixture() { link.set_port(&port); }

  // The radio model menu's choice of the model at this address: the link speaks by its row.
  void choose_model_at(std::uint8_t address) {
    radio.model_number = civ::find_model_by_address(address)->number;
    radio.address = address;
  }

  // The virtual clock in whole ticks.
  long ticks() { return vc.clock.ticks(); }
};

}  // namespace testing_support
