#pragma once
// The listing's row template, shared by the screen and printer listing (channel_listing.h) and the
// command line's show and diff, so that the three line up alike without the command line taking
// in a menu screen.

#include <string_view>

namespace channels {

// Channel in columns 1-7, mode 9-14, frequency 16-25, comment 27-78.
inline constexpr std::string_view kListingTemplate =
    "\\     \\ \\    \\ \\        \\ \\                                                  \\";

}  // namespace channels
