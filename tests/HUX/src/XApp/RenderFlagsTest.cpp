// The application's render flags reach the render manager's initialisation as what it reads:
// a record of two option bytes, filled from the two flags by name.
#include <gtest/gtest.h>

#include "TestApp.h"
#include "Xrm/XGraphicalResourceManager.h"

using RenderFlags = StartedAppTest;

TEST_F(RenderFlags, TheTwoFlagsReachTheResourceManagerWhereverTheyLie)
{
    // Two flags apart: a record read from the first one's address runs past it (the sanitizer
    // stops the test).
    const uint8_t flagA = 1;
    const uint8_t flagB = 0;
    ASSERT_EQ(app->InitialiseRendering(nullptr, &flagA, &flagB), S_OK);
    const uint8_t* options = XGraphicalResourceManager::GetInstance()->GetConfig();
    EXPECT_EQ(options[0], 1);
    EXPECT_EQ(options[1], 0);
}
