// The flame registry as the payload manager builds it: every flame of the four pools listed,
// each given the random batch of its slot mod 64, a full list that takes no more, and the eight
// fire sounds, made once however often the manager is initialised.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../Payload/FireTestKit.h"
#include "Skurls/Render/FlameMan.h"
#include "Skurls/Sound/BaseSound.h"

using MissileTestKit::MissileRound;

namespace
{
MissileRound::Definitions AllFlames()
{
    const std::string flame = FireTestKit::Flame();
    return {{"FlameThrower", flame}, {"OilFire", flame}, {"W1RocketFire", flame}, {"StaticFlameThrower", flame}};
}

std::set<BaseSound*> Sounds(FlameMan& flames)
{
    std::set<BaseSound*> sounds;
    ForEachChild(&flames, [&](TaskObject* child) {
        if (BaseSound* sound = dynamic_cast<BaseSound*>(child))
            sounds.insert(sound);
    });
    return sounds;
}

TEST(FlameManTest, AFlameTakesTheRandomBatchOfItsSlotModulo64)
{
    MissileRound r(AllFlames());
    struct Row
    {
        uint32_t kind;
        uint32_t poolSlot;
        uint32_t batch;
    };
    // Pools register in table order: flame thrower 0..63, oil fire 64..127, rocket fire
    // 128..191, static flame thrower 192..255.
    const Row rows[] = {{kPayload_FlameThrower, 0, 0},        {kPayload_FlameThrower, 63, 63},
                        {kPayload_OilFire, 0, 0},             {kPayload_OilFire, 1, 1},
                        {kPayload_W1RocketFire, 0, 0},        {kPayload_W1RocketFire, 63, 63},
                        {kPayload_StaticFlameThrower, 5, 5}};
    for (const Row& row : rows)
    {
        const FirePayload* flame = r.Pooled<FirePayload>(row.kind, row.poolSlot);
        ASSERT_NE(flame, nullptr);
        for (uint32_t i = 0; i < 16; ++i)
            EXPECT_EQ(flame->GetFireBlock().randomNumbers[i], FireTestKit::Entry(16 * row.batch + i))
                << "kind " << row.kind << " slot " << row.poolSlot << " entry " << i;
    }
}

TEST(FlameManTest, The257thRegistrationChangesNothing)
{
    MissileRound r(AllFlames());
    FlameMan* flames = FlameMan::GetInstance();
    ASSERT_NE(flames, nullptr);
    ASSERT_EQ(flames->GetFlameCount(), FlameMan::kMaxFlames);
    auto extra = r.Body(kGroup_Flames, MissileTestKit::kSky);
    ASSERT_TRUE(extra);
    EXPECT_EQ(flames->RegisterFlame(extra.Get()), -1);
    EXPECT_EQ(flames->GetFlameCount(), FlameMan::kMaxFlames);
    for (uint32_t slot = 0; slot < FlameMan::kMaxFlames; ++slot)
        EXPECT_NE(flames->GetFlame(slot), extra.Get()) << slot;
    EXPECT_EQ(flames->RegisterFlame(nullptr), -1);
}

TEST(FlameManTest, TheFireSoundsAreEightUnderTheManagerAndASecondInitialiseMakesNoMore)
{
    MissileRound r(AllFlames());
    FlameMan* flames = FlameMan::GetInstance();
    ASSERT_NE(flames, nullptr);
    const std::set<BaseSound*> first = Sounds(*flames);
    ASSERT_EQ(first.size(), FlameMan::kSounds) << "the payload manager initialises it once";
    for (BaseSound* sound : first)
        EXPECT_STREQ(sound->GetEventName(), "Skurls/Weapons/Fire");
    flames->Initialise();
    EXPECT_EQ(Sounds(*flames), first);
    EXPECT_EQ(flames->GetFlameCount(), 0u) << "the list itself starts again";
    // Freed slots are taken from the first.
    EXPECT_EQ(flames->RegisterFlame(r.Pooled(kPayload_OilFire, 3)), 0);
}
} // namespace
