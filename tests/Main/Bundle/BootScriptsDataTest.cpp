// The boot's text files as the game reads them, through its own mounts: the switch file of a
// run without a command line (no switch), the game options the start-up and the boot chain
// read without '?', and the analytics and HTTP configurations, which configure no service.
#include <gtest/gtest.h>

#include <string>

#include "BootDataKit.h"
#include "HuxScript/Datum.h"
#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "Skurls/App/GameVars.h"
#include "XApp/HuxTaskAppBase.h"
#include "XApp/HuxConfigText.h"
#include "XApp/SplitCommandLine.h"

namespace
{
using HuxScript::Datum;

// Game variables that switches set: the options file must not set them behind the switches'
// backs (its top-level keys replace theirs).
const char* const kSwitchKeys[] = {"DemoEvent", "DemoMode", "ShowMovies", "NoTitleScreen", "UseDevAnalytics",
                                   "NetStats", "NetStatsMini", "NetStatsCRCFrameSnapPeriod", "AchvsEnabled",
                                   "ForceSaveOnBoot", "ResetRewards", "NoSound", "HideCursor", "NoMusic"};
// Game variables read with '?': present, each turns a development or demo behaviour on.
const char* const kOptionalKeys[] = {"VdriveName", "VdrivePath", "DemoRezzed", "AutoExec", "Level",
                                     "RandomSeed", "DesignerMode", "LoadLandscapeOverride", "AIDebugWeapon",
                                     "ReplayRecord", "ReplayPlayback"};

// A null datum gives null, the same answer as a key that is not there. A test that expects a key
// to be absent must therefore assert first that the file loaded, or it would pass on nothing.
const Datum* Child(const Datum* datum, const char* name)
{
    // Reset on each call, so every lookup begins afresh instead of carrying on from an earlier
    // match.
    int32_t at = -1;
    return datum != nullptr ? datum->FindNext(name, &at) : nullptr;
}

// GoogleTest makes a new fixture for each test, so each has its own started game. It is a member,
// built before SetUp and alive until the test ends, and the bodies use GameVars and the
// bootScripts:/ paths without any start-up of their own.
class BootScriptsDataTest : public ::testing::Test
{
protected:
    // A fatal failure here makes GoogleTest skip the test's body, so no test reads variables of a
    // game that did not start.
    void SetUp() override { ASSERT_TRUE(game.Started()); }
    GameTestKit::StartedGame game;
};
} // namespace

// The comment is one token without blanks: "//" drops its token only.
TEST_F(BootScriptsDataTest, TheSwitchFileHoldsNoSwitch)
{
    // ReadShipped gives an empty string for a file it cannot read, and that would hold no switches
    // either. Without the next check a missing file would pass.
    const std::string text = BootData::ReadShipped("Default.cfg");
    ASSERT_FALSE(text.empty());
    XStringVector switches;
    SplitCommandLine(switches, HuxNormaliseConfigText(text.c_str()).c_str());
    EXPECT_TRUE(switches.empty()) << switches.size() << " switches";
    // The game started with no command line read it: nothing hid the title screen.
    EXPECT_NE(GameTestKit::Log().text.find("configuration file root:/Default.cfg: 0 switches"), std::string::npos);
    // Preset to false and read with '?', as the variable may be absent. The call's result is
    // ignored, since only the flag matters here.
    bool noTitle = false;
    GameVars::ToBool("?NoTitleScreen", &noTitle);
    EXPECT_FALSE(noTitle);
}

// Looks at the options from two sides: the file's own datum shows which keys the file holds, and
// GameVars shows what the running game gets for them.
TEST_F(BootScriptsDataTest, TheGameOptionsGiveTheBootsKeysAndNoSwitchesOrOptionalOnes)
{
    HuxPtr<Datum> file = Datum::Load("bootScripts:/Scripts/GameOptions.txt");
    ASSERT_TRUE(file);
    for (const char* key : {"LegendXOffset", "LegendYOffset"})
    {
        // Asserted before use, because a missing key comes back as null and the kind check follows
        // the pointer.
        const Datum* value = Child(file, key);
        ASSERT_NE(value, nullptr) << key;
        EXPECT_EQ(value->GetValue().GetKind(), HuxScript::kToken_Real) << key;
    }
    // The merged game variables answer as the boot reads them.
    float offset = -1.0f;
    // Only the result is checked, so any offset will do, zero and negative ones included.
    EXPECT_EQ(GameVars::ToFloat("LegendXOffset", &offset), S_OK);
    EXPECT_EQ(GameVars::ToFloat("LegendYOffset", &offset), S_OK);
    uint32_t fontSize = 0;
    // Fatal on failure, as the range checks below mean nothing without a value. They accept 1 to
    // 255: cut to 8 bits, 256 would become 0 and 300 would become 44.
    ASSERT_EQ(GameVars::ToUint("LegendFontSize", &fontSize), S_OK);
    EXPECT_GT(fontSize, 0u);
    EXPECT_LT(fontSize, 256u) << "the font size is kept in 8 bits";
    EXPECT_GT(GameVars::GetCameraFloat("Zoom", "LevelEditorCloseDistance"), 0.0f);

    // The file's datum is searched and not the merged variables, so a failure here can only come
    // from a key in the file itself.
    for (const char* key : kSwitchKeys)
        EXPECT_EQ(Child(file, key), nullptr) << key << " is a switch's";
    for (const char* key : kOptionalKeys)
        EXPECT_EQ(Child(file, key), nullptr) << key << " is read with '?'";
}

TEST_F(BootScriptsDataTest, TheAnalyticsConfigurationIsAnEmptyBlock)
{
    HuxPtr<Datum> file = Datum::Load("bootScripts:/AnalyticsConfig.txt");
    ASSERT_TRUE(file) << "an empty text would not load";
    // Loading and being empty are separate conditions: the block has to parse, and then have no
    // entry in it.
    EXPECT_EQ(file->GetChildCount(), 0u);
    EXPECT_EQ(HuxHelp::GetAnalyticsManager(1), nullptr) << "no manager is made";
}

TEST_F(BootScriptsDataTest, TheHttpConfigurationNamesNoServiceAndNoSecret)
{
    HuxPtr<Datum> file = Datum::Load("bootScripts:/HttpConfig.txt");
    ASSERT_TRUE(file);
    for (const char* key : {"ClientId", "ClientSecret"})
    {
        // The key has to be there although its text is empty. The assertion also keeps a missing
        // key from being read through a null pointer.
        const Datum* value = Child(file, key);
        ASSERT_NE(value, nullptr) << key;
        EXPECT_STREQ(value->GetValueText(), "") << key;
    }
    for (const char* key : {"Logins", "Servers"})
    {
        const Datum* block = Child(file, key);
        ASSERT_NE(block, nullptr) << key;
        EXPECT_EQ(block->GetChildCount(), 0u) << key;
    }
    EXPECT_EQ(Child(file, "switch_vector"), nullptr);
    // The two ids and the two blocks checked above make four, so one more entry of whatever name,
    // even a repeated one, makes five and fails.
    EXPECT_EQ(file->GetChildCount(), 4u);
}

TEST_F(BootScriptsDataTest, TheGameOptionsGiveTheMatchFlowsKeys)
{
    const char* const floats[] = {"DOF_FocusPoint", "DOF_FocusLength", "PP_BlurSize", "EndOfGameGracePeriod",
                                  "SkurlDeathDelaySecs", "WarningTime", "WaterRiseAmount_Slow",
                                  "WaterRiseAmount_Medium", "WaterRiseAmount_Fast",
                                  "RandomSkurlPlacement_UpLeftRightCheckDist", "Interest.SkurlDrowningTimeout",
                                  "PostProcess.ShakeDuration", "PostProcess.VignetteDefault",
                                  "PostProcess.TintDefaults.Colour.r", "PostProcess.TintDefaults.Colour.a"};
    for (const char* key : floats)
    {
        // The preset is never compared. The result alone decides, so a negative value passes too,
        // as PP_BlurSize does with its -1.
        float value = -1234.0f;
        EXPECT_EQ(GameVars::ToFloat(key, &value), S_OK) << key;
    }
    for (const char* key : {"EndOfTurnGracePeriod", "NumWindSegments", "FarMapWindSegments"})
    {
        uint32_t value = 0;
        // Zero can be read without error, so the result alone is not enough. The preset of 0 also
        // fails the second check if nothing was written.
        EXPECT_EQ(GameVars::ToUint(key, &value), S_OK) << key;
        EXPECT_GT(value, 0u) << key;
    }
    // Starts as false, so the true expected below can only have come from the options.
    bool centre = false;
    EXPECT_EQ(GameVars::ToBool("Camera.CenterUponDeath", &centre), S_OK);
    EXPECT_TRUE(centre);
    EXPECT_TRUE(GameVars::ShouldAutoBakeWorld());
    // Starts at 0, so a read that wrote nothing does not match. The exact comparison is sound
    // because -1 has an exact float form.
    float blur = 0.0f;
    GameVars::ToFloat("PP_BlurSize", &blur);
    EXPECT_EQ(blur, -1.0f) << "the post-processor's own blur is kept";
    HuxPtr<Datum> file = Datum::Load("bootScripts:/Scripts/GameOptions.txt");
    ASSERT_TRUE(file);
    for (const char* key : {"PlacementSeed", "ScriptEditor"})
        EXPECT_EQ(Child(file, key), nullptr) << key << " is read with '?'";
}

// The instant replay after a player's turn is on, and each of its thresholds is given: a missing
// one can never be reached, and with the switch missing no turn is ever replayed.
TEST_F(BootScriptsDataTest, TheGameOptionsTurnTheInstantReplayOnWithEveryThreshold)
{
    // Starts as false, so a missing switch cannot look like one that is on.
    bool on = false;
    EXPECT_EQ(GameVars::ToBool("Replay_EnableAutoReplays", &on), S_OK);
    EXPECT_TRUE(on);
    uint32_t kills = 0;
    ASSERT_EQ(GameVars::ToUint("Replay_MinNumKilledSkurls", &kills), S_OK);
    EXPECT_GE(kills, 1u) << "a turn that killed nothing would be replayed every time";
    for (const char* key : {"Replay_HighValueDamage", "Replay_WeaponTravelDamage"})
    {
        int32_t damage = 0;
        // Accepts any success code, where the float reads below insist on S_OK. The damage starts
        // at 0, so a value that was never written fails the next check.
        EXPECT_TRUE(SUCCEEDED(GameVars::ToInt(key, &damage))) << key;
        EXPECT_GT(damage, 0) << key;
    }
    for (const char* key : {"Replay_SkurlBlastedTheshold", "Replay_WeaponTravelTheshold"})
    {
        // Starts below zero, so an unwritten value fails the second check, as does a threshold of
        // exactly 0.
        float seconds = -1.0f;
        EXPECT_EQ(GameVars::ToFloat(key, &seconds), S_OK) << key;
        EXPECT_GT(seconds, 0.0f) << key;
    }
}

// Most keys are only checked for being readable. Values are compared where a rule hangs on them:
// the damage level, the upward jumps, the interest levels and the curl-up speed.
TEST_F(BootScriptsDataTest, TheGameOptionsGiveEveryCreatureKey)
{
    // The creature's keys without a coded default must be there; those with one are given too.
    const char* const floats[] = {"SkurlWalkSpeed",
                                  "SkurlPushFrictionMinPrawnSecs",
                                  "SkurlPushFrictionDecay",
                                  "SkurlPushFrictionResetDist",
                                  "SkurlPreJumpSecs",
                                  "SkurlJumpForward.AftertouchForce",
                                  "SkurlJumpBackflip.AftertouchForce",
                                  "SkurlPrawnVelY",
                                  "SkurlAirDrag",
                                  "SkurlTwangMinSpeed",
                                  "SkurlTwangMaxAngleDeg",
                                  "FallDamageMinVelocity",
                                  "FallDamageMaxVelocity",
                                  "FallDamageScaleMin",
                                  "FallDamageScaleMax",
                                  "NinjaRopeAimAngleMin",
                                  "NinjaRopeAimAngleMax",
                                  "SkurlSkim",
                                  "SkurlBounceX",
                                  "SkurlBounceY",
                                  "SkurlLandDrag",
                                  "KnockedSkurlLandDrag",
                                  "SkurlYOffset",
                                  "SkurlShoveCollisionDelay",
                                  "SkurlShoveTransferStrength",
                                  "SkurlBeHitSpeechFrequency",
                                  "Interest.SkurlDrowningTimeout",
                                  "ControlDeadZones.Left",
                                  "ControlDeadZones.Right",
                                  "ControlDeadZones.AimUp",
                                  "ControlDeadZones.AimDown"};
    for (const char* key : floats)
    {
        float value = -1234.0f;
        EXPECT_EQ(GameVars::ToFloat(key, &value), S_OK) << key;
    }
    for (const char* key :
         {"SkurlWalkStep", "FallDamageConstant", "SkurlRevengeMinimum", "Replay_EscapeDeathDamage"})
    {
        int32_t value = -1234;
        // This compares the call's result and not the value read. An HRESULT is negative on
        // failure, so S_OK (0) and S_FALSE (1) pass, while E_FAIL (0x80004005) is below zero as a
        // signed number.
        EXPECT_GE(GameVars::ToInt(key, &value), 0) << key;
    }
    uint32_t level = 0;
    EXPECT_EQ(GameVars::ToUint("FallDamageLevel", &level), S_OK);
    EXPECT_EQ(level, 50u);
    for (const char* key : {"SkurlJumpForward", "SkurlJumpBackflip"})
    {
        // Starts at zero, so a jump that was not read fails the check on y. The x part is left
        // unchecked.
        XVector2f jump = {0.0f, 0.0f};
        EXPECT_EQ(GameVars::ToVector2(key, &jump), S_OK) << key;
        EXPECT_GT(jump.y, 0.0f) << key << ": y upward";
    }
    for (const char* key : {"UseNewSkurlCollisionVelocitytransfer", "FallDamageAfterExplosions"})
    {
        bool flag = false;
        EXPECT_EQ(GameVars::ToBool(key, &flag), S_OK) << key;
    }
    // Only the section's presence is checked; the pointer is not followed.
    HuxScript::Datum* explosion = nullptr;
    EXPECT_EQ(GameVars::FindSection("SkurlDeathExplosion", &explosion), S_OK);
    for (const char* key :
         {"SkurlRetreatStart", "VehicleRetreatStart", "CurrentSkurlMoving", "SkurlEnterTurn",
          "SkurlPendingDamage", "SkurlDamageOver", "SkurlPowerUp", "SkurlBlasted", "SkurlFalling",
          "SkurlDying", "SkurlDrowning", "SkurlGadgetControl"})
    {
        // Two conditions: the key exists, and its index is not 2, the level None. A key that is
        // present but set to None passes the first and fails the second.
        EXPECT_NE(GameVars::FindInterestValue(key), nullptr) << key;
        EXPECT_NE(GameVars::GetInterestIndex(key), 2) << key << " names a level other than None";
    }
    // The curl-up speed lies above the fall damage's minimum: falls arm the damage first.
    float prawn = 0.0f, minimum = 0.0f;
    GameVars::ToFloat("SkurlPrawnVelY", &prawn);
    GameVars::ToFloat("FallDamageMinVelocity", &minimum);
    EXPECT_GT(prawn, minimum);
}
