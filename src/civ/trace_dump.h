#pragma once
// The trace dump: a byte text shown in the debug trace as hexadecimal pairs.

#include <string>

#include "console/console.h"
#include "port/serial_port.h"

namespace civ {

// "FE FE E0 10 03 ": two upper-case hexadecimal digits and one blank per byte.
std::string hex_pairs(const Bytes& bytes);
// Writes the pairs on the current line, ends the line and writes one empty line.
void write_trace_dump(console::Console& console, const Bytes& bytes);

}  // namespace civ
