/*
 * Provides an in-memory printer. Each started job appends an empty line list to the printer's
 * public jobs, and the job object writes its lines into that entry. Setting fail_with makes
 * starting a job fail with that reason.
 */
#include "sim/memory_devices.h"

namespace sim {

namespace {

class MemoryPrintJob : public console::PrintJob {
 public:
  // Holds the outer vector and an index rather than a reference to the inner vector, since later
  // jobs can reallocate jobs.
  MemoryPrintJob(std::vector<std::vector<std::string>>& jobs, std::size_t index)
      : jobs_(jobs), index_(index) {}
  console::DeviceStatus line(std::string_view text) override {
    jobs_[index_].emplace_back(text);
    return {};
  }
  console::DeviceStatus finish() override { return {}; }

 private:
  std::vector<std::vector<std::string>>& jobs_;
  std::size_t index_;
};

}  // namespace

std::unique_ptr<console::PrintJob> MemoryPrinter::start_job(console::DeviceStatus& status) {
  if (!fail_with.empty()) {
    status = console::DeviceStatus::failure(fail_with);
    return nullptr;
  }
  status = {};
  jobs.emplace_back();
  return std::make_unique<MemoryPrintJob>(jobs, jobs.size() - 1);
}

}  // namespace sim
