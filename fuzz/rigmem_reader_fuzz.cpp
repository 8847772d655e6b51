// Fuzz target: the Hamlib rigmem CSV reader, fed arbitrary file contents.
//
// Principle of operation: besides the sanitizers' checks, the list read must hold channels 0-999
// in order with frequencies, survive being written as a data file and read back, and written as
// rigmem CSV it must read back with the same channels and frequencies.

#include <cstdint>
#include <string>

#include "csv_reader_checks.h"
#include "exchange/rigmem_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string content(reinterpret_cast<const char*>(data), size);
  exchange::Reading reading = exchange::read_rigmem(content);
  if (reading.failure) return 0;
  fuzz_checks::check_list(reading);
  fuzz_checks::check_own_round_trip(
      reading, exchange::read_rigmem(exchange::write_rigmem(reading.list).content));
  return 0;
}
