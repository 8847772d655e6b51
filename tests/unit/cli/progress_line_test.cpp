/*
 * Checks that ProgressLine redraws one line in place on its stream, adds a time-left estimate from
 * the second show on, wipes only what is shown, and writes nothing when built with false.
 */
#include "cli/progress_line.h"

#include <gtest/gtest.h>

#include <sstream>

namespace cli {
namespace {

TEST(ProgressLine, OneLineRewrittenInPlaceAndWipedOnlyWhenShown) {
  std::ostringstream err;
  {
    ProgressLine progress(err, true);
    progress.show("reading channel", 1, 99);
    EXPECT_EQ(err.str(), "\rreading channel 1 of 99\033[K");
    progress.show("reading channel", 2, 99);
    EXPECT_NE(err.str().find("\rreading channel 2 of 99, "), std::string::npos);
    EXPECT_EQ(err.str().substr(err.str().size() - 10), " s left\033[K");
    progress.clear();
    EXPECT_EQ(err.str().substr(err.str().size() - 4), "\r\033[K");
    progress.clear();  // nothing on the screen: nothing to wipe
    // The last 14 characters are the earlier ending plus one wipe, 10 plus 4, so this second clear
    // wrote nothing.
    EXPECT_EQ(err.str().substr(err.str().size() - 14), " s left\033[K\r\033[K");
  }
  std::ostringstream quiet;
  {
    ProgressLine progress(quiet, false);
    progress.show("reading channel", 1, 99);
  }
  EXPECT_EQ(quiet.str(), "");
}

}  // namespace
}  // namespace cli
