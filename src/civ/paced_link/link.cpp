// The link's construction and the trace helpers every part of the link writes through.

#include "civ/paced_link/link.h"

#include "civ/trace_dump.h"

namespace civ {

Link::Link(console::Console& console, const RadioProfile& radio, const LinkSettings& settings)
    : console_(console), radio_(radio), settings_(settings) {}

void Link::trace_line(std::string_view text) {
  if (console_.trace()) console_.write_line(text);
}

void Link::trace_dump_line(std::string_view text, const Bytes& bytes) {
  if (!console_.trace()) return;
  console_.write_run_on(text);
  write_trace_dump(console_, bytes);
}

}  // namespace civ
