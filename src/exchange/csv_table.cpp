/*
 * Reads the CSV twice through for_each_csv_row: the constructor keeps only the first row as the
 * header, and for_each_row reads the content again from the start, skipping that row and handing
 * on the rest. Fields are then found by the header's column name and checked as UTF-8, and each
 * problem is added to the caller's report vector. content_ is only a view, so the content must
 * stay alive from construction to the last call.
 */
#include "exchange/csv_table.h"

#include <algorithm>
#include <utility>

#include "exchange/report_bound.h"
#include "exchange/text_encoding.h"

namespace exchange {

CsvTable::CsvTable(std::string_view content) : content_(content) {
  // Answering false stops after the first row. An empty file leaves header_ empty and header_line_
  // at 1, so every needed column is then missing.
  for_each_csv_row(content, [&](CsvRow& row) {
    header_ = std::move(row.fields);
    header_line_ = row.line;
    return false;
  });
}

void CsvTable::for_each_row(std::vector<Report>& reports,
                            const std::function<void(const CsvRow&)>& use) const {
  ReportBound bound(reports);
  bool header = true;
  int unterminated_quote_line = for_each_csv_row(content_, [&](CsvRow& row) {
    // std::exchange sets header to false and returns its old value, so only the first row is
    // skipped, and that row is the header the constructor already kept.
    if (!std::exchange(header, false)) {
      use(row);
      // Checked after use, so the reports that use added for this row are already in the vector.
      bound.check(row.line);
    }
    return true;
  });
  if (unterminated_quote_line > 0) {
    reports.push_back({unterminated_quote_line,
                       "a quoted field is not closed before the end of the file: the rest of "
                       "the file is read as one field"});
  }
  bound.finish();
}

bool CsvTable::has_column(std::string_view name) const {
  return std::find(header_.begin(), header_.end(), name) != header_.end();
}

std::optional<std::string> CsvTable::missing_column(
    std::string_view kind, std::initializer_list<std::string_view> needed) const {
  // A column named twice leaves unclear which field holds the value.
  for (auto name = header_.begin(); name != header_.end(); ++name) {
    if (!name->empty() && std::find(name + 1, header_.end(), *name) != header_.end()) {
      return "line " + std::to_string(header_line_) + " names the column " + *name + " twice";
    }
  }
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
  // When the column is missing, at is end and index equals header_.size(); the next line returns
  // before index is used.
  auto index = static_cast<std::size_t>(at - header_.begin());
  // A row shorter than the header gives an empty field, the same as a missing column.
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
