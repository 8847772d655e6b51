/*
 * Writes a channel list into a radio in a fixed order. It resolves the radio, loads and plans the
 * file, and checks the backup place. It then starts the session and reads every planned channel.
 * From there it either prints a dry run, or backs up, writes only the channels that need it, and
 * reads them back. Each exit after the session starts clears the progress line and calls put_back
 * before the last message. A stop signal leads to stopped, whose message names the channels
 * written and not written and the backup path.
 */
#include "cli/write_command.h"

#include <algorithm>
#include <csignal>

#include "cli/backup_file.h"
#include "cli/channel_span.h"
#include "cli/channel_writing.h"
#include "cli/exit_status.h"
#include "cli/list_output.h"
#include "cli/list_source.h"
#include "cli/radio_reading.h"
#include "cli/radio_session.h"
#include "cli/stop_summary.h"
#include "cli/write_plan.h"
#include "exchange/listing.h"

namespace cli {

namespace {

// Ends a transfer stopped by a signal: the radio put back, and what happened said.
int stopped(SubcommandDevices& devices, RadioSession& session, const std::string& what) {
  // Clears the progress line before put_back and the message.
  session.progress().clear();
  session.put_back();
  devices.err << "tarnwell: " << what << '\n';
  int signal = session.stop_signal();
  // Some paths arrive here without a recorded signal, for instance a read that reports stopped
  // while stop_signal gives 0. These are given the status for SIGINT, as if Ctrl-C had ended them.
  return stopped_status(signal != 0 ? signal : SIGINT);
}

// The file read and the channels to write worked out, before the radio is asked anything; nothing,
// with the status in `status`, when there is nothing to do or the options cannot be carried out.
std::optional<WritePlan> load_plan(SubcommandDevices& devices, const WriteOptions& options,
                                   const civ::RadioModel& model, int& status) {
  std::string error;
  std::optional<ChannelSpan> span;
  // An empty --channels means no span. A span that will not parse is bad usage, caught before the
  // file is even read.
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
  // The file's own reports come first and the plan's follow; all of them are printed together
  // under the file's name.
  reports.insert(reports.end(), plan.reports.begin(), plan.reports.end());
  print_reports(devices, options.file, reports);
  // With nothing the radio has, a plain write stops with kDone. A dry run still goes on when
  // channels fall outside the radio, so it can list them with their reason. Example: a file
  // holding only channel 120, for a radio that ends at 99, says "nothing to write" but still gives
  // a dry-run line.
  if (plan.channels.empty() && !(options.dry_run && !plan.outside.empty())) {
    devices.err << "tarnwell: " << options.file << " holds no channel the " << model.model_name
                << " has: nothing to write\n";
    status = kDone;
    return std::nullopt;
  }
  return plan;
}

// Said once, before the write or the dry run: which channels are written only because the radio
// cannot tell their shift.
void tell_unconfirmed_shifts(SubcommandDevices& devices, const WriteOptions& options,
                             const civ::RadioModel& model, const WritePlan& plan) {
  // A channel the write refuses (outside the bands, a mode the radio lacks) is not written at all.
  auto writable = [&](const PlannedChannel& channel) {
    // Counts only channels the file fills and the write would accept. Passing no radio content
    // means clearing refusals never apply here.
    return channel.wanted && refusal(model, channel, std::nullopt).empty();
  };
  long count =
      std::count_if(plan.channels.begin(), plan.channels.end(), [&](const PlannedChannel& channel) {
        return writable(channel) && shift_unconfirmed(model, channel);
      });
  if (count == 0) return;
  long filled = std::count_if(plan.channels.begin(), plan.channels.end(), writable);
  // "all" appears only when every writable channel is unconfirmed and there is more than one.
  // Three of three gives "all 3 channels ... are"; one of one gives "1 channel ... is".
  devices.err << "tarnwell: the " << model.model_name << " cannot report a channel's shift: "
              << (count == filled && count > 1 ? "all " : "") << count
              << (count == 1 ? " channel of " : " channels of ") << options.file
              << (count == 1 ? " is" : " are")
              << " written for it, simplex ones too, so none keeps an old shift (nor can the "
                 "backup hold the shifts they had)\n";
}

// The dry run: every channel the write would write, refuse or skip, in diff's line format with
// the reason after it; kDifferent when there is any.
int dry_run(SubcommandDevices& devices, const civ::RadioModel& model, const WritePlan& plan,
            const SpanReading& before, bool all) {
  // Shift joins the comparison only on models that have duplex.
  exchange::Compared compared = model.has_duplex ? exchange::Compared::kModeFrequencyShift
                                                 : exchange::Compared::kModeFrequency;
  std::vector<std::pair<int, std::string>> lines;
  auto line = [&](int number, const std::optional<exchange::Channel>& radio,
                  const std::optional<exchange::Channel>& file, const std::string& reason) {
    std::string text = exchange::difference_line(number, radio ? &*radio : nullptr,
                                                 file ? &*file : nullptr, compared);
    lines.emplace_back(number, reason.empty() ? text : text + ": " + reason);
  };
  const std::string name(model.model_name);
  for (const PlannedChannel& channel : plan.channels) {
    const std::optional<civ::MemoryContent>& held = before.channels.at(channel.number);
    std::optional<exchange::Channel> radio;
    if (held) radio = radio_channel(channel.number, *held, model);
    std::string reason = refusal(model, channel, held);
    if (reason.empty() && shift_unconfirmed(model, channel))
      reason = "the " + name + " cannot report its shift: written";
    // A channel gets a line when it is refused, when it is written for its unconfirmed shift, when
    // --all is given, or when the radio does not already hold it. Channels that match are omitted
    // otherwise.
    if (!reason.empty() || all || !holds(held, channel))
      line(channel.number, radio, channel.wanted, reason);
  }
  for (const exchange::Channel& channel : plan.outside) {
    line(channel.number, std::nullopt, channel, channels_it_has(model));
  }
  // Sorting by number interleaves the outside channels with the planned ones. stable_sort keeps
  // lines with equal numbers in the order they were added.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [number, text] : lines) devices.out << text << '\n';
  if (finish_standard_output(devices) != kDone) return kFailed;
  // kSame only when no line was printed at all.
  return lines.empty() ? kSame : kDifferent;
}

// The channels of `changes` that are in `done`, and those that are not.
std::pair<std::vector<int>, std::vector<int>> written_and_not(
    const std::vector<const PlannedChannel*>& changes, const WriteTally& tally) {
  std::vector<int> written;
  std::vector<int> not_written;
  for (const PlannedChannel* channel : changes) {
    // tally.done holds pointers to the same PlannedChannel objects as changes, so they are matched
    // by address, not by content.
    bool done = std::find(tally.done.begin(), tally.done.end(), channel) != tally.done.end();
    (done ? written : not_written).push_back(channel->number);
  }
  return {written, not_written};
}

}  // namespace

int write_command(SubcommandDevices& devices, const WriteOptions& options) {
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
  tell_unconfirmed_shifts(devices, options, model, *plan);
  if (!options.no_backup && !options.dry_run) {
    std::string place = check_backup_place(devices);
    if (!place.empty()) {
      print_failure(devices, place + "; nothing was asked of the radio");
      return kFailed;
    }
  }

  // The session starts only after every file-side check has passed, so a bad file or backup place
  // never touches the radio.
  RadioSession session(devices, *target, options.verbosity);
  if (!session.start(error)) {
    print_failure(devices, error);
    return kFailed;
  }
  // What the radio holds now: the backup, and what the file is compared with.
  SpanReading before;
  // Checked before reading, so a signal that came during planning skips the read entirely.
  if (session.stop_signal() == 0)
    before = read_channels(session, plan->numbers(), "backing up channel");
  if (session.stop_signal() != 0 || before.stopped)
    return stopped(devices, session, "stopped: nothing was written to the radio");
  if (before.failure) {
    session.progress().clear();
    session.put_back();
    print_failure(devices, *before.failure + "; nothing was written to the radio");
    return kFailed;
  }

  session.progress().clear();
  // A dry run releases the radio before printing. It never writes a backup or a channel.
  if (options.dry_run) {
    session.put_back();
    return dry_run(devices, model, *plan, before, options.all);
  }
  std::vector<const PlannedChannel*> changes;
  // A channel is written when --all asks for it, when the radio cannot report its shift (so a
  // match cannot be trusted), or when the radio's content differs from the file.
  for (const PlannedChannel& channel : plan->channels) {
    if (options.all || shift_unconfirmed(model, channel) ||
        !holds(before.channels[channel.number], channel))
      changes.push_back(&channel);
  }
  std::string backup_path;
  if (!options.no_backup) {
    // The backup covers every planned channel that was read, not only the ones about to change.
    BackupWritten backup = write_backup(devices, model, as_list(before, model, true));
    session.progress().clear();
    if (!backup.failure.empty()) {
      session.put_back();
      print_failure(devices, backup.failure + "; nothing was written to the radio");
      return kFailed;
    }
    backup_path = backup.path;
    devices.err << "tarnwell: backup of the " << plan->channels.size() << " channel(s) in "
                << backup.path << '\n';
  }

  WriteTally tally;
  // Example: 10 planned channels, 3 of which need writing, gives 7 unchanged.
  tally.unchanged = static_cast<int>(plan->channels.size() - changes.size());
  PassEnd written = write_changes(session, devices.err, changes, before.channels, tally);
  // Worked out before the stop check, because every summary below needs both lists.
  auto [done, not_done] = written_and_not(changes, tally);
  if (written.stopped) return stopped(devices, session, stop_summary(done, not_done, backup_path));
  // Reading back happens only when the write pass failed on nothing, --no-verify is absent, and at
  // least one channel was done.
  if (!written.failure && !options.no_verify && !tally.done.empty()) {
    PassEnd verified = verify_written(session, devices.err, tally);
    if (verified.stopped) {
      return stopped(devices, session,
                     stop_summary(done, not_done, backup_path) + " (the read-back was cut short)");
    }
    // Here written.failure was empty, so the read-back's failure, if any, becomes the failure that
    // is reported.
    written.failure = verified.failure;
  }
  if (written.failure) {
    session.progress().clear();
    session.put_back();
    print_failure(devices, *written.failure);
    // The written/not-written summary is added only when there were channels to change.
    if (!changes.empty()) print_failure(devices, stop_summary(done, not_done, backup_path));
    return kFailed;
  }
  session.progress().clear();
  session.put_back();
  devices.err << "tarnwell: " << tally.written << " channel(s) written, " << tally.cleared
              << " cleared, " << tally.unchanged << " unchanged"
              << (options.no_verify ? " (not read back: --no-verify)" : "") << '\n';
  // Every pass can finish and still give kFailed, when tally.troubles is above zero.
  return tally.troubles == 0 ? kDone : kFailed;
}

}  // namespace cli
