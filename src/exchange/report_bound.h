#pragma once
// A bound on the reports one reading keeps, so that a file of a million bad rows costs no more
// memory than its channels.
//
// Principle of operation: after each row the reports past kMostReports are dropped and counted;
// at the end one report says how many were left out, on the line of the last one dropped.

#include <cstddef>
#include <vector>

#include "exchange/channel_list.h"

namespace exchange {

// The most reports a reading keeps, besides the one that counts the rest.
inline constexpr std::size_t kMostReports = 1000;

class ReportBound {
 public:
  explicit ReportBound(std::vector<Report>& reports) : reports_(reports) {}
  // After a row: drops the reports past the bound and counts them.
  void check(int line);
  // At the end: the report that counts what was left out, when anything was.
  void finish();

 private:
  std::vector<Report>& reports_;
  std::size_t left_out_ = 0;
  int last_line_ = 0;
};

}  // namespace exchange
