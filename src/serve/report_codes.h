#pragma once
// Hamlib's report codes, as a served command's "RPRT n" line carries them (sent negated).

namespace serve {

enum class Report : int {
  kDone = 0,
  kInvalid = -1,         // a bad argument
  kNotImplemented = -4,  // a command this server does not know
  kTimeout = -5,         // the radio did not answer, or its device is gone
  kRejected = -9,        // the radio said NG, or the server is read-only
  kNotAvailable = -11,   // the radio cannot do it
};

inline int report_number(Report report) {
  return static_cast<int>(report);
}

}  // namespace serve
