/*
 * Keeps a bounded record of each byte on the simulated line and lets tests read it back by
 * station. Entries sit oldest first in a deque, and the limit is enforced on every add and
 * whenever the limit changes. The readers filter by source name or by the merged flag.
 */
#include "sim/line_log.h"

#include <cstdio>

#include "port/frame_bytes.h"

namespace sim {

void LineLog::add(LineByte byte) {
  bytes_.push_back(std::move(byte));
  while (bytes_.size() > limit_) bytes_.pop_front();
}

void LineLog::set_limit(std::size_t limit) {
  // A limit of 0 is raised to 1, so the log always keeps the latest byte.
  limit_ = limit == 0 ? 1 : limit;
  while (bytes_.size() > limit_) bytes_.pop_front();
}

civ::Bytes LineLog::sent_by(std::string_view source) const {
  civ::Bytes sent;
  for (const LineByte& byte : bytes_) {
    if (byte.source == source) sent += static_cast<char>(byte.sent);
  }
  return sent;
}

std::vector<WrittenFrame> LineLog::frames_sent_by(std::string_view source) const {
  std::vector<WrittenFrame> frames;
  bool previous_was_preamble = false;
  for (const LineByte& byte : bytes_) {
    if (byte.source != source) continue;
    bool preamble = byte.sent == civ::kPreamble;
    // A frame starts at the first FE of a run of FE bytes after other bytes. The station's first
    // byte also opens a frame even if it is not FE, so no sent byte is lost.
    if (frames.empty() || (preamble && !previous_was_preamble)) frames.push_back({byte.start, {}});
    frames.back().bytes += static_cast<char>(byte.sent);
    previous_was_preamble = preamble;
  }
  return frames;
}

civ::Bytes LineLog::heard() const {
  civ::Bytes heard;
  for (const LineByte& byte : bytes_) {
    // A merged byte was heard as one with another byte, so skipping it keeps that single heard
    // byte once.
    if (!byte.merged) heard += static_cast<char>(byte.heard);
  }
  return heard;
}

std::string hex_text(const civ::Bytes& bytes) {
  std::string text;
  for (char byte : bytes) {
    char pair[4];
    std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned char>(byte));
    if (!text.empty()) text += ' ';
    text += pair;
  }
  return text;
}

}  // namespace sim
