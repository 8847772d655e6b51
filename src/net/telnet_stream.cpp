#include "net/telnet_stream.h"

// libtelnet.h uses size_t without including its header.
#include <cstddef>
// clang-format off
#include <libtelnet.h>
// clang-format on

#include <new>

namespace net {
namespace {

constexpr unsigned char kSuppressGoAhead = 3;

// What this side takes: binary both ways (CI-V bytes are not text), suppress go-ahead both ways,
// and the COM port option from this side only.  Anything else the server offers is refused.
const telnet_telopt_t kOptions[] = {
    {TELNET_TELOPT_BINARY, TELNET_WILL, TELNET_DO},
    {kSuppressGoAhead, TELNET_WILL, TELNET_DO},
    {kComPortOption, TELNET_WILL, TELNET_DONT},
    {-1, 0, 0},
};

}  // namespace

TelnetStream::TelnetStream() {
  telnet_ = ::telnet_init(kOptions, &TelnetStream::on_event, 0, this);
  if (telnet_ == nullptr) throw std::bad_alloc();
}

TelnetStream::~TelnetStream() {
  ::telnet_free(telnet_);
}

void TelnetStream::on_event(telnet_t*, telnet_event_t* event, void* self) {
  TelnetEvents* events = static_cast<TelnetStream*>(self)->events_;
  if (events == nullptr) return;
  switch (event->type) {
    case TELNET_EV_DATA:
      events->data.append(event->data.buffer, event->data.size);
      break;
    case TELNET_EV_SEND:
      events->to_send.append(event->data.buffer, event->data.size);
      break;
    case TELNET_EV_DO:
      if (event->neg.telopt == kComPortOption) events->com_port_accepted = true;
      break;
    case TELNET_EV_DONT:
      if (event->neg.telopt == kComPortOption) events->com_port_refused = true;
      break;
    case TELNET_EV_SUBNEGOTIATION:
      if (event->sub.telopt == kComPortOption)
        events->com_port_replies.emplace_back(event->sub.buffer, event->sub.size);
      break;
    case TELNET_EV_ERROR:
      events->protocol_error = event->error.msg;
      break;
    default:
      break;  // other commands carry nothing for a serial line
  }
}

void TelnetStream::start(TelnetEvents& events) {
  events_ = &events;
  ::telnet_negotiate(telnet_, TELNET_WILL, TELNET_TELOPT_BINARY);
  ::telnet_negotiate(telnet_, TELNET_DO, TELNET_TELOPT_BINARY);
  ::telnet_negotiate(telnet_, TELNET_WILL, kComPortOption);
  events_ = nullptr;
}

void TelnetStream::watch_for_refusal(const char* bytes, std::size_t size, TelnetEvents& events) {
  for (std::size_t i = 0; i < size; ++i) {
    auto byte = static_cast<unsigned char>(bytes[i]);
    switch (watch_) {
      case Watch::kData:
        if (byte == TELNET_IAC) watch_ = Watch::kCommand;
        break;
      case Watch::kCommand:  // IAC IAC is a data byte FF and ends the command as well
        watch_ = byte == TELNET_DONT ? Watch::kDont : Watch::kData;
        break;
      case Watch::kDont:
        if (byte == kComPortOption) events.com_port_refused = true;
        watch_ = Watch::kData;
        break;
    }
  }
}

void TelnetStream::receive(const char* bytes, std::size_t size, TelnetEvents& events) {
  watch_for_refusal(bytes, size, events);
  events_ = &events;
  ::telnet_recv(telnet_, bytes, size);
  events_ = nullptr;
}

void TelnetStream::send_data(const civ::Bytes& data, TelnetEvents& events) {
  events_ = &events;
  ::telnet_send(telnet_, data.data(), data.size());
  events_ = nullptr;
}

void TelnetStream::send_com_port(std::uint8_t command, const civ::Bytes& value,
                                 TelnetEvents& events) {
  civ::Bytes body = static_cast<char>(command) + value;
  events_ = &events;
  ::telnet_subnegotiation(telnet_, kComPortOption, body.data(), body.size());
  events_ = nullptr;
}

}  // namespace net
