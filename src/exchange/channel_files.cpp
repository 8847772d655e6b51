#include "exchange/channel_files.h"

#include "exchange/chirp_format.h"
#include "exchange/dat_format.h"
#include "exchange/rigmem_format.h"

namespace exchange {

Reading read_channels(Format format, std::string_view content) {
  switch (format) {
    case Format::kChirp:
      return read_chirp(content);
    case Format::kRigmem:
      return read_rigmem(content);
    case Format::kDat:
      break;
  }
  return read_dat(content);
}

Writing write_channels(Format format, const ChannelList& list) {
  switch (format) {
    case Format::kChirp:
      return write_chirp(list);
    case Format::kRigmem:
      return write_rigmem(list);
    case Format::kDat:
      break;
  }
  return write_dat(list);
}

}  // namespace exchange
