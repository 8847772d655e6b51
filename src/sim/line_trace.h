#pragma once
// A byte trace of the line for a person watching it (civsim's --trace):
//   0.012500 controller: FE FE 10 E0 03 FD 0D
//   0.023958 radio 10: FE FE E0 10 03 00 00 50 45 01 FD
// One line for each run of bytes from one station, cut where a new frame begins and after two
// quiet byte times; bytes garbled by a collision are shown as heard, with the line marked.

#include <functional>
#include <string>

#include "sim/bus.h"

namespace sim {

// Prints the trace of everything the bus carries from now on; the bus keeps the trace.  Gives a
// function that prints the line still held back (call it with the bus held still, at the end).
std::function<void()> attach_line_trace(Bus& bus,
                                        std::function<void(const std::string& line)> print);

}  // namespace sim
