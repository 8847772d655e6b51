#pragma once
// The rows of a CSV file under its header: fields found by column name, UTF-8 checked.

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
  // The first row is the header; a file ending inside a quoted field is reported.
  CsvTable(std::string_view content, std::vector<Report>& reports);

  bool has_column(std::string_view name) const;
  // Why the table is not a file of this kind ("not a CHIRP CSV file: its first line has no
  // Frequency column"), or nothing when every needed column is there.
  std::optional<std::string> missing_column(std::string_view kind,
                                            std::initializer_list<std::string_view> needed) const;
  const std::vector<CsvRow>& rows() const { return rows_; }
  // The field under the column as UTF-8 text (bytes that are not UTF-8 read as "?", reported);
  // empty when the column or the field is missing.
  std::string field(const CsvRow& row, std::string_view column, std::vector<Report>& reports) const;

 private:
  std::vector<std::string> header_;
  std::vector<CsvRow> rows_;
};

}  // namespace exchange
