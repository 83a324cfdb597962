// A body step that meets the land again and again before the pool's wait fills the creature's
// queue; the damage of every hit still reaches the creature.
#include <gtest/gtest.h>

#include "SkurlTestKit.h"

using namespace SkurlTestKit;

TEST(SkurlServiceQueueReviewProbeTest, DamageBeyondTheQueuesRoomIsNotLost)
{
    CreatureWorld w(true);
    HuxPtr<Skurl> s = w.Creature(0, {FixtureLand::kFloorX, 100.0f});
    s->SetState(kSkurlState_Prawning);
    s->ArmFallDamage();
    const uint32_t hits = SkurlServiceQueue::kCapacity; // two entries each: twice the room
    int32_t each = 0;
    for (uint32_t i = 0; i < hits; ++i)
    {
        s->SetVelocityXY(0.0f, 14.0f);
        s->OnCollide(w.world.land.Get(), 1);
        if (i == 0)
        {
            const SkurlServiceQueue& q = s->GetServiceQueue();
            ASSERT_EQ(q.GetCount(), 2u);
            ASSERT_EQ(q.Get(1).kind, SkurlServiceQueue::kPendingDamage);
            each = q.Get(1).a;
            ASSERT_GT(each, 0);
        }
    }
    EXPECT_EQ(s->GetPendingDamage(), 0) << "nothing before the queue is applied";
    s->GetServiceQueue().Apply(*s);
    EXPECT_EQ(s->GetPendingDamage(), int32_t(hits) * each);
}
