#include "net/device_address.h"

#include <gtest/gtest.h>

namespace net {
namespace {

TEST(DeviceAddress, ReadsNetworkAddressesAndLeavesEverythingElseAPath) {
  struct Row {
    const char* name;
    const char* text;
    bool ok;
    DeviceKind kind;
    const char* host;
    const char* port;
  };
  const Row rows[] = {
      {"device path", "/dev/ttyUSB0", true, DeviceKind::kLocalPath, "", ""},
      {"relative path", "ttyS0", true, DeviceKind::kLocalPath, "", ""},
      {"path with a colon", "/tmp/tcp:1", true, DeviceKind::kLocalPath, "", ""},
      {"raw by name", "tcp:shack-pi.local:4000", true, DeviceKind::kRawTcp, "shack-pi.local",
       "4000"},
      {"raw by IPv4", "tcp:192.168.1.20:2000", true, DeviceKind::kRawTcp, "192.168.1.20", "2000"},
      {"raw by IPv6", "tcp:[::1]:4000", true, DeviceKind::kRawTcp, "::1", "4000"},
      {"rfc2217 by name", "rfc2217://pi:2001", true, DeviceKind::kRfc2217, "pi", "2001"},
      {"rfc2217 trailing slash", "rfc2217://pi:2001/", true, DeviceKind::kRfc2217, "pi", "2001"},
      {"rfc2217 by IPv6", "rfc2217://[fe80::1]:7000", true, DeviceKind::kRfc2217, "fe80::1",
       "7000"},
      {"highest port", "tcp:pi:65535", true, DeviceKind::kRawTcp, "pi", "65535"},
      {"no port", "tcp:pi", false, DeviceKind::kRawTcp, "", ""},
      {"empty port", "tcp:pi:", false, DeviceKind::kRawTcp, "", ""},
      {"port zero", "tcp:pi:0", false, DeviceKind::kRawTcp, "", ""},
      {"port too high", "tcp:pi:65536", false, DeviceKind::kRawTcp, "", ""},
      {"port not a number", "tcp:pi:ssh", false, DeviceKind::kRawTcp, "", ""},
      {"empty host", "tcp::4000", false, DeviceKind::kRawTcp, "", ""},
      {"IPv6 without brackets", "tcp:::1:4000", false, DeviceKind::kRawTcp, "", ""},
      {"unclosed bracket", "tcp:[::1:4000", false, DeviceKind::kRawTcp, "", ""},
      {"bracketed name", "tcp:[pi]:4000", false, DeviceKind::kRawTcp, "", ""},
      {"blank in host", "tcp:pi -x:4000", false, DeviceKind::kRawTcp, "", ""},
      {"path after port", "rfc2217://pi:2001/dev/ttyS0", false, DeviceKind::kRfc2217, "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DeviceAddress address;
    std::string error;
    // ASSERT ends the test at the first row whose success differs, and the parser's error is
    // printed.
    ASSERT_EQ(parse_device_address(row.text, address, error), row.ok) << error;
    // The kind and the original text are set even when parsing fails, so refused rows still carry
    // the kind their prefix named.
    EXPECT_EQ(address.kind, row.kind);
    EXPECT_EQ(address.text, row.text);
    if (row.ok) {
      EXPECT_EQ(address.host, row.host);
      EXPECT_EQ(address.port, row.port);
      // is_network_address must agree with the kind the parser chose.
      EXPECT_EQ(is_network_address(row.text), row.kind != DeviceKind::kLocalPath);
    } else {
      // The message names the address and says how to write one.
      EXPECT_NE(error.find(row.text), std::string::npos) << error;
      EXPECT_NE(error.find("HOST:PORT"), std::string::npos) << error;
    }
  }
}

}  // namespace
}  // namespace net
