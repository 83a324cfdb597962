// The goat rope: made by its class name, a rope that stretches with the roper's speed up to
// its maximum and gives the stretch back, and its two snapshot parts.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

#include "RopeRig.h"
#include "Skurls/Physics/Rope/GoatRopePhysics.h"
#include "XBase/Huxmo.h"
#include "XMath/XMathFunctions.h"

using namespace RopeTestKit;

namespace
{
using Rig = RopeRig<GoatRopePhysics>;

uint32_t Bits(float v)
{
    return std::bit_cast<uint32_t>(v);
}

// The class id registered under the name, as a datum naming the class finds it.
CLSID ClassIdOf(const char* name)
{
    HuxClass* record = HuxClass::FindByName(name);
    return record != nullptr && record->GetClassId() != nullptr ? *record->GetClassId() : CLSID{};
}
} // namespace

TEST(GoatRopePhysicsTest, TheClassNameMakesAGoatRope)
{
    RopeWorld world;
    HuxPtr<GoatRopePhysics> rope = MatchHarness::Harness::Make<GoatRopePhysics>(ClassIdOf("GoatRopePhysics"));
    ASSERT_TRUE(rope);
    EXPECT_EQ(rope->GetStretchBlock().stretch, 0.0f);
    EXPECT_EQ(rope->GetStretchBlock().maxStretch, 0.0f) << "nothing stretches until tuned";
    HuxPtr<HuxScript::Datum> weapon = LoadDatum(kRopeDatum);
    rope->LoadTuning(weapon.Get());
    EXPECT_EQ(Bits(rope->GetStretchBlock().maxStretch), Bits(6.0f));
    EXPECT_EQ(Bits(rope->GetStretchBlock().elasticity), Bits(0.5f));
    EXPECT_EQ(rope->GetTuning().maxLength, 200.0f) << "and the rope's own tuning";
}

TEST(GoatRopePhysicsTest, TheRopeStretchesWithSpeedUpToTheMaximumAndComesBackAtRest)
{
    Rig rig(CLSID_GoatRopePhysics);
    rig.Fasten();
    ASSERT_TRUE(rig.roper->IsOnRope());
    ASSERT_EQ(rig.roper->GetRopeLength(), 50.0f);
    // 8 pixels a frame: 0.5 x 8 = 4 pixels of stretch.
    rig.roper->SetVelocity({8.0f, 0.0f});
    rig.Frame();
    EXPECT_EQ(rig.rope->GetStretchBlock().stretch, 4.0f);
    EXPECT_EQ(rig.roper->GetRopeLength(), 54.0f);
    // A fast roper: 0.5 x 40 = 20, held to 6; last frame's 4 given back first.
    rig.roper->SetVelocity({0.0f, 40.0f});
    rig.Frame();
    EXPECT_EQ(rig.rope->GetStretchBlock().stretch, 6.0f);
    EXPECT_EQ(rig.roper->GetRopeLength(), 56.0f);
    // At rest: no stretch, the rope back at its reeled length.
    rig.roper->SetVelocity({0.0f, 0.0f});
    rig.Frame();
    EXPECT_EQ(rig.rope->GetStretchBlock().stretch, 0.0f);
    EXPECT_EQ(rig.roper->GetRopeLength(), 50.0f);
    // Reeling and stretching in one frame: the reel's 4 off the reeled length, then the stretch.
    rig.roper->SetVelocity({6.0f, 8.0f});
    Inputs in;
    in.reelIn = 1;
    rig.Frame(in);
    // The reel's length change scaled the speed by 50 / 46 before the stretch reads it.
    const float scale = 50.0f / 46.0f;
    const float vx = 6.0f * scale;
    const float vy = 8.0f * scale;
    const float s = 0.5f * XMath::Sqrt(vx * vx + vy * vy);
    EXPECT_EQ(Bits(rig.rope->GetStretchBlock().stretch), Bits(s));
    EXPECT_EQ(Bits(rig.roper->GetRopeLength()), Bits(46.0f + s));
}

TEST(GoatRopePhysicsTest, WithoutTheKeysTheRopeDoesNotStretch)
{
    Rig rig(CLSID_GoatRopePhysics, "Rope = { NinjaRopeMinLength = 20.0; NinjaRopeMaxLength = 200.0; "
                                   "NinjaRopeFireSpeed = 20.0; }");
    rig.Fasten();
    ASSERT_TRUE(rig.roper->IsOnRope());
    rig.roper->SetVelocity({30.0f, 0.0f});
    rig.Frame();
    EXPECT_EQ(rig.rope->GetStretchBlock().stretch, 0.0f);
    EXPECT_EQ(rig.roper->GetRopeLength(), 50.0f);
}

TEST(GoatRopePhysicsTest, AStretchTheRopeRefusesIsNotCounted)
{
    Rig rig(CLSID_GoatRopePhysics);
    rig.Fasten();
    // An end blocked a stretch further down: the floor of land just under the box.
    FixtureLand::Fill(1990, int32_t(kRoperY) + 6, 2010, int32_t(kRoperY) + 30);
    rig.roper->SetVelocity({8.0f, 0.0f});
    rig.Frame();
    EXPECT_EQ(rig.rope->GetStretchBlock().stretch, 0.0f);
    EXPECT_EQ(rig.roper->GetRopeLength(), 50.0f);
}

TEST(GoatRopePhysicsTest, BothPartsAreSavedLoadedAndSavedAlike)
{
    Rig rig(CLSID_GoatRopePhysics);
    rig.Fasten();
    rig.roper->SetVelocity({8.0f, 0.0f});
    rig.Frame();
    HuxPtr<NinjaRopePhysics> plain = MatchHarness::Harness::Make<NinjaRopePhysics>(CLSID_NinjaRopePhysics);
    HuxPtr<GoatRopePhysics> fresh = MatchHarness::Harness::Make<GoatRopePhysics>(CLSID_GoatRopePhysics);
    const uint32_t base = plain->GetSnapshotSize(0) - 92u;
    EXPECT_EQ(rig.rope->GetSnapshotSize(0), base + 104u);
    std::vector<uint8_t> saved(rig.rope->GetSnapshotSize(0));
    ASSERT_EQ(rig.rope->SaveSnapshot(saved.data()), saved.size());
    EXPECT_EQ(std::memcmp(saved.data(), &rig.rope->GetStretchBlock(), 12), 0) << "the stretch part first";
    EXPECT_EQ(std::memcmp(saved.data() + 12, &rig.rope->GetBlock(), 92), 0) << "then the rope's";
    ASSERT_EQ(fresh->LoadSnapshot(saved.data()), saved.size());
    std::vector<uint8_t> again(fresh->GetSnapshotSize(0));
    fresh->SaveSnapshot(again.data());
    EXPECT_EQ(again, saved);
    EXPECT_EQ(fresh->GetSnapshotChecksum(), rig.rope->GetSnapshotChecksum());
    EXPECT_EQ(fresh->GetBlock().state, NinjaRopePhysics::kState_Swinging);

    for (uint32_t field : {0u, 11u, 12u, 103u})
        EXPECT_STREQ(rig.rope->GetSnapshotFieldName(field), "GoatRopePhysics") << field;
    EXPECT_STREQ(rig.rope->GetSnapshotFieldName(104), plain->GetSnapshotFieldName(92));
    EXPECT_STREQ(plain->GetSnapshotFieldName(91), "NinjaRopePhysics");
}
