/*
 * Installs a handler that records the first stop signal in a static flag, which requested() reads.
 * The destructor restores the default action for each signal.
 */
#include "platform/stop_signals.h"

#include <csignal>

namespace platform {

namespace {

volatile std::sig_atomic_t requested_signal = 0;

void note_signal(int signal_number) {
  // Only the first signal is kept; later ones do not overwrite it.
  if (requested_signal == 0) requested_signal = signal_number;
}

void set_handler(int signal_number, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
}

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

}  // namespace

StopSignals::StopSignals() {
  requested_signal = 0;
  // SA_RESETHAND restores the default action after the first delivery. SA_RESTART resumes system
  // calls that the signal interrupted.
  for (int signal_number : kStopSignals)
    set_handler(signal_number, note_signal, SA_RESETHAND | SA_RESTART);
}

StopSignals::~StopSignals() {
  for (int signal_number : kStopSignals) set_handler(signal_number, SIG_DFL, 0);
}

int StopSignals::requested() const {
  return requested_signal;
}

}  // namespace platform
