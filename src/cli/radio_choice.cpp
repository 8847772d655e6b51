/*
 * Turns the text of -m into a model of the radio table and words the refusal when it names none.
 * find_radio tries the table's names first and only then Hamlib's number. radio_names and
 * unknown_model list every model the table holds, in table order, for the message.
 */
#include "cli/radio_choice.h"

#include <algorithm>
#include <cctype>

namespace cli {

const civ::RadioModel* find_radio(const std::string& text) {
  if (const civ::RadioModel* model = civ::find_model_by_name(text)) return model;
  // Only 1 to 6 digits reach std::stoi, so it cannot overflow or throw; "ic275x" or "" give
  // nullptr. Because the name lookup runs first, a digit text the table knows as a name wins over
  // the same digits read as a Hamlib number.
  bool digits =
      !text.empty() && text.size() <= 6 &&
      std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
  if (!digits) return nullptr;
  return civ::find_model_by_hamlib(std::stoi(text));
}

std::string radio_names() {
  std::string names;
  for (const civ::RadioModel& model : civ::radio_models()) {
    if (!names.empty()) names += ", ";
    names += model.model_name;
  }
  return names;
}

std::string unknown_model(const std::string& text, const std::string& source) {
  return "unknown model '" + text + "'" + source + ": give one of " + radio_names() +
         ", or Hamlib's model number for it";
}

}  // namespace cli
