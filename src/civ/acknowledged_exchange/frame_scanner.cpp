#include "civ/acknowledged_exchange/frame_scanner.h"

#include "port/frame_bytes.h"

namespace civ {

namespace {

ScannedFrame marker(ScannedFrame::Kind kind) {
  ScannedFrame frame;
  frame.kind = kind;
  return frame;
}

}  // namespace

void FrameScanner::add(const Bytes& bytes) {
  for (char byte : bytes) take(static_cast<std::uint8_t>(byte));
}

std::optional<ScannedFrame> FrameScanner::next() {
  if (ready_.empty()) return std::nullopt;
  ScannedFrame frame = std::move(ready_.front());
  ready_.pop_front();
  return frame;
}

void FrameScanner::clear() {
  partial_.clear();
  jam_ = false;
  ready_.clear();
}

void FrameScanner::take(std::uint8_t byte) {
  const bool in_preamble = partial_.find_first_not_of(static_cast<char>(kPreamble)) == Bytes::npos;
  if (byte == kJamCode) {
    if (partial_.size() > 1 && !in_preamble) ready_.push_back(marker(ScannedFrame::Kind::kDamaged));
    partial_.clear();
    if (!jam_) ready_.push_back(marker(ScannedFrame::Kind::kJam));
    jam_ = true;
    return;
  }
  jam_ = false;
  if (byte == kPreamble) {
    // A preamble inside a frame: the frame was cut short and a new one begins.
    if (!in_preamble) {
      ready_.push_back(marker(ScannedFrame::Kind::kDamaged));
      partial_.clear();
    }
    // A run of preamble bytes keeps no more than a frame's length of them: a flood of FE that
    // never becomes a frame costs neither memory nor time.
    if (partial_.size() < kLongestFrame) partial_ += static_cast<char>(byte);
    return;
  }
  if (partial_.size() < 2) {
    partial_.clear();  // noise between frames
    return;
  }
  partial_ += static_cast<char>(byte);
  if (byte == kEndOfMessage) {
    finish_frame();
  } else if (partial_.size() >= kLongestFrame) {
    ready_.push_back(marker(ScannedFrame::Kind::kDamaged));
    partial_.clear();
  }
}

void FrameScanner::finish_frame() {
  std::size_t start = partial_.find_first_not_of(static_cast<char>(kPreamble));
  // FE FE to from command FD at the least.
  if (partial_.size() - start < 4) {
    ready_.push_back(marker(ScannedFrame::Kind::kDamaged));
  } else {
    ScannedFrame frame;
    frame.to = static_cast<std::uint8_t>(partial_[start]);
    frame.from = static_cast<std::uint8_t>(partial_[start + 1]);
    frame.body = partial_.substr(start + 2, partial_.size() - start - 3);
    frame.whole = partial_;
    ready_.push_back(std::move(frame));
  }
  partial_.clear();
}

}  // namespace civ
