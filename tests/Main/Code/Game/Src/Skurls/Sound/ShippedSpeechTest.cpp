// Creatures' reactions heard through the host kit on the shipped banks: the speech manager asks
// the game's sound manager for its line, the sound manager plays it from the default speech bank
// of the data set ("Audio/Mobile/ClassicMale.bank"), at once on foot or from its queue when the
// line goes by radio, and the kit starts that bank's event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Creature/CreatureFixture.h"
#include "SoundKit.h"
#include "Skurls/Creature/SkurlSpeechMan.h"
#include "Skurls/Creature/SkurlTracker.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Sound/SoundMan.h"

namespace
{
using namespace CreatureTesting;

// Two teams of the default bank: creature 0 (team 0) plays, creature 1 (team 1) stands 300 px away.
struct ShippedSpeechWorld
{
    ShippedSpeechWorld() : rig(HUX_BUNDLE_SOURCE_DIR "/Audio"), harness(Plain())
    {
        if (rig.sounds)
        {
            EXPECT_TRUE(rig.sounds->LoadSpeechBank("ClassicMale"));
        }
        BuildTeams({0, 1});
        for (uint32_t team = 0; team < 2; ++team)
            MatchSpec::SetTeamSpeechBank(team, XString("ClassicMale"));
        turn = harness.Attach<BaseTurnStats>(CLSID_BaseTurnStats);
        tracker = harness.Attach<SkurlTracker>(CLSID_SkurlTracker);
        sounds = harness.Attach<SoundMan>(CLSID_SoundMan);
        speech = harness.Attach<SkurlSpeechMan>(CLSID_SkurlSpeechMan);
        for (int32_t i = 0; i < 2; ++i)
        {
            creatures.push_back(HuxPtr<TestCreature>(new TestCreature(i, i, {300.0f * float(i), 0.0f})));
            tracker->Add(creatures.back().Get());
        }
        turn->SetCurrentTeam(0);
        turn->SetCurrentSkurl(0);
        turn->SetAttacker(0, 0);
        speech->BeginTurn();
        rig.Take("");
    }
    ~ShippedSpeechWorld() { ClearTeams(); }

    SoundKit::Rig rig;
    MatchHarness::Harness harness;
    HuxPtr<BaseTurnStats> turn;
    HuxPtr<SkurlTracker> tracker;
    HuxPtr<SoundMan> sounds;
    HuxPtr<SkurlSpeechMan> speech;
    std::vector<HuxPtr<TestCreature>> creatures;
};

TEST(ShippedSpeechTest, ACreaturesReactionIsHeardFromTheDefaultBank)
{
    struct Case
    {
        const char* what;
        void (*event)(SkurlSpeechMan&);
        // Heard at once, or on the sound manager's next update (a radio line from its queue).
        bool queued;
        const char* heard;
        int32_t speaker;
    };
    const Case cases[] = {
        {"an enemy hurt", [](SkurlSpeechMan& s) { s.OnDamage(1, 20); }, false, "event:/ClassicMale/DamageInflicted", 1},
        {"a jump", [](SkurlSpeechMan& s) { s.OnJump(0); }, false, "event:/ClassicMale/Jump", 0},
        {"the turn's start", [](SkurlSpeechMan& s) { s.OnTurnStart(100); }, true, "event:/ClassicMale/TurnStart", 0},
    };
    for (const Case& c : cases)
    {
        ShippedSpeechWorld world;
        ASSERT_TRUE(world.sounds) << c.what;
        c.event(*world.speech);
        const std::vector<std::string> atOnce = SoundKit::Heard(world.rig);
        world.sounds->Update(1.0f);
        const std::vector<std::string> fromQueue = SoundKit::Heard(world.rig);
        EXPECT_EQ(c.queued ? fromQueue : atOnce, std::vector<std::string>{c.heard}) << c.what;
        EXPECT_TRUE(c.queued ? atOnce.empty() : fromQueue.empty()) << c.what;
        EXPECT_EQ(world.sounds->GetLastSpeaker(), c.speaker) << c.what;
    }
}
} // namespace
