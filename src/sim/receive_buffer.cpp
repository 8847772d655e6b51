/*
 * Implements ReceiveBuffer's bounded queue, its overrun count and its one-shot arrival flag.
 */
#include "sim/receive_buffer.h"

#include <algorithm>

namespace sim {

void ReceiveBuffer::arrive(char byte) {
  arrived_ = true;
  // The notice is set before the limit check, so a dropped byte still counts as an arrival.
  if (bytes_.size() >= civ::kReceiveBufferLimit) {
    ++dropped_;
    return;
  }
  bytes_.push_back(byte);
}

civ::Bytes ReceiveBuffer::read(std::size_t n) {
  // Asking for more than is waiting returns what there is, e.g. read(10) with 3 waiting returns 3.
  n = std::min(n, bytes_.size());
  civ::Bytes taken(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(n));
  bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(n));
  return taken;
}

bool ReceiveBuffer::take_arrival_notice() {
  bool arrived = arrived_;
  // Taking the notice clears it, so a second call with no new arrival returns false.
  arrived_ = false;
  return arrived;
}

}  // namespace sim
