#include "exchange/csv_table.h"

#include <algorithm>

#include "exchange/text_encoding.h"

namespace exchange {

CsvTable::CsvTable(std::string_view content, std::vector<Report>& reports) {
  CsvRows read = read_csv_rows(content);
  if (read.unterminated_quote_line > 0) {
    reports.push_back({read.unterminated_quote_line,
                       "a quoted field is not closed before the end of the file: the rest of "
                       "the file is read as one field"});
  }
  if (read.rows.empty()) return;
  header_ = std::move(read.rows.front().fields);
  rows_.assign(std::make_move_iterator(read.rows.begin() + 1),
               std::make_move_iterator(read.rows.end()));
}

bool CsvTable::has_column(std::string_view name) const {
  return std::find(header_.begin(), header_.end(), name) != header_.end();
}

std::optional<std::string> CsvTable::missing_column(
    std::string_view kind, std::initializer_list<std::string_view> needed) const {
  for (std::string_view name : needed) {
    if (!has_column(name)) {
      return "not a " + std::string(kind) + " file: its first line has no " + std::string(name) +
             " column";
    }
  }
  return std::nullopt;
}

std::string CsvTable::field(const CsvRow& row, std::string_view column,
                            std::vector<Report>& reports) const {
  auto at = std::find(header_.begin(), header_.end(), column);
  auto index = static_cast<std::size_t>(at - header_.begin());
  if (at == header_.end() || index >= row.fields.size()) return "";
  CheckedUtf8 checked = checked_utf8(row.fields[index]);
  if (checked.invalid_bytes > 0) {
    reports.push_back({row.line, std::string(column) + ": " +
                                     std::to_string(checked.invalid_bytes) +
                                     " byte(s) that are not UTF-8 text, read as ?"});
  }
  return checked.text;
}

}  // namespace exchange
