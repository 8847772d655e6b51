#pragma once
// The rows of a CSV file under its header: fields found by column name, UTF-8 checked.

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/channel_list.h"
#include "exchange/csv_rows.h"

namespace exchange {

class CsvTable {
 public:
  // The first row is the header.  The content must outlive the table: rows are read from it
  // one at a time, never kept.
  explicit CsvTable(std::string_view content);

  bool has_column(std::string_view name) const;
  // Why the table is not a file of this kind ("not a CHIRP CSV file: its first line has no
  // Frequency column"), or why its header cannot be used ("line 1 names the column Frequency
  // twice"); nothing when every needed column is there once.
  std::optional<std::string> missing_column(std::string_view kind,
                                            std::initializer_list<std::string_view> needed) const;
  // Hands each row under the header to use, in order.  A file ending inside a quoted field is
  // reported; reports past kMostReports are counted into one last report (report_bound.h).
  void for_each_row(std::vector<Report>& reports,
                    const std::function<void(const CsvRow&)>& use) const;
  // The field under the column as UTF-8 text (bytes that are not UTF-8 read as "?", reported);
  // empty when the column or the field is missing.
  std::string field(const CsvRow& row, std::string_view column, std::vector<Report>& reports) const;

 private:
  std::string_view content_;
  std::vector<std::string> header_;
  int header_line_ = 1;
};

}  // namespace exchange
