#pragma once
// CommandReader: cuts a client's bytes into the protocol's commands as rigctld reads them.
//
// Principle of operation: every character that is not blank starts a command: one letter is a
// short name, a backslash starts a long one ("\get_freq").  A punctuation character before it
// asks for the extended response ("+" with line ends between its lines, others with that
// character).  The command's argument words follow, separated by blanks or line ends, so an
// argument may come on the next line as rigctld takes it.  A command is handed on once its last
// word has ended.  "#" starts a comment to the end of the line.  A word longer than any the
// protocol uses, a command that does not end within a bounded number of bytes, or a byte that is
// neither printable ASCII nor blank is trouble: it is reported once and the rest of its line is
// passed over, so the reader never holds more than a bounded number of bytes whatever a client
// sends.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "serve/protocol_commands.h"

namespace serve {

// The longest word (a command's name or an argument) the reader takes.
inline constexpr std::size_t kLongestWord = 64;
// The most bytes of one command, arguments included, the reader holds while it waits for its end.
inline constexpr std::size_t kLongestCommand = 512;

struct ReadCommand {
  enum class Kind {
    kCommand,  // a command of the table, with its arguments
    kUnknown,  // a name the protocol does not have (in `name`)
    kTrouble,  // a word or command too long, or bytes that are not text
  };
  Kind kind = Kind::kCommand;
  const ProtocolCommand* command = nullptr;
  std::vector<std::string> arguments;
  char separator = 0;  // 0: the plain response; else the extended one with this separator
  std::string name;    // the name as sent, for an unknown command
};

class CommandReader {
 public:
  void add(std::string_view bytes);
  // The next whole command, or nothing until more bytes have come.
  std::optional<ReadCommand> next();
  // How many bytes wait for their command's end: at most kLongestCommand once next() gave nothing.
  std::size_t held() const { return pending_.size(); }

 private:
  enum class Parse { kIncomplete, kDone };
  Parse parse(ReadCommand& read, std::size_t& used) const;
  // Passes over everything up to the next line end (or all there is, and what comes until one).
  void skip_line();

  std::string pending_;
  bool skipping_line_ = false;  // the rest of a troubled line is being passed over
};

}  // namespace serve
