/*
 * Holds one fixed table of demonstration memory channels, keyed by radio address, and loads it
 * into radios. load_demo_channels walks the whole table and, through set_channel, writes each row
 * whose address matches the radio. fill_demo_bus adds a radio at each address from model_addresses
 * that the bus does not yet have, then loads that radio's rows. Table rows whose address has no
 * radio are never read, and a radio at an address with no rows gets no channels.
 */
#include "sim/demo_bus.h"

#include <array>

#include "sim/civ_commands.h"
#include "sim/radio_traits.h"

namespace sim {

namespace {

// One row of the table: the radio's address, a channel number and its values. When loaded, the
// values are put in Setting's order: frequency, mode, filter, duplex.
struct DemoChannel {
  std::uint8_t address;
  int channel;
  std::uint8_t mode;
  std::int64_t frequency_hz;
  Duplex duplex;
  std::uint8_t filter;
};

// Simplex: the channel has no repeater shift.
constexpr Duplex kOff = Duplex::kSimplex;

// Rows are grouped by address, and each row's channel number must be one that radio has; address
// 0x2A's rows begin at channel 0.
constexpr std::array kDemoChannels{
    // Every channel lies in its radio's bands and modes: a radio refuses anything else, and a flow
    // that waits for it to take the channel would wait for ever.
    // IC-275: a calling channel, the SSB calling channel, a repeater with its shift, a narrow CW
    // channel.
    DemoChannel{0x10, 1, kModeFm, 145'500'000, kOff, kFilterWide},
    DemoChannel{0x10, 2, kModeUsb, 144'200'000, kOff, kFilterWide},
    DemoChannel{0x10, 3, kModeFm, 145'650'000, Duplex::kMinus, kFilterWide},
    DemoChannel{0x10, 4, kModeCw, 144'050'000, kOff, kFilterNarrow},
    DemoChannel{0x10, 5, kModeLsb, 144'300'000, kOff, kFilterWide},
    // IC-735 (4-byte frequencies, 1 Hz steps).
    DemoChannel{0x04, 1, kModeUsb, 14'250'000, kOff, kFilterWide},
    DemoChannel{0x04, 2, kModeLsb, 7'050'000, kOff, kFilterWide},
    DemoChannel{0x04, 3, kModeCw, 3'525'500, kOff, kFilterWide},
    DemoChannel{0x04, 4, kModeAm, 9'600'000, kOff, kFilterWide},
    // IC-R71A
    DemoChannel{0x1A, 1, kModeAm, 9'600'000, kOff, kFilterWide},
    DemoChannel{0x1A, 2, kModeUsb, 14'200'000, kOff, kFilterWide},
    DemoChannel{0x1A, 3, kModeCw, 7'030'000, kOff, kFilterNarrow},
    // IC-271, IC-375, IC-471, IC-475, IC-575
    DemoChannel{0x20, 1, kModeFm, 145'500'000, kOff, kFilterWide},
    DemoChannel{0x20, 2, kModeUsb, 144'200'000, kOff, kFilterWide},
    DemoChannel{0x12, 1, kModeFm, 223'500'000, kOff, kFilterWide},
    DemoChannel{0x12, 2, kModeFm, 224'940'000, Duplex::kMinus, kFilterWide},
    DemoChannel{0x22, 1, kModeUsb, 432'100'000, kOff, kFilterWide},
    DemoChannel{0x22, 2, kModeFm, 446'000'000, kOff, kFilterWide},
    DemoChannel{0x14, 1, kModeUsb, 432'100'000, kOff, kFilterWide},
    DemoChannel{0x14, 2, kModeFm, 439'500'000, Duplex::kMinus, kFilterWide},
    DemoChannel{0x16, 1, kModeUsb, 50'125'000, kOff, kFilterWide},
    DemoChannel{0x16, 2, kModeFm, 29'600'000, kOff, kFilterWide},
    // IC-751, IC-761, IC-765
    DemoChannel{0x1C, 1, kModeUsb, 14'200'000, kOff, kFilterWide},
    DemoChannel{0x1C, 2, kModeCw, 7'025'000, kOff, kFilterNarrow},
    DemoChannel{0x1E, 1, kModeLsb, 3'750'000, kOff, kFilterWide},
    DemoChannel{0x1E, 2, kModeRtty, 14'080'000, kOff, kFilterWide},
    DemoChannel{0x2C, 1, kModeUsb, 21'300'000, kOff, kFilterWide},
    DemoChannel{0x2C, 2, kModeAm, 5'000'000, kOff, kFilterWide},
    // IC-970, IC-1271
    DemoChannel{0x2E, 1, kModeFm, 145'500'000, kOff, kFilterWide},
    DemoChannel{0x2E, 2, kModeFm, 438'500'000, Duplex::kMinus, kFilterNarrow},
    DemoChannel{0x24, 1, kModeUsb, 1'296'200'000, kOff, kFilterWide},
    DemoChannel{0x24, 2, kModeFm, 1'297'500'000, kOff, kFilterWide},
    // IC-R7000, IC-R9000 (which counts its channels from 0)
    DemoChannel{0x08, 1, kModeAm, 118'100'000, kOff, kFilterWide},
    DemoChannel{0x08, 2, kModeWfm, 98'500'000, kOff, kFilterWide},
    DemoChannel{0x08, 3, kModeFm, 145'500'000, kOff, kFilterWide},
    DemoChannel{0x2A, 0, kModeFm, 145'500'000, kOff, kFilterWide},
    DemoChannel{0x2A, 1, kModeAm, 118'100'000, kOff, kFilterWide},
    DemoChannel{0x2A, 2, kModeWfm, 98'500'000, kOff, kFilterWide},
    DemoChannel{0x2A, 3, kModeUsb, 14'200'000, kOff, kFilterWide},
    // IC-706
    DemoChannel{0x48, 1, kModeUsb, 14'200'000, kOff, kFilterWide},
    DemoChannel{0x48, 2, kModeFm, 145'500'000, kOff, kFilterWide},
    DemoChannel{0x48, 3, kModeFm, 145'650'000, Duplex::kMinus, kFilterWide},
};

}  // namespace

// Rows are applied in table order, so of two rows naming the same channel of one address, the
// later would stay. Channels with no row are not touched.
void load_demo_channels(Radio& radio) {
  for (const DemoChannel& demo : kDemoChannels) {
    if (demo.address != radio.address()) continue;
    radio.set_channel(demo.channel,
                      Setting{demo.frequency_hz, demo.mode, demo.filter, demo.duplex});
  }
}

void fill_demo_bus(Bus& bus) {
  // A radio already at an address keeps its channels and gets none from the table, so a test can
  // place its own radio there first and let the rest be filled.
  for (std::uint8_t address : model_addresses()) {
    if (bus.radio(address) != nullptr) continue;
    // add_radio gives the radio the model traits for this address; it is filled as soon as it is
    // added.
    load_demo_channels(bus.add_radio(address));
  }
}

}  // namespace sim
