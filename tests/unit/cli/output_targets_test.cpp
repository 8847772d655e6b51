// Where `convert` can write: every kind of output path, made inside the test's own directory, and
// what each becomes.  The program writes every file by one rule, so this table holds for the
// menus' saves and the backups too.

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <sstream>
#include <string>

#include "app/command_line.h"
#include "cli/exit_status.h"
#include "cli/subcommands.h"
#include "platform/descriptor_output.h"
#include "platform/disk_path_files.h"
#include "support/temp_directory.h"

namespace cli {
namespace {

using testing_support::TempDirectory;

// The channel list put in IN.DAT; since each run converts dat to dat, every output that succeeds
// must hold exactly these bytes.
constexpr std::string_view kDataFile = "FM,146.52000 2M CALL\r\n";
// Put at the output before a run, so a check can tell a refused, untouched file from a replaced
// one.
constexpr std::string_view kOld = "OLD CONTENT\r\n";

// The character devices of the memory driver: what /dev/null and /dev/full are.
const dev_t kNullDevice = makedev(1, 3);
const dev_t kFullDevice = makedev(1, 7);

// A FIFO in the directory with a process reading it: what the reader got, once the writer closes.
class FifoReader {
 public:
  // Makes the FIFO, then opens its read end with O_NONBLOCK so that the open returns though no
  // writer exists yet, and hands it to a task started with std::launch::async that collects bytes
  // while the test runs convert.
  explicit FifoReader(const std::string& path) {
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // Opened before any writer, so that the write finds a reader.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    EXPECT_GE(fd_, 0);
    got_ = std::async(std::launch::async, [fd = fd_] {
      std::string content;
      char buffer[4096];
      for (;;) {
        pollfd wanted{fd, POLLIN, 0};
        // A poll that times out after 5000 ms, or fails, ends the read with what arrived so far,
        // so got() cannot hang on a writer that never comes.
        if (::poll(&wanted, 1, 5000) <= 0) break;
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        content.append(buffer, static_cast<std::size_t>(n));
      }
      return content;
    });
  }
  ~FifoReader() { ::close(fd_); }
  // Blocks until the reading task ends and returns its text; std::future::get allows this only
  // once per reader.
  std::string got() { return got_.get(); }

 private:
  int fd_ = -1;
  std::future<std::string> got_;
};

// What one convert run gave: its exit status and everything it wrote on standard error.
struct Outcome {
  int status = 0;
  std::string out;
  std::string err;
};

// tarnwell convert --to dat IN.DAT OUTPUT on the disk, standard output going to `out`.
Outcome convert(const TempDirectory& directory, const std::string& output, std::ostream& out,
                std::function<std::string()> out_failure = {}) {
  // A fresh parser and Subcommands for each call, so nothing carries over from one row's run to
  // the next.
  app::CommandLineParser parser;
  Subcommands subcommands(parser.parser());
  // --to dat names the output format, because the name OUT has no extension to tell it from.
  app::CommandLineParse parse =
      parser.parse({"convert", "--to", "dat", directory.path_of("IN.DAT"), output});
  EXPECT_TRUE(parse.ok) << parse.error;
  platform::DiskPathFiles files;
  std::istringstream in;
  std::ostringstream err;
  SubcommandDevices devices{files, in, out, err};
  // Left empty unless the caller passes one; only the standard output test does, to hand back the
  // descriptor buffer's reason.
  devices.out_failure = std::move(out_failure);
  Outcome outcome;
  outcome.status = subcommands.run(devices);
  outcome.err = err.str();
  return outcome;
}

// symlink_status does not follow a link, so a link, even a dangling or looping one, reports
// symlink rather than what it points to or an error.
std::filesystem::file_type type_of(const std::string& path) {
  return std::filesystem::symlink_status(path).type();
}

TEST(OutputTargets, EachKindOfPathBecomesWhatTheRuleSays) {
  using std::filesystem::file_type;
  struct Row {
    const char* name;
    // Makes what stands at the output path; false when this machine cannot make it.
    std::function<bool(const TempDirectory&, const std::string& out)> make;
    int status;
    std::string message;  // on standard error, after "tarnwell: cannot write OUT: "
    // Checks what the path and what it leads to hold afterwards.
    std::function<void(const TempDirectory&, const std::string& out)> check;
  };
  // Makes a character device with the given number at the output; mknod of a device usually needs
  // privilege, and a false result sends the row to the failure below.
  auto node = [](dev_t device) {
    return [device](const TempDirectory&, const std::string& out) {
      return ::mknod(out.c_str(), S_IFCHR | 0666, device) == 0;
    };
  };
  const Row rows[] = {
      {"a regular file: replaced whole, its permissions kept",
       [](const TempDirectory& d, const std::string& out) {
         // The 0640 set after writing is what the check later expects to find on the replaced
         // file.
         d.write("OUT", std::string(kOld));
         return ::chmod(out.c_str(), 0640) == 0;
       },
       kDone, "",
       [](const TempDirectory& d, const std::string& out) {
         EXPECT_EQ(d.read("OUT"), kDataFile);
         struct stat info {};
         ASSERT_EQ(::stat(out.c_str(), &info), 0);
         // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
         // file-type bits.
         EXPECT_EQ(info.st_mode & 07777, 0640u);
       }},
      {"a read-only file: refused, untouched",
       [](const TempDirectory& d, const std::string& out) {
         // 0444 leaves no write bit, and the expected message is the program's own wording rather
         // than an operating-system error text.
         d.write("OUT", std::string(kOld));
         return ::chmod(out.c_str(), 0444) == 0;
       },
       kFailed, "it is write-protected",
       [](const TempDirectory& d, const std::string&) { EXPECT_EQ(d.read("OUT"), kOld); }},
      {"a link: its target replaced in the target's directory, the link kept",
       [](const TempDirectory& d, const std::string& out) {
         std::filesystem::create_directory(d.path_of("elsewhere"));
         d.write("elsewhere/REAL", std::string(kOld));
         return ::symlink("elsewhere/REAL", out.c_str()) == 0;
       },
       kDone, "",
       [](const TempDirectory& d, const std::string& out) {
         EXPECT_EQ(type_of(out), file_type::symlink);
         EXPECT_EQ(d.read("elsewhere/REAL"), kDataFile);
         // Exactly one entry in elsewhere: the replaced target, with no temporary file left beside
         // it.
         EXPECT_EQ(std::distance(std::filesystem::directory_iterator(d.path_of("elsewhere")),
                                 std::filesystem::directory_iterator()),
                   1);
       }},
      {"a dangling link: its target made, the link kept",
       [](const TempDirectory& d, const std::string& out) {
         std::filesystem::create_directory(d.path_of("elsewhere"));
         // An absolute target that does not exist yet; the write must create NEW there and leave
         // OUT a link.
         return ::symlink(d.path_of("elsewhere/NEW").c_str(), out.c_str()) == 0;
       },
       kDone, "",
       [](const TempDirectory& d, const std::string& out) {
         EXPECT_EQ(type_of(out), file_type::symlink);
         EXPECT_EQ(d.read("elsewhere/NEW"), kDataFile);
       }},
      {"a link loop: said as such",
       [](const TempDirectory&, const std::string& out) {
         // A link to itself: resolving it fails with ELOOP, whose standard message is the text
         // expected on standard error.
         return ::symlink(out.c_str(), out.c_str()) == 0;
       },
       kFailed, "Too many levels of symbolic links",
       [](const TempDirectory&, const std::string& out) {
         EXPECT_EQ(type_of(out), file_type::symlink);
       }},
      {"a character device: written into, left a device", node(kNullDevice), kDone, "",
       [](const TempDirectory&, const std::string& out) {
         EXPECT_EQ(type_of(out), file_type::character);
       }},
      {"a full device: its reason told, left a device", node(kFullDevice), kFailed,
       "No space left on device",
       [](const TempDirectory&, const std::string& out) {
         EXPECT_EQ(type_of(out), file_type::character);
       }},
      {"a FIFO nothing reads: refused rather than waited on",
       [](const TempDirectory&, const std::string& out) {
         // No process opens the other end; the expected message is the program's own, and the run
         // must end rather than block.
         return ::mkfifo(out.c_str(), 0600) == 0;
       },
       kFailed, "it is a FIFO that nothing reads",
       [](const TempDirectory&, const std::string& out) {
         EXPECT_EQ(type_of(out), file_type::fifo);
       }},
      {"a directory: refused",
       [](const TempDirectory&, const std::string& out) {
         return std::filesystem::create_directory(out);
       },
       kFailed, "Is a directory",
       [](const TempDirectory&, const std::string& out) {
         EXPECT_EQ(type_of(out), file_type::directory);
         EXPECT_TRUE(std::filesystem::is_empty(out));
       }},
      {"a socket: refused",
       [](const TempDirectory&, const std::string& out) {
         int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         // Copies at most one byte fewer than sun_path holds, so the zero from value-initialising
         // address stays as the terminator.
         out.copy(address.sun_path, sizeof address.sun_path - 1);
         // bind creates the socket node on disk; closing the descriptor afterwards leaves that
         // node in place for the run.
         bool made = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
         ::close(fd);
         return made;
       },
       kFailed, "it is a socket",
       [](const TempDirectory&, const std::string& out) {
         EXPECT_EQ(type_of(out), file_type::socket);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row gets its own directory, so one row's node never stands where another row writes.
    TempDirectory directory;
    directory.write("IN.DAT", std::string(kDataFile));
    const std::string out = directory.path_of("OUT");
    // strerror(errno) gives the reason of the last failed system call; ADD_FAILURE marks the test
    // failed while the loop goes on to the next row.
    if (!row.make(directory, out)) {
      ADD_FAILURE() << "cannot make the output node here: " << std::strerror(errno);
      continue;
    }
    std::ostringstream standard_output;
    Outcome outcome = convert(directory, out, standard_output);
    EXPECT_EQ(outcome.status, row.status);
    // An empty message means nothing at all may appear on standard error; otherwise the whole line
    // is matched, with the full output path.
    EXPECT_EQ(outcome.err, row.message.empty()
                               ? ""
                               : "tarnwell: cannot write " + out + ": " + row.message + "\n");
    row.check(directory, out);
    // No temporary file is left beside the output.
    for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
      // rfind with position 0 returns 0 only when the name starts with .OUT., so any entry of that
      // form fails the check.
      EXPECT_NE(entry.path().filename().string().rfind(".OUT.", 0), 0u) << entry.path();
    }
  }
}

TEST(OutputTargets, AFifoThatAProcessReadsGetsTheContentAndStaysAFifo) {
  TempDirectory directory;
  directory.write("IN.DAT", std::string(kDataFile));
  const std::string out = directory.path_of("OUT");
  // Constructed before convert, so the FIFO exists and has an open reader when the program opens
  // it.
  FifoReader reader(out);
  std::ostringstream standard_output;
  Outcome outcome = convert(directory, out, standard_output);
  EXPECT_EQ(outcome.status, kDone) << outcome.err;
  // Waits for the reader task, which ends when the program closes the FIFO or after five seconds
  // without data.
  EXPECT_EQ(reader.got(), kDataFile);
  EXPECT_EQ(type_of(out), std::filesystem::file_type::fifo);
}

TEST(OutputTargets, StandardOutputTakesTheListOrSaysWhyItCouldNot) {
  struct Row {
    const char* name;
    dev_t device;
    int status;
    std::string err;
  } rows[] = {
      {"- on a device that takes everything", kNullDevice, kDone, ""},
      {"- on a full device", kFullDevice, kFailed,
       "tarnwell: cannot write standard output: No space left on device\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDirectory directory;
    directory.write("IN.DAT", std::string(kDataFile));
    const std::string node = directory.path_of("stdout");
    // ASSERT ends the test here, printing the reason, when the device node cannot be made.
    ASSERT_EQ(::mknod(node.c_str(), S_IFCHR | 0666, row.device), 0) << std::strerror(errno);
    int fd = ::open(node.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    {
      // The stream writes through this buffer to fd; the inner scope ends both before fd is
      // closed, and buffer.failure() supplies the reason printed after "cannot write standard
      // output: ".
      platform::DescriptorOutputBuffer buffer(fd);
      std::ostream standard_output(&buffer);
      Outcome outcome = convert(directory, "-", standard_output, [&] { return buffer.failure(); });
      EXPECT_EQ(outcome.status, row.status);
      EXPECT_EQ(outcome.err, row.err);
    }
    ::close(fd);
  }
  // In memory: the list itself.
  TempDirectory directory;
  directory.write("IN.DAT", std::string(kDataFile));
  std::ostringstream standard_output;
  EXPECT_EQ(convert(directory, "-", standard_output).status, kDone);
  EXPECT_EQ(standard_output.str(), kDataFile);
}

}  // namespace
}  // namespace cli
