// Fuzz target: the data file reader, fed arbitrary file contents for any channel count.
//
// Principle of operation: the first bytes choose the radio's channel count (negative and zero
// included), the rest is the file.  Besides the sanitizers' checks, the records read must be what
// the table can hold, and a record written back as a data file line must read back unchanged, so a
// file loaded and saved again never loses or changes a channel.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "channels/data_file_format.h"

namespace {

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

bool holds_line_break(const std::string& text) {
  return text.find_first_of("\r\n\x1A") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  int channel_count = input.ConsumeIntegralInRange(-2, 130);
  std::string content = input.ConsumeRemainingBytesAsString();

  channels::ParsedDataFile parsed = channels::parse_data_file(content, channel_count);
  std::size_t channels = channel_count < 0 ? 0 : static_cast<std::size_t>(channel_count);
  require(parsed.channels.size() == channels, "one record a channel");
  require(parsed.record_count >= 0 && static_cast<std::size_t>(parsed.record_count) <= channels,
          "record count within the channels");
  require(parsed.surplus_lines >= 0, "surplus lines");

  for (const channels::ChannelRecord& record : parsed.channels) {
    require(!holds_line_break(record.mode_text) && !holds_line_break(record.frequency_text) &&
                !holds_line_break(record.comment),
            "a record holds no line end");
    channels::ChannelRecord again;
    channels::blank_mode_and_frequency(again);
    channels::read_channel_line(channels::data_file_line(record), again);
    require(again.mode_text == record.mode_text, "mode text read back");
    require(again.frequency_text == record.frequency_text, "frequency text read back");
    require(again.comment == record.comment, "comment read back");
    require(again.duplex_mark == record.duplex_mark, "duplex mark read back");
  }
  return 0;
}
