/*
 * Runs the program's real parser and Subcommands over files held in a map in memory, so each test
 * sets up files_, calls run with an argument list, and checks the exit status, standard output,
 * standard error and which files exist. The fixture's streams and files persist across run calls
 * within one test, so tests clear err_ or out_ with str("") between steps whose output they
 * compare. stop_signal_ and out_failure_ are read through the devices' hooks while a run is going,
 * so setting them before run changes what the subcommand sees.
 */
#include "cli/subcommands.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>

#include "app/command_line.h"
#include "cli/exit_status.h"
#include "sim/memory_path_files.h"

namespace cli {
namespace {

// Line position is the channel number: the dashed second line is an empty slot, which is why show
// and the rigmem output list only channels 1 and 3.
constexpr std::string_view kDataFile =
    "FM,146.52000 2M CALL\r\n"
    "---,---------- \r\n"
    "USB,014.20000 20M NET\r\n";

// The program's parser with the subcommands, run on files in memory.
class SubcommandsTest : public ::testing::Test {
 protected:
  SubcommandsTest() { files_.files["IC-275.DAT"] = std::string(kDataFile); }

  // Mirrors the program: a parse error goes to err_ and yields kBadUsage without running anything.
  int run(const std::vector<std::string>& arguments, const std::string& input = "") {
    app::CommandLineParser parser;
    Subcommands subcommands(parser.parser());
    app::CommandLineParse parse = parser.parse(arguments);
    if (!parse.ok) {
      err_ << parse.error << '\n';
      return kBadUsage;
    }
    // Every argument list that parses in these tests names a subcommand.
    EXPECT_TRUE(subcommands.chosen());
    in_.str(input);
    // clear() resets the end-of-file state left on in_ by an earlier run's read.
    in_.clear();
    SubcommandDevices devices{files_, in_, out_, err_};
    devices.stop_signal = [this] { return stop_signal_; };
    devices.out_failure = [this] { return out_failure_; };
    return subcommands.run(devices);
  }

  int stop_signal_ = 0;
  std::string out_failure_;

  sim::MemoryPathFiles files_;
  std::istringstream in_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(SubcommandsTest, ConvertWritesTheTargetAndSaysNothingWhenNothingIsLost) {
  // Formats come from the names: IC-275.DAT is read as dat and out.csv is written as CHIRP, whose
  // header starts with Location.
  EXPECT_EQ(run({"convert", "IC-275.DAT", "out.csv"}), kDone);
  EXPECT_EQ(err_.str(), "");
  ASSERT_TRUE(files_.files.count("out.csv"));
  EXPECT_EQ(files_.files["out.csv"].rfind("Location,Name,Frequency,", 0), 0u);
  EXPECT_EQ(run({"convert", "out.csv", "back.dat"}), kDone);
  // The round trip gives back the original bytes exactly.
  EXPECT_EQ(files_.files["back.dat"], kDataFile);
  // --to names rigmem because .txt tells no format.
  EXPECT_EQ(run({"convert", "IC-275.DAT", "r.txt", "--to", "rigmem"}), kDone);
  EXPECT_EQ(files_.files["r.txt"].rfind("num,", 0), 0u);
}

TEST_F(SubcommandsTest, ConvertReportsNameTheSourceLineAndStrictWritesNothing) {
  files_.files["in.csv"] =
      "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq\n"
      "1,RPT,146.94,-,1.0,Tone,100.0\n";
  files_.files["old.DAT"] = "OLD CONTENT";
  // Two reports with --strict fail the run and leave old.DAT as it was.
  EXPECT_EQ(run({"convert", "--strict", "in.csv", "old.DAT"}), kFailed);
  EXPECT_EQ(files_.files["old.DAT"], "OLD CONTENT");
  EXPECT_EQ(err_.str(),
            "in.csv:2: Offset: 1.000000 MHz is lost (a data file keeps only the duplex "
            "direction)\n"
            "in.csv:2: Tone: Tone with tone 100.0 Hz is lost\n"
            "tarnwell: 2 report(s) with --strict: old.DAT not written\n");
  err_.str("");
  EXPECT_EQ(run({"convert", "in.csv", "old.DAT"}), kDone);
  // Without --strict the file is written, keeping the duplex sign but neither the offset nor the
  // tone.
  EXPECT_EQ(files_.files["old.DAT"], "FM,146.94000 - RPT\r\n");
}

TEST_F(SubcommandsTest, ConvertWithAModelReportsWhatThatRadioCannotHold) {
  files_.files["in.csv"] =
      "Location,Name,Frequency,Mode\n"
      "1,CALL,146.52,FM\n"
      "120,UHF,435.0,FM\n";
  // By name or by Hamlib's number; the list is written whole all the same.
  for (const char* model : {"IC-275", "ic275", "3004"}) {
    SCOPED_TRACE(model);
    err_.str("");
    EXPECT_EQ(run({"convert", "--model", model, "in.csv", "out.csv"}), kDone);
    EXPECT_EQ(err_.str(),
              "in.csv:3: channel 120: the IC-275 has channels 1-99\n"
              "in.csv:3: channel 120: 435.000000 MHz is outside what the IC-275 can tune\n");
    // The channel that the IC-275 cannot hold is still written.
    EXPECT_NE(files_.files["out.csv"].find("435.000000"), std::string::npos);
  }
  // Removed first, so the next check shows that the strict run wrote nothing.
  files_.files.erase("out.csv");
  EXPECT_EQ(run({"convert", "--strict", "-m", "IC-275", "in.csv", "out.csv"}), kFailed);
  EXPECT_FALSE(files_.files.count("out.csv"));
  err_.str("");
  // An unknown model is bad usage, refused before any output is made.
  EXPECT_EQ(run({"convert", "--model", "IC-9700", "in.csv", "out.csv"}), kBadUsage);
  EXPECT_EQ(err_.str().rfind("tarnwell: unknown model 'IC-9700': give one of IC-", 0), 0u);
  EXPECT_FALSE(files_.files.count("out.csv"));
}

TEST_F(SubcommandsTest, ConvertFailuresSayWhatAndWhere) {
  // The memory files fail reading or replacing these names with the given error text.
  files_.failing_reads["locked.DAT"] = "Permission denied";
  files_.failing_replacements["full.csv"] = "No space left on device";
  // Its header starts with Channel, so neither CHIRP nor rigmem is recognised from its content.
  files_.files["notes.csv"] = "Channel,Freq\n1,146.52\n";
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    std::string message;
  } rows[] = {
      {"missing input",
       {"convert", "none.DAT", "o.csv"},
       kFailed,
       "tarnwell: cannot read none.DAT: No such file or directory\n"},
      {"unreadable input",
       {"convert", "locked.DAT", "o.csv"},
       kFailed,
       "tarnwell: cannot read locked.DAT: Permission denied\n"},
      {"unwritable output",
       {"convert", "IC-275.DAT", "full.csv"},
       kFailed,
       "tarnwell: cannot write full.csv: No space left on device\n"},
      {"unknown input format",
       {"convert", "notes.csv", "o.DAT"},
       kFailed,
       "tarnwell: cannot tell the format of notes.csv: the name does not end in .DAT and the "
       "first line starts with neither Location (CHIRP) nor num (rigmem); name the format with "
       "--from\n"},
      {"not the named format",
       {"convert", "notes.csv", "o.DAT", "--from", "chirp"},
       kFailed,
       "tarnwell: notes.csv: not a CHIRP CSV file: its first line has no Location column\n"},
      {"unknown output format",
       {"convert", "IC-275.DAT", "o.txt"},
       kBadUsage,
       "tarnwell: cannot tell the format of o.txt from its name (.DAT is dat, .csv chirp): "
       "name it with --to\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    err_.str("");
    EXPECT_EQ(run(row.arguments), row.status);
    EXPECT_EQ(err_.str(), row.message);
    // No row, whether failing or refused, leaves either output behind.
    EXPECT_FALSE(files_.files.count("o.csv") || files_.files.count("o.DAT"));
  }
}

TEST_F(SubcommandsTest, StandardInputAndOutputAreTheDash) {
  // - stands for both ends, and the output needs --to because - has no name to tell a format from;
  // rigmem writes frequencies in hertz, so 146.52 MHz becomes 146520000.
  EXPECT_EQ(run({"convert", "-", "-", "--to", "rigmem"}, std::string(kDataFile)), kDone);
  EXPECT_EQ(out_.str(),
            "num,channel_desc,freq,mode,width,rptr_shift,\n"
            "1,2M CALL,146520000,FM,0,None,\n"
            "3,20M NET,14200000,USB,0,None,\n");
}

TEST_F(SubcommandsTest, ShowListsTheChannelsAsTheListingScreenDoes) {
  EXPECT_EQ(run({"show", "IC-275.DAT"}), kDone);
  EXPECT_EQ(out_.str(),
            "1       FM     146.52000  2M CALL\n"
            "3       USB    014.20000  20M NET\n");
}

TEST_F(SubcommandsTest, ShowKeepsEveryDigitThatConvertWrites) {
  // Frequencies at both extremes and one needing a sixth decimal: 1 Hz, 10 GHz and 146.520001 MHz.
  files_.files["wide.csv"] =
      "Location,Name,Frequency,Mode\n1,ONE HZ,0.000001,FM\n2,TEN GHZ,10000.0,FM\n"
      "3,FINE,146.520001,FM\n";
  EXPECT_EQ(run({"show", "wide.csv"}), kDone);
  // show writes five decimals where they suffice, as in 10000.00000, and six where the value needs
  // them, as for 0.000001 and 146.520001.
  EXPECT_EQ(out_.str(),
            "1       FM     0.000001   ONE HZ\n"
            "2       FM     10000.00000 TEN GHZ\n"
            "3       FM     146.520001 FINE\n");
  out_.str("");
  EXPECT_EQ(run({"convert", "wide.csv", "-", "--to", "chirp"}), kDone);
  for (const char* digits : {",0.000001,", ",10000.000000,", ",146.520001,"}) {
    EXPECT_NE(out_.str().find(digits), std::string::npos) << digits;
  }
}

TEST_F(SubcommandsTest, StandardInputIsBoundedAndAStopSignalEndsItsRead) {
  // One byte beyond console::kLargestFileRead is refused, and show prints nothing.
  EXPECT_EQ(run({"show", "-"}, std::string(console::kLargestFileRead + 1, '\n')), kFailed);
  EXPECT_EQ(err_.str(), "tarnwell: standard input is too large for a channel list (over 16 MB)\n");
  EXPECT_EQ(out_.str(), "");
  err_.str("");
  // A list of exactly the limit is read.
  EXPECT_EQ(run({"show", "-"}, std::string(console::kLargestFileRead, '\n')), kDone);
  EXPECT_EQ(err_.str(), "");

  // With the stop hook reporting SIGTERM, write stops while reading standard input and exits with
  // stopped_status(SIGTERM).
  stop_signal_ = SIGTERM;
  EXPECT_EQ(run({"write", "--simulate", "-m", "IC-275", "-"}, std::string(kDataFile)),
            stopped_status(SIGTERM));
  EXPECT_EQ(err_.str(), "tarnwell: stopped while reading standard input\n");
}

TEST_F(SubcommandsTest, AFailedStandardOutputSaysWhy) {
  struct Row {
    const char* name;
    std::vector<std::string> arguments;
    int status;
  } rows[] = {
      {"show", {"show", "IC-275.DAT"}, kFailed},
      {"convert", {"convert", "IC-275.DAT", "-"}, kFailed},
      {"diff, which has its own status for trouble", {"diff", "IC-275.DAT", "other.DAT"}, kTrouble},
  };
  files_.files["other.DAT"] = "FM,146.54000 \r\n";
  out_failure_ = "No space left on device";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Setting badbit makes every write to out_ fail, and the reason printed is the text that
    // out_failure_ holds.
    out_.setstate(std::ios::badbit);
    err_.str("");
    EXPECT_EQ(run(row.arguments), row.status);
    EXPECT_EQ(err_.str(), "tarnwell: cannot write standard output: No space left on device\n");
  }
}

TEST_F(SubcommandsTest, DiffExitsLikeDiff) {
  files_.files["same.csv"] =
      "Location,Name,Frequency,Mode\n1,2M CALL,146.52,FM\n3,20M NET,14.2,USB\n";
  files_.files["other.csv"] = "Location,Name,Frequency,Mode\n1,2M CALL,146.54,FM\n4,NEW,7.1,LSB\n";
  // Same channels in different files: diff compares the lists, not the formats, and prints
  // nothing.
  EXPECT_EQ(run({"diff", "IC-275.DAT", "same.csv"}), kSame);
  EXPECT_EQ(out_.str(), "");
  EXPECT_EQ(run({"diff", "IC-275.DAT", "other.csv"}), kDifferent);
  EXPECT_EQ(out_.str(),
            "1: FM 146.52000 2M CALL | FM 146.54000 2M CALL\n"
            "3: USB 014.20000 20M NET | (empty)\n"
            "4: (empty) | LSB 007.10000 NEW\n");
  // A quoted name holding a newline; the diff line shows it as TWO?LINES, keeping one line per
  // channel.
  files_.files["two_lines.csv"] = "Location,Name,Frequency\n1,\"TWO\nLINES\",146.52\n";
  out_.str("");
  EXPECT_EQ(run({"diff", "IC-275.DAT", "two_lines.csv"}), kDifferent);
  EXPECT_EQ(out_.str(),
            "1: FM 146.52000 2M CALL | FM 146.52000 TWO?LINES\n"
            "3: USB 014.20000 20M NET | (empty)\n");
  // An unreadable side is trouble, not a difference.
  EXPECT_EQ(run({"diff", "IC-275.DAT", "missing.csv"}), kTrouble);
  EXPECT_EQ(err_.str(), "tarnwell: cannot read missing.csv: No such file or directory\n");
}

TEST_F(SubcommandsTest, BadUsageIsRefusedBeforeAnythingRuns) {
  EXPECT_EQ(run({"convert", "IC-275.DAT"}), kBadUsage);
  EXPECT_EQ(run({"convert", "IC-275.DAT", "o.csv", "--from", "excel"}), kBadUsage);
  EXPECT_EQ(run({"diff", "a", "b", "c"}), kBadUsage);
  // err_ is not cleared between these runs, so it holds all three refusals in the order of the
  // calls.
  EXPECT_EQ(err_.str(),
            "OUT is required\n"
            "--from: excel not in {dat,chirp,rigmem}\n"
            "unexpected argument 'c'\n");
  EXPECT_FALSE(files_.files.count("o.csv"));
}

// diff --model compares what that radio holds: mode and frequency, and the shift where the model
// has one (an unknown shift "?" agrees with any); comments never.
TEST_F(SubcommandsTest, DiffWithAModelComparesOnlyWhatTheRadioHolds) {
  struct Case {
    const char* name;
    const char* before;
    const char* after;
    std::vector<std::string> arguments;
    int status;
    const char* out;
  };
  const Case kCases[] = {
      {"comments differ",
       "FM,146.52000 CALL\r\n",
       "FM,146.52000 OTHER\r\n",
       {"-m", "IC-275"},
       kSame,
       ""},
      {"comments differ, no model",
       "FM,146.52000 CALL\r\n",
       "FM,146.52000 OTHER\r\n",
       {},
       kDifferent,
       "1: FM 146.52000 CALL | FM 146.52000 OTHER\n"},
      {"shift differs",
       "FM,146.94000 - RPT\r\n",
       "FM,146.94000 RPT\r\n",
       {"-m", "IC-275"},
       kDifferent,
       "1: FM 146.94000 - | FM 146.94000\n"},
      {"shift unknown on one side",
       "FM,146.94000 ?\r\n",
       "FM,146.94000 - RPT\r\n",
       {"-m", "IC-275"},
       kSame,
       ""},
      {"shift differs on a radio without one",
       "FM,146.94000 - RPT\r\n",
       "FM,146.94000 RPT\r\n",
       {"-m", "IC-R7000"},
       kSame,
       ""},
      {"frequency differs",
       "FM,146.94000 - RPT\r\n",
       "FM,146.95000 - RPT\r\n",
       {"--model", "IC-275"},
       kDifferent,
       "1: FM 146.94000 - | FM 146.95000 -\n"},
  };
  for (const Case& row : kCases) {
    SCOPED_TRACE(row.name);
    out_.str("");
    files_.files["a.DAT"] = row.before;
    files_.files["b.DAT"] = row.after;
    std::vector<std::string> arguments = {"diff"};
    arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
    // Arguments are built as diff, then the row's options, then the two files.
    arguments.insert(arguments.end(), {"a.DAT", "b.DAT"});
    EXPECT_EQ(run(arguments), row.status) << err_.str();
    EXPECT_EQ(out_.str(), row.out);
  }
  // An unknown model in diff is trouble rather than bad usage.
  EXPECT_EQ(run({"diff", "-m", "IC-9999", "a.DAT", "b.DAT"}), kTrouble);
  EXPECT_NE(err_.str().find("unknown model 'IC-9999'"), std::string::npos) << err_.str();
}

}  // namespace
}  // namespace cli
