#pragma once
// The subcommands' exit statuses, as scripts read them.

namespace cli {

inline constexpr int kDone = 0;
inline constexpr int kFailed = 1;    // a file could not be read or written, or --strict refused
inline constexpr int kBadUsage = 2;  // the command line cannot be carried out as given

// diff, as diff(1) has them.
inline constexpr int kSame = 0;
inline constexpr int kDifferent = 1;
inline constexpr int kTrouble = 2;

// A transfer stopped by a signal ends as the shell reports a program the signal ended: 129 for
// SIGHUP, 130 for SIGINT (Ctrl-C), 131 for SIGQUIT, 143 for SIGTERM.
inline constexpr int stopped_status(int signal_number) {
  return 128 + signal_number;
}

}  // namespace cli
