#pragma once
// RadioWorker: the thread that owns the radio's port.  Every client's request reaches the radio
// through its one queue, so one frame at a time is outstanding on the bus.
//
// Principle of operation: requests wait in arrival order.  The worker takes the first, carries it
// out, and hands the reply to the request's own callback; a get also answers every equal get that
// waited with it before the next set, so clients asking the same at once cost one query, none of
// them gets a value from before a set it queued behind, and none a value the radio read before it
// asked.  With nothing to do it listens to the bus for
// broadcasts, and a new request wakes it.  A device that stops working is told once; while it is
// gone every request is answered with a timeout, and it is opened again every second until it
// comes back.  On stop the transmitter is released before the port is let go.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "civ/radio_models.h"
#include "port/serial_port.h"
#include "serve/bus_owner.h"
#include "serve/radio_request.h"
#include "serve/served_state.h"

namespace serve {

struct RadioLine {
  const civ::RadioModel* model = nullptr;
  std::uint8_t address = 0;
  int baud = 0;
  PttKeying keying = PttKeying::kNone;
};

class RadioWorker {
 public:
  using Deliver = std::function<void(const RadioReply&)>;
  using Reopen = std::function<std::unique_ptr<civ::SerialPort>(std::string& error)>;
  using Tell = std::function<void(const std::string& line)>;

  // Starts the thread on the port opened already; reopen opens the device again after it went,
  // tell says what happened to the device (called from the worker's thread).
  RadioWorker(std::unique_ptr<civ::SerialPort> port, const RadioLine& line, ServedState& state,
              Reopen reopen, Tell tell);
  ~RadioWorker();
  RadioWorker(const RadioWorker&) = delete;
  RadioWorker& operator=(const RadioWorker&) = delete;

  // Queues a request; `deliver` is called on the worker's thread with the reply.
  void submit(const RadioRequest& request, Deliver deliver);
  // Releases the transmitter, answers what still waits with a timeout, and ends the thread.
  void stop();

 private:
  struct Waiting {
    RadioRequest request;
    Deliver deliver;
  };
  void run();
  void carry_out_next(Waiting waiting);
  void wait_for_device();
  void start_owner();

  RadioLine line_;
  ServedState& state_;
  Reopen reopen_;
  Tell tell_;
  std::unique_ptr<civ::SerialPort> port_;
  std::unique_ptr<BusOwner> owner_;
  bool device_gone_ = false;
  std::chrono::steady_clock::time_point last_reopen_;  // when the device was last looked for

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Waiting> queue_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace serve
