#include "platform/printers.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <optional>

extern char** environ;

namespace platform {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// The most of lpr's error output that is read for the reason of a failed job.
constexpr std::size_t kReasonLimit = 4096;

// How often a job that waits for lpr looks at the abandon check.
constexpr int kAbandonPollMillis = 50;
// The reason of a job given up by the abandon check.
constexpr std::string_view kAbandoned = "the print job was abandoned before it ended";

// Writes every byte.  SIGPIPE is held back meanwhile, so a reader that went away gives EPIPE; a
// SIGPIPE raised by this write is taken before the signal is let through again.  On a descriptor
// that cannot take more now (EAGAIN), wait_writable decides: true when it may take more, false to
// give up; without it the write fails at once.
int write_all(int fd, std::string_view data, const std::function<bool()>& wait_writable = nullptr) {
  sigset_t pipe_signal;
  sigset_t previous;
  sigset_t pending;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  sigpending(&pending);
  bool already_pending = sigismember(&pending, SIGPIPE) == 1;
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &previous);
  int error = 0;
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && wait_writable && wait_writable()) {
      continue;
    }
    if (n < 0) {
      error = errno;
      break;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  if (error == EPIPE && !already_pending) {
    const timespec no_wait{0, 0};
    while (sigtimedwait(&pipe_signal, nullptr, &no_wait) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return error;
}

std::string with_line_end(std::string_view text) {
  std::string line(text);
  line += kLineEnd;
  return line;
}

// The first line of what a file descriptor holds from its start, without its end.
std::string first_line_of(int fd) {
  std::string text(kReasonLimit, '\0');
  ssize_t n = ::pread(fd, text.data(), text.size(), 0);
  text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  std::size_t end = text.find_first_of("\r\n");
  if (end != std::string::npos) text.erase(end);
  return text;
}

class LprJob : public console::PrintJob {
 public:
  LprJob(std::string program, pid_t child, int input, int errors)
      : program_(std::move(program)), child_(child), input_(input), errors_(errors) {}

  ~LprJob() override {
    // A job left unfinished is abandoned: nothing of it is printed.
    if (child_ > 0) {
      ::kill(child_, SIGTERM);
      end_child();
    }
    close_fd(input_);
    close_fd(errors_);
  }

  console::DeviceStatus line(std::string_view text) override {
    if (input_ < 0) return console::DeviceStatus::failure(program_ + " no longer takes lines");
    bool abandoned = false;
    int error = write_all(input_, with_line_end(text), [&] {
      // lpr does not read: wait for room in the pipe, unless the user gives up.
      pollfd room{input_, POLLOUT, 0};
      while (::poll(&room, 1, kAbandonPollMillis) == 0) {
        if (abandon_check_ && abandon_check_()) {
          abandoned = true;
          return false;
        }
      }
      return true;
    });
    if (error == 0) return {};
    close_fd(input_);
    if (abandoned) return abandon();
    int status = end_child();
    return console::DeviceStatus::failure(reason(status, std::strerror(error)));
  }

  console::DeviceStatus finish() override {
    close_fd(input_);
    std::optional<int> status = end_child_unless_abandoned();
    if (!status) return abandon();
    if (WIFEXITED(*status) && WEXITSTATUS(*status) == 0) return {};
    return console::DeviceStatus::failure(reason(*status, ""));
  }

  void set_abandon_check(std::function<bool()> check) override {
    abandon_check_ = std::move(check);
  }

 private:
  static void close_fd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }

  // Waits for lpr to end and gives its wait status; nothing when the abandon check said to give
  // up first.
  std::optional<int> end_child_unless_abandoned() {
    int status = 0;
    if (child_ <= 0) return status;
    for (;;) {
      pid_t ended = ::waitpid(child_, &status, WNOHANG);
      if (ended == child_) {
        child_ = -1;
        return status;
      }
      if (ended < 0 && errno != EINTR) return end_child();
      if (abandon_check_ && abandon_check_()) return std::nullopt;
      ::poll(nullptr, 0, kAbandonPollMillis);
    }
  }

  // Ends lpr (nothing of the job is printed) and says so.
  console::DeviceStatus abandon() {
    if (child_ > 0) ::kill(child_, SIGTERM);
    end_child();
    return console::DeviceStatus::failure(program_ + " did not finish: " + std::string(kAbandoned));
  }

  // Waits for lpr to end and gives its wait status.
  int end_child() {
    int status = 0;
    if (child_ <= 0) return status;
    while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    child_ = -1;
    return status;
  }

  // Why the job failed: what lpr said, or how it ended.
  std::string reason(int status, const std::string& write_error) {
    std::string said = errors_ >= 0 ? first_line_of(errors_) : "";
    if (!said.empty()) return program_ + " failed: " + said;
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
      return program_ + " failed with exit status " + std::to_string(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
      return program_ + " was ended by signal " + std::to_string(WTERMSIG(status));
    }
    return program_ + " failed: " + (write_error.empty() ? "unknown reason" : write_error);
  }

  std::string program_;
  pid_t child_;
  int input_;
  int errors_;
  std::function<bool()> abandon_check_;
};

// A temporary file, already unlinked, for lpr's error output.
int anonymous_file() {
  const char* directory = std::getenv("TMPDIR");
  std::string pattern =
      std::string(directory && *directory ? directory : "/tmp") + "/tarnwell-lpr-XXXXXX";
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd >= 0) ::unlink(pattern.c_str());
  return fd;
}

std::string lpr_start_failure(const std::string& program, int error) {
  std::string why = error == ENOENT ? "not found on the PATH" : std::strerror(error);
  return "cannot start " + program + ": " + why + " (try --printer FILE)";
}

class FileJob : public console::PrintJob {
 public:
  FileJob(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
  ~FileJob() override {
    if (fd_ >= 0) ::close(fd_);
  }

  console::DeviceStatus line(std::string_view text) override {
    if (fd_ < 0) return failure(EBADF);
    int error = write_all(fd_, with_line_end(text));
    return error == 0 ? console::DeviceStatus{} : failure(error);
  }

  console::DeviceStatus finish() override {
    if (fd_ < 0) return {};
    int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? console::DeviceStatus{} : failure(errno);
  }

 private:
  console::DeviceStatus failure(int error) const {
    std::string why = error == EAGAIN || error == EWOULDBLOCK ? "it takes no more lines now"
                                                              : std::strerror(error);
    return console::DeviceStatus::failure("cannot write to printer file " + path_ + ": " + why);
  }

  std::string path_;
  int fd_;
};

}  // namespace

std::unique_ptr<console::PrintJob> LprPrinter::start_job(console::DeviceStatus& status) {
  int pipe_ends[2];
  if (::pipe2(pipe_ends, O_CLOEXEC) != 0) {
    status = console::DeviceStatus::failure(lpr_start_failure(program_, errno));
    return nullptr;
  }
  int errors = anonymous_file();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  if (errors >= 0) {
    posix_spawn_file_actions_adddup2(&actions, errors, STDERR_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  // The job starts with no signal held back and SIGPIPE at its default.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t child = -1;
  char* argv[] = {program_.data(), nullptr};
  int error = ::posix_spawnp(&child, program_.c_str(), &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(pipe_ends[0]);
  if (error != 0) {
    ::close(pipe_ends[1]);
    if (errors >= 0) ::close(errors);
    status = console::DeviceStatus::failure(lpr_start_failure(program_, error));
    return nullptr;
  }
  // The job's writes never block: a spooler that stops reading is waited for in steps, so that
  // the user can give up.
  ::fcntl(pipe_ends[1], F_SETFL, ::fcntl(pipe_ends[1], F_GETFL) | O_NONBLOCK);
  status = {};
  return std::make_unique<LprJob>(program_, child, pipe_ends[1], errors);
}

std::unique_ptr<console::PrintJob> FilePrinter::start_job(console::DeviceStatus& status) {
  // Opened without waiting: a FIFO that nobody reads, or a device that cannot take lines now, is
  // refused instead of holding the program (its writes fail the same way).
  int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK,
                  0666);
  if (fd < 0) {
    std::string why = errno == ENXIO ? "nothing reads from it" : std::strerror(errno);
    status = console::DeviceStatus::failure("cannot open printer file " + path_ + ": " + why);
    return nullptr;
  }
  status = {};
  return std::make_unique<FileJob>(path_, fd);
}

}  // namespace platform
