/*
 * Carries out the write's passes. write_changes takes the planned channels one at a time: it
 * writes the wanted content, clears a channel that should be empty, or passes it over, and records
 * each finished change in the WriteTally. verify_written then reads back exactly the channels in
 * tally.done and compares each with the plan. A refusal, a channel left as it was or a mismatch is
 * told on standard error and counted in tally.troubles, and the pass goes on; a stop or an
 * unfinished exchange ends the pass through PassEnd. The progress line is cleared before each
 * message so the two never share a line.
 */
#include "cli/channel_writing.h"

#include <ostream>

#include "cli/radio_reading.h"
#include "exchange/channel_list.h"

namespace cli {

namespace {

// Gives nothing both for a channel that was never read and for one that was read empty.
std::optional<civ::MemoryContent> held(const RadioContents& contents, int number) {
  auto found = contents.find(number);
  return found != contents.end() ? found->second : std::nullopt;
}

// One channel written, cleared, or left as it is when the model cannot clear it (nothing then).
std::optional<civ::MemoryResult> change_channel(RadioSession& session, std::ostream& err,
                                                const PlannedChannel& channel,
                                                const std::optional<civ::MemoryContent>& before,
                                                WriteTally& tally) {
  const civ::RadioModel& model = *session.target().model;
  if (channel.wanted) {
    // Only the frequency and mode come from the plan; the third field is left empty, and the shift
    // goes to write() beside the content.
    civ::MemoryContent content{channel.wanted->frequency_hz, channel.wanted->mode, ""};
    return session.memories().write(channel.number, content, channel.shift);
  }
  if (!before) return std::nullopt;  // to be cleared, and empty already
  if (!model.has_memory_clear) {
    session.progress().clear();
    err << "tarnwell: channel " << channel.number << ": the " << model.model_name
        << " has no memory clear command: left as it is\n";
    ++tally.troubles;
    return std::nullopt;
  }
  return session.memories().clear(channel.number);
}

}  // namespace

PassEnd write_changes(RadioSession& session, std::ostream& err,
                      const std::vector<const PlannedChannel*>& changes,
                      const RadioContents& before, WriteTally& tally) {
  int count = 0;
  for (const PlannedChannel* channel : changes) {
    session.progress().show("writing channel", ++count, static_cast<int>(changes.size()));
    std::optional<civ::MemoryResult> result =
        change_channel(session, err, *channel, held(before, channel->number), tally);
    if (!result) continue;
    // A stop ends the pass at once and leaves the remaining channels untouched; the tally keeps
    // what was done so far.
    if (result->outcome.kind == civ::StepOutcome::Kind::kStopped) return {true, std::nullopt};
    if (result->outcome.kind == civ::StepOutcome::Kind::kRefused) {
      session.progress().clear();
      std::string why = result->outcome.trouble.empty() ? "NG" : result->outcome.trouble;
      err << "tarnwell: channel " << channel->number << ": the "
          << session.target().model->model_name << " refused the " << result->step << " (" << why
          << "): " << change_line(channel->number, held(before, channel->number), *channel) << '\n';
      ++tally.troubles;
      continue;
    }
    // Any other unfinished outcome is taken as the radio no longer answering, so the later
    // channels are not tried.
    if (!result->done()) return {false, session.trouble(*result, channel->number)};
    // A planned channel with nothing wanted was cleared; only finished changes enter tally.done,
    // so verification reads back only those.
    channel->wanted ? ++tally.written : ++tally.cleared;
    tally.done.push_back(channel);
  }
  return {};
}

PassEnd verify_written(RadioSession& session, std::ostream& err, WriteTally& tally) {
  std::vector<int> numbers;
  for (const PlannedChannel* channel : tally.done) numbers.push_back(channel->number);
  SpanReading after = read_channels(session, numbers, "verifying channel");
  // Asking the stop signal here as well catches a signal that came after the read had finished.
  if (after.stopped || session.stop_signal() != 0) return {true, std::nullopt};
  if (after.failure) return {false, *after.failure + " while verifying"};
  for (const PlannedChannel* channel : tally.done) {
    if (holds(after.channels[channel->number], *channel)) continue;
    session.progress().clear();
    err << "tarnwell: channel " << channel->number << " holds something else than was written: "
        << change_line(channel->number, after.channels[channel->number], *channel) << '\n';
    ++tally.troubles;
  }
  return {};
}

}  // namespace cli
