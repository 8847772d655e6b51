/*
 * Tests KeyQueue, a first-in, first-out queue of key codes that lets the escape key be taken out
 * from anywhere and holds at most kKeyQueueLimit keys, counting the ones it drops.
 */
#include "console/key_queue.h"

#include <gtest/gtest.h>

#include "console/terminal.h"

namespace console {
namespace {

TEST(KeyQueue, KeepsOrderAndGivesEscapeFromTheMiddle) {
  KeyQueue keys;
  for (int key : {int{'1'}, key::kEscape, int{'2'}, key::kEnter}) keys.push(key);
  EXPECT_TRUE(keys.take(key::kEscape));
  // take removes only one escape, so a second call finds none.
  EXPECT_FALSE(keys.take(key::kEscape));
  EXPECT_EQ(keys.take_first(), '1');
  EXPECT_EQ(keys.take_first(), '2');
  EXPECT_EQ(keys.take_first(), key::kEnter);
  EXPECT_TRUE(keys.empty());
}

TEST(KeyQueue, APasteBeyondTheLimitIsDroppedButEscapeGetsIn) {
  KeyQueue keys;
  for (std::size_t i = 0; i < 100 * kKeyQueueLimit; ++i) keys.push('a' + static_cast<int>(i % 26));
  EXPECT_EQ(keys.size(), kKeyQueueLimit);
  EXPECT_EQ(keys.dropped(), 99 * kKeyQueueLimit);
  keys.push(key::kEscape);
  // Pushing escape onto a full queue leaves its size at the limit, yet escape can still be taken
  // and the oldest key is still first.
  EXPECT_EQ(keys.size(), kKeyQueueLimit);
  EXPECT_TRUE(keys.take(key::kEscape));
  EXPECT_EQ(keys.take_first(), 'a');  // the first keys typed are the ones kept
}

}  // namespace
}  // namespace console
