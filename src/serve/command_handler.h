#pragma once
// CommandHandler: what each served command does.  Answers that need no radio (the VFO check, the
// state dump, what the server itself set) are given at once; everything else, frequency and mode
// gets included, becomes a request to the radio worker, and its reply becomes the answer.
//
// Principle of operation: arguments are checked before anything reaches the radio (one that is
// not a number or a name of the protocol is "invalid"); a read-only server refuses every set;
// what the radio cannot do (a mode, band or channel it lacks, split on a radio without it, a
// transmitter with nothing to key it) is "not available", never a guessed value.
// The handler keeps which client keyed the transmitter, so that client's leaving releases it.
// It runs on the network thread only.

#include <functional>
#include <optional>
#include <string>

#include "civ/radio_models.h"
#include "serve/radio_request.h"
#include "serve/radio_worker.h"
#include "serve/reply_text.h"
#include "serve/served_state.h"

namespace serve {

struct HandlerSettings {
  const civ::RadioModel* model = nullptr;
  PttKeying keying = PttKeying::kNone;
  bool read_only = false;
};

class CommandHandler {
 public:
  // What to do with a command: answer now, or ask the radio first.
  struct Step {
    std::optional<Answer> answer;
    RadioRequest request;
    bool quit = false;  // close the client after the answer
  };

  CommandHandler(const HandlerSettings& settings, ServedState& state);

  Step start(int client, const ReadCommand& read);
  // The answer to a command whose request the radio has carried out.
  Answer finish(int client, const ReadCommand& read, const RadioReply& reply);
  // The client has gone: the request that releases the transmitter if it keyed it.
  std::optional<RadioRequest> client_left(int client);
  // The transmitter has been keyed too long: the request that releases it.
  std::optional<RadioRequest> transmit_limit_reached();
  // Told whenever the transmitter is keyed or released, so the time limit can be kept.
  void on_keying(std::function<void(bool keyed)> listener) {
    keying_listener_ = std::move(listener);
  }

 private:
  Step answer(Answer answer) const;
  Step ask(const RadioRequest& request) const;
  Step set_frequency(const ReadCommand& read) const;
  Step set_mode(const ReadCommand& read) const;
  Step set_vfo(const ReadCommand& read) const;
  Step set_memory(const ReadCommand& read) const;
  Step set_ptt(const ReadCommand& read) const;
  Step set_split(const ReadCommand& read) const;
  Answer mode_answer(const std::string& mode_text) const;
  std::optional<RadioRequest> release();

  HandlerSettings settings_;
  ServedState& state_;
  std::optional<int> keyed_by_;  // the client that keyed the transmitter
  std::function<void(bool)> keying_listener_;
};

}  // namespace serve
