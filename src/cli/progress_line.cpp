#include "cli/progress_line.h"

#include "civ/trace_dump.h"

namespace cli {

namespace {

// "FE FE E0 10 FB FD": the trace's pairs without the blank after the last.
std::string hex_bytes(const civ::Bytes& bytes) {
  std::string text = civ::hex_pairs(bytes);
  if (!text.empty()) text.pop_back();
  return text;
}

}  // namespace

ProgressLine::ProgressLine(std::ostream& err, bool shown) : err_(err), shown_(shown) {}

ProgressLine::~ProgressLine() {
  clear();
}

void ProgressLine::show(std::string_view step, int done, int total) {
  if (!shown_) return;
  auto now = std::chrono::steady_clock::now();
  if (step != step_) {
    step_ = step;
    step_start_ = now;
  }
  std::string line =
      std::string(step) + " " + std::to_string(done) + " of " + std::to_string(total);
  if (done > 1) {
    double spent = std::chrono::duration<double>(now - step_start_).count();
    double left = spent / (done - 1) * (total - done + 1);
    line += ", " + std::to_string(static_cast<long>(left + 0.5)) + " s left";
  }
  // Carriage return and erase to the end of the line: the line is rewritten in place.
  err_ << '\r' << line << "\033[K" << std::flush;
  on_screen_ = true;
}

void ProgressLine::clear() {
  if (!on_screen_) return;
  err_ << "\r\033[K" << std::flush;
  on_screen_ = false;
}

void FramePrinter::sent(const civ::Bytes& frame) {
  err_ << "-> " << hex_bytes(frame) << '\n';
}

void FramePrinter::heard(const civ::Bytes& frame, std::string_view what) {
  err_ << "<- " << hex_bytes(frame) << (frame.empty() ? "" : "  ") << what << '\n';
}

}  // namespace cli
