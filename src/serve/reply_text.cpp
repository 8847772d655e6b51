/*
 * Builds the text sent back for one read command: reply_text picks a bare report line for anything
 * that is not a found command, the extended form when the client gave a separator, and the plain
 * form otherwise, with both helpers falling back to report_line.
 */
#include "serve/reply_text.h"

namespace serve {

namespace {

// The report codes are already negative in the enum, so kTimeout gives "RPRT -5".
std::string report_line(Report report) {
  return "RPRT " + std::to_string(report_number(report)) + "\n";
}

std::string plain(const ProtocolCommand& command, const Answer& answer) {
  // A failed command, a set (it has no labels) or a dump state takes this branch; a successful
  // dump state sends its one prepared block as it is, or nothing when no value came, and every
  // other case sends its report line.
  if (answer.report != Report::kDone || command.answer_labels.empty() ||
      command.served == Served::kDumpState) {
    if (command.served == Served::kDumpState && answer.report == Report::kDone)
      return answer.values.empty() ? std::string() : answer.values.front();
    return report_line(answer.report);
  }
  std::string text;
  // A get's values go out one a line, with no labels and no report line: values {"7"} give "7\n".
  for (const std::string& value : answer.values) text += value + "\n";
  return text;
}

std::string extended(const ReadCommand& read, const Answer& answer) {
  const ProtocolCommand& command = *read.command;
  const char separator = read.separator;
  // rigctld answers the VFO check in one line, whatever the separator.
  if (command.served == Served::kCheckVfo)
    return std::string(command.answer_labels.front()) + ": " + answer.values.front() + "\n";
  // The header is the long name, then each of the client's arguments after a space, then the
  // separator.
  std::string text = std::string(command.long_name) + ":";
  for (const std::string& argument : read.arguments) text += " " + argument;
  text += separator;
  if (answer.report == Report::kDone) {
    if (command.served == Served::kDumpState && !answer.values.empty()) {
      text += answer.values.front();
    } else {
      // Values beyond the labels, or labels beyond the values, are left out; a failed command
      // lists none and goes straight to its report line.
      for (std::size_t i = 0; i < answer.values.size() && i < command.answer_labels.size(); ++i)
        text += std::string(command.answer_labels[i]) + ": " + answer.values[i] + separator;
    }
  }
  return text + report_line(answer.report);
}

}  // namespace

std::string reply_text(const ReadCommand& read, const Answer& answer) {
  // A line that is not a command, or a command that was not found, is answered with its report
  // line alone.
  if (read.kind != ReadCommand::Kind::kCommand || read.command == nullptr)
    return report_line(answer.report);
  if (read.separator != 0) return extended(read, answer);
  return plain(*read.command, answer);
}

}  // namespace serve
