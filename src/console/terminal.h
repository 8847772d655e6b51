#pragma once
// The screen and the keyboard, as the program sees them.
//
// Principle of operation: all output goes into one ScreenModel (25 rows of 80 one-byte cells and a
// cursor); a terminal backend shows that model to the user and supplies keystrokes.  Keys are kept
// in the order typed until one of the keyboard operations takes them.  A real backend renders the
// model when output has settled and always before it blocks; a scripted backend lets tests type.

#include <optional>

#include "console/screen_model.h"

namespace console {

// Keystrokes are one-byte characters (0-255); editing keys that have no character get codes above.
namespace key {
inline constexpr int kEnter = 0x0D;
inline constexpr int kEscape = 0x1B;
inline constexpr int kBackspace = 0x08;
inline constexpr int kCtrlU = 0x15;
inline constexpr int kLeft = 0x101;
inline constexpr int kRight = 0x102;
inline constexpr int kHome = 0x103;
inline constexpr int kEnd = 0x104;
inline constexpr int kDelete = 0x105;
}  // namespace key

class Terminal {
 public:
  virtual ~Terminal() = default;

  // The one screen every operation writes to.
  virtual ScreenModel& screen() = 0;
  // Output was written; a real backend shows it when due (coalesced, never per character).
  virtual void screen_changed() = 0;
  // Show the screen now: called before every wait.
  virtual void present() = 0;

  // Waits until a key is pressed and takes it.
  virtual int wait_key() = 0;
  // Takes a waiting key, or gives nothing; never waits.
  virtual std::optional<int> poll_key() = 0;
  // True when a key is waiting; the key stays waiting.
  virtual bool key_waiting() = 0;
  // Takes and discards every waiting key.
  virtual void flush_keys() = 0;
  // Takes the first waiting occurrence of one key, leaving the others waiting.
  virtual bool take_key(int key) = 0;
};

}  // namespace console
