#pragma once
// What a served command asks of the radio, and what came of it.

#include <cstdint>
#include <string>

#include "serve/report_codes.h"

namespace serve {

// How the transmitter is keyed: the radio's own command, a modem line of its serial port, or not.
enum class PttKeying { kNone, kCiv, kRts, kDtr };

// What a VFO selection sends: VFO A (07 00), VFO B (07 01), VFO mode (07), memory mode (08).
enum class VfoChoice { kVfoA, kVfoB, kVfoMode, kMemoryMode };

struct RadioRequest {
  enum class Kind {
    kGetFrequency,
    kSetFrequency,
    kGetMode,
    kSetMode,
    kSelectVfo,
    kSelectMemory,
    kSetSplit,
    kSetPtt,
  };
  Kind kind = Kind::kGetFrequency;
  std::int64_t hz = 0;    // kSetFrequency
  std::string mode_text;  // kSetMode: the program's mode text ("USB", "FM")
  VfoChoice vfo = VfoChoice::kVfoA;
  int channel = 0;  // kSelectMemory
  bool on = false;  // kSetSplit, kSetPtt

  // Gets may share one query: equal ones waiting together get the same answer.
  bool is_get() const { return kind == Kind::kGetFrequency || kind == Kind::kGetMode; }
};

struct RadioReply {
  Report report = Report::kDone;
  std::int64_t hz = 0;    // kGetFrequency
  std::string mode_text;  // kGetMode
};

inline RadioRequest request_of(RadioRequest::Kind kind) {
  RadioRequest request;
  request.kind = kind;
  return request;
}

inline RadioReply reply_of(Report report) {
  RadioReply reply;
  reply.report = report;
  return reply;
}

}  // namespace serve
