#pragma once
// The channel-list formats and how a file's format is told: from an option, else from the name,
// else from the first line of a CSV file.

#include <optional>
#include <string>
#include <string_view>

namespace exchange {

enum class Format { kDat, kChirp, kRigmem };

// "dat", "chirp", "rigmem".
std::string_view format_name(Format format);
std::optional<Format> format_named(std::string_view name);

// The format of an input file: a name ending in .DAT (any case) is dat; otherwise the first row
// decides: "Location" is chirp, "num" rigmem.  Standard input ("-") is dat.
std::optional<Format> input_format(std::string_view name, std::string_view content);
// The format of an output file: .DAT is dat, .csv is chirp, standard output ("-") dat.
std::optional<Format> output_format(std::string_view name);

}  // namespace exchange
