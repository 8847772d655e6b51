/*
 * Keeps one constant table with a row for every command of the protocol, served or not, and finds
 * a row by its one-letter name or its long name. Each lookup is a linear scan that returns the
 * first match. The reader takes a row's argument count and rest-of-line flag to know how many
 * words a command owns and where it ends, so a command that is not served still has its words
 * consumed with it. Rows are positional: served kind, short name, long name, argument count, rest
 * of line, is_set, labels. The served sets carry is_set and no labels; the served gets take no
 * arguments and carry labels.
 */
#include "serve/protocol_commands.h"

#include <array>

namespace serve {

namespace {

// One label for each value a get answers: get_mode and get_split_vfo answer two. As
// namespace-scope constants these outlive the spans the table keeps to them.
constexpr std::array<std::string_view, 1> kFrequency{"Frequency"};
constexpr std::array<std::string_view, 2> kModeAndPassband{"Mode", "Passband"};
constexpr std::array<std::string_view, 1> kVfo{"VFO"};
constexpr std::array<std::string_view, 1> kMemory{"Memory#"};
constexpr std::array<std::string_view, 1> kPtt{"PTT"};
constexpr std::array<std::string_view, 2> kSplit{"Split", "TX VFO"};
constexpr std::array<std::string_view, 1> kPowerStatus{"Power Status"};
constexpr std::array<std::string_view, 1> kLocked{"Locked"};
constexpr std::array<std::string_view, 1> kChkVfo{"ChkVFO"};

// Builds a row with is_set false and no labels, so its argument count is what it gives the reader,
// which needs it to take the right number of words. send_cmd and send_morse pass rest_of_line, so
// their last argument runs to the line end, spaces included.
constexpr ProtocolCommand not_served(char short_name, std::string_view long_name, int arguments,
                                     bool rest_of_line = false) {
  return {Served::kNotServed, short_name, long_name, arguments, rest_of_line};
}

// Every command of Hamlib 4.5's rigctld, with the argument words each takes.
constexpr auto kCommands = std::to_array<ProtocolCommand>({
    {Served::kSetFrequency, 'F', "set_freq", 1, false, true},
    {Served::kGetFrequency, 'f', "get_freq", 0, false, false, kFrequency},
    {Served::kSetMode, 'M', "set_mode", 2, false, true},
    {Served::kGetMode, 'm', "get_mode", 0, false, false, kModeAndPassband},
    {Served::kSetVfo, 'V', "set_vfo", 1, false, true},
    {Served::kGetVfo, 'v', "get_vfo", 0, false, false, kVfo},
    {Served::kSetMemory, 'E', "set_mem", 1, false, true},
    {Served::kGetMemory, 'e', "get_mem", 0, false, false, kMemory},
    {Served::kSetPtt, 'T', "set_ptt", 1, false, true},
    {Served::kGetPtt, 't', "get_ptt", 0, false, false, kPtt},
    {Served::kSetSplit, 'S', "set_split_vfo", 2, false, true},
    {Served::kGetSplit, 's', "get_split_vfo", 0, false, false, kSplit},
    {Served::kSetPowerStatus, 0, "set_powerstat", 1, false, true},
    {Served::kGetPowerStatus, 0, "get_powerstat", 0, false, false, kPowerStatus},
    {Served::kSetLockMode, 0, "set_lock_mode", 1, false, true},
    {Served::kGetLockMode, 0, "get_lock_mode", 0, false, false, kLocked},
    {Served::kCheckVfo, 0, "chk_vfo", 0, false, false, kChkVfo},
    {Served::kDumpState, 0, "dump_state", 0},
    {Served::kQuit, 'q', "quit", 0},
    {Served::kQuit, 'Q', "quit", 0},
    not_served('I', "set_split_freq", 1),
    not_served('i', "get_split_freq", 0),
    not_served('X', "set_split_mode", 2),
    not_served('x', "get_split_mode", 0),
    not_served('K', "set_split_freq_mode", 3),
    not_served('k', "get_split_freq_mode", 0),
    not_served('N', "set_ts", 1),
    not_served('n', "get_ts", 0),
    not_served('L', "set_level", 2),
    not_served('l', "get_level", 1),
    not_served('U', "set_func", 2),
    not_served('u', "get_func", 1),
    not_served('P', "set_parm", 2),
    not_served('p', "get_parm", 1),
    not_served('G', "vfo_op", 1),
    not_served('g', "scan", 2),
    not_served('A', "set_trn", 1),
    not_served('a', "get_trn", 0),
    not_served('R', "set_rptr_shift", 1),
    not_served('r', "get_rptr_shift", 0),
    not_served('O', "set_rptr_offs", 1),
    not_served('o', "get_rptr_offs", 0),
    not_served('C', "set_ctcss_tone", 1),
    not_served('c', "get_ctcss_tone", 0),
    not_served('D', "set_dcs_code", 1),
    not_served('d', "get_dcs_code", 0),
    not_served(0, "set_ctcss_sql", 1),
    not_served(0, "get_ctcss_sql", 0),
    not_served(0, "set_dcs_sql", 1),
    not_served(0, "get_dcs_sql", 0),
    not_served('H', "set_channel", 1),
    not_served('h', "get_channel", 1),
    not_served('B', "set_bank", 1),
    not_served('_', "get_info", 0),
    not_served('J', "set_rit", 1),
    not_served('j', "get_rit", 0),
    not_served('Z', "set_xit", 1),
    not_served('z', "get_xit", 0),
    not_served('Y', "set_ant", 2),
    not_served('y', "get_ant", 1),
    not_served(0, "send_dtmf", 1),
    not_served(0, "recv_dtmf", 0),
    not_served('w', "send_cmd", 1, true),
    not_served('W', "send_cmd_rx", 2),
    not_served('b', "send_morse", 1, true),
    not_served(0, "stop_morse", 0),
    not_served(0, "wait_morse", 0),
    not_served(0, "send_voice_mem", 1),
    not_served(0, "get_dcd", 0),
    not_served(0, "set_twiddle", 1),
    not_served(0, "get_twiddle", 0),
    not_served(0, "uplink", 1),
    not_served(0, "set_cache", 1),
    not_served(0, "get_cache", 0),
    not_served('2', "power2mW", 3),
    not_served('4', "mW2power", 3),
    not_served('1', "dump_caps", 0),
    not_served('3', "dump_conf", 0),
    not_served(0, "set_vfo_opt", 1),
    not_served(0, "get_vfo_info", 1),
    not_served(0, "get_rig_info", 0),
    not_served(0, "get_vfo_list", 0),
    not_served(0, "get_modes", 0),
    not_served(0, "get_clock", 0),
    not_served(0, "set_clock", 1),
    not_served(0, "halt", 0),
    not_served(0, "pause", 1),
    not_served(0, "password", 1),
    not_served(0, "get_mode_bandwidths", 1),
    not_served(0, "set_separator", 1),
    not_served(0, "get_separator", 0),
    not_served(0, "send_raw", 2),
});

}  // namespace

const ProtocolCommand* command_by_short_name(char name) {
  // 0 marks the rows that have only a long name, such as get_powerstat or dump_state, so it must
  // never match them. The reader never passes a NUL byte here anyway, since it takes one as
  // trouble.
  if (name == 0) return nullptr;
  for (const ProtocolCommand& command : kCommands) {
    // Each short name is on one row only; 'q' and 'Q' are two rows of the same quit command.
    if (command.short_name == name) return &command;
  }
  return nullptr;
}

const ProtocolCommand* command_by_long_name(std::string_view name) {
  for (const ProtocolCommand& command : kCommands) {
    // Long names are matched exactly, case included. "quit" is on two rows and finds the 'q' one
    // first, which is the same command.
    if (command.long_name == name) return &command;
  }
  return nullptr;
}

}  // namespace serve
