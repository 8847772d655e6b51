#pragma once
// The write's two passes over the radio: the changed channels written (or cleared) one by one,
// then each read back and compared.  A refusal or a channel left as it was is told on standard
// error and counted, and the pass goes on; a radio that stops answering, or the stop signal,
// ends it.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cli/radio_session.h"
#include "cli/write_plan.h"

namespace cli {

struct WriteTally {
  int written = 0;
  int cleared = 0;
  int unchanged = 0;
  int troubles = 0;                         // refusals, channels left as they were, mismatches
  std::vector<const PlannedChannel*> done;  // written or cleared, to be read back
};

struct PassEnd {
  bool stopped = false;
  std::optional<std::string> failure;  // one sentence, when the radio stopped answering
};

using RadioContents = std::map<int, std::optional<civ::MemoryContent>>;

PassEnd write_changes(RadioSession& session, std::ostream& err,
                      const std::vector<const PlannedChannel*>& changes,
                      const RadioContents& before, WriteTally& tally);

PassEnd verify_written(RadioSession& session, std::ostream& err, WriteTally& tally);

}  // namespace cli
