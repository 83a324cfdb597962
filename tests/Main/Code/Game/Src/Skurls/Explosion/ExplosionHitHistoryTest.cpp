// A body's hit history decides, hit by hit, whether an explosion counts, by what factor its
// damage is scaled and how much of it the source may still deal this turn.
#include <gtest/gtest.h>

#include <vector>

#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Explosion/ExplosionHitHistory.h"

namespace
{
ExplosionDesc Source(int32_t source, float timer, bool limit, float cap = 0.0f, bool degrade = false)
{
    ExplosionDesc d;
    d.sourceValue = source;
    d.repeatHitTime = timer;
    d.limitsDamage = limit;
    d.maxRepeatDamage = cap;
    d.degradesDamage = degrade;
    return d;
}

ExplosionHitHistory Fresh()
{
    ExplosionHitHistory history;
    history.Reset();
    return history;
}

// One hit as the body takes it: registered, its damage scaled, limited and counted.
struct Hit
{
    float time;
    float damage;
    bool applies;
    float factor;
    float dealt;
};

// Follows the order the history needs: RegisterHit first, as it decides what Applies answers, then
// LimitDamage on the scaled damage, then AddToTotal, which the next hit's limit is measured
// against. An ignored hit stops after Applies and adds nothing. The turn stays 1, so nothing is
// cleared between hits.
void Play(ExplosionHitHistory& history, const ExplosionDesc& d, const std::vector<Hit>& hits)
{
    for (size_t i = 0; i < hits.size(); ++i)
    {
        const Hit& hit = hits[i];
        const float factor = history.RegisterHit(d, 1, hit.time);
        EXPECT_EQ(history.Applies(), hit.applies) << "hit " << i;
        if (!history.Applies())
            continue;
        EXPECT_EQ(factor, hit.factor) << "hit " << i;
        const float dealt = history.LimitDamage(d, hit.damage * factor);
        EXPECT_EQ(dealt, hit.dealt) << "hit " << i;
        history.AddToTotal(d, int32_t(dealt));
    }
}

TEST(ExplosionHitHistoryTest, RepeatTimersDegradingAndTheDamageCapHitByHit)
{
    struct Case
    {
        const char* what;
        ExplosionDesc d;
        std::vector<Hit> hits;
    };
    // With a timer of 0.5 the ignored hit at 1.4 does not restart the wait, or the one at 1.5
    // would be ignored too. With a cap of 30 the second hit finds 5 left for its 10; the third
    // still applies, but its factor is 0 as the cap is used up. A hit of 0.3 is raised to a whole
    // point while there is room for one.
    const std::vector<Case> cases = {
        {"timer 0: two hits at the same time both count", Source(1, 0.0f, false),
         {{1.0f, 10.0f, true, 1.0f, 10.0f}, {1.0f, 10.0f, true, 1.0f, 10.0f}}},
        {"timer 0.5: 0.4 s later ignored, 0.5 s later taken", Source(1, 0.5f, false),
         {{1.0f, 10.0f, true, 1.0f, 10.0f}, {1.4f, 10.0f, false, 0.0f, 0.0f}, {1.5f, 10.0f, true, 1.0f, 10.0f}}},
        {"degrading: 1, 1/2, 1/3", Source(1, 0.0f, true, 1000.0f, true),
         {{1.0f, 60.0f, true, 1.0f, 60.0f}, {2.0f, 60.0f, true, 0.5f, 30.0f}, {3.0f, 60.0f, true, 1.0f / 3.0f, 20.0f}}},
        {"a cap of 30: 25, then 5 of 10, then nothing", Source(1, 0.0f, true, 30.0f),
         {{1.0f, 25.0f, true, 1.0f, 25.0f}, {2.0f, 10.0f, true, 1.0f, 5.0f}, {3.0f, 10.0f, true, 0.0f, 0.0f}}},
        {"a hit of 0.3 under the cap deals a point", Source(1, 0.0f, true, 30.0f), {{1.0f, 0.3f, true, 1.0f, 1.0f}}},
        {"limited without a timer: ignored", Source(1, -1.0f, true, 30.0f), {{1.0f, 10.0f, false, 0.0f, 0.0f}}},
        {"unlimited without a timer: every hit counts", Source(1, -1.0f, false),
         {{1.0f, 10.0f, true, 1.0f, 10.0f}, {1.0f, 10.0f, true, 1.0f, 10.0f}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ExplosionHitHistory history = Fresh();
        Play(history, c.d, c.hits);
    }
}

TEST(ExplosionHitHistoryTest, AHalfPointLeftUnderTheCapDealsNothing)
{
    ExplosionHitHistory history = Fresh();
    const ExplosionDesc d = Source(1, 0.0f, true, 30.0f);
    history.RegisterHit(d, 1, 1.0f);
    // Written straight into the entry, since AddToTotal takes whole points and could not leave
    // 0.5. The raise to one point must not break the cap, so with less than a point left the hit
    // deals 0.
    history.FindEntry(d).totalDamage = 29.5f;
    EXPECT_EQ(history.LimitDamage(d, 0.3f), 0.0f);
}

TEST(ExplosionHitHistoryTest, UnkeyedExplosionsShareTheScratchEntryAndItsTimer)
{
    ExplosionHitHistory history = Fresh();
    const ExplosionDesc a = Source(1, 1.0f, false);
    const ExplosionDesc b = Source(2, 1.0f, false);
    const ExplosionDesc unkeyed = Source(-1, 1.0f, true, 30.0f);
    EXPECT_EQ(&history.FindEntry(a), &history.scratch);
    EXPECT_EQ(&history.FindEntry(unkeyed), &history.scratch) << "no source id";
    history.RegisterHit(a, 1, 1.0f);
    // Neither source limits its damage, so neither has an entry of its own: b comes 0.5 after a on
    // the shared entry and falls inside the timer of 1.
    history.RegisterHit(b, 1, 1.5f);
    EXPECT_FALSE(history.Applies()) << "another explosion's timer blocks it";
}

TEST(ExplosionHitHistoryTest, TheTwentySixthLimitedSourceSharesTheScratchEntry)
{
    ExplosionHitHistory history = Fresh();
    for (int32_t source = 0; source < 25; ++source)
    {
        // Slots are handed out in order of first hit, and a limited source with an id finds its
        // own slot again; the loop fills all 25.
        const ExplosionDesc d = Source(100 + source, 0.0f, true, 30.0f);
        history.RegisterHit(d, 1, 1.0f);
        EXPECT_EQ(&history.FindEntry(d), &history.entries[source]);
    }
    const ExplosionDesc late = Source(200, 0.0f, true, 30.0f);
    EXPECT_EQ(&history.FindEntry(late), &history.scratch);
    EXPECT_EQ(history.scratch.sourceId, -1) << "the scratch entry keeps no source";
}

TEST(ExplosionHitHistoryTest, ANewTurnClearsEveryEntryBeforeTheHit)
{
    ExplosionHitHistory history = Fresh();
    const ExplosionDesc d = Source(1, 5.0f, true, 30.0f);
    EXPECT_EQ(history.RegisterHit(d, 1, 1.0f), 1.0f);
    // This uses up the cap of 30, so without the clearing the hit in turn 2 would return factor 0,
    // besides being inside the timer of 5.
    history.AddToTotal(d, 30);
    history.RegisterHit(d, 1, 2.0f);
    EXPECT_FALSE(history.Applies()) << "inside the timer";
    EXPECT_EQ(history.RegisterHit(d, 2, 2.0f), 1.0f) << "the next turn starts afresh";
    EXPECT_TRUE(history.Applies());
    EXPECT_EQ(history.turn, 2);
    EXPECT_EQ(history.FindEntry(d).totalDamage, 0.0f);
}
} // namespace
