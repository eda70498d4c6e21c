// The start of the editor resets the state of every subsystem: whatever a session left
// in the kernel, the display and the commands, edinit brings the start values back.
#include "kernel_env.h"

#include <cstring>
#include <string>
#include <tuple>

namespace {

// The globals a session changes, as a test can compare them.
auto state() {
    return std::make_tuple(thisflag, lastflag, kbdm[0], kbdmip, kbdmop, std::string(msg, nmsg),
                           newmsgf, curmsgf, epresf, kbufp, kused, ksize, curgoal,
                           std::string(pat, npat), srch_lastdir);
}

TEST(Edinit, ResetsEverythingASessionChanged) {
    kenv::start();
    const auto fresh = state();

    thisflag = lastflag = 3;
    kbdm[0] = 'x';
    kbdmip = kbdm + 1;
    kbdmop = kbdm;
    std::strcpy(msg, "old\n");
    nmsg = 4;
    newmsgf = curmsgf = TRUE;
    epresf = TRUE;
    ASSERT_EQ(kinsert('k'), TRUE);
    curgoal = 5;
    std::strcpy(pat, "ab");
    npat = 2;
    srch_lastdir = STEP_FORWARD;
    sgarbf = FALSE;
    ASSERT_NE(state(), fresh);

    kenv::keep();
    edinit("main");
    EXPECT_EQ(state(), fresh);
    EXPECT_TRUE(sgarbf) << "a full repaint is due";
}

} // namespace
