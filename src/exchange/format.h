#pragma once
// The channel-list formats and how a file's format is told: from an option, else from the name,
// else from the first line of a CSV file.
//
// Principle of operation: one table holds every format (its name, its file ending, the first field
// that tells it, its reader and writer); detection, reading and writing, the subcommands' choices
// and the completion are all read from it, so adding a format is adding a row.
//
// Errors in this room: what a format cannot hold or a row that cannot be read comes back as a
// report line beside the channels; only running out of memory throws.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "exchange/channel_list.h"

namespace exchange {

enum class Format { kDat, kChirp, kRigmem };

struct FormatRow {
  Format format = Format::kDat;
  std::string_view name;               // "dat": the subcommands' choice and the completion's word
  std::string_view description;        // "the program's .DAT data file", for the help
  std::string_view ending = {};        // a file name ending in it (any case) is written in it
  std::string_view ending_shown = {};  // the ending as the messages spell it: ".csv"
  bool ending_tells_input = false;     // a file read with that ending is taken to be in it too
  std::string_view first_field = {};   // a CSV whose first field is this is read in it; empty: none
  std::string_view first_field_owner = {};  // whose CSV starts so, for the messages: "CHIRP"
  Reading (*read)(std::string_view content) = nullptr;
  Writing (*write)(const ChannelList& list) = nullptr;
};

// Every format, dat first: standard input and output ("-") are dat.
std::span<const FormatRow> formats();
const FormatRow& format_row(Format format);

// "dat", "chirp", "rigmem".
std::string_view format_name(Format format);
std::optional<Format> format_named(std::string_view name);

// The format of an input file: a name ending in .DAT (any case) is dat; otherwise the first row
// decides: "Location" is chirp, "num" rigmem.  Standard input ("-") is dat.
std::optional<Format> input_format(std::string_view name, std::string_view content);
// The format of an output file: .DAT is dat, .csv is chirp, standard output ("-") dat.
std::optional<Format> output_format(std::string_view name);

// The texts of the help and the messages that name the formats, from the table:
// "dat (the program's .DAT data file), chirp (CHIRP's generic CSV), rigmem (Hamlib's rigmem CSV)"
std::string formats_described();
// How an input file's name tells its format: ".DAT is dat".
std::string input_endings();
// How an output file's name tells its format: ".DAT is dat, .csv chirp".
std::string output_endings();
// The first fields that tell a CSV's format: "Location (CHIRP) nor num (rigmem)".
std::string first_fields_neither_nor();

}  // namespace exchange
