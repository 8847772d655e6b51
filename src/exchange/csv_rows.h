#pragma once
// CSV files as rows of fields (RFC 4180), and fields quoted for writing.
//
// Principle of operation: libcsv splits the bytes; they are handed to it one at a time so that
// every row knows the line it starts on, even when a quoted field runs over several lines.  A
// UTF-8 byte-order mark at the start is skipped, a line starting with "#" where a row would start
// is a comment, and blank lines are no rows.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace exchange {

struct CsvRow {
  int line = 0;  // the line the row starts on, from 1
  std::vector<std::string> fields;
};

struct CsvRows {
  std::vector<CsvRow> rows;
  int unterminated_quote_line = 0;  // the row that ended inside a quoted field, or 0
};

CsvRows read_csv_rows(std::string_view content);
// Hands each row to take as it ends, in order, until take answers false; keeps no row, so memory
// does not grow with the file.  The line of a row that ended inside a quoted field, or 0.
int for_each_csv_row(std::string_view content, const std::function<bool(CsvRow&)>& take);

// A field as it stands in a CSV line: in double quotes, with its quotes doubled, when it holds the
// separator, a quote, a line end or blanks at either end; as it is otherwise.
std::string csv_field(std::string_view text);

}  // namespace exchange
