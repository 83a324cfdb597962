// The pad layouts' names and the control labels under each, including the layouts and labels
// that save data may name past the tables.
#include <gtest/gtest.h>

#include "Skurls/Input/UserMan.h"

namespace
{
TEST(PadLayoutTest, NamesAndLabelsAnswerForEveryLayoutSaveDataMayHold)
{
    struct Case
    {
        uint32_t layout;
        uint32_t label;
        const char* text;
    };
    const Case labels[] = {
        {1, 8, "FE.Controls.Jump"},     {1, 9, "FE.Controls.FireSelect"}, {0, 8, "FE.Controls.FireSelect"},
        {0, 9, "FE.Controls.Jump"},     {0, 3, "FE.Controls.Movement"},   {1, 10, "FE.Controls.Camera"},
        {2, 0, "INVALID LAYOUT"},       {0, 11, "INVALID LAYOUT"},        {0xFFFFFFFFu, 0, "INVALID LAYOUT"},
    };
    for (const Case& c : labels)
        EXPECT_STREQ(UserMan::GetControlLabel(c.layout, c.label), c.text) << c.layout << " " << c.label;

    const char* const names[] = {"FE.PadLayout.Devezoruva", "FE.PadLayout.Modern", "FE.PadLayout.Touch",
                                 "FE.PadLayout.VirtualPad", "INVALID LAYOUT", "INVALID LAYOUT", "INVALID LAYOUT",
                                 "INVALID LAYOUT"};
    for (uint32_t layout = 0; layout < 8; ++layout)
        EXPECT_STREQ(UserMan::GetPadLayoutName(layout), names[layout]) << layout;
    EXPECT_STREQ(UserMan::GetPadLayoutName(0xFFFFFFFFu), "INVALID LAYOUT");
    EXPECT_EQ(UserMan::GetPadLayoutCount(), 4u);
    EXPECT_STREQ(UserMan::GetDeviceKindName(0), "Keyboard");
    EXPECT_STREQ(UserMan::GetDeviceKindName(1), "GamePad");
    EXPECT_STREQ(UserMan::GetDeviceKindName(2), "");
}
} // namespace
