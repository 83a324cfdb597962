// The creature's tuning as the creature reads it at initialisation: coded defaults for missing
// keys, 0 and the reader's report for a missing key without one (never stray memory), camera
// interests by name, the hard landing's angle as its cosine; and a walk scale no pixel walk can
// finish stays a frame's work.
#include <gtest/gtest.h>

#include <string>

#include "../../../../../../HUX/src/XBase/ErrorLogCapture.h"
#include "HuxScript/DatumError.h"
#include "Skurls/App/SkurlsModule.h"
#include "SkurlTestKit.h"
#include "XMath/XMathFunctions.h"

using namespace SkurlTestKit;

namespace
{
// Counts matches that do not overlap, since each search resumes after the whole of the last match:
// "aa" is found once in "aaa". The word must not be empty, or the search would never advance.
size_t Occurrences(const std::string& text, const std::string& word)
{
    size_t count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size()))
        ++count;
    return count;
}

// Attaches a creature straight to the caller's harness instead of going through CreatureWorld, so
// the test alone decides which game variables the creature reads. The caller checks the result for
// null.
HuxPtr<Skurl> Made(MatchHarness::Harness& harness)
{
    return harness.Attach<Skurl>(CLSID_Skurl);
}
} // namespace

TEST(SkurlTuningTest, MissingKeysKeepTheirDefaultsOrReadZeroWithTheReadersReport)
{
    MatchHarness::HarnessOptions options;
    options.gameVars = "GameVars = { NumWindSegments = 10; }";
    MatchHarness::Harness harness(options);
    harness.physics->Initialise();
    // Drops whatever was reported while the harness and physics were set up, so the reports
    // gathered below date from the creature's own making. It has to come before Made, which is
    // when the tuning is read.
    HuxScript::ClearErrors();
    HuxPtr<Skurl> s = Made(harness);
    ASSERT_TRUE(s);
    const SkurlTuning& t = s->GetTuning();
    // No coded default: 0, bit for bit.
    EXPECT_EQ(t.walkStep, 0);
    // Comparing bits is stricter than comparing with 0.0f: a negative zero equals 0.0f but has its
    // sign bit set, so it would fail here.
    for (float value : {t.walkSpeed, t.preJumpSecs, t.jumpForward[0], t.jumpForward[1], t.jumpBackflip[0],
                        t.jumpBackflip[1], t.jumpForwardAftertouch, t.jumpBackflipAftertouch, t.prawnVelY,
                        t.airDrag, t.twangMinSpeedSquared, t.ropeAimAngleMin, t.ropeAimAngleMax,
                        t.drowningTimeout, t.deadZones[0], t.deadZones[3], t.pushFrictionResetDistSquared})
        EXPECT_EQ(Bits(value), 0u);
    EXPECT_EQ(t.escapeDeathDamage, 0);
    EXPECT_FALSE(t.hasDeathExplosion);
    std::string reports;
    // The reports are joined into one text because neither their order nor their number matters,
    // only that each key below is named somewhere.
    for (uint32_t i = 0; i < HuxScript::GetErrorCount(); ++i)
        reports += static_cast<const char*>(HuxScript::GetError(i));
    for (const char* key :
         {"SkurlWalkStep", "SkurlWalkSpeed", "SkurlJumpForward", "Replay_EscapeDeathDamage"})
        EXPECT_NE(reports.find(key), std::string::npos) << key << ": the reader reports it";
    // The coded defaults.
    EXPECT_EQ(t.fallDamageLevel, 50u);
    EXPECT_EQ(Bits(t.fallDamageMinVelocity), Bits(8.67f));
    EXPECT_EQ(Bits(t.fallDamageMaxVelocity), Bits(20.0f));
    EXPECT_EQ(Bits(t.fallDamageScaleMin), Bits(0.002f));
    EXPECT_EQ(Bits(t.fallDamageScaleMax), Bits(0.07f));
    EXPECT_EQ(t.fallDamageConstant, 1);
    EXPECT_TRUE(t.fallDamageAfterExplosions);
    EXPECT_EQ(Bits(t.skim), Bits(2.0f));
    EXPECT_EQ(Bits(s->GetSkimFactor()), Bits(2.0f));
    EXPECT_EQ(Bits(t.bounceX), Bits(0.6f));
    EXPECT_EQ(Bits(t.bounceY), Bits(0.0f));
    EXPECT_EQ(Bits(t.landDrag), Bits(0.96f));
    EXPECT_EQ(Bits(t.knockedLandDrag), Bits(0.96f));
    EXPECT_EQ(Bits(t.shoveCollisionDelay), Bits(0.5f));
    EXPECT_EQ(Bits(t.shoveTransferStrength), Bits(0.9f));
    EXPECT_EQ(Bits(t.beHitSpeechFrequency), Bits(1.0f));
    EXPECT_EQ(Bits(t.pushFrictionMinPrawnSecs), Bits(10.0f));
    EXPECT_EQ(Bits(t.pushFrictionDecay), Bits(1.0f));
    EXPECT_FALSE(t.newCollisionVelocityTransfer);
    for (int32_t interest : t.stateInterest)
        EXPECT_EQ(interest, ActivityMan::kInterest_None);
    EXPECT_EQ(t.enterTurnInterest, ActivityMan::kInterest_None);
    // The missing angle reads as 0 like the others, but the field holds its cosine, so the sign of
    // a missing key here is 1 and not 0.
    EXPECT_EQ(Bits(t.twangMaxAngleCos), Bits(1.0f)) << "cos 0";
}

TEST(SkurlTuningTest, GivenKeysAreReadInterestsByNameAndTheAngleAsItsCosine)
{
    CreatureWorld w(false,
                    "SkurlLandDrag = 0.9; SkurlPushFrictionDecay = 3.0; "
                    "Interest = { SkurlDrowningTimeout = 2.0; SkurlFalling = \"medium\"; "
                    "SkurlEnterTurn = \"SkurlMoving\"; SkurlBlasted = \"High\"; SkurlDying = \"nonsense\"; } "
                    "SkurlDeathExplosion = { LandGougeRadius = 40.0; }");
    HuxPtr<Skurl> s = w.Creature(0, {FixtureLand::kFloorX, 100.0f});
    const SkurlTuning& t = s->GetTuning();
    EXPECT_EQ(t.walkStep, 6);
    EXPECT_EQ(Bits(t.walkSpeed), Bits(1.0f));
    EXPECT_EQ(Bits(t.jumpForward[0]), Bits(2.5f));
    EXPECT_EQ(Bits(t.jumpBackflipAftertouch), Bits(0.5f));
    EXPECT_EQ(Bits(t.twangMinSpeedSquared), Bits(36.0f));
    // The degrees are turned to radians inside the brackets first. Regrouping the product could
    // round differently and break the comparison of bits.
    EXPECT_EQ(Bits(t.twangMaxAngleCos), Bits(XMath::Cos(30.0f * (3.14159265f / 180.0f))));
    // Only SkurlLandDrag is given. In the test above both drags read 0.96, which could not tell a
    // fallback to the land drag from a fixed default.
    EXPECT_EQ(Bits(t.knockedLandDrag), Bits(0.9f)) << "the knocked drag defaults to the land drag";
    EXPECT_EQ(Bits(t.pushFrictionDecay), Bits(1.0f)) << "held to 0..1";
    EXPECT_EQ(Bits(t.pushFrictionResetDistSquared), Bits(1600.0f));
    // The name is given in lower case and still recognised: an unknown one would read 12, as the
    // dying state does below.
    EXPECT_EQ(t.stateInterest[kSkurlState_Falling], 6);
    EXPECT_EQ(t.enterTurnInterest, 11);
    EXPECT_EQ(t.stateInterest[kSkurlState_Blasted], 9);
    // The string has no key for prawning or skimming; both show the 9 that SkurlBlasted = "High"
    // gives.
    EXPECT_EQ(t.stateInterest[kSkurlState_Prawning], 9);
    EXPECT_EQ(t.stateInterest[kSkurlState_Skimming], 9);
    EXPECT_EQ(t.stateInterest[kSkurlState_LandDieing], 12) << "an unknown name is the highest level, Max";
    EXPECT_EQ(t.stateInterest[kSkurlState_Standing], ActivityMan::kInterest_None);
    EXPECT_TRUE(t.hasDeathExplosion);
    // Works out as 9 / (15 / 60) = 9 / 0.25 = 36. The expected value stays an expression so that
    // it rounds as a float calculation does.
    EXPECT_EQ(Bits(s->GetWalkSpeedEstimate()), Bits(1.0f * 9.0f / (15.0f * (1.0f / 60.0f))));
}

TEST(SkurlTuningTest, AWalkScaleBeyondAnyWalkStaysOneFramesWork)
{
    CreatureWorld w;
    HuxPtr<Skurl> s = w.Creature(0, {FixtureLand::kFloorX, 100.0f});
    const XVector2f home = s->GetPosition();
    // What 0xCDCDCDCD reads as a float: -4.3e8.
    const uint32_t fill = 0xCDCDCDCDu;
    float scale;
    // Copying the bytes keeps the bit pattern; a cast would convert the integer's value to a large
    // positive float instead.
    std::memcpy(&scale, &fill, sizeof(scale));
    for (int i = 0; i < 30; ++i)
    {
        s->SetHeld(Skurl::kRight, true);
        s->SetWalkScale(scale);
        w.Frame();
    }
    // The scale is negative, so the distance is checked in both directions. A walk that tried to
    // cover the full scale would show up as a test that hangs before reaching this line.
    EXPECT_LT(std::fabs(s->GetPosition().x - home.x), 64.0f);
    EXPECT_FALSE(s->IsPositionBlocked(s->GetPosition()));
}

// The walk probes the step height up and down for every pixel it walks: a height from the data
// beyond what a creature climbs is held at load, with one line naming the key.
TEST(SkurlTuningTest, AStepHeightOutsideWhatAWalkClimbsIsHeldAtLoadWithOneLineNamingTheKey)
{
    struct Case
    {
        const char* given;
        int32_t used;
        bool reported;
    };
    // 64 and 65 sit on either side of the limit: 64 is used unreported and 65 is held, so
    // kMaxWalkStep must be 64. At the lower end 0 is accepted silently, while negative heights
    // become 0 with a report.
    for (const Case& c : {Case{"2000000000", SkurlTuning::kMaxWalkStep, true},
                          Case{"1000000", SkurlTuning::kMaxWalkStep, true}, Case{"-3", 0, true},
                          Case{"64", 64, false}, Case{"65", SkurlTuning::kMaxWalkStep, true},
                          Case{"0", 0, false}, Case{"-2147483648", 0, true}, Case{"6", 6, false}})
    {
        SCOPED_TRACE(c.given);
        const std::string extra = std::string("SkurlWalkStep = ") + c.given + ";";
        CreatureWorld w(false, extra.c_str());
        // The capture starts after the world is built and before the creature is made, so it
        // covers the moment the tuning is read without the world's own set-up.
        ErrorLogCapture log(g_GameUnitContext, "Skurls");
        HuxPtr<Skurl> s = w.Creature(0, {FixtureLand::kFloorX, 100.0f});
        EXPECT_EQ(s->GetTuning().walkStep, c.used);
        // The two counts work together: one mention of the key and one line end mean a single line
        // that names it. A second line about anything else would fail the next check.
        EXPECT_EQ(Occurrences(log.Errors(), "SkurlWalkStep"), c.reported ? 1u : 0u) << log.Errors();
        EXPECT_EQ(Occurrences(log.Errors(), "\n"), c.reported ? 1u : 0u) << log.Errors();
        // Cases held at or given as 0 end here; the walk below is checked only for heights above
        // 0.
        if (c.used == 0)
            continue;
        // And the walk goes on over the flat floor with the held height.
        const float home = s->GetPosition().x;
        for (int i = 0; i < 20; ++i)
        {
            s->SetHeld(Skurl::kRight, true);
            s->SetWalkScale(1.0f);
            w.Frame();
        }
        EXPECT_GT(s->GetPosition().x, home + 5.0f);
        EXPECT_EQ(s->GetState(), kSkurlState_Walking);
    }
}
