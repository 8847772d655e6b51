/*
 * Tests for the channel listing, which asks whether to print and then lists channels 1 to the
 * channel count on the screen or sends them to a printer job. ListingTest fills two channels with
 * comments and reads the snapshot terminal's saved screens to find where the listing paused at HIT
 * A KEY. TiringPrinter and a MemoryPrinter set to fail give a job that cannot start or one that
 * stops after some lines. The tests then check the message the listing shows.
 */
#include "channels/channel_listing.h"

#include <gtest/gtest.h>

#include "channel_fixture.h"
#include "sim/memory_devices.h"

namespace channels {
namespace {

// A printer whose job stops taking lines after a given number of them.
class TiringPrinter : public console::Printer {
 public:
  explicit TiringPrinter(int lines) : lines_(lines) {}
  // Every start succeeds, with the status cleared.
  std::unique_ptr<console::PrintJob> start_job(console::DeviceStatus& status) override {
    status = {};
    return std::make_unique<Job>(lines_);
  }

 private:
  struct Job : console::PrintJob {
    explicit Job(int lines) : left(lines) {}
    console::DeviceStatus line(std::string_view) override {
      // With lines = 5, the first five calls succeed and the sixth and every later call fail.
      if (left-- > 0) return {};
      return console::DeviceStatus::failure("lpr failed: printer on fire");
    }
    console::DeviceStatus finish() override { return {}; }
    int left;
  };
  int lines_;
};

struct ListingTest : ::testing::Test, ChannelFixture {
  sim::MemoryPrinter printer;
  void SetUp() override {
    blank_channels(table, 100);
    set(1, "FM", "146.52000", "+ 2M REPEATER");
    set(12, "FM", "145.50000", "REPEATER");
  }
  // The screens at which the listing paused with "HIT A KEY".
  std::vector<std::vector<std::string>> pauses() {
    // A snapshot counts as a pause when its last non-empty row is HIT A KEY.
    std::vector<std::vector<std::string>> found;
    for (const auto& rows : vc.terminal.snapshots) {
      auto last = std::find_if(rows.rbegin(), rows.rend(),
                               [](const std::string& row) { return !row.empty(); });
      if (last != rows.rend() && *last == "HIT A KEY") found.push_back(rows);
    }
    return found;
  }
  // The row written just before "HIT A KEY" on a paused screen.
  static std::string row_before_pause(const std::vector<std::string>& rows) {
    // The scan runs from the bottom and stops at row 1, so rows[r - 1] always exists.
    for (std::size_t r = rows.size(); r-- > 1;) {
      if (rows[r] == "HIT A KEY") return rows[r - 1];
    }
    return "";
  }
};

TEST_F(ListingTest, ScreenColumnsAndOnePauseForTwelveChannels) {
  // One key answers the single pause after channel 12.
  vc.terminal.type_line("N");
  vc.terminal.type("x");
  channel_listing(vc.console, printer, table, 12);
  EXPECT_EQ(vc.row(1), "TO PRINTER? (Y/N), OR 'RETURN' TO GO TO MAIN MENU");
  EXPECT_EQ(vc.row(2), "? N");
  EXPECT_EQ(vc.row(3), "");
  EXPECT_EQ(vc.row(4), "  CH    MODE   FREQ. MHZ");
  EXPECT_EQ(vc.screen().row_text(16).substr(0, 78),
            "12      FM     145.50000  REPEATER" + std::string(44, ' '));
  // Channels 1 to 12 fill rows 5 to 16, and blank channels show dashes.
  EXPECT_EQ(vc.row(5), "1       FM     146.52000  + 2M REPEATER");
  EXPECT_EQ(vc.row(6), "2       ---    ----------");
  EXPECT_EQ(vc.row(17), "HIT A KEY");
  EXPECT_EQ(pauses().size(), 1u);
  EXPECT_EQ(vc.terminal.keys_left(), 0u);
  EXPECT_TRUE(printer.jobs.empty());
}

TEST_F(ListingTest, FieldsAreCutToTheirWidths) {
  set(3, "ABCDEFGH", "1234567890123", std::string(50, 'C') + "TAIL");
  vc.terminal.type_line("N");
  vc.terminal.type("x");
  channel_listing(vc.console, printer, table, 12);
  // The mode is cut to 6 characters, the frequency to 10 and the comment to 52: 26 columns of
  // fields plus 52 end at column 78, and blanks fill the row to 80.
  EXPECT_EQ(vc.screen().row_text(7), "3       ABCDEF 1234567890 " + std::string(50, 'C') + "TA  ");
}

TEST_F(ListingTest, ScreenOnlyPausesEveryTwentyOneRows) {
  // "YES" is listed on the screen like N and n, and the printer stays unused.
  for (const char* answer : {"N", "YES", "n"}) {
    SCOPED_TRACE(answer);
    // Clearing the saved screens makes each count see only this run.
    vc.terminal.snapshots.clear();
    vc.terminal.type_line(answer);
    for (int k = 0; k < 5; ++k) vc.terminal.type("x");
    channel_listing(vc.console, printer, table, 99);
    std::vector<std::vector<std::string>> paused = pauses();
    ASSERT_EQ(paused.size(), 5u);
    // 99 channels pause after every 21 rows and once more at the end, after 99.
    const char* before[] = {"21 ", "42 ", "63 ", "84 ", "99 "};
    for (std::size_t k = 0; k < paused.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(row_before_pause(paused[k]).substr(0, 3), before[k]);
    }
    EXPECT_EQ(vc.terminal.keys_left(), 0u);
  }
  EXPECT_TRUE(printer.jobs.empty());
}

TEST_F(ListingTest, PrinterGetsHeadingAndRowsWithoutComments) {
  vc.terminal.type_line("y");
  vc.terminal.type("x");
  channel_listing(vc.console, printer, table, 99);
  EXPECT_EQ(pauses().size(), 1u);  // no pauses while printing, one at the end
  ASSERT_EQ(printer.jobs.size(), 1u);
  const std::vector<std::string>& lines = printer.jobs[0];
  // 101 lines: the heading, a blank line and channels 1 to 99, with no comments.
  ASSERT_EQ(lines.size(), 101u);
  EXPECT_EQ(lines[0], "  CH    MODE   FREQUENCY  ");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "1       FM     146.52000  ");
  EXPECT_EQ(lines[3], "2       ---    ---------- ");
  EXPECT_EQ(lines[13], "12      FM     145.50000  ");
  EXPECT_EQ(lines[100], "99      ---    ---------- ");
  EXPECT_EQ(vc.terminal.keys_left(), 0u);
}

TEST_F(ListingTest, ControlBytesFromTheFileArePrintedAsBlanks) {
  set(2, "\x1b[5m", "\f7.0500", "");
  set(3, "US\x7f", "14.2\r\n", "");
  vc.terminal.type_line("Y");
  vc.terminal.type("x");
  channel_listing(vc.console, printer, table, 3);
  ASSERT_EQ(printer.jobs.size(), 1u);
  const std::vector<std::string>& lines = printer.jobs[0];
  ASSERT_EQ(lines.size(), 5u);
  // Each control byte becomes one blank, so the escape, form feed, delete and line ends keep the
  // column widths.
  EXPECT_EQ(lines[3], "2        [5m    7.0500    ");
  EXPECT_EQ(lines[4], "3       US     14.2       ");
}

TEST_F(ListingTest, EmptyAnswerListsNothing) {
  // An empty answer lists nothing and waits for no key.
  vc.terminal.type_line("");
  channel_listing(vc.console, printer, table, 12);
  EXPECT_EQ(vc.row(3), "");
  EXPECT_EQ(vc.row(4), "");
  EXPECT_TRUE(printer.jobs.empty());
}

TEST_F(ListingTest, PrinterThatCannotTakeTheLinesIsReported) {
  struct Row {
    const char* name;
    bool refuses_job;
    int lines_taken;
    const char* message;
  } rows[] = {
      {"job cannot start", true, 0,
       "PRINTER FAILED: cannot start lpr: not found on the PATH (try --printer FILE)"},
      {"printer stops mid-way", false, 5, "PRINTER FAILED: lpr failed: printer on fire"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ChannelFixture f;
    blank_channels(f.table, 100);
    sim::MemoryPrinter refusing;
    refusing.fail_with = "cannot start lpr: not found on the PATH (try --printer FILE)";
    TiringPrinter tiring(row.lines_taken);
    // The cast gives both branches of the conditional the same type.
    console::Printer& chosen = row.refuses_job ? static_cast<console::Printer&>(refusing) : tiring;
    f.vc.terminal.type_line("Y");
    f.vc.terminal.type("x");
    channel_listing(f.vc.console, chosen, f.table, 99);
    int report = f.row_holding(row.message);
    ASSERT_NE(report, 0) << f.vc.screen().dump();
    // The message is shown after "PRINTER FAILED: " and is followed by one key wait.
    EXPECT_EQ(f.vc.row(report + 1), "HIT A KEY");
    EXPECT_EQ(f.vc.terminal.keys_left(), 0u);
    EXPECT_EQ(f.row_holding("99      ---"), 0);  // the listing ended there
  }
}

}  // namespace
}  // namespace channels
