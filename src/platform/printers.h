#pragma once
// The real printers: a print job through lpr, or lines appended to a file or device.
//
// Principle of operation: each listing is one job.  The lpr printer starts lpr without any shell
// (posix_spawnp) and feeds it the lines through a pipe; what lpr says on its error output is kept
// in a temporary file and becomes the reason when the job fails.  The file printer appends the
// lines to the file or device named by --printer FILE.  Lines end with carriage return and line
// feed.  A reader that has gone away gives a failure, never a signal that ends the program.

#include <memory>
#include <string>

#include "console/devices.h"

namespace platform {

class LprPrinter : public console::Printer {
 public:
  // The program that takes a job on its standard input: "lpr", found on the PATH.
  explicit LprPrinter(std::string program = "lpr") : program_(std::move(program)) {}

  std::unique_ptr<console::PrintJob> start_job(console::DeviceStatus& status) override;

 private:
  std::string program_;
};

class FilePrinter : public console::Printer {
 public:
  explicit FilePrinter(std::string path) : path_(std::move(path)) {}

  std::unique_ptr<console::PrintJob> start_job(console::DeviceStatus& status) override;

 private:
  std::string path_;
};

}  // namespace platform
