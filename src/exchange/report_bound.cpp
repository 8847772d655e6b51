/*
 * Keeps the caller's report vector at most kMostReports long. check trims it after each row and
 * counts the dropped reports; finish then appends one report with that count.
 */
#include "exchange/report_bound.h"

#include <string>

namespace exchange {

void ReportBound::check(int line) {
  if (reports_.size() <= kMostReports) return;
  left_out_ += reports_.size() - kMostReports;
  last_line_ = line;
  reports_.resize(kMostReports);
}

void ReportBound::finish() {
  if (left_out_ == 0) return;
  reports_.push_back({last_line_, "and " + std::to_string(left_out_) +
                                      " report(s) more, left out: mend the rows above first"});
}

}  // namespace exchange
