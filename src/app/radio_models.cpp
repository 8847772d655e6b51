/*
 * Holds the fixed table of built-in radio models and answers lookups by menu number, address or
 * loosely written name. Each lookup scans the table in order and returns a pointer into the static
 * array, or nullptr when nothing matches.
 */
#include "app/radio_models.h"

#include <array>
#include <string>

namespace app {

namespace {

// Menu number 16 has no row here, so find_model(16) gives nullptr; the numbers need not run
// without gaps.
constexpr std::array<RadioModel, 16> kModels{{
    {1, "IC-R71A", 0x1A, 32, "IC-R71A.DAT"},
    {2, "IC-271", 0x20, 99, "IC-271.DAT"},
    {3, "IC-275", 0x10, 99, "IC-275.DAT"},
    {4, "IC-375", 0x12, 99, "IC-375.DAT"},
    {5, "IC-471", 0x22, 99, "IC-471.DAT"},
    {6, "IC-475", 0x14, 99, "IC-475.DAT"},
    {7, "IC-575", 0x16, 99, "IC-575.DAT"},
    {8, "IC-735", 0x04, 12, "IC-735.DAT"},
    {9, "IC-751", 0x1C, 99, "IC-751.DAT"},
    {10, "IC-761", 0x1E, 99, "IC-761.DAT"},
    {11, "IC-765", 0x2C, 99, "IC-765.DAT"},
    {12, "IC-970", 0x2E, 99, "IC-970.DAT"},
    {13, "IC-1271", 0x24, 99, "IC-1271.DAT"},
    {14, "IC-R7000", 0x08, 99, "IC-R7000.DAT"},
    {15, "IC-R9000", 0x2A, 999, "IC-R9000.DAT"},
    {17, "IC-706", 0x48, 99, "IC-706.DAT"},
}};

// "IC-R71A", "icr71a" and "R71A" all give "R71A".
std::string name_key(std::string_view name) {
  std::string key;
  for (char c : name) {
    if (c == '-' || c == ' ') continue;
    key += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  // Only a leading IC is dropped, and only after dashes and blanks are gone, so "ic 275" and "275"
  // both become "275".
  if (key.rfind("IC", 0) == 0) key.erase(0, 2);
  return key;
}

}  // namespace

std::span<const RadioModel> radio_models() {
  return kModels;
}

const RadioModel* find_model(int number) {
  for (const RadioModel& model : kModels) {
    if (model.number == number) return &model;
  }
  return nullptr;
}

const RadioModel* find_model_by_address(std::uint8_t address) {
  for (const RadioModel& model : kModels) {
    if (model.address == address) return &model;
  }
  return nullptr;
}

const RadioModel* find_model_by_name(std::string_view name) {
  std::string wanted = name_key(name);
  for (const RadioModel& model : kModels) {
    // Each table name goes through the same normalising, so the match ignores case, dashes, blanks
    // and the IC prefix.
    if (name_key(model.model_name) == wanted) return &model;
  }
  return nullptr;
}

}  // namespace app
