#include "net/device_address.h"

#include <cctype>
#include <string_view>

namespace net {
namespace {

constexpr std::string_view kTcpPrefix = "tcp:";
constexpr std::string_view kRfc2217Prefix = "rfc2217://";
constexpr long kHighestPort = 65535;

bool starts_with(const std::string& text, std::string_view prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

bool is_port_number(const std::string& text) {
  // The digit check keeps stol from throwing, and the five-character cap keeps the value small;
  // "0" and "70000" pass both but fail the range.
  if (text.empty() || text.size() > 5) return false;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  long value = std::stol(text);
  return value >= 1 && value <= kHighestPort;
}

// A host name or an IPv4 literal: letters, digits, dots, hyphens and underscores only, so that
// nothing else (a space, a path, an option) reaches the resolver.
bool is_host_name(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_')
      return false;
  }
  return true;
}

bool is_ipv6_literal(const std::string& text) {
  // Needs at least one colon and allows only hex digits, colons and dots; the arrangement of the
  // groups is not checked.
  if (text.find(':') == std::string::npos) return false;
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
  }
  return true;
}

// Splits "HOST:PORT" or "[V6]:PORT".
bool split_host_port(const std::string& rest, std::string& host, std::string& port) {
  if (!rest.empty() && rest.front() == '[') {
    std::size_t close = rest.find(']');
    // The closing bracket must be followed at once by a colon and at least one more character, so
    // "[::1]" and "[::1]x80" are refused.
    if (close == std::string::npos || close + 1 >= rest.size() || rest[close + 1] != ':')
      return false;
    host = rest.substr(1, close - 1);
    port = rest.substr(close + 2);
    return is_ipv6_literal(host) && is_port_number(port);
  }
  // The last colon splits, so in "a:b:4000" the host is "a:b", which is_host_name refuses; an
  // unbracketed IPv6 literal cannot pass.
  std::size_t colon = rest.rfind(':');
  if (colon == std::string::npos) return false;
  host = rest.substr(0, colon);
  port = rest.substr(colon + 1);
  return is_host_name(host) && is_port_number(port);
}

}  // namespace

bool is_network_address(const std::string& text) {
  return starts_with(text, kTcpPrefix) || starts_with(text, kRfc2217Prefix);
}

bool parse_device_address(const std::string& text, DeviceAddress& address, std::string& error) {
  // Reset first, so nothing from an earlier parse remains; after a failure, host and port may
  // still hold the split pieces.
  address = DeviceAddress{};
  address.text = text;
  std::string_view prefix;
  if (starts_with(text, kRfc2217Prefix)) {
    address.kind = DeviceKind::kRfc2217;
    prefix = kRfc2217Prefix;
  } else if (starts_with(text, kTcpPrefix)) {
    address.kind = DeviceKind::kRawTcp;
    prefix = kTcpPrefix;
  } else {
    return true;  // a local device path
  }
  std::string rest = text.substr(prefix.size());
  // A trailing slash is how such addresses are often copied from a browser.
  if (address.kind == DeviceKind::kRfc2217 && !rest.empty() && rest.back() == '/') rest.pop_back();
  if (!split_host_port(rest, address.host, address.port)) {
    error = "cannot open " + text + ": not a network address; write " + std::string(prefix) +
            "HOST:PORT (an IPv6 address in brackets, a port from 1 to 65535)";
    return false;
  }
  return true;
}

}  // namespace net
