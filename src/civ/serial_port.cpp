/*
 * Gives the open text for the settings: port 1 at 1200 becomes "COM1:1200," followed by the serial
 * options.
 */
#include "civ/serial_port.h"

namespace civ {

std::string port_open_text(const LinkSettings& settings) {
  return "COM" + std::to_string(settings.port_number) + ":" + std::to_string(settings.speed) + "," +
         settings.serial_options;
}

}  // namespace civ
