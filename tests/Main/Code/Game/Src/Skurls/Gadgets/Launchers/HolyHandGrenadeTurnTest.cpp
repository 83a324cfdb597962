// A creature throws the data set's holy hand grenade in a whole turn of the game's own turn
// logic: it takes the row, powers the throw, and the launcher makes the grenade through the game's
// payload manager from its pool; the grenade comes to rest, plays its fanfare once and bursts.
#include <gtest/gtest.h>

#include <vector>

#include "../../Snapshot/RealTurnKit.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Gadgets/Launchers/ProjectileGadget.h"
#include "Skurls/Payload/HolyHandGrenadePayload.h"
#include "Skurls/Payload/PayloadKinds.h"

using namespace WholeTurnKit;

namespace
{
constexpr int32_t kShooter = 2; // team 1's first, who plays first
constexpr int kSelect = 362;
constexpr int kFire = 442;
constexpr int kPowerFrames = 20;
constexpr int kFrames = 1100;

TEST(HolyHandGrenadeTurnTest, TheThrownGrenadeComesFromItsPoolRestsPlaysItsFanfareOnceAndBursts)
{
    RealTurnKit::Round r(RealTurnKit::DefaultPlacements(), false, std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData");
    MatchHarness::ClassSwap game(PayloadMan::GetStaticClass(), PayloadMan::GetStaticClass());
    HuxPtr<PayloadMan> payloads = r.harness.Attach<PayloadMan>(CLSID_PayloadMan);
    r.harness.physics->windScale = 0.0f;
    const uint32_t equip = GetEquipIndex("HolyHandGrenade");
    r.Open();
    for (uint32_t t = 0; t < 2; ++t)
        r.teams->SetAmmo(t, equip, 3);
    // The bazooka turn's walk and jump first: the thrower stands where a throw may leave.
    const std::vector<Input> script = {
        {132, kPress, kNode_Skurl, "SkurlRight"},
        {152, kPress, kNode_Skurl, "SkurlJumpPrimary"},
        {153, kRelease, kNode_Skurl, "SkurlJumpPrimary"},
        {352, kRelease, kNode_Skurl, "SkurlRight"},
        {kSelect, kSelectGun, 0, nullptr},
        {kFire + 2, kPress, kNode_Skurl, "SkurlUp"},
        {kFire + 2, kPress, kNode_Gadget, "SkurlUp"},
        {kFire + 15, kRelease, kNode_Skurl, "SkurlUp"},
        {kFire + 15, kRelease, kNode_Gadget, "SkurlUp"},
        {kFire, kPress, kNode_Gadget, "SkurlFireWeapon"},
        {kFire + kPowerFrames, kRelease, kNode_Gadget, "SkurlFireWeapon"},
    };
    int frame = 0;
    r.EndInputFrames([&] {
        SendInputs(frame, script, [&] { r.Creature(kShooter)->RequestCurrentEquip(int32_t(equip), true); });
    });
    uint32_t handle = 0;
    HolyHandGrenadePayload* grenade = nullptr;
    int fanfareAt = 0;
    int burstAt = 0;
    int explosionsAtFanfare = -1;
    for (; frame < kFrames && burstAt == 0;)
    {
        r.Frame();
        ++frame;
        const ProjectileGadget* launcher =
            dynamic_cast<const ProjectileGadget*>(r.gadgets->GetGadget(GetEquipGadgetKind(equip)));
        if (grenade == nullptr && launcher != nullptr && launcher->GetLaunchBlock().lastPayload != 0)
        {
            handle = launcher->GetLaunchBlock().lastPayload;
            grenade = dynamic_cast<HolyHandGrenadePayload*>(payloads->ResolveHandle(handle));
            ASSERT_NE(grenade, nullptr) << "the launcher made a holy hand grenade";
        }
        if (grenade == nullptr)
            continue;
        if (fanfareAt == 0 && grenade->GetHolyBlock().fanfarePlayed != 0)
        {
            fanfareAt = frame;
            explosionsAtFanfare = r.explosions->triggered;
            EXPECT_FALSE(grenade->IsMoving(1.0f / 65536.0f)) << "it lies still";
        }
        if (grenade->GetLifeState() != DestructibleEntity::kLife_Alive)
            burstAt = frame;
    }
    ASSERT_NE(grenade, nullptr);
    EXPECT_EQ(handle >> 8, kPayload_HolyHandGrenade);
    EXPECT_EQ(grenade, payloads->GetPooledPayload(kPayload_HolyHandGrenade, 0));
    ASSERT_GT(fanfareAt, 0) << "the fanfare played";
    EXPECT_EQ(explosionsAtFanfare, 0) << "before the burst";
    ASSERT_GT(burstAt, fanfareAt) << "and then it burst";
    EXPECT_GT(r.explosions->triggered, 0);
}
} // namespace
