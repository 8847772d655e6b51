// The link's construction and the trace helpers every part of the link writes through.

#include "civ/paced_link/link.h"

#include "civ/trace_dump.h"

namespace civ {

Link::Link(LinkHost& host, const RadioProfile& radio, const LinkSettings& settings)
    : host_(host), radio_(radio), settings_(settings) {}

void Link::trace_line(std::string_view text) {
  if (host_.trace()) host_.trace_line(text);
}

void Link::trace_dump_line(std::string_view text, const Bytes& bytes) {
  if (!host_.trace()) return;
  host_.trace_run_on(text);
  trace_dump(bytes);
}

void Link::trace_dump(const Bytes& bytes) {
  host_.trace_run_on(hex_pairs(bytes));
  host_.trace_line();
  host_.trace_line();
}

}  // namespace civ
