/*
 * Tests reports_for_radio, which checks a channel list against one model found by
 * civ::find_model_by_name. It reports each channel number or frequency that model cannot hold,
 * tagged with the channel's source line. The list is read once and then checked against each model
 * in turn.
 */
#include "exchange/radio_fit.h"

#include <gtest/gtest.h>

#include <string>

#include "exchange/chirp_format.h"

namespace exchange {
namespace {

// What the IC-275 (channels 1-99, 144-148 MHz) and the IC-735 (channels 1-12, HF) cannot hold of
// a CHIRP list: the channel on its own line, the edges of the channel range and of a band.
TEST(RadioFit, ChannelsAndFrequenciesTheRadioCannotHoldAreReportedOnTheirLines) {
  Reading reading = read_chirp(
      "Location,Frequency,Mode\n"
      "1,144.000000,FM\n"
      "12,148.000000,FM\n"
      "13,148.000001,FM\n"
      "100,146.520000,FM\n"
      "150,14.200000,USB\n");
  // The reader itself takes channels 100 and 150 and any frequency without a report, so every
  // limit below comes from the radio check alone.
  ASSERT_FALSE(reading.failure);
  ASSERT_TRUE(reading.reports.empty());

  struct Row {
    const char* name;
    const char* model;
    std::vector<std::pair<int, std::string>> reports;
  };
  const Row rows[] = {
      {"two metres",
       "IC-275",
       {{4, "channel 13: 148.000001 MHz is outside what the IC-275 can tune"},
        {5, "channel 100: the IC-275 has channels 1-99"},
        {6, "channel 150: the IC-275 has channels 1-99"},
        {6, "channel 150: 14.200000 MHz is outside what the IC-275 can tune"}}},
      {"hf",
       "IC-735",
       {{2, "channel 1: 144.000000 MHz is outside what the IC-735 can tune"},
        {3, "channel 12: 148.000000 MHz is outside what the IC-735 can tune"},
        {4, "channel 13: the IC-735 has channels 1-12"},
        {4, "channel 13: 148.000001 MHz is outside what the IC-735 can tune"},
        {5, "channel 100: the IC-735 has channels 1-12"},
        {5, "channel 100: 146.520000 MHz is outside what the IC-735 can tune"},
        {6, "channel 150: the IC-735 has channels 1-12"}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const civ::RadioModel* model = civ::find_model_by_name(row.model);
    ASSERT_NE(model, nullptr);
    std::vector<std::pair<int, std::string>> got;
    for (const Report& report : reports_for_radio(reading.list, *model)) {
      got.emplace_back(report.line, report.text);
    }
    // One channel can get two reports, the channel-range report before the frequency report.
    // 144.000000 and 148.000000 pass the first model while 148.000001 fails, and channel 12 passes
    // the second, so both kinds of edge are inclusive.
    EXPECT_EQ(got, row.reports);
  }
}

}  // namespace
}  // namespace exchange
