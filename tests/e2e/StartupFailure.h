// The check every "cannot start" end-to-end test makes: the program ended with status 1 and
// said why on exactly one line of stderr.
#pragma once

#include <gtest/gtest.h>

#include "Session.h"

namespace e2e {

inline void ExpectOneLineStartupFailure(const Outcome& outcome) {
  EXPECT_EQ(outcome.status, 1);
  ASSERT_FALSE(outcome.err.empty());
  EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << "stderr:\n" << outcome.err;
  EXPECT_NE(outcome.err.find("cannot open the graphics window"), std::string::npos) << "stderr:\n"
                                                                                    << outcome.err;
}

}  // namespace e2e
