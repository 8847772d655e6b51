/*
 * Tests the menu program's command-line parser through tables of rows: accepted option sets
 * compared field by field with an expected CommandLine, the help and version flags, and refused
 * inputs whose one-line reason and usage text are checked. Each row runs under SCOPED_TRACE, so a
 * failing assertion names its row.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// A command line of the menu program alone.
CommandLineParse parse_command_line(const std::vector<std::string>& arguments) {
  // A fresh parser for each call, so nothing one row parsed can carry over into the next.
  CommandLineParser parser;
  return parser.parse(arguments);
}

struct AcceptedRow {
  const char* name;
  std::vector<std::string> arguments;
  CommandLine expected;
};

TEST(CommandLine, AcceptsTheMenuProgramsOptions) {
  // Each expected CommandLine sets only the fields its row changes and leaves the rest at their
  // defaults, so the "nothing" row is compared with a default-built one.
  CommandLine defaults;
  CommandLine simulated;
  simulated.simulate = true;
  simulated.trace = true;
  CommandLine devices;
  devices.com1 = "/dev/ttyUSB0";
  devices.com2 = "/dev/ttyUSB1";
  devices.printer = "print.txt";
  // Only the second value is expected: "--com1 /dev/ttyUSB0 --com1 /dev/ttyUSB2" leaves com1 as
  // "/dev/ttyUSB2".
  CommandLine last_wins;
  last_wins.com1 = "/dev/ttyUSB2";
  const AcceptedRow rows[] = {
      {"nothing", {}, defaults},
      {"flags", {"--simulate", "--trace"}, simulated},
      {"values apart and joined",
       {"--com1", "/dev/ttyUSB0", "--com2=/dev/ttyUSB1", "--printer", "print.txt"},
       devices},
      {"a repeated option takes the last value",
       {"--com1", "/dev/ttyUSB0", "--com1", "/dev/ttyUSB2"},
       last_wins},
  };
  for (const AcceptedRow& row : rows) {
    SCOPED_TRACE(row.name);
    CommandLineParse parse = parse_command_line(row.arguments);
    ASSERT_TRUE(parse.ok) << parse.error;
    EXPECT_EQ(parse.options.simulate, row.expected.simulate);
    EXPECT_EQ(parse.options.trace, row.expected.trace);
    EXPECT_EQ(parse.options.com1, row.expected.com1);
    EXPECT_EQ(parse.options.com2, row.expected.com2);
    EXPECT_EQ(parse.options.printer, row.expected.printer);
    // None of the accepted rows asks for help, so the flag stays false in each of them.
    EXPECT_FALSE(parse.options.help);
  }
}

TEST(CommandLine, HelpAndVersionAreAnswered) {
  for (const char* flag : {"-h", "--help"}) {
    SCOPED_TRACE(flag);
    CommandLineParse parse = parse_command_line({flag});
    ASSERT_TRUE(parse.ok);
    EXPECT_TRUE(parse.options.help);
    // rfind with position 0 returning 0 means the usage text begins with this prefix.
    EXPECT_EQ(parse.usage.rfind("Usage: tarnwell [OPTIONS]", 0), 0u) << parse.usage;
    EXPECT_NE(parse.usage.find("--com1 PATH"), std::string::npos);
  }
  EXPECT_TRUE(parse_command_line({"--version"}).options.version);
}

struct RefusedRow {
  const char* name;
  std::vector<std::string> arguments;
  std::string reason;
};

TEST(CommandLine, RefusalsSayWhyInOneLineWithTheUsage) {
  const RefusedRow rows[] = {
      {"unknown option", {"--bogus"}, "unknown option '--bogus'"},
      {"stray argument", {"stray"}, "unexpected argument 'stray'"},
      {"missing value", {"--simulate", "--com1"}, "option '--com1' needs a value"},
      {"empty value", {"--printer="}, "option '--printer' needs a value"},
      {"value for a flag", {"--trace=yes"}, "option '--trace' takes no value"},
  };
  for (const RefusedRow& row : rows) {
    SCOPED_TRACE(row.name);
    CommandLineParse parse = parse_command_line(row.arguments);
    EXPECT_FALSE(parse.ok);
    EXPECT_EQ(parse.error, row.reason);
    // A usage text comes back even when the parse is refused, starting with the program's usage
    // line.
    EXPECT_EQ(parse.usage.rfind("Usage: tarnwell", 0), 0u);
  }
}

}  // namespace
}  // namespace app
