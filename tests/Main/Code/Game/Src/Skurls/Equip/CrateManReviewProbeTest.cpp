// Probes of the crate pools beyond the crate manager's own tests: what a computer player's copy of
// a creature gets from a crate, a crate taken back to the pool and put into play again, and the
// whole tree saved before a collection and loaded after it.
#include <gtest/gtest.h>

#include <vector>

#include "../Creature/CreatureFixture.h"
#include "../Physics/PhysicsTestKit.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Equip/BaseCrate.h"
#include "Skurls/Equip/CrateContents.h"
#include "Skurls/Equip/CrateMan.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/Huxmo.h"

namespace
{
// PoolRound registers the class under this id with Huxmo, so that Collector can have a creature
// made by class id just as it does for a plain Skurl.
const CLSID CLSID_CopiedCollector = {0x3B7E5A12, 0xC4D0, 0x4E61, {0x9A, 0x27, 0x58, 0x1F, 0xD3, 0x66, 0x0B, 0xE4}};

// A creature that can be a simulation's copy, as the computer player's copies are.
class CopiedCollector : public Skurl
{
public:
    bool CanBeSimulated() override { return true; }

    // The constructor is protected, so instances come from here. The cast names the base through
    // which the object becomes an IXUnknown, which keeps the conversion unambiguous should Skurl
    // reach that interface by more than one base.
    static IXUnknown* Create() { return static_cast<IXSerializable*>(new CopiedCollector); }
    static HuxClass* GetStaticClass()
    {
        // The descriptor is static because the class record below is given its address and lasts
        // for the rest of the program.
        static constexpr HuxClassDescriptor descriptor = {
            "CopiedCollector", 0, sizeof(CopiedCollector), &CLSID_CopiedCollector, &g_GameModule, 0, 0, 0, nullptr};
        // Built on the first call, after the parent's record that it takes as an argument. Later
        // calls give the same address, so the destructor of PoolRound unregisters the very record
        // the constructor registered.
        static XEntityClass record(&descriptor, Skurl::GetStaticClass(), &CopiedCollector::Create);
        return &record;
    }

protected:
    CopiedCollector() : Skurl(GetStaticClass()) {}
};

// Teams 0 and 1 in alliances 0 and 1, two creatures each, and the crate manager made after the
// physics by class id.
struct PoolRound
{
    // The order matters: the teams exist before their creature counts are edited, the counts are
    // validated inside the edit, and the team logic starts from the finished match. The crates
    // come last. A match type of 0 gives pools of two.
    explicit PoolRound(uint32_t matchType = 1)
    {
        Huxmo::GetInstance()->RegisterCreatableClass(CopiedCollector::GetStaticClass());
        CreatureTesting::BuildTeams({0, 1}, matchType);
        MatchSpec::BeginEdit();
        for (uint32_t t = 0; t < 2; ++t)
            MatchSpec::SetTeamSkurlCount(t, 2);
        MatchSpec::Validate();
        MatchSpec::EndEdit();
        round.harness.teamLogic.Initialise();
        crates = round.harness.MakeCrates();
    }
    // This body runs before the members are destroyed, so the teams and the class go while the
    // round still stands. The tests declare their creature pointers after the PoolRound, so those
    // are released earlier still.
    ~PoolRound()
    {
        CreatureTesting::ClearTeams();
        Huxmo::GetInstance()->UnregisterCreatableClass(CopiedCollector::GetStaticClass());
    }
    // The index counts creatures across the whole match, not within the team. With two a team,
    // team 0 has 0 and 1, and the first creature of team 1 is 2.
    template <class T> HuxPtr<T> Collector(const CLSID& id, int32_t index, int32_t team)
    {
        XVector2f at{0.0f, 0.0f};
        HuxPtr<T> skurl = round.harness.Attach<T>(id);
        skurl->SetUp(index, team, 0, &at);
        skurl->Pause();
        return skurl;
    }
    // Whether the physics would hand the body to a walk over its crate group.
    bool InCrateGroup(const PhysicsEntity* body) const
    {
        // Compares addresses slot by slot, so the answer comes from the physics' own group list
        // and not from the crate's flags. An empty group gives false.
        const PhysicsMan* physics = round.harness.physics.Get();
        for (uint32_t slot = 0; slot < physics->GetGroupCount(kGroup_Crate); ++slot)
            if (physics->GetGroupEntity(kGroup_Crate, slot) == body)
                return true;
        return false;
    }

    PhysicsTestKit::PhysicsRound round;
    // Set by the constructor's last step and not freed here. It must not be used once round is
    // gone.
    CrateMan* crates = nullptr;
};

TEST(CrateManReviewProbeTest, ASimulatedCollectorIsToldTheCratesTypeButTheCrateStaysInPlay)
{
    // Each pass builds its own round, so a kind told to the copy in the first pass can't be
    // mistaken for one told in the second.
    for (const bool collect : {true, false})
    {
        PoolRound r;
        HuxPtr<CopiedCollector> copy = r.Collector<CopiedCollector>(CLSID_CopiedCollector, 0, 0);
        ASSERT_TRUE(copy);
        copy->SetSimulationIndex(0);
        // Guards the setup: an ordinary creature would be given this crate, and the refusal below
        // would then prove nothing about copies.
        ASSERT_TRUE(copy->IsSimulationCopy());
        BaseCrate* crate = r.crates->FindFreeCrate(BaseCrate::kCrate_Utility);
        ASSERT_NE(crate, nullptr);
        // Neither parachuted nor teleported, the crate is placed straight into play. Its alliance
        // of -1 lets any team take it, so the refusal below is due to the collector being a copy.
        crate->Spawn({40.0f, 200.0f}, CrateContentList(), -1, false, true, false, false, -1.0f, false, -1, 0);
        EXPECT_FALSE(r.crates->CollectCrate(copy.Get(), crate, collect)) << "collect " << collect;
        EXPECT_TRUE(crate->IsActive()) << "a copy takes nothing from the real crate";
        EXPECT_TRUE(r.InCrateGroup(crate));
        // One comparison serves both passes: with collect true the recorded kind must match, with
        // collect false it must differ.
        EXPECT_EQ(copy->GetSkurlBlock().events.crateKind == int32_t(BaseCrate::kCrate_Utility), collect)
            << "the copy learns the type only of a crate handed over";
    }
}

TEST(CrateManReviewProbeTest, ACollectedCrateReturnsToItsPoolAndGoesIntoPlayAgain)
{
    // Match type 0 keeps the pool small enough for two drops to empty it.
    PoolRound r(0);
    ASSERT_EQ(r.crates->GetPoolSize(), 2u);
    HuxPtr<Skurl> collector = r.Collector<Skurl>(CLSID_Skurl, 0, 0);
    BaseCrate* first = r.crates->FindFreeCrate(BaseCrate::kCrate_Weapon);
    ASSERT_NE(first, nullptr);
    first->Spawn({40.0f, 200.0f}, CrateContentList(), -1, false, true, false, false, -1.0f, false, -1, 0);
    // Asked for after the first drop, because the search passes over crates in play. That is what
    // makes the two pointers differ.
    BaseCrate* second = r.crates->FindFreeCrate(BaseCrate::kCrate_Weapon);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    second->Spawn({80.0f, 200.0f}, CrateContentList(), -1, false, true, false, false, -1.0f, false, -1, 0);
    EXPECT_EQ(r.crates->FindFreeCrate(BaseCrate::kCrate_Weapon), nullptr) << "a pool of two in a match of Type 0";
    EXPECT_NE(r.crates->FindFreeCrate(BaseCrate::kCrate_Utility), nullptr) << "each type has a pool of its own";

    ASSERT_TRUE(r.crates->CollectCrate(collector.Get(), first, true));
    EXPECT_FALSE(r.InCrateGroup(first));
    // The second crate is still in play, so the slot just given back is the one the search can
    // find.
    ASSERT_EQ(r.crates->FindFreeCrate(BaseCrate::kCrate_Weapon), first) << "a collected crate is free again";
    // The same object is dropped again with alliance 1 in place of -1. Anything left over from its
    // first time in play would show in the checks that follow.
    first->Spawn({120.0f, 200.0f}, CrateContentList(), -1, false, true, false, false, -1.0f, false, 1, 0);
    EXPECT_TRUE(first->IsActive());
    EXPECT_TRUE(first->IsCollidable());
    EXPECT_TRUE(r.InCrateGroup(first)) << "back in the group a gadget walks";
    EXPECT_EQ(first->GetAllianceIndex(), 1) << "the new drop's alliance";
    // The crate dropped again and the second one, which nobody has collected.
    EXPECT_EQ(r.crates->CountActiveCrates(), 2u);
    EXPECT_FALSE(r.crates->CollectCrate(collector.Get(), first, true)) << "alliance 0 may not take it now";
}

TEST(CrateManReviewProbeTest, TheTreeSavedBeforeACollectionPutsTheCrateBackWhereTheGadgetsFindIt)
{
    PoolRound r;
    // Creature 2 is the first of team 1, whose alliance 1 matches the crate's, so both collections
    // in this test are allowed.
    HuxPtr<Skurl> collector = r.Collector<Skurl>(CLSID_Skurl, 2, 1);
    BaseCrate* crate = r.crates->FindFreeCrate(BaseCrate::kCrate_Weapon);
    ASSERT_NE(crate, nullptr);
    crate->Spawn({40.0f, 200.0f}, CrateContentList(), -1, false, true, false, false, -1.0f, false, 1, 0);
    TaskMan& tasks = *r.round.harness.tasks;
    const uint32_t size = tasks.GetSnapshotSize(0);
    std::vector<uint8_t> saved(size, 0);
    uint32_t written = 0;
    ASSERT_EQ(tasks.SaveSnapshot(saved.data(), size, 0, &written), S_OK);
    // Taken from the same state as the saved bytes, before the collection changes anything.
    const uint32_t checksum = TaskMan::GetTreeChecksum(r.round.harness.root);

    ASSERT_TRUE(r.crates->CollectCrate(collector.Get(), crate, true));
    // Shows that the collection really altered the tree. Without this a load that did nothing
    // could pass the checksum test below.
    ASSERT_NE(TaskMan::GetTreeChecksum(r.round.harness.root), checksum);
    ASSERT_EQ(tasks.LoadSnapshot(saved.data(), size), S_OK);
    EXPECT_EQ(TaskMan::GetTreeChecksum(r.round.harness.root), checksum);
    EXPECT_EQ(crate->GetState(), BaseCrate::kCrateState_Idle);
    EXPECT_TRUE(crate->IsCollidable());
    // State and collision flags alone aren't enough: a crate restored without its place in the
    // group would be missed by a walk over that group.
    EXPECT_TRUE(r.InCrateGroup(crate));
    // Zeroed like the first buffer, so a byte that neither save writes can't make the two differ.
    std::vector<uint8_t> again(size, 0);
    ASSERT_EQ(tasks.SaveSnapshot(again.data(), size, 0, &written), S_OK);
    EXPECT_EQ(again, saved) << "a load gives back the very bytes saved";
    EXPECT_TRUE(r.crates->CollectCrate(collector.Get(), crate, true)) << "and the crate can be taken again";
    EXPECT_EQ(r.crates->CountActiveCrates(), 0u);
}

TEST(CrateManReviewProbeTest, TwoRoundsMadeAlikeSaveTheSameCrateBytes)
{
    // One buffer a round. Saved bytes that held an address or memory nobody had set could differ
    // between two rounds built by the same steps.
    std::vector<uint8_t> runs[2];
    for (std::vector<uint8_t>& bytes : runs)
    {
        PoolRound r;
        HuxPtr<Skurl> collector = r.Collector<Skurl>(CLSID_Skurl, 0, 0);
        BaseCrate* taken = r.crates->FindFreeCrate(BaseCrate::kCrate_Weapon);
        ASSERT_NE(taken, nullptr);
        taken->Spawn({40.0f, 200.0f}, CrateContentList(), -1, false, true, false, false, -1.0f, false, -1, 0);
        // This crate stays in play while the weapon crate is collected, so the compared bytes
        // cover crates in play, taken and still dormant.
        r.crates->FindFreeCrate(BaseCrate::kCrate_Utility)->Spawn({80.0f, 200.0f}, CrateContentList(), -1, false, true, false, false, -1.0f, false, 0, 0);
        ASSERT_TRUE(r.crates->CollectCrate(collector.Get(), taken, true));
        r.round.harness.Frames(3);
        // The fixed order of type, then slot, lines up the two runs byte for byte. Types without
        // pooled crates give null and are skipped.
        for (uint32_t type = 0; type < BaseCrate::kCrateTypeCount; ++type)
            for (uint32_t slot = 0; slot < r.crates->GetPoolSize(); ++slot)
                if (BaseCrate* crate = r.crates->GetPooledCrate(type, slot))
                {
                    // The old size is where this crate's bytes begin. The write address is worked
                    // out after the resize, which may move the buffer.
                    const size_t at = bytes.size();
                    bytes.resize(at + crate->GetSnapshotSize(0));
                    ASSERT_EQ(crate->SaveSnapshot(bytes.data() + at), bytes.size() - at);
                }
    }
    // Two empty buffers would compare equal, so a walk that found no crates has to fail here.
    ASSERT_FALSE(runs[0].empty());
    EXPECT_EQ(runs[0], runs[1]);
}
TEST(CrateManReviewProbeTest, ACrateLostInTheWaterLeavesPlayAndItsSlotServesTheNextDrop)
{
    PoolRound r(0);
    BaseCrate* crate = r.crates->FindFreeCrate(BaseCrate::kCrate_Weapon);
    ASSERT_NE(crate, nullptr);
    // Nothing to land on: it falls until it drowns.
    crate->Spawn({40.0f, 200.0f}, CrateContentList(), -1, false, true, false, false, -1.0f, false, -1, 0);
    const float line = LandscapeMan::GetDrowningLine(true);
    int frames = 0;
    // The body's y grows downwards, so the crate is above the line while its y is smaller. The
    // frame limit ends the loop if it never gets there, and the assertion after it reports that.
    while (crate->GetPosition().y < line && frames < 1000)
    {
        r.round.harness.Frame();
        ++frames;
    }
    ASSERT_GE(crate->GetPosition().y, line) << "it reached the water";
    // Reaching the line ends the loop, and these frames give the crate time to act on it before
    // its state is read.
    r.round.harness.Frames(2);
    EXPECT_FALSE(crate->IsActive()) << "a crate under water is out of play";
    EXPECT_FALSE(crate->IsCollidable());
    EXPECT_EQ(r.crates->CountActiveCrates(), 0u);
    ASSERT_EQ(r.crates->FindFreeCrate(BaseCrate::kCrate_Weapon), crate) << "its slot is free again";
    crate->Spawn({40.0f, 200.0f}, CrateContentList(), -1, false, true, false, false, -1.0f, false, -1, 0);
    r.round.harness.Frame();
    EXPECT_TRUE(crate->IsActive());
    EXPECT_EQ(crate->GetLifeState(), DestructibleEntity::kLife_Alive) << "the drop brings it back to life";
    EXPECT_TRUE(r.InCrateGroup(crate));
}

// Two creatures of the two teams both walk into one crate in the same frame: the first takes it
// whole, the second finds it gone and its team gains nothing.
TEST(CrateManReviewProbeTest, ACrateTwoCreaturesReachInOneFrameIsHandedOverOnce)
{
    PoolRound r;
    HuxPtr<Skurl> first = r.Collector<Skurl>(CLSID_Skurl, 0, 0);
    HuxPtr<Skurl> second = r.Collector<Skurl>(CLSID_Skurl, 2, 1);
    // Content 0 is the entry given a weight below, so this is the equipment whose stock the test
    // compares.
    const uint32_t equip = GetContentEquipment(0);
    ASSERT_NE(equip, 50u);
    CrateContentList list;
    list.SetWeight(0, 1);
    // Equal bounds take chance out of the quantity: the crate yields exactly 3.
    list.SetQuantityRange(0, 3, 3);
    BaseCrate* crate = r.crates->FindFreeCrate(BaseCrate::kCrate_Weapon);
    ASSERT_NE(crate, nullptr);
    crate->Spawn({40.0f, 200.0f}, list, -1, false, true, false, false, -1.0f, false, -1, 0);
    TeamLogic* teams = TeamLogic::Get();
    ASSERT_NE(teams, nullptr);
    // Read before the collection because the test assumes no starting stock. A team holding 2 must
    // end with 5, and the other must keep what it had.
    const uint8_t before[2] = {teams->GetAmmo(0, equip), teams->GetAmmo(1, equip)};
    EXPECT_TRUE(r.crates->CollectCrate(first.Get(), crate, true));
    // No frame runs between the two calls. The crate is open to any alliance, so the second
    // refusal comes from the crate having left play.
    EXPECT_FALSE(r.crates->CollectCrate(second.Get(), crate, true));
    EXPECT_FALSE(crate->IsActive());
    EXPECT_EQ(teams->GetAmmo(0, equip), before[0] + 3);
    EXPECT_EQ(teams->GetAmmo(1, equip), before[1]) << "nothing for the second";
    EXPECT_EQ(r.crates->CountActiveCrates(), 0u);
}
} // namespace
