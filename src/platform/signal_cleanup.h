#pragma once
// What a fatal signal leaves behind: the temporary file of a save under way, and a blank data
// file the program created.
//
// Principle of operation: a signal handler can reach nothing but static storage, so the paths
// (and the content the blank file was created with) are copied here while the program runs, and
// the terminal's signal handler calls run_signal_cleanup() before the program ends.  That removes
// the temporary file, and the blank file only while it still holds exactly what the program wrote,
// so a file the user filled meanwhile stays.  Everything it calls is safe inside a handler.

#include <string>
#include <string_view>

namespace platform {

// Names the temporary file of a save under way; an empty path forgets it.
void remove_at_signal(const std::string& temporary_path);
// Names a file the program created with this content; an empty path forgets it.  A content too
// large to keep here is not marked.
void remove_at_signal_if_unchanged(const std::string& path, std::string_view content);
// Removes what is named above.  Safe inside a signal handler.
void run_signal_cleanup();

}  // namespace platform
