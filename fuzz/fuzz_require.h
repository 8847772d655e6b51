#pragma once
// A fuzz target's own checks: a broken one says what broke and aborts, so libFuzzer keeps the
// input.

#include <cstdio>
#include <cstdlib>

namespace fuzz_checks {

inline void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

}  // namespace fuzz_checks
