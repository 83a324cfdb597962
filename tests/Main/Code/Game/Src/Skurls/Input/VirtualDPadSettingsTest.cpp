/*
 * Checks the on-screen pad's layout as it goes from the game variables to a table of defaults,
 * from there or from a gamer's save data into the live settings, and back into the save. Both
 * tables and the game variables are global, so the fixture sets them up and clears them around
 * each test. The order matters: the variables must be set before the defaults are loaded, and the
 * defaults before any load that may fall back on them. Most tests first overwrite the live entries
 * with marker values, so that a value which was loaded can be told from one that was left alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "InputTestKit.h"
#include "Main/Code/Game/Src/Skurls/Match/Harness/MatchHarness.h"
#include "Main/Code/Game/Src/Skurls/Physics/Collision/MaskTestKit.h"
#include "../Profile/SaveDataTestKit.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Input/VirtualDPadSettings.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Main/Code/Game/Src/Skurls/Profile/SaveRequestKit.h"

namespace
{
// The text is passed as a begin and an end pointer, so its length comes from the string. The
// result owns the datum; a caller that writes Parse(...).Get() may use the pointer only within
// that one statement.
HuxPtr<HuxScript::Datum> Parse(const std::string& text)
{
    return HuxScript::Datum::Load("fixture", text.data(), text.data() + text.size());
}

// Defaults of the test's own: entry i at (i * 10, -i), every scale 2.
class VirtualDPadSettingsTest : public InputTestKit::BootedInput
{
protected:
    void SetUp() override
    {
        BootedInput::SetUp();
        // Leaves the live entries at zero. Loading the defaults below does not change them, so
        // they stay there until a test marks or loads them.
        ResetVirtualDPadSettings();
        GameVars::Set(Parse("GameVars = {"
                            " DefaultDPadLeftPos = { x = 0.0; y = 0.0; }"
                            " DefaultDPadRightPos = { x = 10.0; y = -1.0; }"
                            " DefaultDPadUpPos = { x = 20.0; y = -2.0; }"
                            " DefaultDPadDownPos = { x = 30.0; y = -3.0; }"
                            " DefaultXBtnPos = { x = 40.0; y = -4.0; }"
                            " DefaultYBtnPos = { x = 50.0; y = -5.0; }"
                            " DefaultRBBtnPos = { x = 60.0; y = -6.0; }"
                            " DefaultABtnPos = { x = 70.0; y = -7.0; }"
                            " DefaultButtonScale = 2.0; }")
                          .Get());
        LoadVirtualDPadDefaults();
    }
    // All of this is global state, so it is cleared before the base shuts down; otherwise the
    // test's variables or save data would reach the next test.
    void TearDown() override
    {
        GameVars::Set(nullptr);
        SaveDataKit::Reset();
        ResetVirtualDPadSettings();
        BootedInput::TearDown();
    }
    // Every live entry set to (-1, -1, 9), so a loaded value shows.
    static void MarkLive()
    {
        for (VirtualDPadSetting& entry : GetVirtualDPadSettings().entries)
            entry = {-1.0f, -1.0f, 9.0f};
    }
    // Follows the formula behind the fixture's variables: entry 3, the Down button, is expected at
    // (30, -3) with a scale of 2. This also checks that each key went to its own entry.
    static void ExpectDefault(uint32_t i)
    {
        SCOPED_TRACE(i);
        const VirtualDPadSetting& entry = GetVirtualDPadSettings().entries[i];
        EXPECT_FLOAT_EQ(entry.x, 10.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(entry.y, -static_cast<float>(i));
        EXPECT_FLOAT_EQ(entry.scale, 2.0f);
    }
};

TEST_F(VirtualDPadSettingsTest, TheDefaultsComeFromTheGameVariablesWithTheOneScale)
{
    const VirtualDPadSettings& defaults = GetVirtualDPadDefaults();
    for (uint32_t i = 0; i < kVDPadEntryCount; ++i)
    {
        EXPECT_FLOAT_EQ(defaults.entries[i].x, 10.0f * static_cast<float>(i)) << i;
        EXPECT_FLOAT_EQ(defaults.entries[i].scale, 2.0f) << i;
    }
    // Without the scale key every scale is 0; the live settings are not touched.
    GameVars::Set(Parse("GameVars = { DefaultABtnPos = { x = 5.0; y = 6.0; } }").Get());
    LoadVirtualDPadDefaults();
    EXPECT_FLOAT_EQ(GetVirtualDPadDefaults().entries[kVDPad_A].x, 5.0f);
    EXPECT_FLOAT_EQ(GetVirtualDPadDefaults().entries[kVDPad_Left].x, 0.0f);
    EXPECT_FLOAT_EQ(GetVirtualDPadDefaults().entries[kVDPad_Right].x, 10.0f) << "a missing key keeps its value";
    EXPECT_FLOAT_EQ(GetVirtualDPadDefaults().entries[kVDPad_A].scale, 0.0f);
    // Would be 5 or 70 if loading the defaults also wrote to the live settings.
    EXPECT_FLOAT_EQ(GetVirtualDPadSettings().entries[kVDPad_A].x, 0.0f);
}

// The children share one name, so they are matched to entries by position: the first goes to Left,
// the second to Right, the third to Up.
TEST_F(VirtualDPadSettingsTest, ThreeSavedChildrenUpdateTheFirstThreeEntriesOnly)
{
    MarkLive();
    LoadVirtualDPadSettings(Parse("MainData = { VirtualDPadControlsSettings = {"
                                  " controlSetting = { x = 1.5; y = 2.5; scale = 0.75; }"
                                  " controlSetting = { x = -3.0; y = 4.0; scale = 1.25; }"
                                  " controlSetting = { x = 5.0; y = 6.0; scale = 3.0; } } }")
                                .Get());
    const VirtualDPadSettings& live = GetVirtualDPadSettings();
    EXPECT_FLOAT_EQ(live.entries[0].x, 1.5f);
    EXPECT_FLOAT_EQ(live.entries[0].y, 2.5f);
    EXPECT_FLOAT_EQ(live.entries[0].scale, 0.75f);
    EXPECT_FLOAT_EQ(live.entries[1].x, -3.0f);
    EXPECT_FLOAT_EQ(live.entries[2].scale, 3.0f);
    // A short list is not filled up with defaults: the entries past its end keep what was live
    // before, here the markers.
    for (uint32_t i = 3; i < kVDPadEntryCount; ++i)
    {
        EXPECT_FLOAT_EQ(live.entries[i].x, -1.0f) << i;
        EXPECT_FLOAT_EQ(live.entries[i].scale, 9.0f) << i;
    }
}

TEST_F(VirtualDPadSettingsTest, NoSaveNoDatumAndAnEmptyDatumGiveTheDefaults)
{
    // Three ways of having nothing to load: no datum, a datum without the settings, and settings
    // without a child. Each falls back to the defaults for all the entries, unlike a list with
    // even one child.
    const char* const saves[] = {nullptr, "MainData = { Other = 1; }",
                                 "MainData = { VirtualDPadControlsSettings = { } }"};
    for (const char* save : saves)
    {
        SCOPED_TRACE(save != nullptr ? save : "no save data");
        // Marked again for each row, or the defaults loaded by the row before would let this one
        // pass.
        MarkLive();
        HuxPtr<HuxScript::Datum> data = save != nullptr ? Parse(save) : HuxPtr<HuxScript::Datum>();
        LoadVirtualDPadSettings(data.Get());
        for (uint32_t i = 0; i < kVDPadEntryCount; ++i)
            ExpectDefault(i);
    }
}

// Each field stands alone: one that is missing or cannot be used keeps its marker while the others
// in the same child are still taken. A scale must also be above 0, so 0 and -2 both leave the 9.
TEST_F(VirtualDPadSettingsTest, UnreadableOrOutOfReachValuesKeepTheEntry)
{
    struct Case
    {
        const char* child;
        VirtualDPadSetting expected;
    };
    const Case cases[] = {
        {"x = 4.0; y = 5.0; scale = 0.5;", {4.0f, 5.0f, 0.5f}},
        {"y = 5.0;", {-1.0f, 5.0f, 9.0f}},
        {"x = left; y = nan; scale = inf;", {-1.0f, -1.0f, 9.0f}},
        // Whatever the reader makes of numbers beyond a float, no button goes to infinity (NaN:
        // only finite asked).
        {"x = 1e39; y = -inf; scale = 2.0;", {NAN, NAN, 2.0f}},
        {"x = 1.0; scale = 0.0;", {1.0f, -1.0f, 9.0f}},
        {"x = 1.0; scale = -2.0;", {1.0f, -1.0f, 9.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.child);
        MarkLive();
        LoadVirtualDPadSettings(
            Parse(std::string("MainData = { VirtualDPadControlsSettings = { controlSetting = { ") + c.child +
                  " } } }")
                .Get());
        const VirtualDPadSetting& entry = GetVirtualDPadSettings().entries[0];
        // A NaN in the table means that no exact value is asked for. The comparison has to be
        // skipped, since NaN equals nothing, itself included, and the finite check below covers
        // those rows.
        if (!std::isnan(c.expected.x))
        {
            EXPECT_FLOAT_EQ(entry.x, c.expected.x);
        }
        if (!std::isnan(c.expected.y))
        {
            EXPECT_FLOAT_EQ(entry.y, c.expected.y);
        }
        EXPECT_FLOAT_EQ(entry.scale, c.expected.scale);
        EXPECT_TRUE(std::isfinite(entry.x) && std::isfinite(entry.y));
    }
    HuxScript::ClearErrors();
}

// Ten children carry x from 100 to 109. The last entry, A, is at index 7 and must hold 107; 108 or
// 109 there would mean that a later child had overwritten it.
TEST_F(VirtualDPadSettingsTest, ChildrenBeyondTheEighthAreIgnored)
{
    std::string save = "MainData = { VirtualDPadControlsSettings = {";
    for (int i = 0; i < 10; ++i)
        save += " controlSetting = { x = " + std::to_string(100 + i) + ".0; }";
    save += " } }";
    MarkLive();
    LoadVirtualDPadSettings(Parse(save).Get());
    EXPECT_FLOAT_EQ(GetVirtualDPadSettings().entries[kVDPad_A].x, 107.0f);
}

TEST_F(VirtualDPadSettingsTest, SavingReplacesTheChildAndAsksForASave)
{
    const uint64_t gamer = 8801;
    HuxPtr<HuxScript::Datum> main = Parse("MainData = { VirtualDPadControlsSettings = { old = 1; } Kept = 2; }");
    SaveDataKit::Install(gamer, main.Get());
    const uint32_t user = UserMan::AddLocalUser();
    UserMan::SetUserGamerSibling(user, GamerSibling(HuxPlatform::Gamer(gamer, 0, "Gamer"), 0));
    // Saving finds the gamer through the primary user, so the user needs both its gamer and this
    // role before the save.
    UserMan::SetPrimaryUser(user);

    // Without a datum the live settings become the defaults, so the seven entries not changed
    // below have known values to save.
    LoadVirtualDPadSettings(nullptr);
    GetVirtualDPadSettings().entries[kVDPad_Up] = {12.5f, -3.25f, 1.5f};
    SaveRequestCounter saveRequests;
    // The count is compared with its value just before the save, so earlier requests do not
    // matter.
    const uint32_t requests = saveRequests.Count();
    SaveVirtualDPadSettings();

    EXPECT_TRUE(SaveData::IsDirty(gamer));
    EXPECT_EQ(saveRequests.Count(), requests + 1);
    // The save holds a copy of what was installed: read the gamer's data as it is now.
    HuxPtr<HuxScript::Datum> stored(SaveData::GetMainData(gamer));
    ASSERT_TRUE(stored);
    // The old settings child is taken out and the new one added at the end. Kept therefore moves
    // from second place to first, and the count stays at 2 instead of growing with each save.
    ASSERT_EQ(stored->GetChildCount(), 2u);
    EXPECT_STREQ(stored->GetChild(0)->GetNameText(), "Kept");
    const HuxScript::Datum* saved = stored->GetChild(1);
    EXPECT_STREQ(saved->GetNameText(), "VirtualDPadControlsSettings");
    ASSERT_EQ(saved->GetChildCount(), kVDPadEntryCount);
    const HuxScript::Datum* up = saved->GetChild(kVDPad_Up);
    EXPECT_STREQ(up->GetNameText(), "controlSetting");
    // Numbers are written with six decimals. The three used here are exact in binary, so they come
    // back unchanged when loaded.
    EXPECT_STREQ(HuxScript::GetDatum(up, "x")->GetValueText(), "12.500000");
    EXPECT_STREQ(HuxScript::GetDatum(up, "y")->GetValueText(), "-3.250000");
    EXPECT_STREQ(HuxScript::GetDatum(up, "scale")->GetValueText(), "1.500000");

    // What was saved loads back as it was.
    MarkLive();
    LoadVirtualDPadSettings(stored.Get());
    EXPECT_FLOAT_EQ(GetVirtualDPadSettings().entries[kVDPad_Up].x, 12.5f);
    ExpectDefault(kVDPad_A);

    // Without save data the datum is only built.
    SaveDataKit::Reset();
    SaveVirtualDPadSettings();
    // The total is still one above the start: with no save data there is nothing to store into, so
    // no second request is made.
    EXPECT_EQ(saveRequests.Count(), requests + 1);
}

TEST_F(VirtualDPadSettingsTest, TheFrontEndStepLoadsDefaultsThenThePrimaryUsersSave)
{
    // Throws away the defaults loaded by the fixture, so the values checked next prove that the
    // step reads the game variables itself.
    ResetVirtualDPadSettings();
    LoadVirtualDPadSettingsAtFrontEnd();
    for (uint32_t i = 0; i < kVDPadEntryCount; ++i)
        ExpectDefault(i);

    const uint64_t gamer = 8802;
    SaveDataKit::Install(
        gamer, Parse("MainData = { VirtualDPadControlsSettings = { controlSetting = { x = 7.0; } } }").Get());
    const uint32_t user = UserMan::AddLocalUser();
    UserMan::SetUserGamerSibling(user, GamerSibling(HuxPlatform::Gamer(gamer, 0, "Gamer"), 0));
    UserMan::SetPrimaryUser(user);
    LoadVirtualDPadSettingsAtFrontEnd();
    EXPECT_FLOAT_EQ(GetVirtualDPadSettings().entries[0].x, 7.0f);
    // The save has a single child, so it changes entry 0 and leaves this one at its default.
    ExpectDefault(1);
}
} // namespace

// The shipped options give every pad button a place of its own on the screen and one scale
// above 0, and the front end's step loads them as the live layout when no save holds one.
TEST(VirtualDPadShippedTest, TheShippedDefaultsPlaceEveryButtonApartOnTheScreen)
{
    MatchHarness::Harness harness{MatchHarness::HarnessOptions{}};
    {
        // The bundle is needed only while the options file is read, so it lives in a block of its
        // own; the loaded variables stay after it is gone.
        MaskTestKit::MountedBundle bundle;
        ASSERT_EQ(GameVars::LoadFile("bootScripts:/Scripts/GameOptions.txt"), S_OK);
    }
    ResetVirtualDPadSettings();
    LoadVirtualDPadSettingsAtFrontEnd();
    const VirtualDPadSettings& live = GetVirtualDPadSettings();
    for (uint32_t i = 0; i < kVDPadEntryCount; ++i)
    {
        SCOPED_TRACE(i);
        const VirtualDPadSetting& e = live.entries[i];
        EXPECT_EQ(e.scale, 1.0f);
        // The limits are the same on both sides of 0, so positions are counted from the middle of
        // the screen and may be negative.
        EXPECT_LT(std::fabs(e.x), 960.0f);
        EXPECT_LT(std::fabs(e.y), 540.0f);
        // Looks back at the earlier entries only, so each pair is compared once. Two buttons may
        // share a row or a column, but not both.
        for (uint32_t j = 0; j < i; ++j)
            EXPECT_FALSE(live.entries[j].x == e.x && live.entries[j].y == e.y) << "shares its place with " << j;
    }
    // The entity's and the pad's tuning is there to be read without a default.
    for (const char* key : {"SingleTapThreshold", "PinchZoomScalar", "PinchZoomMinDistTolerance", "PinchZoomMinSpeed",
                            "PinchZoomMaxSpeed", "DPadTouchPositionMinStart", "DPadTouchPositionMaxStart",
                            "DPadMinAxisVal", "ControlsAlphaFadeScalar", "DefaultButtonScale"})
    {
        // Starts below 0, so a key that was not read fails the second check even if the call
        // reported success.
        float value = -1.0f;
        EXPECT_GE(GameVars::ToFloat((std::string("?") + key).c_str(), &value), 0) << key;
        EXPECT_GE(value, 0.0f) << key;
    }
    // This test has no fixture to clean up after it, so it resets the settings itself.
    ResetVirtualDPadSettings();
}
