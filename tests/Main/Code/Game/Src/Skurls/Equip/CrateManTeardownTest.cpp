// The crate manager's pooled crates when the round's tree is freed: the round makes the physics
// manager before the crate manager, so its children go in that order and the crates outlive the
// physics world they registered with. Their last step must not reach back into it.
#include <gtest/gtest.h>

#include "../Physics/PhysicsTestKit.h"
#include "Skurls/Equip/BaseCrate.h"
#include "Skurls/Equip/CrateMan.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "XApp/HuxAppCreate.h"

namespace
{
TEST(CrateManTeardownTest, PooledCratesFreedAfterThePhysicsManagerNoLongerReachIt)
{
    struct Case
    {
        const char* what;
        bool restarted; // the physics manager started again after the crates registered
    };
    const Case cases[] = {
        {"the physics first, as the round frees its children", false},
        {"the physics started again after the crates registered, then freed first", true},
    };
    for (const Case& c : cases)
    {
        PhysicsTestKit::PhysicsRound env;
        HuxPtr<BaseManager> root = HuxCreateObjectOf<BaseManager>();
        HuxPtr<PhysicsMan> physics = MatchHarness::Harness::Make<PhysicsMan>(CLSID_PhysicsMan);
        ASSERT_TRUE(physics) << c.what;
        root->AddChild(physics.Get());
        PhysicsMan::SetWorldInstance(physics.Get());
        HuxPtr<CrateMan> crates = MatchHarness::Harness::Make<CrateMan>(CLSID_CrateMan);
        ASSERT_TRUE(crates) << c.what;
        root->AddChild(crates.Get());
        HuxPtr<BaseCrate> crate(crates->GetPooledCrate(BaseCrate::kCrate_Weapon, 0));
        ASSERT_TRUE(crate) << c.what;
        ASSERT_EQ(crate->GetManager(), physics.Get()) << c.what;
        if (c.restarted)
            physics->Initialise();
        crates.Reset();
        physics.Reset();
        // The tree lets go of its children in order: the physics manager is freed first.
        root.Reset();
        EXPECT_EQ(crate->GetManager(), nullptr) << c.what;
        // The crate's own end, under the sanitizers: no call into the freed manager.
        crate.Reset();
        PhysicsMan::SetWorldInstance(env.physics);
    }
}

// A manager freed with its tree but never detached (a harness or a round torn down whole) must
// not leave its input handler behind: the next match's input frame would call into the freed
// manager through it.
TEST(CrateManTeardownTest, AManagerFreedWithoutADetachLeavesNoHandlerBehind)
{
    PhysicsTestKit::PhysicsRound env;
    constexpr uint32_t kDropNode = 7;
    HuxPtr<CrateMan> crates = MatchHarness::Harness::Make<CrateMan>(CLSID_CrateMan);
    ASSERT_TRUE(crates);
    crates->Initialise();
    LogicalGuiInput::AddHandlerToNode(kDropNode, "CrateMan", 0);
    ASSERT_TRUE(LogicalGuiInput::IsHandlerOnNode(kDropNode, "CrateMan", 0)) << "registered while it lives";
    crates.Reset();
    EXPECT_FALSE(LogicalGuiInput::IsHandlerOnNode(kDropNode, "CrateMan", 0));
    // Under the sanitizers: an input frame reaches no freed manager.
    LogicalGuiInput::DeliverToNode(kDropNode, 14, 0, 1.0f);
    LogicalGuiInput::AddHandlerToNode(kDropNode, "CrateMan", 0);
    EXPECT_FALSE(LogicalGuiInput::IsHandlerOnNode(kDropNode, "CrateMan", 0)) << "no handler of that name is left";
}
} // namespace
