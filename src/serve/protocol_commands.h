#pragma once
// The commands of Hamlib's network protocol: each one's short and long name, how many argument
// words it takes, and the labels of what it answers (the extended response prints them).
//
// Principle of operation: the table holds every command a Hamlib client may send, so that the
// argument words of one this server does not carry out are taken as its arguments, not read as
// further commands.  Those are answered "not available".

#include <span>
#include <string_view>

namespace serve {

enum class Served {
  kSetFrequency,
  kGetFrequency,
  kSetMode,
  kGetMode,
  kSetVfo,
  kGetVfo,
  kSetMemory,
  kGetMemory,
  kSetPtt,
  kGetPtt,
  kSetSplit,
  kGetSplit,
  kSetPowerStatus,
  kGetPowerStatus,
  kSetLockMode,
  kGetLockMode,
  kCheckVfo,
  kDumpState,
  kQuit,
  kNotServed,  // a command of the protocol that this server answers "not available"
};

struct ProtocolCommand {
  Served served;
  char short_name;             // 0 for the commands that have only a long name
  std::string_view long_name;  // "set_freq"
  int arguments = 0;           // argument words it takes
  bool rest_of_line = false;   // its last argument is the rest of the line (send_morse)
  bool is_set = false;         // it changes the radio: a read-only server refuses it
  std::span<const std::string_view> answer_labels = {};  // "Frequency"
};

// The command of a short name ('f') or a long name ("get_freq"), or nullptr.
const ProtocolCommand* command_by_short_name(char name);
const ProtocolCommand* command_by_long_name(std::string_view name);

}  // namespace serve
