/*
 * Checks FrameScanner, which takes raw bytes through add() and returns through next() each whole
 * frame (to, from and body), each damaged frame, or a jam marker. The scan helper feeds one byte
 * at a time and drains every ready item after each byte, as a slow line would. The cases cover
 * noise, extra preamble bytes, a frame cut by the next one, one jam marker per run of FC, frames
 * too short to hold a command, and frames too long for any radio.
 */
#include "civ/acknowledged_exchange/frame_scanner.h"

#include <gtest/gtest.h>

#include "support/simulated_bus.h"

namespace civ {
namespace {

using testing_support::hex_bytes;

// What the scanner gives for a byte stream, one word an item: the frame's body in hex, "damaged"
// or "jam".
std::vector<std::string> scan(std::string_view hex) {
  FrameScanner scanner;
  std::vector<std::string> items;
  // Byte by byte, as a slow line hands them over.
  for (char byte : hex_bytes(hex)) {
    scanner.add(Bytes(1, byte));
    // Several items can become ready on one byte, such as a damaged frame followed by a jam, so
    // next() is drained until it gives nothing.
    while (std::optional<ScannedFrame> item = scanner.next()) {
      if (item->kind == ScannedFrame::Kind::kJam) {
        items.push_back("jam");
      } else if (item->kind == ScannedFrame::Kind::kDamaged) {
        items.push_back("damaged");
      } else {
        // A whole frame is printed as its to and from bytes and then its body, so "E0 10 FB" is a
        // frame to E0 from 10.
        items.push_back(sim::hex_text(
            Bytes{static_cast<char>(item->to), static_cast<char>(item->from)} + item->body));
      }
    }
  }
  return items;
}

TEST(FrameScanner, CutsFramesAndNamesWhatIsNoFrame) {
  struct Case {
    const char* name;
    const char* bytes;
    std::vector<std::string> items;
  };
  const Case kCases[] = {
      {"echo then reply",
       "FE FE 10 E0 03 FD FE FE E0 10 03 00 00 50 45 01 FD",
       {"10 E0 03", "E0 10 03 00 00 50 45 01"}},
      {"extra preamble bytes", "FE FE FE FE E0 10 FB FD", {"E0 10 FB"}},
      {"noise between frames is dropped", "11 22 FD 0D FE FE E0 10 FB FD 33", {"E0 10 FB"}},
      {"a frame cut short by the next",
       "FE FE E0 10 03 00 FE FE E0 10 FB FD",
       {"damaged", "E0 10 FB"}},
      {"jam inside a frame, one jam for the run",
       "FE FE E0 10 03 FC FC FC FE FE E0 10 FA FD",
       {"damaged", "jam", "E0 10 FA"}},
      {"a frame too short to hold a command", "FE FE E0 10 FD", {"damaged"}},
      {"a frame longer than any radio sends",
       "FE FE E0 10 03 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 "
       "26 27 28 FD",
       {"damaged"}},
  };
  for (const Case& row : kCases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(scan(row.bytes), row.items);
  }
}

}  // namespace
}  // namespace civ
