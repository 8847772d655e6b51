#pragma once
// The trace dump: a byte text shown in the debug trace as hexadecimal pairs.

#include <string>

#include "port/serial_port.h"

namespace civ {

// "FE FE E0 10 03 ": two upper-case hexadecimal digits and one blank per byte.
std::string hex_pairs(const Bytes& bytes);

}  // namespace civ
