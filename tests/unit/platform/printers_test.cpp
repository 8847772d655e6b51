/*
 * Tests the two printers. FilePrinter appends each line, ending in CR LF, to a file or FIFO and
 * refuses rather than block. LprPrinter starts a program, given here as a script path or a name
 * looked up on the PATH, and writes the job to its standard input. A job is made with start_job,
 * fed by line and closed by finish. The first failure ends it with a message carrying the reason.
 * An abandon check lets a waiting job give up, and destroying a job ends and reaps its child.
 */
#include "platform/printers.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "support/temp_directory.h"

namespace platform {
namespace {

using testing_support::TempDirectory;

// Writes an executable shell script standing in for lpr.
std::string fake_lpr(const TempDirectory& directory, const std::string& body) {
  std::string path = directory.path_of("lpr");
  directory.write("lpr", "#!/bin/sh\n" + body + "\n");
  // owner_all gives the owner read, write and execute, so the script can be run.
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  return path;
}

console::DeviceStatus print_lines(console::Printer& printer,
                                  const std::vector<std::string>& lines) {
  console::DeviceStatus status;
  // start_job returns null on failure and leaves the reason in status. Otherwise lines go in one
  // by one, and the first failing line ends the job with its status.
  std::unique_ptr<console::PrintJob> job = printer.start_job(status);
  if (!job) return status;
  for (const std::string& line : lines) {
    status = job->line(line);
    if (!status.ok) return status;
  }
  return job->finish();
}

TEST(FilePrinter, AppendsEachJobsLinesWithCrLf) {
  TempDirectory directory;
  directory.write("printer.txt", "EARLIER\r\n");
  FilePrinter printer(directory.path_of("printer.txt"));
  ASSERT_TRUE(print_lines(printer, {"  CH    MODE   FREQUENCY  ", ""}).ok);
  ASSERT_TRUE(print_lines(printer, {"1       FM     146.52000  "}).ok);
  // The earlier content is kept, and an empty line becomes a bare CR LF.
  EXPECT_EQ(directory.read("printer.txt"),
            "EARLIER\r\n  CH    MODE   FREQUENCY  \r\n\r\n1       FM     146.52000  \r\n");
}

TEST(FilePrinter, UnopenableFileIsAFailureNamingIt) {
  TempDirectory directory;
  FilePrinter printer(directory.path_of("missing/printer.txt"));
  console::DeviceStatus status = print_lines(printer, {"X"});
  EXPECT_FALSE(status.ok);
  EXPECT_NE(status.message.find("missing/printer.txt"), std::string::npos);
  EXPECT_NE(status.message.find("No such file or directory"), std::string::npos);
}

TEST(FilePrinter, AFifoThatCannotTakeLinesNowIsRefusedWithoutWaiting) {
  TempDirectory directory;
  std::string fifo = directory.path_of("printer.fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  FilePrinter printer(fifo);
  // Nobody reads it: refused at the start.
  console::DeviceStatus status = print_lines(printer, {"X"});
  // With no reader the open is refused at once, with the printer's own wording and not the
  // system's.
  EXPECT_FALSE(status.ok);
  EXPECT_EQ(status.message, "cannot open printer file " + fifo + ": nothing reads from it");
  // A reader that takes nothing: refused once the FIFO is full.
  int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  // 4000 lines of 72 bytes each, CR LF included, come to about 288 000 bytes, more than a pipe
  // normally buffers. The nonblocking reader takes nothing, so a write has to fail.
  status = print_lines(printer, std::vector<std::string>(4000, std::string(70, 'X')));
  ::close(reader);
  EXPECT_FALSE(status.ok);
  EXPECT_EQ(status.message,
            "cannot write to printer file " + fifo + ": it takes no more lines now");
}

TEST(LprPrinter, AHangingSpoolerIsAbandonedWhenTheCheckSaysSo) {
  struct Row {
    const char* name;
    const char* script;
    std::size_t lines;
  } rows[] = {
      {"lpr takes the lines and never ends", "cat > /dev/null; exec sleep 600", 3},
      {"lpr never reads", "exec sleep 600", 4000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDirectory directory;
    LprPrinter printer(fake_lpr(directory, row.script));
    console::DeviceStatus status;
    std::unique_ptr<console::PrintJob> job = printer.start_job(status);
    ASSERT_TRUE(job);
    int checks = 0;
    // The check says to abandon on its third call.
    job->set_abandon_check([&checks] { return ++checks >= 3; });
    for (std::size_t n = 0; n < row.lines && status.ok; ++n)
      status = job->line(std::string(70, 'X'));
    if (status.ok) status = job->finish();
    EXPECT_FALSE(status.ok);
    EXPECT_NE(status.message.find("did not finish: the print job was abandoned"), std::string::npos)
        << status.message;
    // Exactly three checks show the wait ended on the first true answer and was not polled
    // further.
    EXPECT_EQ(checks, 3);
    job.reset();
    // waitpid(-1, ..., WNOHANG) returns -1 once this process has no children left, so the script
    // was both killed and reaped.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);  // lpr was ended and waited for
  }
}

TEST(LprPrinter, FeedsTheJobThroughStandardInput) {
  TempDirectory directory;
  std::string out = directory.path_of("job.txt");
  LprPrinter printer(fake_lpr(directory, "cat > '" + out + "'"));
  ASSERT_TRUE(print_lines(printer, {"HEADING", "", "ROW 1"}).ok);
  // The script copies its standard input to job.txt, so the file shows the exact bytes sent, each
  // line ending in CR LF.
  EXPECT_EQ(directory.read("job.txt"), "HEADING\r\n\r\nROW 1\r\n");
}

TEST(LprPrinter, FailuresCarryTheReason) {
  struct Row {
    const char* name;
    const char* script;  // nullptr: no such program
    const char* reason;
  } rows[] = {
      {"not on the PATH", nullptr,
       "cannot start tarnwell-no-such-lpr: not found on the PATH (try --printer FILE)"},
      {"lpr refuses the job", "echo 'lpr: Error - no default destination available.' >&2; exit 1",
       "failed: lpr: Error - no default destination available."},
      {"lpr ends before reading", "exit 3", "failed"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDirectory directory;
    // A program name with no slash that is on no PATH directory gives the "not found on the PATH"
    // message.
    LprPrinter printer(row.script ? fake_lpr(directory, row.script) : "tarnwell-no-such-lpr");
    // Enough lines to fill the pipe, so that a reader that went away is noticed while writing.
    std::vector<std::string> lines(4000, std::string(70, 'X'));
    console::DeviceStatus status = print_lines(printer, lines);
    EXPECT_FALSE(status.ok);
    // What the program wrote to standard error is added after "failed:". A program that exits with
    // nothing to say gives just "failed".
    EXPECT_NE(status.message.find(row.reason), std::string::npos) << status.message;
  }
}

TEST(LprPrinter, AbandonedJobLeavesNoChildBehind) {
  TempDirectory directory;
  LprPrinter printer(fake_lpr(directory, "cat > /dev/null"));
  console::DeviceStatus status;
  {
    std::unique_ptr<console::PrintJob> job = printer.start_job(status);
    ASSERT_TRUE(job);
    // The job is destroyed without finish while the script is still reading.
    EXPECT_TRUE(job->line("PARTIAL").ok);
  }
  // The destructor waited for the child: no child of this process is left.
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
}

}  // namespace
}  // namespace platform
