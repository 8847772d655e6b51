#pragma once
// The usual repeater offset of a band, for a channel that gives a shift but no offset (a data file
// and the radios keep only the shift's direction): 100 kHz in the 10 m FM segment, 1 MHz on 6 m,
// 600 kHz on 2 m, 1.6 MHz on 1.25 m, 5 MHz on 70 cm, 12 MHz on 23 cm, as the North American band
// plans and the radios' automatic repeater settings have them.  Elsewhere no offset is usual.

#include <cstdint>
#include <optional>

namespace exchange {

// The usual offset at this frequency, or nothing where no offset is standard.
std::optional<std::int64_t> usual_repeater_offset(std::int64_t hz);

}  // namespace exchange
