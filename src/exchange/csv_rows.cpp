#include "exchange/csv_rows.h"

#include <csv.h>

#include <memory>
#include <stdexcept>

namespace exchange {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// What the libcsv callbacks build: one row at a time, handed on as it ends.
struct RowBuilder {
  const std::function<bool(CsvRow&)>* take = nullptr;
  std::vector<std::string> fields;
  int row_line = 0;
  bool row_begun = false;  // libcsv skips line ends until a row begins
  bool stopped = false;    // take asked for no more rows
};

void on_field(void* data, std::size_t size, void* context) {
  auto* builder = static_cast<RowBuilder*>(context);
  if (data == nullptr) {
    builder->fields.emplace_back();
  } else {
    builder->fields.emplace_back(static_cast<const char*>(data), size);
  }
}

void on_row_end(int, void* context) {
  auto* builder = static_cast<RowBuilder*>(context);
  CsvRow row{builder->row_line, std::move(builder->fields)};
  if (!builder->stopped && !(*builder->take)(row)) builder->stopped = true;
  builder->fields.clear();
  builder->row_begun = false;
}

// Blanks around a field are part of it, as in CHIRP's own reader.
int no_blanks_trimmed(unsigned char) {
  return 0;
}

// Follows the quoting as libcsv reads it, to tell a file that ends inside a quoted field (whose
// rows would otherwise vanish into one field without a word).
class QuoteTracker {
 public:
  void take(char byte) {
    if (inside_) {
      if (byte == '"') {
        inside_ = false;
        just_closed_ = true;
      }
      return;
    }
    if (byte == '"' && (field_start_ || just_closed_)) {
      inside_ = true;
    }
    just_closed_ = false;
    field_start_ = byte == ',' || byte == '\r' || byte == '\n';
  }
  bool inside() const { return inside_; }

 private:
  bool inside_ = false;
  bool just_closed_ = false;
  bool field_start_ = true;
};

struct ParserFree {
  void operator()(csv_parser* parser) const {
    csv_free(parser);
    delete parser;
  }
};

}  // namespace

int for_each_csv_row(std::string_view content, const std::function<bool(CsvRow&)>& take) {
  if (content.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    content.remove_prefix(kByteOrderMark.size());
  }
  std::unique_ptr<csv_parser, ParserFree> parser(new csv_parser);
  if (csv_init(parser.get(), CSV_APPEND_NULL) != 0) throw std::bad_alloc();
  csv_set_space_func(parser.get(), no_blanks_trimmed);
  RowBuilder builder;
  builder.take = &take;
  int line = 1;
  bool in_comment = false;
  QuoteTracker quotes;
  for (char byte : content) {
    if (builder.stopped) return 0;
    bool line_end = byte == '\r' || byte == '\n';
    if (in_comment) {
      if (byte == '\n') in_comment = false;
    } else if (!builder.row_begun && byte == '#') {
      in_comment = true;
    } else {
      if (!builder.row_begun && !line_end) {
        builder.row_begun = true;
        builder.row_line = line;
      }
      quotes.take(byte);
      if (csv_parse(parser.get(), &byte, 1, on_field, on_row_end, &builder) != 1) {
        throw std::bad_alloc();
      }
    }
    if (byte == '\n') ++line;
  }
  int unterminated_quote_line = quotes.inside() ? builder.row_line : 0;
  csv_fini(parser.get(), on_field, on_row_end, &builder);
  return unterminated_quote_line;
}

CsvRows read_csv_rows(std::string_view content) {
  CsvRows read;
  read.unterminated_quote_line = for_each_csv_row(content, [&](CsvRow& row) {
    read.rows.push_back(std::move(row));
    return true;
  });
  return read;
}

std::string csv_field(std::string_view text) {
  bool quoted = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quoted) return std::string(text);
  std::string field = "\"";
  for (char c : text) {
    field += c;
    if (c == '"') field += '"';
  }
  field += '"';
  return field;
}

}  // namespace exchange
