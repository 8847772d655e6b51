/*
 * Drives the client side of the COM port option on an already connected socket, in two phases that
 * share one deadline. negotiate_com_port first sends the Telnet layer's opening offer and reads
 * until the server accepts or refuses the option. It then sends baud rate, data size, parity, stop
 * size and three control requests, and reads until the four line answers are in or the baud answer
 * differs. receive_until passes each received chunk through the TelnetStream and folds its COM
 * port replies into one Answers record with take_events. It writes back whatever the Telnet layer
 * owes with send_whole.
 */
#include "net/com_port_negotiation.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>

#include "net/tcp_connect.h"

namespace net {
namespace {

using Clock = std::chrono::steady_clock;

civ::Bytes one_byte(std::uint8_t value) {
  return civ::Bytes(1, static_cast<char>(value));
}

// The baud rate goes as four bytes, most significant first.
civ::Bytes four_bytes(std::uint32_t value) {
  civ::Bytes bytes;
  // For 19200 (0x00004B00) the shifts 24, 16, 8 and 0 give the bytes 00 00 4B 00.
  for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xFF);
  return bytes;
}

// Reads the bytes at, at+1, at+2 and at+3, most significant first. The caller must make sure at +
// 4 fits the size; take_events does this by requiring five bytes before reading from offset 1.
std::uint32_t read_four_bytes(const civ::Bytes& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = at; i < at + 4; ++i)
    value = (value << 8) | static_cast<std::uint8_t>(bytes[i]);
  return value;
}

std::uint8_t reply_code(ComPortCommand command) {
  // For example, kSetBaudRate (1) is answered as 101 and kSetStopSize (4) as 104.
  return static_cast<std::uint8_t>(kServerReplyOffset + static_cast<std::uint8_t>(command));
}

// What the server has answered so far.
struct Answers {
  bool accepted = false;
  bool refused = false;
  bool baud = false, data_size = false, parity = false, stop_size = false;
  std::uint32_t baud_rate = 0;
  bool line_as_asked = true;  // data size, parity and stop size as asked
  // Set by the first baud answer only; a repeated baud answer leaves it as it was.
  std::chrono::nanoseconds round_trip{0};
  Clock::time_point asked_at{};

  // Control answers are not counted, so the negotiation never waits for them.
  bool complete() const { return baud && data_size && parity && stop_size; }
};

void take_events(TelnetEvents& events, Answers& answers) {
  // Both flags only ever go from false to true across chunks.
  answers.accepted = answers.accepted || events.com_port_accepted;
  answers.refused = answers.refused || events.com_port_refused;
  // Data before the line is set is not the radio's answer to anything: it is dropped.
  for (const civ::Bytes& reply : events.com_port_replies) {
    // A reply is its code followed by the value. Shorter replies and codes not matched below,
    // control answers among them, are skipped.
    if (reply.size() < 2) continue;
    auto code = static_cast<std::uint8_t>(reply[0]);
    auto value = static_cast<std::uint8_t>(reply[1]);
    if (code == reply_code(ComPortCommand::kSetBaudRate) && reply.size() >= 5) {
      if (!answers.baud) answers.round_trip = Clock::now() - answers.asked_at;
      answers.baud = true;
      answers.baud_rate = read_four_bytes(reply, 1);
    } else if (code == reply_code(ComPortCommand::kSetDataSize)) {
      answers.data_size = true;
      // One mismatching answer clears line_as_asked for good; a later matching answer for the same
      // setting does not restore it.
      answers.line_as_asked = answers.line_as_asked && value == kEightDataBits;
    } else if (code == reply_code(ComPortCommand::kSetParity)) {
      answers.parity = true;
      answers.line_as_asked = answers.line_as_asked && value == kParityNone;
    } else if (code == reply_code(ComPortCommand::kSetStopSize)) {
      answers.stop_size = true;
      answers.line_as_asked = answers.line_as_asked && value == kOneStopBit;
    }
  }
}

bool send_whole(int fd, const civ::Bytes& bytes, Clock::time_point deadline, std::string& reason) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      pollfd watched{fd, POLLOUT, 0};
      // A poll that times out still loops back; if the buffer is full again, the next pass finds
      // no time left and fails.
      if (left.count() > 0 && ::poll(&watched, 1, static_cast<int>(left.count())) >= 0) continue;
      reason = "the server takes no data";
      return false;
    }
    // Any other send error ends the attempt with the system's text for errno.
    reason = reason_text(errno);
    return false;
  }
  return true;
}

// Reads from the socket through Telnet until the condition holds, the deadline passes (false,
// reason empty) or the connection fails (false, with the reason).
template <typename Condition>
bool receive_until(int fd, TelnetStream& telnet, Answers& answers, Clock::time_point deadline,
                   Condition done, std::string& reason) {
  char chunk[4096];
  while (!done()) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd watched{fd, POLLIN, 0};
    // duration_cast truncates, so 2.7 ms left becomes 2. The added millisecond lets the poll run
    // past the deadline, so the next pass returns false instead of polling again with a zero wait.
    int ready = ::poll(&watched, 1, static_cast<int>(left.count()) + 1);
    if (ready < 0 && errno == EINTR) continue;
    // A timeout or an interrupted poll goes back to the top, where the deadline check ends the
    // loop.
    if (ready <= 0) continue;
    ssize_t n = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (n <= 0) {
      reason = n == 0 ? std::string(kClosedText) : reason_text(errno);
      return false;
    }
    TelnetEvents events;
    telnet.receive(chunk, static_cast<std::size_t>(n), events);
    take_events(events, answers);
    if (!events.protocol_error.empty()) {
      reason = "Telnet error: " + events.protocol_error;
      return false;
    }
    // Whatever the Telnet layer owes the server goes out at once, under the same deadline.
    if (!events.to_send.empty() && !send_whole(fd, events.to_send, deadline, reason)) return false;
  }
  return true;
}

}  // namespace

Negotiated negotiate_com_port(int fd, const std::string& address_text, int speed,
                              TelnetStream& telnet, std::chrono::milliseconds limit,
                              std::string& error) {
  Negotiated result;
  // Time spent waiting for acceptance leaves less time for the line answers, since both phases and
  // every send use this one deadline.
  auto deadline = Clock::now() + limit;
  std::string prefix = "cannot open " + address_text + ": ";
  std::string silent = prefix +
                       "the server did not answer the COM port negotiation in time (is it a "
                       "telnet(rfc2217) port?)";
  Answers answers;
  std::string reason;
  TelnetEvents offer;
  telnet.start(offer);
  if (!send_whole(fd, offer.to_send, deadline, reason)) {
    error = prefix + reason;
    return result;
  }
  auto decided = [&] { return answers.accepted || answers.refused; };
  if (!receive_until(fd, telnet, answers, deadline, decided, reason)) {
    // An empty reason means the deadline passed without a decision, which gets the message
    // suggesting the port may not speak the option.
    error = reason.empty() ? silent : prefix + reason;
    return result;
  }
  // If acceptance and refusal both arrived, refusal wins here.
  if (answers.refused) {
    error = prefix + "the server does not offer the COM port option (RFC 2217)";
    return result;
  }

  TelnetEvents requests;
  // All seven requests are queued into one event record and sent with a single send_whole.
  telnet.send_com_port(static_cast<std::uint8_t>(ComPortCommand::kSetBaudRate),
                       four_bytes(static_cast<std::uint32_t>(speed)), requests);
  telnet.send_com_port(static_cast<std::uint8_t>(ComPortCommand::kSetDataSize),
                       one_byte(kEightDataBits), requests);
  telnet.send_com_port(static_cast<std::uint8_t>(ComPortCommand::kSetParity), one_byte(kParityNone),
                       requests);
  telnet.send_com_port(static_cast<std::uint8_t>(ComPortCommand::kSetStopSize),
                       one_byte(kOneStopBit), requests);
  for (std::uint8_t control : {kNoFlowControl, kDtrOn, kRtsOff}) {
    telnet.send_com_port(static_cast<std::uint8_t>(ComPortCommand::kSetControl), one_byte(control),
                         requests);
  }
  // Stamped just before the send, so the measured round trip includes sending the requests.
  answers.asked_at = Clock::now();
  if (!send_whole(fd, requests.to_send, deadline, reason)) {
    error = prefix + reason;
    return result;
  }
  // A rate answered with another rate is a refusal, whether or not the rest is answered.
  auto other_rate = [&] {
    // Asking 19200 and hearing 9600 makes this true as soon as the baud answer arrives, which ends
    // the wait before the other answers come.
    return answers.baud && answers.baud_rate != static_cast<std::uint32_t>(speed);
  };
  if (!receive_until(
          fd, telnet, answers, deadline, [&] { return answers.complete() || other_rate(); },
          reason)) {
    error = reason.empty() ? silent : prefix + reason;
    return result;
  }
  // Checked before line_as_asked, so a wrong rate is the error reported even when the line
  // settings were refused too.
  if (other_rate()) {
    error = prefix + "the server refused " + std::to_string(speed) + " baud (it answered " +
            std::to_string(answers.baud_rate) + ")";
    return result;
  }
  if (!answers.line_as_asked) {
    error = prefix + "the server cannot set 8 data bits, no parity and one stop bit";
    return result;
  }
  result.ok = true;
  result.round_trip = answers.round_trip;
  return result;
}

}  // namespace net
