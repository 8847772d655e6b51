#include "cli/write_command.h"

#include <csignal>

#include "cli/backup_file.h"
#include "cli/channel_span.h"
#include "cli/channel_writing.h"
#include "cli/exit_status.h"
#include "cli/list_output.h"
#include "cli/list_source.h"
#include "cli/radio_reading.h"
#include "cli/radio_session.h"
#include "cli/write_plan.h"

namespace cli {

namespace {

// Ends a transfer stopped by a signal: the radio put back, and what happened said.
int stopped(Devices& devices, RadioSession& session, const std::string& what) {
  session.progress().clear();
  session.put_back();
  print_failure(devices, "stopped: " + what);
  int signal = session.stop_signal();
  return stopped_status(signal != 0 ? signal : SIGINT);
}

// The file read and the channels to write worked out, before the radio is asked anything; nothing,
// with the status in `status`, when there is nothing to do or the options cannot be carried out.
std::optional<WritePlan> load_plan(Devices& devices, const WriteOptions& options,
                                   const civ::RadioModel& model, int& status) {
  std::string error;
  std::optional<ChannelSpan> span;
  if (!options.channels.empty()) {
    span = parse_channel_span(options.channels, model, error);
    if (!span) {
      print_failure(devices, error);
      status = kBadUsage;
      return std::nullopt;
    }
  }
  LoadedList loaded = load_list(devices, options.file, options.from);
  if (!loaded.reading) {
    print_failure(devices, loaded.failure);
    status = failed_status(loaded, kFailed);
    return std::nullopt;
  }
  WritePlan plan = plan_write(loaded.reading->list, model, span);
  std::vector<exchange::Report> reports = loaded.reading->reports;
  reports.insert(reports.end(), plan.left_out.begin(), plan.left_out.end());
  print_reports(devices, options.file, reports);
  if (plan.channels.empty()) {
    devices.err << "tarnwell: " << options.file << " holds no channel the " << model.model_name
                << " has: nothing to write\n";
    status = kDone;
    return std::nullopt;
  }
  return plan;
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
  int status = kDone;
  std::optional<WritePlan> plan = load_plan(devices, options, model, status);
  if (!plan) return status;

  RadioSession session(devices, *target, options.verbosity);
  if (!session.start(error)) {
    print_failure(devices, error);
    return kFailed;
  }
  // What the radio holds now: the backup, and what the file is compared with.
  SpanReading before;
  if (session.stop_signal() == 0)
    before = read_channels(session, plan->numbers(), "backing up channel");
  if (session.stop_signal() != 0 || before.stopped)
    return stopped(devices, session, "nothing was written to the radio");
  if (before.failure) {
    session.progress().clear();
    session.put_back();
    print_failure(devices, *before.failure + "; nothing was written to the radio");
    return kFailed;
  }

  std::vector<const PlannedChannel*> changes;
  for (const PlannedChannel& channel : plan->channels) {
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
    if (finish_standard_output(devices) != kDone) return kFailed;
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
    devices.err << "tarnwell: backup of the " << plan->channels.size() << " channel(s) in "
                << backup.path << '\n';
  }

  WriteTally tally;
  tally.unchanged = static_cast<int>(plan->channels.size() - changes.size());
  PassEnd written = write_changes(session, devices.err, changes, before.channels, tally);
  if (written.stopped) {
    return stopped(devices, session,
                   std::to_string(tally.written + tally.cleared) +
                       " channel(s) written before the stop; the radio's other channels are as "
                       "they were");
  }
  if (!written.failure && !options.no_verify && !tally.done.empty()) {
    PassEnd verified = verify_written(session, devices.err, tally);
    if (verified.stopped)
      return stopped(devices, session, "every change was written; the verify was cut short");
    written.failure = verified.failure;
  }
  if (written.failure) {
    session.progress().clear();
    session.put_back();
    print_failure(devices, *written.failure);
    return kFailed;
  }
  session.progress().clear();
  session.put_back();
  devices.err << "tarnwell: " << tally.written << " channel(s) written, " << tally.cleared
              << " cleared, " << tally.unchanged << " unchanged"
              << (options.no_verify ? " (not read back: --no-verify)" : "") << '\n';
  return tally.troubles == 0 ? kDone : kFailed;
}

}  // namespace cli
