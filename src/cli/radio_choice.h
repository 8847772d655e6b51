#pragma once
// The radio a subcommand's -m/--model names: a model name of the radio table ("IC-275", "ic275",
// "275") or Hamlib's model number for it (3004), as Hamlib users type it.

#include <string>

#include "civ/radio_models.h"

namespace cli {

// The model the text names, or nullptr.
const civ::RadioModel* find_radio(const std::string& text);
// "IC-275, IC-R71A, ...": the names a user may give, for a refusal.
std::string radio_names();
// "unknown model 'X': give one of ..., or Hamlib's model number for it"; `source` follows the
// quoted name where the text came from somewhere the user may not expect (the settings file).
std::string unknown_model(const std::string& text, const std::string& source = "");

}  // namespace cli
