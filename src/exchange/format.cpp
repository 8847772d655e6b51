/*
 * Holds the single table of formats and answers every question about formats from it: lookup by
 * enum or name, the format that a file name or a CSV's first field tells, and the help texts that
 * list them. input_format tries standard input, then endings marked as telling input, then the
 * first field of the first row. output_format accepts any ending. The table's order matters,
 * because dat comes first: the standard streams and format_row's fallback take it, and the joined
 * texts list the formats in table order.
 */
#include "exchange/format.h"

#include <array>

#include "exchange/chirp_format.h"
#include "exchange/csv_rows.h"
#include "exchange/dat_format.h"
#include "exchange/rigmem_format.h"
#include "text/text.h"

namespace exchange {

namespace {

// The name that stands for standard input or output.
constexpr std::string_view kStandardStream = "-";

// Adding a format is adding a row here (and its reader and writer).
constexpr auto kFormats = std::to_array<FormatRow>({
    {.format = Format::kDat,
     .name = "dat",
     .description = "the program's .DAT data file",
     .ending = ".DAT",
     .ending_shown = ".DAT",
     .ending_tells_input = true,
     .read = read_dat,
     .write = write_dat},
    {.format = Format::kChirp,
     .name = "chirp",
     .description = "CHIRP's generic CSV",
     .ending = ".CSV",
     .ending_shown = ".csv",
     .first_field = "Location",
     .first_field_owner = "CHIRP",
     .read = read_chirp,
     .write = write_chirp},
    {.format = Format::kRigmem,
     .name = "rigmem",
     .description = "Hamlib's rigmem CSV",
     .first_field = "num",
     .first_field_owner = "rigmem",
     .read = read_rigmem,
     .write = write_rigmem},
});

// The name must be longer than the ending, so ".DAT" alone does not count. Only the name's tail is
// made capitals, so a table ending must be spelled in capitals to match anything: "list.dat"
// matches ".DAT".
bool ends_with_capitals(std::string_view name, std::string_view ending) {
  return name.size() > ending.size() &&
         text::capitals(name.substr(name.size() - ending.size())) == ending;
}

}  // namespace

std::span<const FormatRow> formats() {
  return kFormats;
}

const FormatRow& format_row(Format format) {
  for (const FormatRow& row : kFormats) {
    if (row.format == format) return row;
  }
  // Every Format value has a row in kFormats, so this fallback is not reached by those values.
  return kFormats.front();
}

std::string_view format_name(Format format) {
  return format_row(format).name;
}

std::optional<Format> format_named(std::string_view name) {
  for (const FormatRow& row : kFormats) {
    // Names are compared exactly, so "DAT" is not dat.
    if (row.name == name) return row.format;
  }
  return std::nullopt;
}

std::optional<Format> input_format(std::string_view name, std::string_view content) {
  // Standard input is taken as dat without looking at its content.
  if (name == kStandardStream) return kFormats.front().format;
  for (const FormatRow& row : kFormats) {
    // Only dat's ending tells an input. A .CSV could be CHIRP's or rigmem's, so the first field
    // decides for it.
    if (row.ending_tells_input && ends_with_capitals(name, row.ending)) return row.format;
  }
  std::string first;
  for_each_csv_row(content, [&](CsvRow& row) {
    // for_each_csv_row skips a byte-order mark, comment lines and blank lines, so this is the
    // first real row. "Location,Frequency,..." gives "Location".
    if (!row.fields.empty()) first = row.fields.front();
    return false;  // the first row tells
  });
  for (const FormatRow& row : kFormats) {
    // Rows with no first field are passed over, so an empty first never matches. Blanks are kept
    // in fields, so " Location" matches nothing.
    if (!row.first_field.empty() && first == row.first_field) return row.format;
  }
  return std::nullopt;
}

std::optional<Format> output_format(std::string_view name) {
  if (name == kStandardStream) return kFormats.front().format;
  for (const FormatRow& row : kFormats) {
    // rigmem has no ending and is never chosen here: "x.csv" is chirp.
    if (!row.ending.empty() && ends_with_capitals(name, row.ending)) return row.format;
  }
  return std::nullopt;
}

namespace {

// The rows' texts joined: each row that `has` gives `text_of(row)`, between them `between`.
template <typename Has, typename TextOf>
std::string joined(Has has, TextOf text_of, std::string_view between) {
  std::string joined_text;
  for (const FormatRow& row : kFormats) {
    if (!has(row)) continue;
    // The separator goes only between kept rows, never before the first.
    if (!joined_text.empty()) joined_text += between;
    joined_text += text_of(row);
  }
  return joined_text;
}

}  // namespace

std::string formats_described() {
  return joined([](const FormatRow&) { return true; },
                [](const FormatRow& row) {
                  return std::string(row.name) + " (" + std::string(row.description) + ")";
                },
                ", ");
}

std::string input_endings() {
  return joined([](const FormatRow& row) { return row.ending_tells_input; },
                [](const FormatRow& row) {
                  return std::string(row.ending_shown) + " is " + std::string(row.name);
                },
                ", ");
}

std::string output_endings() {
  // ".DAT is dat, .csv chirp": the verb once.
  std::string text;
  for (const FormatRow& row : kFormats) {
    if (row.ending.empty()) continue;
    // Only the first row gets " is ", giving ".DAT is dat, .csv chirp" from the shown spellings.
    text += text.empty() ? std::string(row.ending_shown) + " is "
                         : ", " + std::string(row.ending_shown) + " ";
    text += row.name;
  }
  return text;
}

std::string first_fields_neither_nor() {
  // Only rows with a first field take part: "Location (CHIRP) nor num (rigmem)".
  return joined([](const FormatRow& row) { return !row.first_field.empty(); },
                [](const FormatRow& row) {
                  return std::string(row.first_field) + " (" + std::string(row.first_field_owner) +
                         ")";
                },
                " nor ");
}

}  // namespace exchange
