/*
 * Builds the key by skipping dashes and blanks, capitalising ASCII letters, then cutting one
 * leading "IC".
 */
#include "port/radio_name_key.h"

namespace civ {

std::string radio_name_key(std::string_view name) {
  std::string key;
  for (char c : name) {
    if (c == '-' || c == ' ') continue;
    key += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  if (key.rfind("IC", 0) == 0) key.erase(0, 2);
  return key;
}

}  // namespace civ
