/*
 * Tests parse_options, which fills an Options from a vector of argument strings. On a refusal it
 * returns false and sets the error text. Tables check the fill list, the exact error messages, and
 * a channel given in one colon-separated argument.
 */
#include "civsim/civsim_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace civsim {
namespace {

// The fill value may be a model name, also written as "ic275", or a hex address with or without
// 0x. A repeated fill is appended in order.
TEST(CivsimOptions, FillNamesRadiosByModelOrAddress) {
  struct Row {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::uint8_t> radios;
    std::vector<std::uint8_t> fill;
  };
  // "IC-275" gives 0x10 and "IC-735" gives 0x04. 5E is accepted as an address even though no model
  // has it.
  const Row rows[] = {
      {"by model", {"--fill", "IC-275"}, {}, {0x10}},
      {"repeated, by address", {"--fill", "2A", "--fill", "0x04"}, {}, {0x2A, 0x04}},
      {"beside a radio", {"--radio", "IC-735", "--fill", "ic275"}, {0x04}, {0x10}},
      {"an address no model has", {"--fill", "5E"}, {}, {0x5E}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Options options;
    std::string error;
    ASSERT_TRUE(parse_options(row.arguments, options, error)) << error;
    EXPECT_EQ(options.radios, row.radios);
    EXPECT_EQ(options.fill, row.fill);
  }
}

// The error must match the message word for word.
TEST(CivsimOptions, RefusalsSayWhatIsWrong) {
  struct Row {
    const char* name;
    std::vector<std::string> arguments;
    const char* error;
  };
  const Row rows[] = {
      {"fill without a radio", {"--fill"}, "option '--fill' needs a value"},
      {"fill of an unknown model",
       {"--fill", "IC-999"},
       "'IC-999' is neither a model name nor a hex address"},
      {"unknown option", {"--filled", "10"}, "unknown option '--filled'"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Options options;
    std::string error;
    EXPECT_FALSE(parse_options(row.arguments, options, error));
    EXPECT_EQ(error, row.error);
  }
}

// The channel argument has the fields model:channel:mode:MHz:duplex. Here IC-R9000 gives 0x2A,
// 145.5 gives 145'500'000 Hz, and + gives kPlus. Channel 0 is accepted.
TEST(CivsimOptions, AChannelMayBeNumbered0) {
  Options options;
  std::string error;
  ASSERT_TRUE(parse_options({"--channel", "IC-R9000:0:FM:145.5:+"}, options, error)) << error;
  ASSERT_EQ(options.channels.size(), 1u);
  EXPECT_EQ(options.channels[0].address, 0x2A);
  EXPECT_EQ(options.channels[0].channel, 0);
  EXPECT_EQ(options.channels[0].setting.frequency_hz, 145'500'000);
  EXPECT_EQ(options.channels[0].setting.duplex, sim::Duplex::kPlus);
}

}  // namespace
}  // namespace civsim
