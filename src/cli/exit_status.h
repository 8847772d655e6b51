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

}  // namespace cli
