// The poser's effects and render update: depths, tints, the gravestone's random start, the
// surrender's teleport, the skid effect's fade, the thought bubble and the one-shot sounds.
#include "PoserFixture.h"

#include <bit>

#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Render/BaseMesh.h"
#include "XApp/LogicalRandom.h"
#include "Xrm/meshes/XMeshInstance.h"

namespace PoserTest
{
namespace
{
using Effects = Poser;

// Compares floats exactly, bit by bit, which also tells 0.0 from -0.0.
uint32_t Bits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

// Borrowed pointer: valid only while the poser keeps its mesh.
XMeshInstance* MeshOf(SkurlPoser* poser)
{
    HuxPtr<XMeshInstance> mesh;
    mesh.Attach(poser->GetMesh());
    return mesh.Get();
}

// A waiting creature lies at 0.09 - (index * 1.44 / 17 + 0.72), so a higher index is further back:
// about -0.63 for index 0 and -1.985 for index 16. The active creature drops the whole offset and
// lies at 0.09 whatever its index. The gravestone ignores the active flag: index 5 gives about
// -2.584.
TEST_F(Effects, DepthsFollowTheIndexAndTheActiveCreatureIsInFront)
{
    struct Row
    {
        int32_t index;
        bool active;
        float z;
        float grave;
    };
    // The expected values are compared by bits, so the order of the float operations matters:
    // regrouping a sum can change its last bit.
    for (const Row& row : {Row{0, false, 0.09f - 0.72f, -2.16f},
                           Row{16, false, 0.09f - (16.0f * 1.44f / 17.0f + 0.72f), -(16.0f * 1.44f / 17.0f) - 2.16f},
                           Row{5, true, 0.09f, -(5.0f * 1.44f / 17.0f) - 2.16f}})
    {
        // Set before stepping, as the fixture's flags are what the poser's update receives.
        active = row.active;
        HuxPtr<SkurlPoser> poser = Make(row.index);
        Step(poser.Get());
        EXPECT_EQ(Bits(poser->GetBlock().meshPosition[2]), Bits(row.z)) << row.index;
        EXPECT_EQ(Bits(poser->GetBlock().gravestonePosition[2]), Bits(row.grave)) << row.index;
        EXPECT_EQ(Bits(poser->GetDepthStep()), Bits(1.44f));
    }
}

TEST_F(Effects, ExactlyOneTintIsOnByPoisonBurnAndElectrocution)
{
    struct Row
    {
        bool poisoned;
        bool burning;
        bool electrocuted;
        const char* tint;
    };
    // Burning wins over electrocution, with or without poison. Poison does not replace the other
    // tint but selects its "ToPoisoned" variant, and shows as TintPoisoned only when it is alone.
    for (const Row& row : {Row{false, false, false, "TintNone"}, Row{false, false, true, "TintElectrocuted"},
                           Row{false, true, false, "TintBurnt"}, Row{false, true, true, "TintBurnt"},
                           Row{true, false, false, "TintPoisoned"},
                           Row{true, false, true, "TintElectrocutedToPoisoned"},
                           Row{true, true, true, "TintBurntToPoisoned"}})
    {
        HuxPtr<SkurlPoser> poser = Make();
        Step(poser.Get());
        // The three conditions reach the poser by different ways: poison is a flag, burning is a
        // started tint, and electrocution follows from the animation state.
        poser->SetConditionFlag(SkurlPoser::kPoisoned, row.poisoned);
        if (row.burning)
            poser->StartTint(7);
        if (row.electrocuted)
            poser->SetAnimState(18);
        // Drops the calls of the first step, so that only weights set under the row's conditions
        // count.
        ClearCalls();
        Step(poser.Get());
        XMeshInstance* mesh = MeshOf(poser.Get());
        for (const char* tint : SkurlPoser::kTintClips)
        {
            const std::vector<ClipCall> calls = CallsOf(mesh, poser->FindClipIndex(tint));
            // Tints that are off must be written too, with weight 0. A tint that was merely
            // skipped would keep its earlier weight and mix with the new one.
            ASSERT_FALSE(calls.empty()) << tint;
            const bool on = std::string(tint) == row.tint;
            EXPECT_EQ(Bits(calls.back().weight), Bits(on ? 1.0f : 0.0f)) << row.tint << " " << tint;
            // The clip's time is checked only for tints without burning, which stand at 1.0; for
            // the burning rows it is left open.
            if (on && !row.burning)
            {
                EXPECT_EQ(Bits(calls.back().time), Bits(1.0f)) << tint;
            }
        }
    }
}

TEST_F(Effects, TheGravestoneDrawsItsStartWithOrWithoutAGoClip)
{
    StockGravestone("Plain", "CU_Gravestone_Plain");
    MatchSpec::BeginEdit();
    MatchSpec::SetNumTeams(2);
    MatchSpec::SetTeamGravestone(1, XString("Plain"));
    MatchSpec::EndEdit();
    // Creature 3 has the gravestone with a "Go" clip and creature 9, of the second team, the one
    // without. Both must draw 1 + 16 = 17 numbers: if the draw were skipped for the missing clip,
    // every later draw from the shared logical random numbers would shift with the choice of
    // gravestone.
    for (int32_t index : {3, 9})
    {
        LogicalRandom::Seed(11);
        HuxPtr<SkurlPoser> poser = Make(index);
        const uint16_t after = LogicalRandom::GetState()->DrawCount;
        LogicalRandom::Seed(11);
        HuxPtr<SkurlPoser> other = Make(index);
        EXPECT_EQ(LogicalRandom::GetState()->DrawCount, after);
        EXPECT_EQ(after, 17u) << index << ": the gravestone's time and the pool of 16";
    }
    HuxPtr<SkurlPoser> withGo = Make(3);
    HuxPtr<SkurlPoser> plain = Make(9);
    EXPECT_STREQ(withGo->GetGravestoneMesh()->GetMeshName(), "CU_Gravestone_01");
    EXPECT_STREQ(plain->GetGravestoneMesh()->GetMeshName(), "CU_Gravestone_Plain");
    const int32_t go = withGo->GetGravestoneMesh()->GetAnimationIndex("Go");
    EXPECT_TRUE(withGo->GetGravestoneMesh()->IsAnimationLooping(go));
    // The random numbers are not seeded again in between, so this gravestone draws a start of its
    // own.
    HuxPtr<SkurlPoser> second = Make(4);
    EXPECT_NE(Bits(withGo->GetGravestoneMesh()->GetAnimationTime(go)),
              Bits(second->GetGravestoneMesh()->GetAnimationTime(go)))
        << "two gravestones do not move in step";
}

TEST_F(Effects, TheTeleportStartsOnceHalfASecondBeforeTheSurrenderEnds)
{
    HuxPtr<SkurlPoser> poser = Make();
    poser->SetAnimState(16);
    EXPECT_TRUE(poser->GetSurrenderMesh()->IsVisible());
    int spawnedAt = -1;
    int spawns = 0;
    // Runs past the end of the 2 s surrender, so a second spawn would be counted as well.
    for (int frame = 1; frame <= 130; ++frame)
    {
        const size_t before = effects->calls.size();
        Step(poser.Get());
        for (size_t i = before; i < effects->calls.size(); ++i)
        {
            if (effects->calls[i].what == "Spawn PFX_TeleportOut")
            {
                ++spawns;
                spawnedAt = frame;
            }
        }
    }
    EXPECT_EQ(spawns, 1);
    float t = 0.0f;
    int expected = 0;
    // Adds up the same float step as the game instead of dividing, so that rounding cannot move
    // the expected frame by one.
    while (2.0f - t > 0.5f)
    {
        t = t + 1.0f * kLogicStep;
        ++expected;
    }
    EXPECT_EQ(spawnedAt, expected) << "at 1.5 s of the 2 s surrender";
    const std::vector<std::string> heard = OneShots();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "Skurls/Weapons/TeleporterOut"), 1);
    EXPECT_TRUE(poser->IsSurrenderFinished());
    EXPECT_FALSE(poser->GetSurrenderMesh()->IsVisible());
    // The creature stays hidden after the surrender mesh has gone.
    EXPECT_EQ(poser->GetBlock().visible, 0);
}

TEST_F(Effects, ASkidThatLeavesTheGroundFadesItsEffectForATenthOfASecond)
{
    HuxPtr<SkurlPoser> poser = Make();
    poser->SetAnimState(13);
    ASSERT_EQ(effects->calls.front().what, "Create PFX_Skid");
    Step(poser.Get(), 3);
    // Takes effect with the next step, which hands the flag to the poser.
    supported = false;
    const size_t before = effects->calls.size();
    int frames = 0;
    // The effect's handle is kept while it fades and becomes -1 at the end. The limit of 30 ends
    // the loop if that never happens.
    while (poser->GetBlock().skidEffect != -1 && frames < 30)
    {
        Step(poser.Get());
        ++frames;
    }
    EXPECT_GE(frames, 6);
    EXPECT_LE(frames, 8);
    // The first call after the ground is lost is the stop; the fade runs after it.
    EXPECT_EQ(effects->calls[before].what, "Stop");
    supported = true;
    Step(poser.Get());
    EXPECT_NE(poser->GetBlock().skidEffect, -1) << "grounded again: a new effect";
    poser->SetAnimState(0);
    // No step lies in between: changing the state clears the handle itself, without a fade.
    EXPECT_EQ(poser->GetBlock().skidEffect, -1) << "leaving the skid stops it at once";
}

TEST_F(Effects, AComputersThoughtBubbleLoopsItsThoughtAndHidesAfterItsEndClip)
{
    MatchSpec::BeginEdit();
    MatchSpec::SetNumTeams(1);
    // Naming an AI character is what makes the team a computer's, and so gives creature 2 its
    // bubble.
    MatchSpec::SetTeamAICharacter(0, XString("Sly"));
    MatchSpec::EndEdit();
    HuxPtr<SkurlPoser> poser = Make(2);
    BaseMesh* bubble = poser->GetThoughtBubble();
    ASSERT_NE(bubble, nullptr) << "a computer's creature thinks";
    poser->ShowThoughtBubble(true);
    EXPECT_TRUE(bubble->IsVisible());
    Step(poser.Get(), 40);
    EXPECT_TRUE(bubble->IsAnimationLooping(bubble->GetAnimationIndex("Loop")));
    EXPECT_TRUE(bubble->IsAnimationPlaying(bubble->GetAnimationIndex("Question")));
    poser->ShowThoughtBubble(false);
    // Hiding is not immediate: the bubble stays visible until its "End" clip has played, which
    // these 31 steps cover.
    Step(poser.Get(), 31);
    EXPECT_FALSE(bubble->IsVisible()) << "after End";
    EXPECT_EQ(poser->GetBlock().thoughtKind, 15);
    HuxPtr<SkurlPoser> human = Make(9);
    // Callers must expect null here, since a human's creature has no bubble.
    EXPECT_EQ(human->GetThoughtBubble(), nullptr);
}

TEST_F(Effects, RecoveringAsksForTheRecoverSoundAtTheMesh)
{
    HuxPtr<SkurlPoser> poser = Make();
    poser->SetAnimState(12);
    Step(poser.Get());
    // Checks the count first, so that reading the first entry is valid and a sound asked for twice
    // is noticed.
    ASSERT_EQ(OneShots().size(), 1u);
    EXPECT_EQ(OneShots()[0], "Skurls/Weapons/SkurlRecover");
}

TEST_F(Effects, ThePoserIsReadyToPauseOnceARenderUpdateFollowedTheLogic)
{
    HuxPtr<SkurlPoser> poser = Make();
    // Calls the logic update directly, so no render update follows it and the poser is not ready
    // yet.
    poser->Update(nullptr, position, direction, facingRight, visible, active, supported);
    EXPECT_EQ(poser->IsReadyToPause(0.0f), 0);
    renderTime += kLogicStep;
    harness->tasks->Render(renderTime);
    EXPECT_EQ(poser->IsReadyToPause(0.0f), 1) << "with no mesh made yet as well";
}
} // namespace
} // namespace PoserTest
