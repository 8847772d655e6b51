#include "exchange/format.h"

#include "text/text.h"
#include "exchange/csv_rows.h"

namespace exchange {

namespace {

constexpr std::string_view kStandardStream = "-";

bool ends_with_capitals(std::string_view name, std::string_view ending) {
  return name.size() > ending.size() &&
         text::capitals(name.substr(name.size() - ending.size())) == ending;
}

}  // namespace

std::string_view format_name(Format format) {
  switch (format) {
    case Format::kDat:
      return "dat";
    case Format::kChirp:
      return "chirp";
    case Format::kRigmem:
      return "rigmem";
  }
  return "";
}

std::optional<Format> format_named(std::string_view name) {
  for (Format format : {Format::kDat, Format::kChirp, Format::kRigmem}) {
    if (format_name(format) == name) return format;
  }
  return std::nullopt;
}

std::optional<Format> input_format(std::string_view name, std::string_view content) {
  if (name == kStandardStream || ends_with_capitals(name, ".DAT")) return Format::kDat;
  std::string first;
  for_each_csv_row(content, [&](CsvRow& row) {
    if (!row.fields.empty()) first = row.fields.front();
    return false;  // the first row tells
  });
  if (first == "Location") return Format::kChirp;
  if (first == "num") return Format::kRigmem;
  return std::nullopt;
}

std::optional<Format> output_format(std::string_view name) {
  if (name == kStandardStream || ends_with_capitals(name, ".DAT")) return Format::kDat;
  if (ends_with_capitals(name, ".CSV")) return Format::kChirp;
  return std::nullopt;
}

}  // namespace exchange
