/*
 * Checks the table returned by radio_models() and its lookups by menu number, address, name,
 * Hamlib number and data file. Name lookup accepts lower case and forms without the hyphen or the
 * IC prefix, and unknown keys give nullptr. Further tests require every row to have distinct
 * numbers, addresses, files and Hamlib numbers, an address clear of the protocol's fixed bytes, a
 * supported usual baud rate, and ascending, non-overlapping coverage bands. The last test compares
 * the Hamlib numbers with the Icom list printed by rigctl, and skips when rigctl is unavailable.
 */
#include "civ/radio_models.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "port/frame_bytes.h"

namespace civ {
namespace {

// Each lookup, and the model it must find (nullptr: none).
TEST(RadioModels, LookupsFindTheRow) {
  // Each lookup runs once here; the loop then compares the found row's model name, or requires
  // nullptr.
  const std::pair<const RadioModel*, const char*> found_and_wanted[] = {
      {find_model(1), "IC-R71A"},
      {find_model(15), "IC-R9000"},
      {find_model(17), "IC-706"},
      {find_model(16), nullptr},  // the special entry has no row
      {find_model(18), nullptr},
      {find_model_by_address(0x10), "IC-275"},
      {find_model_by_address(0x04), "IC-735"},
      {find_model_by_address(0x5E), nullptr},
      {find_model_by_name("IC-275"), "IC-275"},
      {find_model_by_name("ic275"), "IC-275"},
      {find_model_by_name("275"), "IC-275"},
      {find_model_by_name("icr71a"), "IC-R71A"},
      {find_model_by_name("R9000"), "IC-R9000"},
      {find_model_by_name("1271"), "IC-1271"},
      {find_model_by_name("IC-9700"), nullptr},
      {find_model_by_name(""), nullptr},
      {find_model_by_hamlib(3004), "IC-275"},
      {find_model_by_hamlib(3037), "IC-R71A"},
      {find_model_by_hamlib(3043), "IC-R9000"},
      {find_model_by_hamlib(0), nullptr},  // 0 is "no Hamlib model", never a match
      {find_model_by_hamlib(1), nullptr},
      {find_model_by_data_file("IC-706.DAT"), "IC-706"},
      {find_model_by_data_file("SPECIAL.DAT"), nullptr},
  };
  int row = 0;
  for (const auto& [found, wanted] : found_and_wanted) {
    SCOPED_TRACE("lookup " + std::to_string(++row));
    if (wanted == nullptr) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->model_name, wanted);
    }
  }
}

// Every model uses channels 1 to 99 except the three listed here.
TEST(RadioModels, ChannelNumbersOfEachModel) {
  std::map<std::string, std::pair<int, int>> expected = {
      {"IC-R71A", {1, 32}}, {"IC-735", {1, 12}}, {"IC-R9000", {0, 999}}};
  for (const RadioModel& model : radio_models()) {
    SCOPED_TRACE(std::string(model.model_name));
    auto wanted = expected.count(std::string(model.model_name)) != 0
                      ? expected[std::string(model.model_name)]
                      : std::pair<int, int>{1, 99};
    EXPECT_EQ(model.first_channel, wanted.first);
    EXPECT_EQ(model.last_channel, wanted.second);
  }
}

// Rows that would make a lookup ambiguous or a frame unreadable.
TEST(RadioModels, RowsAreDistinctAndWhole) {
  // insert().second is false on a repeat, so each set reports the second row to reuse a value.
  std::set<int> numbers;
  std::set<int> addresses;
  std::set<std::string_view> files;
  std::set<int> hamlib_models;
  for (const RadioModel& model : radio_models()) {
    SCOPED_TRACE(std::string(model.model_name));
    EXPECT_TRUE(numbers.insert(model.number).second) << "menu number taken twice";
    EXPECT_NE(model.number, kSpecialModelNumber);
    EXPECT_TRUE(addresses.insert(model.address).second) << "address taken twice";
    EXPECT_TRUE(files.insert(model.default_data_file_name).second) << "data file taken twice";
    if (model.hamlib_model != 0) {
      EXPECT_TRUE(hamlib_models.insert(model.hamlib_model).second);
    }
    // An address equal to a preamble, controller, end-of-message or broadcast byte could not be
    // told apart from that byte in a frame.
    for (std::uint8_t fixed : {kPreamble, kController, kEndOfMessage, kBroadcast}) {
      EXPECT_NE(model.address, fixed);
    }
    // The lookup must return this exact row, not another one whose name also matches.
    EXPECT_EQ(find_model_by_name(model.model_name), &model);
    EXPECT_TRUE(model.frequency_bytes == 4 || model.frequency_bytes == 5);
    EXPECT_FALSE(model.label.empty());
    bool usual_is_supported = false;
    for (int rate : model.baud_rates) usual_is_supported |= rate == model.usual_baud_rate;
    EXPECT_TRUE(usual_is_supported);
    ASSERT_FALSE(model.coverage.empty());
    // Starting at 0 requires the first band to begin above 0 Hz, and each later band to start
    // above the previous band's top.
    long long previous_high = 0;
    for (const FrequencyBand& band : model.coverage) {
      EXPECT_LT(band.low_hz, band.high_hz);
      EXPECT_GT(band.low_hz, previous_high) << "bands out of order or overlapping";
      previous_high = band.high_hz;
    }
  }
}

// Band edges are inclusive: the IC-575 covers 28 MHz and 54 MHz but not 40 MHz between them.
TEST(RadioModels, CoverageTakesTheBandEdgesAndRefusesOutside) {
  const RadioModel& ic575 = *find_model_by_name("IC-575");
  EXPECT_TRUE(covers(ic575, 28'000'000));
  EXPECT_TRUE(covers(ic575, 54'000'000));
  EXPECT_FALSE(covers(ic575, 40'000'000));
  EXPECT_FALSE(covers(ic575, 145'000'000));
  EXPECT_TRUE(covers(*find_model_by_name("IC-R9000"), 98'500'000));
  EXPECT_FALSE(covers(*find_model_by_name("IC-R7000"), 1'010'000'000));
}

// Each Hamlib number is the one Hamlib's own list gives this model (Hamlib names the IC-R71A's
// family "IC-R71").
TEST(RadioModels, HamlibNumbersNameTheModelInHamlibsList) {
  // Each rigctl -l line is read as number, maker and name, and only the Icom rows are kept.
  FILE* list = popen("rigctl -l 2>/dev/null", "r");
  if (list == nullptr) GTEST_SKIP() << "rigctl cannot be run";
  std::map<int, std::string> hamlib_names;
  char line[512];
  while (std::fgets(line, sizeof line, list) != nullptr) {
    std::istringstream fields(line);
    int number = 0;
    std::string maker;
    std::string name;
    if (fields >> number >> maker >> name && maker == "Icom") hamlib_names[number] = name;
  }
  pclose(list);
  if (hamlib_names.empty()) GTEST_SKIP() << "rigctl (libhamlib-utils) is not installed";
  for (const RadioModel& model : radio_models()) {
    SCOPED_TRACE(std::string(model.model_name));
    if (model.hamlib_model == 0) {
      // A model with no Hamlib number must not share its name with any Icom entry rigctl lists.
      for (const auto& [number, name] : hamlib_names) EXPECT_NE(name, model.model_name) << number;
      continue;
    }
    ASSERT_EQ(hamlib_names.count(model.hamlib_model), 1u);
    // rfind at position 0 is a prefix test, so IC-R71A passes against Hamlib's IC-R71.
    EXPECT_EQ(model.model_name.rfind(hamlib_names[model.hamlib_model], 0), 0u)
        << "Hamlib's " << model.hamlib_model << " is " << hamlib_names[model.hamlib_model];
  }
}

}  // namespace
}  // namespace civ
