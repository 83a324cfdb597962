// The placed objects as the program sets them up: the round loads the data set's equipment rows
// through the game's own loader (no row written in by the test), the payload manager made by
// class id builds its pools from them, and each object deployed from a description reads the
// values its shipped row gives.
#include <gtest/gtest.h>

#include <string>

#include "ObjectsTestKit.h"
#include "Skurls/Payload/Objects/SentryMiniGunPayload.h"

using namespace ObjectsTestKit;

namespace
{
struct ShippedRound
{
    ShippedRound() : round(RealTurnKit::DefaultPlacements(), false, SchemeTestKit::BundleScripts())
    {
        CarryShippedMasks(round);
        MatchHarness::ClassSwap game(PayloadMan::GetStaticClass(), PayloadMan::GetStaticClass());
        payloads = round.harness.Attach<PayloadMan>(CLSID_PayloadMan);
    }
    template <class T> T* Place(const PayloadSpawnDesc& description)
    {
        return static_cast<T*>(payloads->CreatePayload(description));
    }

    RealTurnKit::Round round;
    HuxPtr<PayloadMan> payloads;
};

TEST(ObjectsShippedRowsProbeTest, EachObjectReadsItsShippedRowThroughTheGamesOwnLoader)
{
    ShippedRound r;
    ASSERT_TRUE(r.payloads);

    MinePayload* mine = r.Place<MinePayload>(ObjectRound::Describe(kPayload_Mine, {kLowerFloorX, 0.0f}));
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->GetTriggerRadius(), 40.0f);
    EXPECT_EQ(mine->GetTriggerGroups(), 0x4C003Cu);
    EXPECT_TRUE(mine->IsMagnetic());
    EXPECT_EQ(mine->GetMineBlock().armTimer, 1.5f) << "a thrown mine waits its shipped delay";

    TankMinePayload* tank = r.Place<TankMinePayload>(ObjectRound::Describe(kPayload_TankMine, {1500.0f, 0.0f}));
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->GetTriggerRadius(), 30.0f);
    EXPECT_EQ(tank->GetTriggerGroups(), 0x40040u);

    BarrelPayload* barrel = r.Place<BarrelPayload>(ObjectRound::Describe(kPayload_OilBarrel, {1560.0f, 0.0f}));
    ASSERT_NE(barrel, nullptr);
    EXPECT_EQ(barrel->GetBarrelBlock().explodeDelay, 0.5f);
    EXPECT_EQ(barrel->GetBarrelBlock().ignoreExplosionDelay, 1);
    EXPECT_EQ(barrel->GetBarrelBlock().aboutToExplodeInterest, uint32_t(CameraInterestFromName("VeryHigh")));

    for (const bool attract : {true, false})
    {
        SCOPED_TRACE(attract ? "attracting" : "repelling");
        PayloadSpawnDesc placed = ObjectRound::Describe(kPayload_Electromagnet, {attract ? 1200.0f : 1250.0f, 0.0f});
        placed.MagnetAttract = attract ? 1 : 0;
        ElectromagnetPayload* magnet = r.Place<ElectromagnetPayload>(placed);
        ASSERT_NE(magnet, nullptr);
        EXPECT_EQ(magnet->GetEffectRadius(), 300.0f);
        EXPECT_EQ(magnet->GetMagnetMode(), attract ? 1u : 0u);
        EXPECT_EQ(std::string(magnet->GetMeshName()), attract ? "ElectromagnetAttract" : "ElectromagnetRepel");
        EXPECT_EQ(magnet->GetMaxHealth(), magnet->GetHealth());
        EXPECT_GT(magnet->GetMaxHealth(), 0);
    }

    // The thrown mine draws the camera at its row's level while it has yet to arm.
    r.round.Frame();
    r.round.Frame();
    EXPECT_EQ(mine->GetMineBlock().interest, uint32_t(CameraInterestFromName("Low")));
}

TEST(ObjectsShippedRowsProbeTest, TheSentryGunAndThePresentReadTheirShippedRowsThroughTheGamesOwnLoader)
{
    ShippedRound r;
    ASSERT_TRUE(r.payloads);
    // The pools are the ones the manager made by class id: the mini gun is a gun of its own class.
    SentryGunPayload* pooled = static_cast<SentryGunPayload*>(r.payloads->GetPooledPayload(kPayload_SentryGun, 0));
    ASSERT_NE(pooled, nullptr);
    EXPECT_EQ(pooled->GetClass(), SentryGunPayload::GetStaticClass());
    EXPECT_EQ(pooled->GetState(), SentryGunPayload::kState_Disabled) << "set up, not deployed";

    // The mini gun is made by its class id as any registered class is, a sentry gun of its own record.
    const CLSID* mini = SentryMiniGunPayload::GetStaticClass()->GetClassId();
    ASSERT_NE(mini, nullptr);
    ASSERT_NE(Huxmo::GetInstance()->FindCreatableClass(mini), nullptr);
    IXUnknown* made = Huxmo::GetInstance()->CreateInstance(mini);
    ASSERT_NE(made, nullptr);
    HuxPtr<SentryGunPayload> asGun(dynamic_cast<SentryGunPayload*>(static_cast<IXSerializable*>(made)));
    ASSERT_TRUE(asGun);
    EXPECT_EQ(asGun->GetClass(), SentryMiniGunPayload::GetStaticClass());
    EXPECT_EQ(asGun->GetCollisionGroup(), kGroup_SentryGun);
    asGun.Reset();

    SentryGunPayload* gun =
        r.Place<SentryGunPayload>(ObjectRound::Describe(kPayload_SentryGun, {kLowerFloorX, float(kLowerTop) - 10.0f}));
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->GetTriggerRadius(), 300.0f);
    EXPECT_EQ(gun->GetSentryBlock().debugRadius, 300.0f);
    EXPECT_EQ(gun->GetSentryBlock().bulletsLeft, 10u);
    EXPECT_EQ(gun->GetMaxHealth(), 60);
    EXPECT_EQ(gun->GetExplosionDelay(), 0.5f);
    EXPECT_EQ(gun->GetState(), SentryGunPayload::kState_Booting);
    // The tracer look from the "Bullets" section.
    EXPECT_EQ(gun->GetTracers().GetLook().speed, 60.0f);
    EXPECT_EQ(gun->GetTracers().GetLook().length, 40.0f);
    EXPECT_FALSE(gun->GetTracers().GetLook().buckshot);

    PayloadSpawnDesc thrown = ObjectRound::Describe(kPayload_UnwantedPresent, {kLowerFloorX - 60.0f, float(kLowerTop) - 5.0f});
    thrown.FuseTime = 9.0f;
    TimeBombPayload* present = r.Place<TimeBombPayload>(thrown);
    ASSERT_NE(present, nullptr);
    EXPECT_EQ(present->GetBombBlock().maxTurnDelay, 5u);
    EXPECT_EQ(present->GetBombBlock().turnDelay, 5u) << "a fuse past the largest delay";
    EXPECT_EQ(std::string(present->GetRequestedAnimation()), "FiveIdle");
    const float near[] = {30.0f, 40.0f, 50.0f, 60.0f, 70.0f};
    for (uint32_t i = 0; i < TimeBombPayload::kTurns; ++i)
    {
        EXPECT_EQ(present->GetBombBlock().turnExplosions[i].shockDamageNear, near[i]) << "Turn" << i + 1;
        EXPECT_EQ(present->GetBombBlock().turnExplosions[i].interest, 9) << "Turn" << i + 1;
    }
}
} // namespace
