#include "cli/write_command.h"

#include <csignal>

#include "cli/backup_file.h"
#include "cli/channel_span.h"
#include "cli/exit_status.h"
#include "cli/list_source.h"
#include "cli/radio_reading.h"
#include "cli/radio_session.h"
#include "cli/write_plan.h"

namespace cli {

namespace {

struct Tally {
  int written = 0;
  int cleared = 0;
  int unchanged = 0;
  int troubles = 0;  // refusals, channels left as they were, mismatches
};

std::optional<civ::MemoryContent> as_content(const exchange::Channel& channel) {
  return civ::MemoryContent{channel.frequency_hz, channel.mode};
}

// Ends a transfer stopped by a signal: the radio put back, and what happened said.
int stopped(Devices& devices, RadioSession& session, const std::string& what) {
  session.progress().clear();
  session.put_back();
  print_failure(devices, "stopped: " + what);
  int signal = session.stop_signal();
  return stopped_status(signal != 0 ? signal : SIGINT);
}

}  // namespace

int write_command(Devices& devices, const WriteOptions& options) {
  std::string error;
  std::optional<RadioTarget> target = resolve_target(options.radio, error);
  if (!target) {
    print_failure(devices, error);
    return kBadUsage;
  }
  const civ::RadioModel& model = *target->model;
  std::optional<ChannelSpan> span;
  if (!options.channels.empty()) {
    span = parse_channel_span(options.channels, model, error);
    if (!span) {
      print_failure(devices, error);
      return kBadUsage;
    }
  }
  LoadedList loaded = load_list(devices, options.file, options.from);
  if (!loaded.reading) {
    print_failure(devices, loaded.failure);
    return kFailed;
  }
  WritePlan plan = plan_write(loaded.reading->list, model, span);
  std::vector<exchange::Report> reports = loaded.reading->reports;
  reports.insert(reports.end(), plan.left_out.begin(), plan.left_out.end());
  print_reports(devices, options.file, reports);
  if (plan.channels.empty()) {
    devices.err << "tarnwell: " << options.file << " holds no channel the " << model.model_name
                << " has: nothing to write\n";
    return kDone;
  }

  RadioSession session(devices, *target, options.verbosity);
  if (!session.start(error)) {
    print_failure(devices, error);
    return kFailed;
  }
  // What the radio holds now: the backup, and what the file is compared with.
  SpanReading before;
  if (session.stop_signal() == 0)
    before = read_channels(session, plan.numbers(), "backing up channel");
  if (session.stop_signal() != 0 || before.stopped)
    return stopped(devices, session, "nothing was written to the radio");
  if (before.failure) {
    session.progress().clear();
    session.put_back();
    print_failure(devices, *before.failure + "; nothing was written to the radio");
    return kFailed;
  }

  std::vector<const PlannedChannel*> changes;
  for (const PlannedChannel& channel : plan.channels) {
    if (options.all || !holds(before.channels[channel.number], channel.wanted))
      changes.push_back(&channel);
  }
  if (options.dry_run) {
    session.progress().clear();
    session.put_back();
    for (const PlannedChannel* channel : changes) {
      devices.out << change_line(channel->number, before.channels[channel->number], channel->wanted)
                  << '\n';
    }
    devices.out.flush();
    return changes.empty() ? kSame : kDifferent;
  }
  if (!options.no_backup) {
    BackupWritten backup = write_backup(devices, model, as_list(before));
    session.progress().clear();
    if (!backup.failure.empty()) {
      session.put_back();
      print_failure(devices, backup.failure + "; nothing was written to the radio");
      return kFailed;
    }
    devices.err << "tarnwell: backup of the " << plan.channels.size() << " channel(s) in "
                << backup.path << '\n';
  }

  Tally tally;
  tally.unchanged = static_cast<int>(plan.channels.size() - changes.size());
  std::vector<const PlannedChannel*> to_verify;
  int done = 0;
  for (const PlannedChannel* channel : changes) {
    session.progress().show("writing channel", ++done, static_cast<int>(changes.size()));
    civ::MemoryResult result;
    if (channel->wanted) {
      result = session.memories().write(channel->number, *as_content(*channel->wanted),
                                        exchange::duplex_mark(channel->wanted->comment));
    } else if (!before.channels[channel->number]) {
      continue;  // to be cleared, and empty already
    } else if (!model.has_memory_clear) {
      session.progress().clear();
      devices.err << "tarnwell: channel " << channel->number << ": the " << model.model_name
                  << " has no memory clear command: left as it is\n";
      ++tally.troubles;
      continue;
    } else {
      result = session.memories().clear(channel->number);
    }
    if (result.outcome.kind == civ::StepOutcome::Kind::kStopped) {
      return stopped(devices, session,
                     std::to_string(tally.written + tally.cleared) +
                         " channel(s) written before the stop; the radio's other channels are as "
                         "they were");
    }
    if (result.outcome.kind == civ::StepOutcome::Kind::kRefused) {
      session.progress().clear();
      std::string why = result.outcome.trouble.empty() ? std::string("NG") : result.outcome.trouble;
      devices.err << "tarnwell: channel " << channel->number << ": the " << model.model_name
                  << " refused the " << result.step << " (" << why << "): "
                  << change_line(channel->number, before.channels[channel->number], channel->wanted)
                  << '\n';
      ++tally.troubles;
      continue;
    }
    if (!result.done()) {
      session.progress().clear();
      session.put_back();
      print_failure(devices, session.trouble(result, channel->number));
      return kFailed;
    }
    channel->wanted ? ++tally.written : ++tally.cleared;
    to_verify.push_back(channel);
  }

  if (!options.no_verify && !to_verify.empty()) {
    std::vector<int> numbers;
    for (const PlannedChannel* channel : to_verify) numbers.push_back(channel->number);
    SpanReading after = read_channels(session, numbers, "verifying channel");
    if (session.stop_signal() != 0 || after.stopped)
      return stopped(devices, session, "every change was written; the verify was cut short");
    if (after.failure) {
      session.progress().clear();
      session.put_back();
      print_failure(devices, *after.failure + " while verifying");
      return kFailed;
    }
    for (const PlannedChannel* channel : to_verify) {
      if (holds(after.channels[channel->number], channel->wanted)) continue;
      session.progress().clear();
      devices.err << "tarnwell: channel " << channel->number
                  << " holds something else than was written: "
                  << change_line(channel->number, after.channels[channel->number], channel->wanted)
                  << '\n';
      ++tally.troubles;
    }
  }
  session.progress().clear();
  session.put_back();
  devices.err << "tarnwell: " << tally.written << " channel(s) written, " << tally.cleared
              << " cleared, " << tally.unchanged << " unchanged"
              << (options.no_verify ? " (not read back: --no-verify)" : "") << '\n';
  return tally.troubles == 0 ? kDone : kFailed;
}

}  // namespace cli
