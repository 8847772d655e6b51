/*
 * Hands reading and writing to the reader and writer that the format's row supplies.
 */
#include "exchange/channel_files.h"

namespace exchange {

Reading read_channels(Format format, std::string_view content) {
  return format_row(format).read(content);
}

Writing write_channels(Format format, const ChannelList& list) {
  return format_row(format).write(list);
}

}  // namespace exchange
