#pragma once
// A radio's state as text, one record a line, for the civsim user and the scripts that drive it:
//   radio 10 IC-275 frequency=145500000 mode=FM filter=01 duplex=simplex vfo=A memory=off ...
//   channel 10:1 frequency=145500000 mode=FM filter=01 duplex=simplex
//   end 10

#include <string>

#include "sim/radio.h"

namespace sim {

// The radio line alone.
std::string radio_summary(const Radio& radio);
// The radio line, a line for every filled channel, and the end line.
std::string radio_report(const Radio& radio);

}  // namespace sim
