// The physics manager's table and lists: registration until the table closes, the active and
// group lists with their counts and first-free hints, no body listed twice, a full group, the
// radius walk's cursor, explosions reaching dead land but no dead crate, entries cleared as
// bodies go, blocks from peers holding indexes and counts out of range, the ocean following
// the water, and the trace back to a height.
#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <string>
#include <vector>

#include "../Match/Stats/StatsTestKit.h"
#include "LandWorld.h"
#include "PhysicsTestKit.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Physics/OceanPhysicsEntity.h"

using namespace PhysicsTestKit;
using namespace MatchHarness;
using namespace StatsTestKit;

namespace
{
// Counts the simulated explosions it hears of.
class TestShots : public AIShotMan
{
public:
    // Takes the place of the real reaction, so a simulated blast leaves nothing behind but the
    // count.
    void OnSimulatedExplosion(const ExplosionDesc&) override { ++heard; }
    int heard = 0;
};

// Reads the index from the body's own block. It is -1 for a body the manager refused, so check it
// before using it to look up the table.
int32_t IndexOf(const HuxPtr<TestCrate>& crate)
{
    return crate->GetPhysicsBlock().physicsIndex;
}

// Copies the used part of the active list only, holes included as -1. The values are table
// indexes, not pointers, so they compare with what IndexOf gives.
std::vector<int32_t> ActiveSlots(const PhysicsMan& physics)
{
    const PhysicsMan::Block& block = physics.GetBlock();
    return std::vector<int32_t>(block.active, block.active + physics.GetActiveCount());
}

// The same for one group's list. The group is used directly as an array index here, so it must be
// a real one, 0 to 24.
std::vector<int32_t> GroupSlots(const PhysicsMan& physics, int32_t group)
{
    const PhysicsMan::GroupList& list = physics.GetBlock().groups[group];
    return std::vector<int32_t>(list.slots, list.slots + physics.GetGroupCount(group));
}
} // namespace

// Runs short scripts of joins and leaves against a new round for each row, then compares the
// active list and the crate group's list with the same expected values. With a single group in
// play the two lists must agree slot for slot.
TEST(PhysicsManTest, ListOperationsKeepCountFirstFreeAndSlots)
{
    // Each row: bodies a..d joined, then the operations ('+' join, '-' leave) in order.
    struct Row
    {
        const char* name;
        const char* operations;
        // The count is one past the last held slot, not the number of bodies, and firstFree is the
        // lowest free slot. After "+a+b+c-b" two bodies are listed, but the count stays 3 because
        // c holds slot 2, and firstFree is 1. Taking c out as well drops the count past both holes
        // to 1.
        uint32_t count, firstFree;
        std::vector<int> slots; // body letters as 0..3, -1 free
    };
    const Row rows[] = {
        {"three added", "+a+b+c", 3, 3, {0, 1, 2}},
        {"the last removed lowers the count", "+a+b+c-c", 2, 2, {0, 1}},
        {"a middle removal leaves a hole", "+a+b+c-b", 3, 1, {0, -1, 2}},
        {"the hole is reused first", "+a+b+c-b+d", 3, 3, {0, 3, 2}},
        {"the count falls past trailing holes", "+a+b+c-b-c", 1, 1, {0}},
        {"removing the first", "+a+b-a", 2, 0, {-1, 1}},
        {"a double add lists once", "+a+a", 1, 1, {0}},
        {"a double add then one removal leaves none", "+a+b+a-a", 2, 0, {-1, 1}},
        {"removing what is not listed", "+a-b", 1, 1, {0}},
    };
    for (const Row& row : rows)
    {
        PhysicsRound round;
        HuxPtr<TestCrate> bodies[4];
        // The last argument false registers the body without listing it, so the script alone
        // decides who is in the lists and in what order.
        for (int i = 0; i < 4; ++i)
            bodies[i] = round.Crate(kGroup_Crate, 3, false);
        const std::string ops = row.operations;
        // Each operation is two characters, a sign and a letter, hence the step of 2. The test on
        // at + 1 keeps the letter's read inside the string.
        for (size_t at = 0; at + 1 < ops.size(); at += 2)
        {
            // The letter gives the body's place in the array: 'c' - 'a' is 2, the third crate.
            TestCrate* body = bodies[ops[at + 1] - 'a'].Get();
            if (ops[at] == '+')
                round.physics->AddToGroups(body);
            else
                round.physics->RemoveFromGroups(body);
        }
        std::vector<int32_t> expected;
        // The lists store table indexes, so each letter is turned into its body's index, while a
        // free slot stays -1.
        for (int letter : row.slots)
            expected.push_back(letter < 0 ? -1 : IndexOf(bodies[letter]));
        const PhysicsMan::Block& block = round.physics->GetBlock();
        EXPECT_EQ(block.activeCount, row.count) << row.name;
        EXPECT_EQ(block.activeFirstFree, row.firstFree) << row.name;
        EXPECT_EQ(ActiveSlots(*round.physics), expected) << row.name;
        EXPECT_EQ(block.groups[kGroup_Crate].count, row.count) << row.name;
        EXPECT_EQ(block.groups[kGroup_Crate].firstFree, row.firstFree) << row.name;
        EXPECT_EQ(GroupSlots(*round.physics, kGroup_Crate), expected) << row.name;
        // The value is 1 however many operations ran, so it is a flag and not a tally of changes.
        EXPECT_EQ(block.groupsChanged, 1) << row.name;
    }
}

// The crate is already listed when made, so the explicit AddToGroups is the second join. A second
// entry would make the count 2 and would outlive the single removal below.
TEST(PhysicsManTest, ADoublyAddedBodyIsSteppedOnceAFrame)
{
    PhysicsRound round;
    HuxPtr<TestCrate> crate = round.Crate();
    round.physics->AddToGroups(crate.Get());
    EXPECT_EQ(round.physics->GetActiveCount(), 1u);
    EXPECT_EQ(round.physics->GetGroupCount(kGroup_Crate), 1u);
    round.physics->RemoveFromGroups(crate.Get());
    EXPECT_EQ(round.physics->GetActiveEntity(0), nullptr) << "one removal unlists it";
}

// The active list and a group's list fill up separately. Running out of room in the group must not
// keep a body out of the active list, nor push out a body already grouped.
TEST(PhysicsManTest, AFullGroupLeavesTheBodyActiveButUngrouped)
{
    PhysicsRound round;
    std::vector<HuxPtr<TestCrate>> crates;
    for (uint32_t i = 0; i < PhysicsMan::kGroupCapacity; ++i)
        crates.push_back(round.Crate(kGroup_Mine));
    EXPECT_FALSE(round.physics->CanAdd(kGroup_Mine));
    EXPECT_TRUE(round.physics->CanAdd(kGroup_Crate));
    // Valid groups end at 24, so 25 must be refused before it is used as an index into the group
    // lists.
    EXPECT_FALSE(round.physics->CanAdd(25)) << "no group 25";
    HuxPtr<TestCrate> extra = round.Crate(kGroup_Mine);
    EXPECT_EQ(round.physics->GetActiveCount(), PhysicsMan::kGroupCapacity + 1);
    // Slots 0 to kGroupCapacity - 1 went to the crates before it, so the extra body lands in the
    // very next active slot.
    EXPECT_EQ(round.physics->GetActiveEntity(PhysicsMan::kGroupCapacity), extra.Get());
    EXPECT_EQ(round.physics->GetGroupCount(kGroup_Mine), PhysicsMan::kGroupCapacity);
    for (uint32_t slot = 0; slot < PhysicsMan::kGroupCapacity; ++slot)
        EXPECT_NE(round.physics->GetGroupEntity(kGroup_Mine, slot), extra.Get());

    // A change to a group above 24 is refused: nothing moves.
    round.physics->ChangeGroup(crates[0].Get(), 40);
    // The refusal has to come before the body leaves its old group, or it would end up in no group
    // at all.
    EXPECT_EQ(crates[0]->GetCollisionGroup(), kGroup_Mine);
    round.physics->ChangeGroup(crates[0].Get(), kGroup_Crate);
    EXPECT_EQ(crates[0]->GetCollisionGroup(), kGroup_Crate);
    // An accepted change moves the entry: the body takes the lowest free slot of the new group,
    // and its old slot 0 becomes a hole while the mines behind it stay where they are.
    EXPECT_EQ(round.physics->GetGroupEntity(kGroup_Crate, 0), crates[0].Get());
    EXPECT_EQ(round.physics->GetGroupEntity(kGroup_Mine, 0), nullptr);
}

// Two ways for registration to be refused, a full table and a closed one. Both leave the body with
// index -1.
TEST(PhysicsManTest, RegistrationEndsAtTheTablesSizeAndWhenItCloses)
{
    PhysicsRound round;
    std::vector<HuxPtr<TestCrate>> crates;
    for (uint32_t i = 0; i < PhysicsMan::kTableCapacity; ++i)
    {
        HuxPtr<TestCrate> crate = Harness::Make<TestCrate>(CLSID_TestCrate);
        crate->Initialise();
        ASSERT_EQ(IndexOf(crate), int32_t(i));
        // The handles are kept so that the bodies stay alive. A destroyed body's entry is cleared,
        // and the table would then not be full.
        crates.push_back(crate);
    }
    HuxPtr<TestCrate> extra = Harness::Make<TestCrate>(CLSID_TestCrate);
    extra->Initialise();
    EXPECT_EQ(IndexOf(extra), -1) << "the 3,201st";
    EXPECT_EQ(extra->GetManager(), nullptr);
    // The table is full at this point, so an existing registration has to be recognised before the
    // room is checked.
    EXPECT_EQ(round.physics->RegisterEntity(crates[7].Get()), 7) << "a registered body keeps its index";

    PhysicsRound closed;
    // This table is still empty, so the refusal below comes from the closing and not from a lack
    // of room.
    closed.physics->CloseTable();
    HuxPtr<TestCrate> late = closed.Crate();
    EXPECT_EQ(IndexOf(late), -1);
    closed.harness.Frame();
    // Crate asks to be listed by default, but the lists hold table indexes and a body without one
    // has nothing to put there.
    EXPECT_EQ(closed.physics->GetActiveCount(), 0u) << "never listed, never stepped";
}

// Steps through the walk one answer at a time and checks the cursor after each. The group and slot
// handed back name the place where the next call starts looking, not the place of the body just
// returned.
TEST(PhysicsManTest, TheRadiusWalkAnswersEachAliveBodyThenEndsAt25)
{
    PhysicsRound round;
    HuxPtr<TestCrate> a = round.Crate(kGroup_Mine);
    HuxPtr<TestCrate> b = round.Crate(kGroup_Mine);
    HuxPtr<TestCrate> dead = round.Crate(kGroup_Crate);
    HuxPtr<TestCrate> c = round.Crate(kGroup_Crate);
    HuxPtr<TestCrate> ground = round.Crate(0);
    // The dead crate keeps its slot in the group's list, ahead of c, so the walk has to step over
    // it rather than find it gone.
    dead->Kill();
    const uint32_t groups = 0xFFFFFFFFu;
    uint32_t group = 0, slot = 0;
    // No distance can be below zero, so a radius of -1 stands for no distance limit. The ground
    // body in group 0 is never answered, although the mask has every bit set.
    EXPECT_EQ(round.physics->FindEntityInRadius({0.0f, 0.0f}, groups, &group, &slot, -1.0f), a.Get());
    EXPECT_EQ(group, uint32_t(kGroup_Mine));
    EXPECT_EQ(slot, 1u);
    EXPECT_EQ(round.physics->FindNextEntityInRadius({0.0f, 0.0f}, groups, &group, &slot, -1.0f), b.Get());
    // b was the last mine, so the cursor has already moved on to the crate group. It rests on slot
    // 0, which the dead crate holds: the cursor does not check that its body is alive.
    EXPECT_EQ(group, uint32_t(kGroup_Crate)) << "slot 0 of the next masked group holding any";
    EXPECT_EQ(slot, 0u);
    EXPECT_EQ(round.physics->FindNextEntityInRadius({0.0f, 0.0f}, groups, &group, &slot, -1.0f), c.Get())
        << "the dying crate is skipped";
    // 25 is one past the last group, 24, and serves as the end mark. Calling again from there
    // answers null and leaves the cursor in place.
    EXPECT_EQ(group, 25u) << "the last entry of the last group";
    EXPECT_EQ(slot, 0u);
    EXPECT_EQ(round.physics->FindNextEntityInRadius({0.0f, 0.0f}, groups, &group, &slot, -1.0f), nullptr);
    EXPECT_EQ(group, 25u);
    group = 99;
    EXPECT_EQ(round.physics->FindNextEntityInRadius({0.0f, 0.0f}, groups, &group, &slot, -1.0f), nullptr);
    EXPECT_EQ(group, 25u) << "a cursor out of range is held to the end";

    // Within a radius: the distance is to the body's box at its previous position.
    c->SetPosition({30.0f, 0.0f});
    // The search measures from the previous position, so without this call the move to x 30 would
    // not be seen yet.
    c->StorePreviousState();
    uint32_t g2 = 0, s2 = 0;
    round.physics->FindEntityInRadius({0.0f, 0.0f}, 1u << kGroup_Crate, &g2, &s2, 29.0f);
    // The cursor pointers may be null when only the first body is wanted. With the crate 30 away,
    // a radius of 29 misses it and 30 finds it, so the limit itself counts as inside.
    EXPECT_EQ(round.physics->FindEntityInRadius({0.0f, 0.0f}, 1u << kGroup_Crate, nullptr, nullptr, 29.0f), nullptr);
    EXPECT_EQ(round.physics->FindEntityInRadius({0.0f, 0.0f}, 1u << kGroup_Crate, nullptr, nullptr, 30.0f), c.Get());
}

// Who a blast reaches depends on three things: the body's group, whether it is alive, and whether
// the blast is real or simulated. The counters add up over the blasts, so each check builds on the
// ones before.
TEST(PhysicsManTest, ExplosionsReachDeadLandButNoDeadCrate)
{
    PhysicsRound round;
    HuxPtr<TestCrate> land = round.Crate(kGroup_Land);
    HuxPtr<TestCrate> crate = round.Crate(kGroup_Crate);
    HuxPtr<TestCrate> alive = round.Crate(kGroup_Crate);
    land->Kill();
    crate->Kill();
    ExplosionDesc description;
    description.radius = 100.0f;
    round.physics->ApplyExplosion(description);
    EXPECT_EQ(land->explosions, 1);
    EXPECT_EQ(crate->explosions, 0);
    EXPECT_EQ(alive->explosions, 1);

    // The mask has one bit for each group, so only land is left in reach, and the living crate's
    // count must stay at 1.
    description.affectedGroups = 1u << kGroup_Land;
    round.physics->ApplyExplosion(description);
    EXPECT_EQ(alive->explosions, 1) << "outside the affected groups";
    // Nothing hands this object to the physics manager: making it is enough for the blast below to
    // find it.
    auto shots = std::make_unique<TestShots>();
    EXPECT_EQ(shots->heard, 0) << "real explosions are not simulated ones";
    description.affectedGroups = 0xFFFFFFFFu;
    // Setting an index is what turns the description into a simulated blast. The dead crate,
    // passed over by the first blast, now goes from 0 to 1.
    description.SetSimulationIndex(3);
    round.physics->ApplyExplosion(description);
    EXPECT_EQ(crate->explosions, 1) << "a simulated explosion reaches the dead too";
    EXPECT_EQ(shots->heard, 1);
}

// The table holds plain pointers to bodies, so a body has to take itself out as it is destroyed.
// Otherwise the next frame's walk would follow a pointer to freed memory.
TEST(PhysicsManTest, AGoneBodysEntryIsClearedBeforeTheTableIsWalked)
{
    PhysicsRound round;
    HuxPtr<TestCrate> kept = round.Crate();
    HuxPtr<TestCrate> gone = Harness::Make<TestCrate>(CLSID_TestCrate);
    gone->Initialise();
    gone->SetCollision(kGroup_Crate, 3);
    gone->AddToCollisionGroup();
    const int32_t index = IndexOf(gone);
    ASSERT_EQ(round.physics->GetEntity(index), gone.Get());
    // This must be the last reference, since dropping it is what destroys the body and clears the
    // entry.
    gone.Reset();
    EXPECT_EQ(round.physics->GetEntity(index), nullptr);
    // -1 is the index of a body that was never registered, and the count is the first index past
    // the end. Both must answer null rather than read outside the table.
    EXPECT_EQ(round.physics->GetEntity(-1), nullptr);
    EXPECT_EQ(round.physics->GetEntity(int32_t(round.physics->GetEntityCount())), nullptr);
    // The kept crate holds slot 0 and the gone one held slot 1, so the count falls back from 2 to
    // 1.
    EXPECT_EQ(round.physics->GetActiveCount(), 1u) << "the gone body left the lists";
    round.harness.Frame();
    // Detaching works the other way round: the manager goes first, so it has to clear the bodies'
    // pointers to it as well as its own entries.
    round.physics->OnDetached();
    EXPECT_EQ(kept->GetManager(), nullptr);
    EXPECT_EQ(round.physics->GetEntity(IndexOf(kept)), nullptr);
}

// A loaded block is kept as it came, and each use of an index or count has to hold it in range.
// The calls with no check on their result are there to show that they get through such values
// without reading or writing out of bounds.
TEST(PhysicsManTest, LoadedIndexesAndCountsOutOfRangeReachNothing)
{
    PhysicsRound round;
    HuxPtr<TestCrate> crate = round.Crate();
    std::vector<uint8_t> bytes = Saved(round.physics);
    PhysicsMan::Block hostile;
    // The manager's block lies at the front of the saved bytes. Copying it out and back avoids
    // reading a struct through a byte pointer that may not be aligned for it.
    std::memcpy(&hostile, bytes.data(), sizeof(hostile));
    hostile.activeCount = 5000;
    hostile.active[0] = 5000;
    hostile.active[1] = -7;
    // Slot 0 is not free, since it now holds 5000. The hint contradicts the list on purpose, as
    // does the crate group's hint of 3.
    hostile.activeFirstFree = 0;
    hostile.groups[kGroup_Crate].count = 9999;
    hostile.groups[kGroup_Crate].firstFree = 3;
    hostile.groups[kGroup_Crate].slots[3] = 2;
    std::memcpy(bytes.data(), &hostile, sizeof(hostile));
    round.physics->LoadSnapshot(bytes.data());
    // Correcting the values at load would make the next save differ from what was received. That
    // is why the limits are applied in the getters instead.
    EXPECT_EQ(Saved(round.physics), bytes) << "the bytes stay as loaded";
    // The stored 5000 is answered as 3,200, the table's size, so a loop up to the count stays
    // inside the array.
    EXPECT_EQ(round.physics->GetActiveCount(), PhysicsMan::kTableCapacity);
    EXPECT_EQ(round.physics->GetGroupCount(kGroup_Crate), PhysicsMan::kGroupCapacity);
    EXPECT_EQ(round.physics->GetActiveEntity(0), nullptr);
    round.harness.Frame();
    uint32_t g = 0, s = 0;
    round.physics->FindEntityInRadius({0.0f, 0.0f}, 0xFFFFFFFFu, &g, &s, -1.0f);
    round.physics->ApplyExplosion(ExplosionDesc());
    // A used slot named as first free is not overwritten.
    HuxPtr<TestCrate> other = round.Crate(kGroup_Crate, 3, false);
    round.physics->AddToGroups(other.Get());
    // The stale hint pointed the new body at slot 3. Trusting it would have replaced the entry
    // there, so the slot has to be seen to be free before it is written.
    EXPECT_EQ(round.physics->GetBlock().groups[kGroup_Crate].slots[3], 2);

    // A body's block with a queue of 9, group 40 and mask 99.
    std::vector<uint8_t> body = Saved(crate.Get());
    PhysicsEntity::Block hostileBody;
    std::memcpy(&hostileBody, body.data(), sizeof(hostileBody));
    hostileBody.queuedCount = 9;
    hostileBody.group = 40;
    hostileBody.requestedGroup = 40;
    hostileBody.maskId = 99;
    // The overlap count is out of range too, and the frame below runs with it.
    hostileBody.overlapCount = 5000;
    std::memcpy(body.data(), &hostileBody, sizeof(hostileBody));
    crate->LoadSnapshot(body.data());
    // Shifting a 32-bit 1 by 40 is undefined in C++, so the group is checked first. A result of 0
    // matches no group mask.
    EXPECT_EQ(crate->GetCollisionGroupBit(), 0u);
    EXPECT_EQ(crate->GetCollisionMask(), nullptr);
    EXPECT_STREQ(crate->GetCollisionGroupName(), "UNKNOWN");
    round.harness.Frame();
    // Group 40 has no list, so the removal must not use it as an index.
    round.physics->RemoveFromGroups(crate.Get());
    EXPECT_EQ(round.physics->FindCollisionAt(crate.Get(), {0.0f, 0.0f}, false), nullptr);
}

// The ocean is a body pinned midway between the water's surface and the drowning line. It has to
// move whenever the water level is set, without a frame being run.
TEST(PhysicsManTest, TheOceanSitsHalfWayDownTheWater)
{
    PhysicsRound round;
    HuxPtr<OceanPhysicsEntity> ocean = Harness::Make<OceanPhysicsEntity>(CLSID_OceanPhysicsEntity);
    ASSERT_TRUE(ocean);
    ocean->Initialise();
    EXPECT_EQ(ocean->GetCollisionGroup(), kGroup_OceanCollidable);
    EXPECT_EQ(ocean->GetPhysicsBlock().maskId, 2u);
    EXPECT_TRUE(ocean->IsPinned());
    EXPECT_TRUE(ocean->IsCollidable());
    EXPECT_EQ(round.physics->GetGroupEntity(kGroup_OceanCollidable, 0), ocean.Get());
    const float line = LandscapeMan::GetDrowningLine(true);
    // The level is given negated: -1000 puts the surface at y 1000. Going to -600 raises the
    // surface by 400 and the middle by 200, as the drowning line stays put.
    BaseTurnStats::SetWaterLevel(false, -1000.0f);
    EXPECT_EQ(ocean->GetPosition().x, 0.0f);
    EXPECT_EQ(ocean->GetPosition().y, 1000.0f + (line - 1000.0f) * 0.5f);
    BaseTurnStats::SetWaterLevel(false, -600.0f);
    EXPECT_EQ(ocean->GetPosition().y, 600.0f + (line - 600.0f) * 0.5f) << "follows the rising water";
    // Both start at 1 so that a call which wrote nothing would leave a sum of 2 and be caught.
    float vx = 1.0f, vy = 1.0f;
    ocean->SetVelocity({3.0f, 4.0f});
    ocean->GetVelocityXY(&vx, &vy);
    EXPECT_EQ(vx + vy, 0.0f);
    EXPECT_FALSE(ocean->ApplyImpulse(5.0f, 5.0f, 0.0f)) << "pinned";
    // The level is static and outlives this round, so it is set again here rather than left at
    // -600 for whatever runs next.
    BaseTurnStats::SetWaterLevel(false, -2048.0f);
}

// The trace steps a falling body backwards until its y is at or above the target. Some inputs
// never get there, and for those the call has to give up instead of looping for ever.
TEST(PhysicsManTest, TraceBackToHeightEndsWhenTheHeightIsOutOfReach)
{
    PhysicsRound round("GameVars = { WorldGravity = 0.25; }");
    struct Row
    {
        const char* name;
        XVector2f velocity;
        float gravityScale, drag;
        bool reaches;
    };
    // Moving away from the height is no proof that it is out of reach. Thrown up at -3 with
    // gravity 0.25, y first grows from 100 to 116.5 and only then comes back. With drag 0 the
    // velocity is zero after one step and y never changes; with gravity reversed y ends up growing
    // without end.
    const Row rows[] = {
        {"a drop", {0.0f, 0.0f}, 1.0f, 1.0f, true},
        {"a drop with drag", {0.5f, 0.0f}, 1.0f, 0.98f, true},
        {"thrown up first", {0.0f, -3.0f}, 1.0f, 1.0f, true},
        {"drag 0", {0.0f, 2.0f}, 1.0f, 0.0f, false},
        {"gravity against the fall", {0.0f, 0.0f}, -1.0f, 1.0f, false},
        {"gravity against, with drag", {0.0f, 1.0f}, -1.0f, 0.9f, false},
    };
    for (const Row& row : rows)
    {
        // The trace writes its result through both pointers, so it works on copies and the row's
        // start values stay usable for the comparison.
        XVector2f velocity = row.velocity;
        XVector2f position = {10.0f, 100.0f};
        round.physics->TraceBackToHeight(&velocity, &position, 0.0f, row.gravityScale, row.drag, 0.0f);
        EXPECT_EQ(position.y <= 0.0f, row.reaches) << row.name << " " << position.y;
        if (!row.reaches)
            continue;
        // The same steps as written out: the ending is unchanged for runs that get there.
        XVector2f v = row.velocity;
        XVector2f p = {10.0f, 100.0f};
        const float g = 0.25f * row.gravityScale;
        while (p.y > 0.0f)
        {
            // Gravity is added before drag, and the position then uses the new velocity. For the
            // plain drop the steps are 0.25, 0.5, 0.75 and so on; after 27 of them y is 5.5, and
            // the 28th, of 7, ends the trace at -1.5.
            v = {v.x * row.drag, (v.y + g) * row.drag};
            p = {p.x - v.x, p.y - v.y};
        }
        // Comparing bits demands the same operations in the same order. A closed formula or a
        // regrouped sum could differ in the last bit and fail here.
        EXPECT_EQ(std::bit_cast<uint32_t>(position.y), std::bit_cast<uint32_t>(p.y)) << row.name;
        EXPECT_EQ(std::bit_cast<uint32_t>(velocity.y), std::bit_cast<uint32_t>(v.y)) << row.name;
    }
    XVector2f velocity = {0.0f, 0.0f};
    // The start is already past the target, so not even one step may be taken.
    XVector2f position = {0.0f, -5.0f};
    round.physics->TraceBackToHeight(&velocity, &position, 0.0f, 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(position.y, -5.0f) << "already at the height";
}

TEST(PhysicsManTest, TuningKeysAreReadAndAMissingKeyKeepsItsDefault)
{
    PhysicsRound defaults;
    const PhysicsMan::Block& kept = defaults.physics->GetBlock();
    EXPECT_EQ(kept.gravity, 0.15f);
    EXPECT_EQ(kept.maxRopeSpeed, 12.0f);
    EXPECT_FALSE(defaults.physics->IsThreaded());

    PhysicsRound set("GameVars = { WorldGravity = 0.25; MaxRopeSpeed = 3.0; ThreadedCollision = true; }");
    EXPECT_EQ(set.physics->GetBlock().gravity, 0.25f);
    EXPECT_EQ(set.physics->GetBlock().maxRopeSpeed, 3.0f);
    // The script does not name friction, so it keeps its default next to the keys that were read.
    EXPECT_EQ(set.physics->GetBlock().friction, 0.6f);
    EXPECT_TRUE(set.physics->IsThreaded());
    // Without a pool every job runs at once: none is lost.
    HuxPtr<TestCrate> crate = set.Crate();
    // Threading is on but there is no pool to hand the work to, so the frame has to finish its
    // jobs itself before it returns.
    set.harness.Frame();
    EXPECT_EQ(set.physics->GetBlock().frameCounter, 1u);
}

TEST(PhysicsManTest, GroupNamesAndTheBlocksSize)
{
    EXPECT_STREQ(PhysicsMan::GetGroupName(1), "TaskType_Land");
    EXPECT_STREQ(PhysicsMan::GetGroupName(24), "TaskType_Misc");
    // 22 lies inside the range of groups but has no name, so it gets the same answer as numbers
    // outside the range.
    EXPECT_STREQ(PhysicsMan::GetGroupName(22), "UNKNOWN");
    EXPECT_STREQ(PhysicsMan::GetGroupName(25), "UNKNOWN");
    EXPECT_STREQ(PhysicsMan::GetGroupName(-1), "UNKNOWN");
    PhysicsRound round;
    const std::vector<uint8_t> bytes = Saved(round.physics);
    // The saved state is the manager's own block followed by the base class's part. A change to
    // the block's size breaks this number and the offsets below, and with them any snapshot
    // already saved.
    EXPECT_EQ(bytes.size(), 25836u + round.physics->BaseManager::GetSnapshotSize(0));
    EXPECT_EQ(bytes[2], 0xCD);
    EXPECT_EQ(bytes[3], 0xCD);
    // A free slot reads -1. The 3,200 four-byte active slots starting at offset 12 end at 12 +
    // 12800 = 12812, where the count of an empty list reads 0.
    EXPECT_EQ(At<int32_t>(bytes, 12), -1);
    EXPECT_EQ(At<uint32_t>(bytes, 12812), 0u);
    EXPECT_EQ(At<int32_t>(bytes, 12820), -1);
    EXPECT_STREQ(round.physics->GetSnapshotFieldName(25835), round.physics->GetSnapshotFieldName(0));
}

// A simulation works on its own lists and table but starts out pointing at the world's bodies.
// Copies then take over entry by entry, and can be swapped back out, without the world's table
// changing.
TEST(PhysicsManTest, ASimulationTakesTheWorldsBlockAndItsCopyIsReboundThenRestored)
{
    PhysicsRound round;
    HuxPtr<TestCrate> a = round.Crate();
    HuxPtr<TestCrate> b = round.Crate();
    HuxPtr<PhysicsMan> simulation = Harness::Make<PhysicsMan>(CLSID_PhysicsMan);
    ASSERT_TRUE(simulation);
    simulation->SetSimulationIndex(1);
    EXPECT_EQ(PhysicsMan::Get(), round.physics) << "the world's stays published";
    const std::vector<uint8_t> block = Saved(round.physics);
    simulation->LoadSnapshot(block.data());
    // The snapshot carries the lists but no pointers, so the table has to be copied separately
    // before an index leads to a body.
    simulation->CopyEntityTable(*round.physics);
    EXPECT_EQ(simulation->GetEntity(IndexOf(b)), b.Get());

    HuxPtr<TestCrate> copy = Harness::Make<TestCrate>(CLSID_TestCrate);
    copy->simulationCopy = true;
    copy->SetSimulationIndex(1);
    // RebindEntity stores the copy under the index it carries, so the index has to be set first.
    // Using b's index makes the copy take b's place.
    copy->SetPhysicsIndex(IndexOf(b));
    copy->SetManager(simulation.Get());
    simulation->RebindEntity(copy.Get());
    EXPECT_EQ(simulation->GetEntity(IndexOf(b)), copy.Get());
    EXPECT_EQ(round.physics->GetEntity(IndexOf(b)), b.Get()) << "the world's table is untouched";
    // The list was not touched. Slot 1 still holds b's index, and looking it up in the
    // simulation's table now gives the copy.
    EXPECT_EQ(simulation->GetActiveEntity(1), copy.Get());

    simulation->RestoreWorldEntities(true);
    EXPECT_EQ(simulation->GetEntity(IndexOf(b)), copy.Get()) << "kept";
    // Passing false swaps the world's own bodies back in, where true left the copy in its entry.
    simulation->RestoreWorldEntities(false);
    EXPECT_EQ(simulation->GetEntity(IndexOf(b)), b.Get());
    EXPECT_EQ(simulation->GetEntity(IndexOf(a)), a.Get());

    // A simulation's manager shares the world's bodies: leaving it clears none of them.
    simulation->OnDetached();
    EXPECT_EQ(a->GetManager(), round.physics);
    // The manager was set on the copy by hand above, not by registering, so it is taken off by
    // hand as well.
    copy->SetManager(nullptr);
}

// A body moved between its step and a query: the query first brings the list of bodies it
// already overlaps up to date, so a body it was moved onto is passed through (it can move
// apart) and a body it was moved off is an obstacle again.
TEST(PhysicsManTest, AFindRightAfterAMoveSeesTheOverlapsOfTheNewPlace)
{
    struct Row
    {
        // Three places on the x axis: where the mover stands during the step, where it is put
        // afterwards, and where the query tries it.
        float from;
        float to;
        float query;
        bool findsOther;
        const char* what;
    };
    // Box masks are 14 pixels wide; the other box sits at x -650.
    const Row rows[] = {
        {-700.0f, -645.0f, -645.0f, false, "moved onto the other: an overlap to pass out of"},
        {-645.0f, -700.0f, -652.0f, true, "moved off the other: an obstacle again"},
        {-700.0f, -700.0f, -652.0f, true, "not moved: the other is in the way"},
    };
    for (const Row& row : rows)
    {
        LandWorld world;
        const uint32_t crates = 1u << kGroup_Crate;
        HuxPtr<TestCrate> mover = world.Box(row.from, -300.0f, crates);
        HuxPtr<TestCrate> other = world.Box(-650.0f, -300.0f, crates);
        // The step builds the overlap list where the mover stands.
        world.round.harness.Frame();
        mover->SetPosition({row.to, -300.0f});
        // Using the list from the step would get the first two rows wrong. In the first it is
        // empty, so the other box, 5 pixels away, would be reported. In the second it still names
        // the other box, which would then be passed through at x -652, though the mover now stands
        // 50 pixels clear of it.
        PhysicsEntity* found = world.round.physics->FindCollisionAt(mover.Get(), {row.query, -300.0f}, false);
        EXPECT_EQ(found, row.findsOther ? other.Get() : nullptr) << row.what;
    }
}
