// The 2D system's share of the data bindings: its initialisation readies the database, and its
// update lowers the hinge flags the items have seen.
#include <gtest/gtest.h>

#include "ios/XDefaultIOSStorage.h"
#include "platform/ios/TempDir.h"
#include "ui/UiLogCapture.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Base/cIPB_PathSystem.h"

TEST(cIP2_2DSystemTest, InitialiseReadsTheDatabaseAndTheUpdateLowersTheHingeFlags)
{
    XDefaultIOSStorage::Install();
    TempDir folder;
    folder.Write("system/nds.jsn", "{\"FieldList\": {\"LoopCount\": 1, \"FIELD_0\": {\"m_ID:Type\": 12002, "
                                   "\"m_ID:Index\": 4, \"m_Name\": \"Coins\"}}}");
    folder.Write("system/callbacks.jsn", "{}");
    folder.Write("system/styleguide.txt", "# none\n");
    cIPB_PathSystem* paths = cIPB_PathSystem::GetInstance();
    // The path system is shared by the whole process. Its base path is copied, since Set
    // overwrites the member, and put back at the end for the tests that follow.
    const cIPB_String basePath = paths->m_BasePath;
    paths->m_BasePath.Set(folder.Path().c_str());
    UiLogCapture log;
    // Taken before the system exists, because making one puts its own database in this place. The
    // inner block destroys the system so that the return to the earlier one can be checked.
    cNDS_System* const before = cNDS_System::GetInstance();
    {
        cIP2_2DSystem ui;
        EXPECT_EQ(cNDS_System::GetInstance(), &ui.GetNDS());
        EXPECT_TRUE(ui.Initialise({}, {}, false, nullptr, nullptr));
        // Type 12002 and index 4 are the m_ID pair written to nds.jsn above, packed into one id.
        ASSERT_NE(ui.GetNDS().GetField((12002u << 16) | 4u), nullptr);
        EXPECT_TRUE(log.Lines().empty()) << (log.Lines().empty() ? "" : log.Lines()[0]);

        ui.GetNDS().m_Hinges[3] = {8, true};
        // The step is above zero although the time is 0.0. Only the changed flag is lowered; the
        // value 8 must stay.
        ui.Update(0, 0.0, 0.016);
        EXPECT_FALSE(ui.GetNDS().m_Hinges[3].m_bChanged);
        EXPECT_EQ(ui.GetNDS().m_Hinges[3].m_Value, 8);
    }
    EXPECT_EQ(cNDS_System::GetInstance(), before) << "the database before it is current again";
    paths->m_BasePath = basePath;
}
