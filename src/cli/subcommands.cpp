/*
 * Owns one object per subcommand and routes to the one the command line chose. The
 * TARNWELL_SUBCOMMANDS list is expanded twice: once to declare each maker, once in the constructor
 * to call them. So the list's order is the order in which they join the parser and appear in the
 * usage. After the parse, chosen and run scan the same vector. run hands over the defaults stored
 * by set_defaults, or default-constructed ones if that was never called.
 */
#include "cli/subcommands.h"

#include "cli/exit_status.h"

namespace cli {

// The subcommands in the order the usage lists them, one line each; each one's file defines its
// maker, NAME_subcommand().
#define TARNWELL_SUBCOMMANDS(SUBCOMMAND) \
  SUBCOMMAND(convert)                    \
  SUBCOMMAND(show)                       \
  SUBCOMMAND(diff)                       \
  SUBCOMMAND(read)                       \
  SUBCOMMAND(write)                      \
  SUBCOMMAND(probe)                      \
  SUBCOMMAND(serve)

// For each entry this expands to a declaration, e.g. SUBCOMMAND(show) becomes
// std::unique_ptr<Subcommand> show_subcommand();. The definitions live in each subcommand's own
// file.
#define TARNWELL_DECLARE_MAKER(name) std::unique_ptr<Subcommand> name##_subcommand();
TARNWELL_SUBCOMMANDS(TARNWELL_DECLARE_MAKER)
#undef TARNWELL_DECLARE_MAKER

Subcommands::Subcommands(CLI::App& parser) {
// Every maker is called and stored first, then add_to is called on each in the same order. This
// sets every command_ pointer that chosen later tests.
#define TARNWELL_MAKE(name) subcommands_.push_back(name##_subcommand());
  TARNWELL_SUBCOMMANDS(TARNWELL_MAKE)
#undef TARNWELL_MAKE
  for (const std::unique_ptr<Subcommand>& subcommand : subcommands_) subcommand->add_to(parser);
  parser.footer(
      "Without a subcommand Tarnwell is the menu program.  The subcommands work on channel\n"
      "lists and radios without the menus; tarnwell SUBCOMMAND --help tells more.\n"
      "\n"
      "Examples:\n"
      "  tarnwell convert IC-275.DAT repeaters.csv   a data file as CHIRP CSV\n"
      "  tarnwell show repeaters.csv                 the channels, one per line\n"
      "  tarnwell diff IC-275.DAT repeaters.csv      the channels that differ\n"
      "  tarnwell read -m IC-275 -r /dev/ttyUSB0     a radio's memories as a data file\n"
      "  tarnwell write -m IC-275 -r /dev/ttyUSB0 repeaters.csv\n"
      "                                              a channel list into a radio\n"
      "  tarnwell probe -r /dev/ttyUSB0              the radios that answer");
}

bool Subcommands::chosen() const {
  for (const std::unique_ptr<Subcommand>& subcommand : subcommands_) {
    // Asks each subcommand whether CLI11 parsed its command; a subcommand whose add_to never ran
    // has a null command_ and answers false.
    if (subcommand->chosen()) return true;
  }
  return false;
}

int Subcommands::run(SubcommandDevices& devices) {
  for (const std::unique_ptr<Subcommand>& subcommand : subcommands_) {
    // The first chosen subcommand in list order is the one that runs; the others are not asked.
    if (subcommand->chosen()) return subcommand->run(devices, defaults_);
  }
  // Reached when the parse named no subcommand, so the caller gets bad usage rather than a run.
  return kBadUsage;
}

}  // namespace cli
