// The shipped flow file loaded and run until its start has settled (its first scenes shown,
// nothing in transition), as the program's first frames leave it, for the tests that drive the
// program's screens over the real flow.
#pragma once

#include <gtest/gtest.h>

#include "ui/Flow/cIP2_RFlowSystem.h"

inline ::testing::AssertionResult LoadSettledShippedFlow(cIP2_RFlowSystem& flow)
{
    if (!flow.Load(HUX_BUNDLE_SOURCE_DIR "/uidata/system/ui_system_mobile.flw"))
        return ::testing::AssertionFailure() << "the shipped flow did not load";
    for (int frame = 0; frame < 100 && flow.IsBusy(); ++frame)
    {
        flow.Update(false, 1.0f, 0.0);
        flow.Render(false, 1.0f);
    }
    if (flow.IsBusy())
        return ::testing::AssertionFailure() << "the shipped flow never settled";
    return ::testing::AssertionSuccess();
}
