#include <gtest/gtest.h>

#include <cstdio>

#include "SkurlTestKit.h"
#include "Skurls/Creature/Poser/SkurlPoser.h"

using namespace SkurlTestKit;

TEST(SkurlMovementTest, Explore)
{
    CreatureWorld w;
    HuxPtr<Skurl> s = w.Creature(0, {FixtureLand::kFloorX, 100.0f});
    ASSERT_TRUE(s);
    XVector2f p = s->GetPosition();
    printf("placed %f %f state %d group %d poser %p\n", p.x, p.y, s->GetState(), s->GetCollisionGroup(), (void*)s->GetPoser());
    for (int i = 0; i < 40; ++i)
    {
        s->SetHeld(Skurl::kRight, true);
        s->SetWalkScale(1.0f);
        w.Frame();
        p = s->GetPosition();
        printf("%d: %f %f state %d pending %d group %d phase %f\n", i, p.x, p.y, s->GetState(), s->GetPendingState(), s->GetCollisionGroup(), s->GetSkurlBlock().walkPhase);
    }
}
