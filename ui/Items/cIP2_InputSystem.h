// cIP2_InputSystem: the 2D UI's logical input dispatcher. Until it dispatches, only its
// process-wide repeat state is kept: the held dispatch type, the repeat counter and delay, and
// the block table (one entry a dispatch type) by which a held repeating input keeps the other
// repeating inputs from acting. Leaving a screen clears it. Main thread only.
#pragma once

#include <cstdint>

class cIP2_InputSystem
{
public:
    static constexpr int32_t kDispatchTypes = 35;
    static constexpr int32_t kRepeatDelay = 10;

    // The block table, the global focused item and the repeat counter cleared, the repeat
    // delay back to 10; the held type stays.
    static void ResetRepeat();
    // The block table cleared.
    static void ClearRepeatBlocks();
    // Everything back to its start (the 2D system does it when it is made).
    static void ClearRepeatState();

    // Types outside 0 to 34 are never blocked and are not written.
    static bool IsBlocked(int32_t type);
    static void SetBlocked(int32_t type, bool blocked);
    static int32_t GetHeldType();
    static void SetHeldType(int32_t type);
    static int32_t GetRepeatCounter();
    static void SetRepeatCounter(int32_t count);
    static int32_t GetRepeatDelay();
    static void SetRepeatDelay(int32_t delay);
};
