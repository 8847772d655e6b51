#pragma once
// The radio name key: how a radio model's name is looked up, the same in the program's radio table
// and in the simulated world's, so that both find a model by the same names.

#include <string>
#include <string_view>

namespace civ {

// The key radio model names are compared by: capitals, without "-", blanks or a leading "IC", so
// that "IC-R71A", "icr71a" and "R71A" all give "R71A".
std::string radio_name_key(std::string_view name);

}  // namespace civ
