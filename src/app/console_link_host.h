#pragma once
// ConsoleLinkHost: the paced link's host on the program's console.
//
// Principle of operation: the link's ticks are the console's clock ticks, its Escape is the
// console's key queue, and its trace lines and the message that the serial device has gone are
// written on the console's screen where the cursor stands.

#include <string>
#include <string_view>

#include "civ/paced_link/link_host.h"
#include "console/console.h"

namespace app {

class ConsoleLinkHost : public civ::LinkHost {
 public:
  explicit ConsoleLinkHost(console::Console& console) : console_(console) {}

  void tick_wait(long ticks) override { console_.tick_wait(ticks); }
  bool take_escape() override { return console_.take_escape(); }
  bool trace() const override { return console_.trace(); }
  void trace_run_on(std::string_view text) override { console_.write_run_on(text); }
  void trace_line(std::string_view text) override { console_.write_line(text); }
  void port_gone(std::string_view failure) override {
    console_.write_line("THE SERIAL DEVICE IS GONE: " + std::string(failure));
    console_.write_line("HIT 'ESC' TO GO BACK TO THE MENU");
  }

 private:
  console::Console& console_;
};

}  // namespace app
