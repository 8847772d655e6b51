// The protocol's text both ways: commands cut from what a client sends, as rigctld reads them,
// and answers in the bytes Hamlib's clients parse.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "serve/command_reader.h"
#include "serve/reply_text.h"

namespace serve {
namespace {

// Every command the reader gives for the input, written "name(args)[sep]", or "unknown:NAME" and
// "trouble".
std::vector<std::string> commands_of(const std::string& input) {
  // Each call starts a fresh reader and adds all the input at once, so rows cannot affect one
  // another and only complete commands in the text come out.
  CommandReader reader;
  reader.add(input);
  std::vector<std::string> seen;
  // next() gives no value once no complete command is left; input like "F 1455" with no line end
  // therefore yields an empty list, since the argument could still go on.
  while (std::optional<ReadCommand> read = reader.next()) {
    // Unknown and trouble reads are recorded and skipped before read->command is touched, so only
    // a kCommand read reaches the dereference below.
    if (read->kind == ReadCommand::Kind::kUnknown) {
      seen.push_back("unknown:" + read->name);
      continue;
    }
    if (read->kind == ReadCommand::Kind::kTrouble) {
      seen.push_back("trouble");
      continue;
    }
    // Arguments are joined with commas, so "M USB 0" shows as set_mode(USB,0), while one argument
    // holding spaces, such as the Morse text, stays whole.
    std::string text = std::string(read->command->long_name) + "(";
    for (std::size_t i = 0; i < read->arguments.size(); ++i)
      text += (i > 0 ? "," : "") + read->arguments[i];
    text += ")";
    // A zero separator is the plain form; the reader gives '\n' for a leading '+', shown here as
    // "+", and ';' or '|' shown as themselves.
    if (read->separator != 0)
      text += read->separator == '\n' ? "+" : std::string(1, read->separator);
    seen.push_back(text);
  }
  return seen;
}

TEST(CommandReader, CutsCommandsAsRigctldReadsThem) {
  struct Row {
    const char* name;
    std::string input;
    std::vector<std::string> commands;
  };
  // Each row pairs raw client text with the commands expected from it, in order; the trouble rows
  // check that the rest of a bad line is dropped and the next line still reads.
  const std::vector<Row> rows = {
      {"short gets, one a line", "f\nm\n", {"get_freq()", "get_mode()"}},
      {"several on one line", "f f m\n", {"get_freq()", "get_freq()", "get_mode()"}},
      {"a set with its argument, as Hamlib 4.5 writes it",
       "F 145520000.000000\n",
       {"set_freq(145520000.000000)"}},
      {"long names",
       "\\set_freq 145500000\n\\get_powerstat\n\\chk_vfo\n",
       {"set_freq(145500000)", "get_powerstat()", "chk_vfo()"}},
      {"two arguments", "M USB 0\n", {"set_mode(USB,0)"}},
      {"an argument on the next line", "F\n146520000\n", {"set_freq(146520000)"}},
      {"carriage returns", "f\r\nV VFOB\r\n", {"get_freq()", "set_vfo(VFOB)"}},
      {"extended forms",
       "+f\n;m\n|F 145600000\n",
       {"get_freq()+", "get_mode();", "set_freq(145600000)|"}},
      {"a comment", "# set up\nf\n", {"get_freq()"}},
      {"quit", "q\n", {"quit()"}},
      {"the rest of the line is one argument",
       "b CQ CQ DE\nf\n",
       {"send_morse(CQ CQ DE)", "get_freq()"}},
      {"an unknown long name, and the rest of its line",
       "\\frobnicate 1 2\nf\n",
       {"unknown:frobnicate", "get_freq()"}},
      {"an unknown letter", "9\n", {"unknown:9"}},
      {"binary bytes: trouble once, and the line is passed over",
       std::string("\x01\xff\x80 f\nf\n"),
       {"trouble", "get_freq()"}},
      {"an over-long argument", "F " + std::string(5000, '1') + "\nf\n", {"trouble", "get_freq()"}},
      {"an over-long name", "\\" + std::string(5000, 'a') + "\nf\n", {"trouble", "get_freq()"}},
      {"nothing until the argument has ended", "F 1455", {}},
  };
  // SCOPED_TRACE puts the row's name on any failure, since all rows share one EXPECT.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(commands_of(row.input), row.commands);
  }
}

// 10000 pieces of ten digits put 100000 bytes behind "F ", far more than the 5000-byte rows above,
// so any reader that kept the argument would keep growing.
TEST(CommandReader, HoldsABoundedAmountWhateverArrives) {
  CommandReader reader;
  // An argument that never ends, fed in small pieces: reported once, then passed over to the
  // line end, never kept.
  reader.add("F ");
  int trouble = 0;
  // Draining after every add counts trouble as soon as it is reported, and a second report for the
  // same line would raise the count above one.
  for (int i = 0; i < 10000; ++i) {
    reader.add("1234567890");
    while (std::optional<ReadCommand> read = reader.next())
      trouble += read->kind == ReadCommand::Kind::kTrouble;
  }
  EXPECT_EQ(trouble, 1);
  // The line end ends the skipping; the first command read after it must be the bare get, so
  // nothing of the long argument is left over.
  reader.add("\nf\n");
  std::optional<ReadCommand> read = reader.next();
  ASSERT_TRUE(read.has_value());
  ASSERT_EQ(read->kind, ReadCommand::Kind::kCommand);
  EXPECT_EQ(read->command->served, Served::kGetFrequency);
}

// The answer to the command the input holds.
std::string reply_to(const std::string& input, const Answer& answer) {
  // Only the first command in the input is answered.
  CommandReader reader;
  reader.add(input);
  std::optional<ReadCommand> read = reader.next();
  // A row whose command text does not parse gets a visible string to fail on instead of a
  // dereference of an empty optional.
  if (!read) return "(no command)";
  return reply_text(*read, answer);
}

// The rows show the shapes: a plain get gives its values one a line, a plain set only "RPRT 0", a
// failure its negative code; the extended form names the command, labels each value and ends with
// RPRT, and the separator replaces the line breaks between items but the last one stays '\n'.
TEST(ReplyText, PlainAndExtendedAsRigctldWritesThem) {
  struct Row {
    const char* name;
    const char* command;
    Answer answer;
    const char* text;
  };
  // Answers are built by hand, so these rows test only the text layout, not how the values are
  // found.
  const std::vector<Row> rows = {
      {"a get's value alone", "f\n", {Report::kDone, {"145500000"}}, "145500000\n"},
      {"two values", "m\n", {Report::kDone, {"FM", "15000"}}, "FM\n15000\n"},
      {"a set", "F 145500000\n", {Report::kDone, {}}, "RPRT 0\n"},
      {"a failed get", "t\n", {Report::kNotAvailable, {}}, "RPRT -11\n"},
      {"the VFO check", "\\chk_vfo\n", {Report::kDone, {"0"}}, "0\n"},
      {"extended get",
       "+f\n",
       {Report::kDone, {"146000000"}},
       "get_freq:\nFrequency: 146000000\nRPRT 0\n"},
      {"extended set", "+F 145500000\n", {Report::kDone, {}}, "set_freq: 145500000\nRPRT 0\n"},
      {"extended mode",
       "+m\n",
       {Report::kDone, {"CW", "500"}},
       "get_mode:\nMode: CW\nPassband: 500\nRPRT 0\n"},
      {"extended set with two arguments",
       "+M FM 15000\n",
       {Report::kDone, {}},
       "set_mode: FM 15000\nRPRT 0\n"},
      {"extended failure", "+t\n", {Report::kNotAvailable, {}}, "get_ptt:\nRPRT -11\n"},
      {"extended split",
       "+s\n",
       {Report::kDone, {"0", "VFOA"}},
       "get_split_vfo:\nSplit: 0\nTX VFO: VFOA\nRPRT 0\n"},
      {"semicolon separator",
       ";f\n",
       {Report::kDone, {"145500000"}},
       "get_freq:;Frequency: 145500000;RPRT 0\n"},
      {"bar separator on a set",
       "|F 145600000\n",
       {Report::kDone, {}},
       "set_freq: 145600000|RPRT 0\n"},
      {"extended VFO check", "+\\chk_vfo\n", {Report::kDone, {"0"}}, "ChkVFO: 0\n"},
      {"extended power status",
       "+\\get_powerstat\n",
       {Report::kDone, {"1"}},
       "get_powerstat:\nPower Status: 1\nRPRT 0\n"},
      {"the dump, plain", "\\dump_state\n", {Report::kDone, {"1\n2\ndone\n"}}, "1\n2\ndone\n"},
      {"the dump, extended",
       "+\\dump_state\n",
       {Report::kDone, {"1\n2\ndone\n"}},
       "dump_state:\n1\n2\ndone\nRPRT 0\n"},
      {"an unknown command", "\\frobnicate\n", {Report::kNotImplemented, {}}, "RPRT -4\n"},
  };
  // Each row goes through a new reader, so the separator of one row cannot leak into the next.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(reply_to(row.command, row.answer), row.text);
  }
}

}  // namespace
}  // namespace serve
