// A blast walks the bodies listed when it went off, while a body's reaction changes the list under
// it: a body taken out and put back into an earlier or a later free slot, one coming in ahead of
// the walk, one leaving for good, the reacting body leaving itself. Each listed body still there is
// reached once, in list order; a newcomer is not reached, nor one that left. Then a real oil barrel
// early in the list, set off at once by a shell's blast, over a row of bodies.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../Payload/Objects/ObjectsTestKit.h"
#include "PhysicsTestKit.h"
#include "Skurls/Explosion/ExplosionDesc.h"

using namespace PhysicsTestKit;

namespace
{
const CLSID CLSID_ReactingCrate = {0x2F7C9E15, 0x8A34, 0x4B61, {0xB2, 0x0D, 0x5E, 0x91, 0xC7, 0x3A, 0x48, 0x6F}};

// A body whose explosion reaction, counted, runs what the test gives it, once.
class ReactingCrate : public TestCrate
{
public:
    void ApplyExplosion(const ExplosionDesc& description) override
    {
        TestCrate::ApplyExplosion(description);
        if (reaction)
            std::exchange(reaction, nullptr)();
    }
    std::function<void()> reaction;

    static IXUnknown* Create() { return static_cast<IXSerializable*>(new ReactingCrate); }
    static HuxClass* GetStaticClass()
    {
        static constexpr HuxClassDescriptor descriptor = {
            "ReactingCrate", 0, sizeof(ReactingCrate), &CLSID_ReactingCrate, &g_GameModule, 0, 0, 0, nullptr};
        static XEntityClass record(&descriptor, TestCrate::GetStaticClass(), &ReactingCrate::Create);
        return &record;
    }
};

// The round's list laid out slot by slot: 'r' the reacting body, 'b' a plain one, '-' a hole
// (a body put in and taken out again). Plain bodies are named by their order, a newcomer after.
struct Layout
{
    explicit Layout(PhysicsRound& round, const std::string& slots) : round(round)
    {
        Huxmo::GetInstance()->RegisterCreatableClass(ReactingCrate::GetStaticClass());
        std::vector<HuxPtr<TestCrate>> holes;
        for (const char c : slots)
        {
            if (c == 'r')
            {
                reacting = round.harness.Attach<ReactingCrate>(CLSID_ReactingCrate);
                reacting->Initialise();
                reacting->SetCollision(kGroup_Crate, 3);
                reacting->SetCollidable(true);
                reacting->AddToCollisionGroup();
            }
            else
            {
                HuxPtr<TestCrate> body = round.Crate();
                (c == '-' ? holes : bodies).push_back(body);
            }
        }
        for (const HuxPtr<TestCrate>& hole : holes)
            round.physics->RemoveFromGroups(hole.Get());
        EXPECT_EQ(round.physics->GetActiveCount(), slots.size()) << "the last slot is held";
    }
    ~Layout() { Huxmo::GetInstance()->UnregisterCreatableClass(ReactingCrate::GetStaticClass()); }
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    // Out of the lists and back in: it takes the lowest free slot.
    void Relist(TestCrate* body)
    {
        round.physics->RemoveFromGroups(body);
        round.physics->AddToGroups(body);
    }
    void AddNewcomer() { bodies.push_back(round.Crate()); }

    PhysicsRound& round;
    HuxPtr<ReactingCrate> reacting;
    std::vector<HuxPtr<TestCrate>> bodies;
};

// The body's slot in the active list, -1 when it is not listed.
int32_t SlotOf(const PhysicsMan& physics, const PhysicsEntity* body)
{
    for (uint32_t slot = 0; slot < physics.GetActiveCount(); ++slot)
        if (physics.GetActiveEntity(slot) == body)
            return int32_t(slot);
    return -1;
}

TEST(PhysicsManExplosionWalkTest, EachBodyListedWhenTheBlastWentOffAndStillThereIsReachedOnce)
{
    struct Row
    {
        const char* what;
        const char* slots;
        std::function<void(Layout&)> react;
        std::vector<int> reached;
    };
    const std::vector<Row> rows = {
        {"a later body put back into the free slot behind the walk", "-rbb",
         [](Layout& l) { l.Relist(l.bodies[1].Get()); }, {1, 1}},
        {"an earlier body put back into a free slot ahead of the walk, a newcomer in its place", "brb-b",
         [](Layout& l) {
             l.round.physics->RemoveFromGroups(l.bodies[0].Get());
             l.AddNewcomer();
             l.round.physics->AddToGroups(l.bodies[0].Get());
         },
         {1, 1, 1, 0}},
        {"a newcomer in a free slot ahead of the walk", "r-b", [](Layout& l) { l.AddNewcomer(); }, {1, 0}},
        {"the reacting body and the next one leaving for good", "brbb",
         [](Layout& l) {
             l.round.physics->RemoveFromGroups(l.reacting.Get());
             l.round.physics->RemoveFromGroups(l.bodies[1].Get());
         },
         {1, 0, 1}},
        {"the reacting body out and back into its own slot", "brb",
         [](Layout& l) { l.Relist(l.reacting.Get()); }, {1, 1}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        PhysicsRound round;
        Layout layout(round, row.slots);
        ASSERT_TRUE(layout.reacting);
        layout.reacting->reaction = [&layout, &row] { row.react(layout); };
        ExplosionDesc blast;
        blast.radius = 100.0f;
        round.physics->ApplyExplosion(blast);
        EXPECT_EQ(layout.reacting->explosions, 1);
        ASSERT_EQ(layout.bodies.size(), row.reached.size());
        for (size_t i = 0; i < row.reached.size(); ++i)
            EXPECT_EQ(layout.bodies[i]->explosions, row.reached[i]) << "body " << i;
        // The next blast walks the list as it now stands.
        round.physics->ApplyExplosion(blast);
        for (size_t i = 0; i < row.reached.size(); ++i)
        {
            const int listed = SlotOf(*round.physics, layout.bodies[i].Get()) != -1 ? 1 : 0;
            EXPECT_EQ(layout.bodies[i]->explosions, row.reached[i] + listed) << "body " << i;
        }
    }
}

// A shell's blast over a drum set off at once by it, early in the list, and a row of bodies after
// it: each body is reached once by the shell's blast and once by the drum's.
TEST(PhysicsManExplosionWalkTest, ADrumSetOffAtOnceEarlyInTheListLeavesEveryBodyReachedOnceByEachBlast)
{
    using namespace ObjectsTestKit;
    ObjectRound r({{"OilBarrel", {{"IgnoreExplosionDelay", "true"}, {"ShockRangeMax", "80.0"}}}});
    const float y = float(kLowerTop) - 12.0f;
    BarrelPayload* drum = r.Place<BarrelPayload>(ObjectRound::Describe(kPayload_OilBarrel, {kLowerFloorX, y}));
    ASSERT_NE(drum, nullptr);
    Hold(drum);
    std::vector<HuxPtr<PhysicsTestKit::TestCrate>> row;
    for (const float dx : {-30.0f, -15.0f, 15.0f, 30.0f})
        row.push_back(r.Body(kGroup_Crate, {kLowerFloorX + dx, y}));
    PhysicsMan* physics = PhysicsMan::Get();
    ASSERT_NE(physics, nullptr);
    ASSERT_NE(SlotOf(*physics, drum), -1);
    ASSERT_LT(SlotOf(*physics, drum), SlotOf(*physics, row[0].Get())) << "the drum comes before the row";
    r.Frames(5);
    const int before = r.explosions();
    ExplosionDesc blast;
    blast.epicentre[0] = kLowerFloorX;
    blast.epicentre[1] = y;
    blast.shockRangeMin = 0.0f;
    blast.shockRangeMax = 60.0f;
    blast.shockDamageNear = blast.shockDamageFar = 20.0f;
    blast.payloadKind = kPayload_Bazooka;
    blast.ComputeRadius();
    r.round.explosions->TriggerExplosion(blast);
    r.FramesUntil([&] { return !IsAlive(drum); }, 10);
    ASSERT_FALSE(IsAlive(drum)) << "the shell's blast set the drum off";
    r.Frames(10);
    EXPECT_EQ(r.explosions(), before + 2) << "the shell's blast and the drum's";
    for (size_t i = 0; i < row.size(); ++i)
        EXPECT_EQ(row[i]->explosions, 2) << "body " << i;
}
} // namespace
