#include "exchange/format.h"

#include <array>

#include "exchange/chirp_format.h"
#include "exchange/csv_rows.h"
#include "exchange/dat_format.h"
#include "exchange/rigmem_format.h"
#include "text/text.h"

namespace exchange {

namespace {

constexpr std::string_view kStandardStream = "-";

// Adding a format is adding a row here (and its reader and writer).
constexpr auto kFormats = std::to_array<FormatRow>({
    {.format = Format::kDat,
     .name = "dat",
     .ending = ".DAT",
     .ending_tells_input = true,
     .read = read_dat,
     .write = write_dat},
    {.format = Format::kChirp,
     .name = "chirp",
     .ending = ".CSV",
     .first_field = "Location",
     .read = read_chirp,
     .write = write_chirp},
    {.format = Format::kRigmem,
     .name = "rigmem",
     .first_field = "num",
     .read = read_rigmem,
     .write = write_rigmem},
});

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
  return kFormats.front();
}

std::string_view format_name(Format format) {
  return format_row(format).name;
}

std::optional<Format> format_named(std::string_view name) {
  for (const FormatRow& row : kFormats) {
    if (row.name == name) return row.format;
  }
  return std::nullopt;
}

std::optional<Format> input_format(std::string_view name, std::string_view content) {
  if (name == kStandardStream) return kFormats.front().format;
  for (const FormatRow& row : kFormats) {
    if (row.ending_tells_input && ends_with_capitals(name, row.ending)) return row.format;
  }
  std::string first;
  for_each_csv_row(content, [&](CsvRow& row) {
    if (!row.fields.empty()) first = row.fields.front();
    return false;  // the first row tells
  });
  for (const FormatRow& row : kFormats) {
    if (!row.first_field.empty() && first == row.first_field) return row.format;
  }
  return std::nullopt;
}

std::optional<Format> output_format(std::string_view name) {
  if (name == kStandardStream) return kFormats.front().format;
  for (const FormatRow& row : kFormats) {
    if (!row.ending.empty() && ends_with_capitals(name, row.ending)) return row.format;
  }
  return std::nullopt;
}

}  // namespace exchange
