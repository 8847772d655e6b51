#include "channels/channel_listing.h"

#include <memory>

#include "channels/failure_report.h"
#include "text/text.h"

namespace channels {

namespace {

using console::FieldItem;

std::vector<FieldItem> screen_row(const ChannelRecord& record, int channel) {
  return {std::to_string(channel), record.mode_text, record.frequency_text, record.comment};
}

std::vector<FieldItem> printer_row(const ChannelRecord& record, int channel) {
  return {std::to_string(channel), record.mode_text, record.frequency_text};
}

// Gives the key pressed.
int hit_a_key(console::Console& console) {
  console.write_line("HIT A KEY");
  return console.wait_key();
}

// A data file may hold any byte; a control byte sent raw would drive the printer (an escape
// sequence, a form feed), so each one is printed as a blank.
std::string printable(std::string line) {
  for (char& c : line) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = ' ';
  }
  return line;
}

// Sends one line to the print job; false after reporting a printer that did not take it.
bool print(console::Console& console, console::PrintJob& job, const std::string& line) {
  console::DeviceStatus status = job.line(printable(line));
  if (!status.ok) report_failure(console, "PRINTER FAILED: " + status.message);
  return status.ok;
}

}  // namespace

void channel_listing(console::Console& console, console::Printer& printer,
                     const ChannelTable& table, int channel_count) {
  console.clear_screen_guarded();
  console.write_line("TO PRINTER? (Y/N), OR 'RETURN' TO GO TO MAIN MENU");
  std::string answer = text::capitals(console.input_text(""));
  if (answer.empty()) return;
  bool printing = answer == "Y";

  const console::FieldTemplate pattern(kListingTemplate);
  console.write_line();
  console.formatted_line(pattern,
                         {std::string("  CH"), std::string("MODE"), std::string("FREQ. MHZ")});

  std::unique_ptr<console::PrintJob> job;
  if (printing) {
    console::DeviceStatus status;
    job = printer.start_job(status);
    if (!job) {
      report_failure(console, "PRINTER FAILED: " + status.message);
      return;
    }
    // A spooler that hangs must not hold the program: Escape gives the job up.
    job->set_abandon_check([&console] {
      console.terminal().present();
      return console.take_escape();
    });
    std::string heading =
        pattern.render({std::string("  CH"), std::string("MODE"), std::string("FREQUENCY MHZ")});
    if (!print(console, *job, heading) || !print(console, *job, "")) return;
  }

  int last = channel_limit(table, channel_count);
  int shown = 0;
  for (int n = 1; n <= last; ++n) {
    const ChannelRecord& record = table.at(n);
    console.formatted_line(pattern, screen_row(record, n));
    if (job && !print(console, *job, pattern.render(printer_row(record, n)))) return;
    // Escape at a page's end leaves the listing instead of turning the page.
    bool page_end = shown % kListingPageRows == kListingPageRows - 1 && !printing;
    if (page_end && hit_a_key(console) == console::key::kEscape) return;
    ++shown;
  }
  if (job) {
    console::DeviceStatus finished = job->finish();
    if (!finished.ok) {
      report_failure(console, "PRINTER FAILED: " + finished.message);
      return;
    }
  }
  hit_a_key(console);
}

}  // namespace channels
