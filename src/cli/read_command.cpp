/*
 * Reads a span of a radio's memory channels and writes them out as a channel list. Every check
 * that needs no radio runs first: target, span, format and a writable output. Only then is a
 * RadioSession started and the channels read. The session always puts the radio back before the
 * outcome is judged, and output is written only after a complete reading with no stop signal.
 */
#include "cli/read_command.h"

#include <csignal>

#include "cli/channel_span.h"
#include "cli/exit_status.h"
#include "cli/list_output.h"
#include "cli/list_source.h"
#include "cli/radio_reading.h"
#include "cli/radio_session.h"
#include "exchange/channel_files.h"

namespace cli {

int read_command(SubcommandDevices& devices, const ReadOptions& options) {
  std::string error;
  std::optional<RadioTarget> target = resolve_target(options.radio, error);
  if (!target) {
    print_failure(devices, error);
    return kBadUsage;
  }
  // Every channel of the model is the default; a --channels text replaces it, and a bad text
  // leaves span empty with the reason in error.
  std::optional<ChannelSpan> span = every_channel(*target->model);
  if (!options.channels.empty()) span = parse_channel_span(options.channels, *target->model, error);
  if (!span) {
    print_failure(devices, error);
    return kBadUsage;
  }
  std::optional<exchange::Format> format = output_format_for(devices, options.output, options.to);
  // An unknown format returns with no message of its own here, so output_format_for has to report
  // it.
  if (!format) return kBadUsage;
  // An output that cannot be written fails now, not after the whole radio has been read.
  if (options.output != kStandardStream) {
    console::DeviceStatus place = devices.files.can_replace(options.output);
    if (!place.ok) {
      print_failure(devices, "cannot write " + options.output + ": " + place.message +
                                 "; nothing was asked of the radio");
      return kFailed;
    }
  }

  RadioSession session(devices, *target, options.verbosity);
  if (!session.start(error)) {
    print_failure(devices, error);
    return kFailed;
  }
  std::vector<int> channels;
  // The span is inclusive: 1 to 99 gives 99 channel numbers.
  for (int n = span->first; n <= span->last; ++n) channels.push_back(n);
  SpanReading reading;
  // A stop signal that arrived while start ran skips the reading, which leaves an empty reading
  // that the check below reports as a stop.
  if (session.stop_signal() == 0) reading = read_channels(session, channels, "reading channel");
  // The progress line is wiped before put_back, so that a failure put_back reports starts on a
  // clean line.
  session.progress().clear();
  session.put_back();
  // A stop seen by the reader whose signal is no longer reported still gets the SIGINT exit
  // status.
  if (int signal = session.stop_signal(); signal != 0 || reading.stopped) {
    print_failure(devices, "stopped: nothing written");
    return stopped_status(signal != 0 ? signal : SIGINT);
  }
  if (reading.failure) {
    print_failure(devices, *reading.failure + "; nothing written");
    return kFailed;
  }

  const civ::RadioModel& model = *target->model;
  exchange::ChannelList list = as_list(reading, model);
  // The warning is given only when some channel was filled, so an all-empty reading produces none.
  if (shift_unknown(model) && !list.channels.empty()) {
    devices.err << "tarnwell: the " << model.model_name << " cannot report a channel's shift: "
                << (options.output == kStandardStream ? std::string("the list") : options.output)
                << " marks each shift " << exchange::kUnknownShift
                << " (unknown), and a write of it keeps the shift the radio has\n";
  }
  exchange::Writing writing = exchange::write_channels(*format, list);
  print_reports(devices, std::string(target->model->model_name), writing.reports);
  return write_output(devices, options.output, writing.content);
}

}  // namespace cli
