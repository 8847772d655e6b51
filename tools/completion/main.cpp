// Writes the bash completion script from its template, with the model names of the radio table
// in place of @RADIO_MODELS@ and the names of the format table in place of @FORMATS@, so that
// completion offers exactly the models and formats the program knows.
//
// Usage: make_completion TEMPLATE OUTPUT

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "civ/radio_models.h"
#include "exchange/format.h"

// Puts the words in place of every mark.
void fill_in(std::string& text, const std::string& mark, const std::string& words) {
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
    text.replace(at, mark.size(), words);
    at += words.size();
  }
}

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_completion TEMPLATE OUTPUT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "make_completion: cannot read %s\n", argv[1]);
    return 1;
  }
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string names;
  for (const civ::RadioModel& model : civ::radio_models()) {
    names += (names.empty() ? "" : " ") + std::string(model.model_name);
  }
  std::string formats;
  for (const exchange::FormatRow& row : exchange::formats()) {
    formats += (formats.empty() ? "" : " ") + std::string(row.name);
  }
  fill_in(text, "@RADIO_MODELS@", names);
  fill_in(text, "@FORMATS@", formats);
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    std::fprintf(stderr, "make_completion: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
