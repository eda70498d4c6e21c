// The emergency save of morvane30: a hang-up, a termination or a quit signal saves the
// changed buffer beside its file.
#include "harness.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace {

TEST(EmergencySave, EachEndingSignalSavesTheChangedBuffer) {
    for (const int sig : {SIGHUP, SIGTERM, SIGQUIT}) {
        SCOPED_TRACE("signal " + std::to_string(sig));
        e2e::expectemergencysave(MORVANE30_BIN, "morvane30", "^X^V", sig);
    }
}

} // namespace
