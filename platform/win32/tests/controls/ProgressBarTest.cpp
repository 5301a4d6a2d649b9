/*
 * Sends one progress bar a fixed sequence of messages and checks what each returns. The rows share
 * the control's state, so their order matters: the setting and stepping messages return the value
 * from before the call, and a later row shows what was really stored.
 */
#include "ControlFixture.h"

namespace {

using ProgressBarTest = ControlTest;

TEST_F(ProgressBarTest, ThePositionStaysInTheRangeAndStepsWrap) {
  // With the step at 30 the position goes 0, 30, 60, 90; the fourth step would reach 120, past
  // 100, and lands on 120 - 100 = 20.
  HWND bar = Make(PROGRESS_CLASS, 0, "", 10080, 330, 12);
  PBRANGE range{};
  Run(bar, {
               {"default range", PBM_GETRANGE, FALSE, LPARAM{0}, 100, {}},
               {"range 0..100", PBM_SETRANGE, 0, LPARAM{MAKELPARAM(0, 100)}, MAKELRESULT(0, 100), {}},
               {"set returns the old position", PBM_SETPOS, 1, LPARAM{0}, 0, {}},
               {"past the end is cut", PBM_SETPOS, 150, LPARAM{0}, 1, {}},
               {"at the maximum", PBM_GETPOS, 0, LPARAM{0}, 100, {}},
               {"below the start", PBM_DELTAPOS, static_cast<WPARAM>(-500), LPARAM{0}, 100, {}},
               {"at the minimum", PBM_GETPOS, 0, LPARAM{0}, 0, {}},
               {"step 30", PBM_SETSTEP, 30, LPARAM{0}, 10, {}},
               {"step", PBM_STEPIT, 0, LPARAM{0}, 0, {}},
               {"step", PBM_STEPIT, 0, LPARAM{0}, 30, {}},
               {"step", PBM_STEPIT, 0, LPARAM{0}, 60, {}},
               {"step", PBM_STEPIT, 0, LPARAM{0}, 90, {}},
               {"wrapped", PBM_GETPOS, 0, LPARAM{0}, 20, {}},
               {"32-bit range", PBM_SETRANGE32, 10, LPARAM{100000}, MAKELRESULT(0, 100), {}},
               {"low end", PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range), 10, {}},
               {"the position moved in", PBM_GETPOS, 0, LPARAM{0}, 20, {}},
               {"no notifications to anyone", PBM_SETPOS, 99999, LPARAM{0}, 20, {}},
           });
  // The PBM_GETRANGE row returns only the low end and writes both ends through the pointer, so the
  // high end is checked here.
  EXPECT_EQ(range.iHigh, 100000);
}

}  // namespace
