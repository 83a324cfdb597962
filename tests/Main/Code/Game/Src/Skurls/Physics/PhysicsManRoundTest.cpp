// The round's own physics manager, made by the round logic by class id: once the round tells that
// physics has started (its bodies are all made), the table is closed and a body made later gets
// no physics index.
#include <gtest/gtest.h>

#include "../Match/Flow/MatchFlowTestKit.h"
#include "Skurls/Physics/LandPhysicsEntity.h"
#include "Skurls/Physics/PhysicsMan.h"

using MatchHarness::LinesWith;

namespace
{
// The harness's log of every notice, then the program's own handling of it.
class ProgramRoundServices : public MatchHarness::FakeRoundServices
{
public:
    void Tell(Notice notice, int32_t argument) override
    {
        FakeRoundServices::Tell(notice, argument);
        RoundServices::Tell(notice, argument);
    }
};
} // namespace

TEST(PhysicsManRoundTest, TheRoundsTableClosesWhenPhysicsStarts)
{
    MatchKit::Rig rig;
    ProgramRoundServices services;
    ASSERT_TRUE(rig.Start());
    ASSERT_TRUE(rig.RunToRoundStep(3));
    PhysicsMan* physics = PhysicsMan::Get();
    ASSERT_NE(physics, nullptr);
    EXPECT_FALSE(physics->IsTableClosed()) << "open while the round makes its bodies";
    EXPECT_TRUE(LinesWith("Round.PhysicsStarted").empty());
    ASSERT_TRUE(rig.RunToRoundStep(4));
    ASSERT_EQ(LinesWith("Round.PhysicsStarted").size(), 1u);
    EXPECT_EQ(PhysicsMan::Get(), physics);
    EXPECT_TRUE(physics->IsTableClosed());
    HuxPtr<LandPhysicsEntity> late = MatchHarness::Harness::Make<LandPhysicsEntity>(CLSID_LandPhysicsEntity);
    ASSERT_TRUE(late);
    EXPECT_EQ(physics->RegisterEntity(late.Get()), -1) << "no index after the table is closed";
}
