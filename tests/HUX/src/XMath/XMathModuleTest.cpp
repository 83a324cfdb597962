/*
 * Finds both modules in the linked module list to check that XMath comes ahead of XBase, then
 * starts the modules and checks that the table was built.
 */
#include <gtest/gtest.h>

#include "XBase/HuxModule.h"
#include "XBase/HuxModuleStartRecord.h"
#include "XBase/XBaseModule.h"
#include "XMath/XFastMath.h"
#include "XMath/XMathModule.h"

namespace
{
// Returns the zero-based place in the list, or -1 if absent. The caller rules out -1 first, since
// it would pass the less-than check.
int PositionOf(const HuxModule* wanted)
{
    int at = 0;
    for (HuxModule* module = HuxGetFirstModule(); module != nullptr; module = module->next, ++at)
    {
        if (module == wanted)
            return at;
    }
    return -1;
}
} // namespace

TEST(XMathModule, StartsBeforeXBaseAndBuildsTheInverseSquareRootTable)
{
    ASSERT_NE(g_XMathModule.startRecords, nullptr);
    EXPECT_STREQ(g_XMathModule.startRecords->name, "InvSqrt");
    EXPECT_EQ(g_XMathModule.startRecords->priority, 32);
    EXPECT_EQ(g_XMathModule.startRecords->next, nullptr);
    // The system's order, whichever of the two files was initialised first.
    ASSERT_GE(PositionOf(&g_XMathModule), 0);
    EXPECT_LT(PositionOf(&g_XMathModule), PositionOf(&g_XBaseModule));

    // The table is only looked at after a successful start.
    ASSERT_EQ(HuxStartModules(), S_OK);
    EXPECT_EQ(g_XMathModule.started, 1);
    EXPECT_EQ(g_XBaseModule.started, 1);
    ASSERT_NE(XMath::InvSqrtTable, nullptr);
    EXPECT_EQ(XMath::InvSqrtTable[64], 255);
    EXPECT_NE(g_XMathUnitContext.GetWarning(), nullptr);
}
