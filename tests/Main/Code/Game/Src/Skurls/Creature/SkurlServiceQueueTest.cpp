// What the creatures' jobs ask of the services they share reaches them after the pool's wait, in
// creature order, whichever creature's job ran first: two current creatures whose falls end in
// the same frame end the turn in creature order, with the steps on the pool and inline.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkurlTestKit.h"

using namespace SkurlTestKit;

TEST(SkurlServiceQueueTest, JobsRequestsReachTheTurnInCreatureOrderAfterTheWait)
{
    for (bool threaded : {true, false})
    {
        CreatureWorld w(threaded);
        Describe(4, true, false);
        SyncTrace trace;
        NetGame::SetSyncLog(&trace);
        // Made (and stepped) in the order 6, 1, 5: the tree order is not the creature order.
        std::vector<HuxPtr<Skurl>> falling;
        for (int32_t id : {6, 1, 5})
        {
            HuxPtr<Skurl> s = w.Creature(id, {FixtureLand::kFloorX + float(id) * 30.0f, 100.0f});
            s->SetPositionXY(s->GetPosition().x, -300.0f);
            s->StorePreviousState();
            s->SetIsCurrent(true);
            falling.push_back(s);
        }
        for (int i = 0; i < 300 && trace.lines.size() < 3; ++i)
        {
            const size_t before = trace.lines.size();
            w.Frame();
            if (trace.lines.size() != before)
            {
                EXPECT_EQ(trace.lines.size() - before, 3u) << "the same frame, threaded " << threaded;
            }
        }
        EXPECT_EQ(trace.lines, (std::vector<std::string>{"SignalTurnEnd(Skurl::collide_main) 1",
                                                         "SignalTurnEnd(Skurl::collide_main) 5",
                                                         "SignalTurnEnd(Skurl::collide_main) 6"}))
            << "threaded " << threaded;
        EXPECT_EQ(w.ender->GetResult(), kFlowResult_Over);
        for (const HuxPtr<Skurl>& s : falling)
            EXPECT_EQ(s->GetServiceQueue().GetCount(), 0u) << "every queue applied";
        NetGame::SetSyncLog(nullptr);
    }
}

TEST(SkurlServiceQueueTest, DamageFromTheReactionIsPendingAfterTheFrameOnly)
{
    CreatureWorld w(true);
    HuxPtr<Skurl> s = w.Creature(0, {FixtureLand::kFloorX, 100.0f});
    s->SetState(kSkurlState_Prawning);
    s->ArmFallDamage();
    s->SetVelocityXY(0.0f, 14.0f);
    s->OnCollide(w.world.land.Get(), 3);
    EXPECT_EQ(s->GetServiceQueue().GetCount(), 2u) << "the poser's fall mark and the damage";
    EXPECT_EQ(s->GetPendingDamage(), 0);
    Skurl::ApplyAllQueuedServices();
    EXPECT_GT(s->GetPendingDamage(), 0);
    EXPECT_EQ(s->GetServiceQueue().GetCount(), 0u);
}
