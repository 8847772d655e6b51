#include "serve/radio_worker.h"

#include <chrono>

namespace serve {

namespace {

// How long an idle listen lasts on a port that cannot be woken by a new request: the longest a
// request may wait for the worker there.
constexpr std::int64_t kShortListenNanos = 2'000'000;
constexpr std::int64_t kLongListenNanos = 1'000'000'000;
// How often a device that went is looked for.
constexpr std::chrono::seconds kReopenInterval{1};

bool same_get(const RadioRequest& a, const RadioRequest& b) {
  return a.is_get() && a.kind == b.kind;
}

}  // namespace

RadioWorker::RadioWorker(std::unique_ptr<civ::SerialPort> port, const RadioLine& line,
                         ServedState& state, Reopen reopen, Tell tell)
    : line_(line),
      state_(state),
      reopen_(std::move(reopen)),
      tell_(std::move(tell)),
      port_(std::move(port)) {
  start_owner();
  thread_ = std::thread([this] { run(); });
}

RadioWorker::~RadioWorker() {
  stop();
}

void RadioWorker::start_owner() {
  owner_ = std::make_unique<BusOwner>(*port_, *line_.model, line_.address, line_.baud, line_.keying,
                                      state_);
  // Unkeyed from the start, as Hamlib leaves a PTT line at open.
  if (line_.keying == PttKeying::kRts)
    port_->set_modem_line(civ::ModemLine::kRts, false);
  else if (line_.keying == PttKeying::kDtr)
    port_->set_modem_line(civ::ModemLine::kDtr, false);
}

void RadioWorker::submit(const RadioRequest& request, Deliver deliver) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) {
      deliver(reply_of(Report::kTimeout));
      return;
    }
    queue_.push_back({request, std::move(deliver)});
    // The worker may be listening to the line: its wait ends now.  The port is replaced only
    // under this lock, and waking a wait that has ended is harmless.
    if (port_) port_->wake_wait();
  }
  wake_.notify_all();
}

void RadioWorker::stop() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_ && !thread_.joinable()) return;
    stopping_ = true;
    if (port_) port_->wake_wait();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void RadioWorker::run() {
  for (;;) {
    std::optional<Waiting> next;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      if (!queue_.empty()) {
        next = std::move(queue_.front());
        queue_.pop_front();
      }
    }
    if (device_gone_) {
      if (next)
        next->deliver(reply_of(Report::kTimeout));
      else
        wait_for_device();
      continue;
    }
    if (next) {
      carry_out_next(std::move(*next));
      continue;
    }
    const std::int64_t slice = port_->wakes_waits() ? kLongListenNanos : kShortListenNanos;
    owner_->listen(port_->now_nanos() + slice);
  }
  if (owner_ && !device_gone_ && !owner_->release_transmitter())
    tell_("could not release the transmitter: check the radio");
  std::deque<Waiting> left;
  {
    std::lock_guard lock(mutex_);
    left.swap(queue_);
  }
  for (Waiting& waiting : left) waiting.deliver(reply_of(Report::kTimeout));
}

void RadioWorker::carry_out_next(Waiting waiting) {
  // Equal gets already waiting before the next set share the query: the radio reads its value
  // after each of them was asked.  A get that arrives while the query is on the line waits for a
  // query of its own, as the radio may have changed since it read this one.
  std::deque<Waiting> sharing;
  if (waiting.request.is_get()) {
    std::lock_guard lock(mutex_);
    for (auto it = queue_.begin(); it != queue_.end() && it->request.is_get();) {
      if (same_get(it->request, waiting.request)) {
        sharing.push_back(std::move(*it));
        it = queue_.erase(it);
      } else {
        ++it;
      }
    }
  }
  RadioReply reply = owner_->carry_out(waiting.request);
  std::string failure = owner_->failure();
  if (!failure.empty()) {
    device_gone_ = true;
    last_reopen_ = std::chrono::steady_clock::now();
    state_.forget_everything();
    state_.set_keyed(false);
    tell_("the radio's device stopped working (" + failure +
          "): every client gets a timeout until it is back");
  }
  waiting.deliver(reply);
  for (Waiting& shared : sharing) shared.deliver(reply);
}

void RadioWorker::wait_for_device() {
  {
    std::unique_lock lock(mutex_);
    const auto next_try = last_reopen_ + kReopenInterval;
    wake_.wait_until(lock, next_try, [&] { return stopping_ || !queue_.empty(); });
    if (stopping_ || std::chrono::steady_clock::now() < next_try) return;
  }
  last_reopen_ = std::chrono::steady_clock::now();
  std::string error;
  std::unique_ptr<civ::SerialPort> port = reopen_ ? reopen_(error) : nullptr;
  if (!port) return;
  owner_.reset();
  {
    std::lock_guard lock(mutex_);
    port_ = std::move(port);
  }
  start_owner();
  device_gone_ = false;
  tell_("the radio's device is back");
}

}  // namespace serve
