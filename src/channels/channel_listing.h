#pragma once
// The channel listing: channels 1 to the radio's channel count on the screen, and, when asked, the
// same rows without comments on the printer.
//
// Principle of operation: one field template of four text fields (channel, mode, frequency,
// comment) builds both the screen rows and the printer lines.  On the screen alone the listing
// pauses after every 21 rows, and Escape there leaves it; while printing it scrolls on.  A printer
// that cannot take a line is reported and the listing ends.

#include <string>
#include <vector>

#include "channels/channel_table.h"
#include "channels/listing_template.h"
#include "console/console.h"
#include "console/devices.h"
#include "console/field_template.h"

namespace channels {

inline constexpr int kListingPageRows = 21;

// Main-menu item 2.
void channel_listing(console::Console& console, console::Printer& printer,
                     const ChannelTable& table, int channel_count);

}  // namespace channels
