// A reviewer's probes of the gadget base: the fuse and aim choices it takes from the team's memory
// and gives back (only in the real world), the replay cues a simulated gadget must not record,
// and a payload count from a loaded snapshot that must not lead a scan past the list.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "GadgetFixture.h"
#include "Skurls/Gadgets/FuseTimeHelper.h"
#include "Skurls/Replay/ReplayMan.h"
#include "Skurls/Replay/ReplaySeg.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "XApp/HuxAppCreate.h"

namespace
{
using namespace GadgetTesting;

constexpr const char* kFuses = "DeploymentLimit = 1; FuseTimeHelper = { a = 1; b = 2; c = 3; d = 4; e = 5; }";

TEST(BaseGadgetProbeTest, TheFuseChoiceComesFromTheTeamsMemoryAndOnlyTheRealWorldGivesItBack)
{
    struct Row
    {
        const char* name;
        int32_t simulation;
        // What the team's memory must hold after the update: the new choice 1 if it was given
        // back, or the original 3 if it was left alone.
        int32_t remembered;
    };
    for (const Row& row : {Row{"real world", -1, 1}, Row{"simulation", 2, 3}})
    {
        GadgetRound round;
        HuxPtr<FuseTimeHelper> fuse = round.harness.Attach<FuseTimeHelper>(CLSID_FuseTimeHelper);
        HuxPtr<BaseGadget> gadget = round.MakeGadget();
        // Both the gadget and its helper get the index before the set-up, so the whole use runs on
        // one side, real or simulated.
        gadget->SetSimulationIndex(row.simulation);
        fuse->SetSimulationIndex(row.simulation);
        gadget->SetFuseHelper(fuse.Get());
        // This has to come before SetUp, which reads the remembered choice into the helper.
        round.memory->SetFuseSetting(3);

        gadget->SetUp(0, Definition(kFuses).Get());
        EXPECT_EQ(fuse->GetIndex(), 3u) << row.name << ": the set-up loads the remembered choice";
        // The choice is moved from 3 to 1 so that a write back to the memory can be told from no
        // write at all.
        fuse->SetIndex(1);
        ControlState control = GadgetRound::Standing();
        gadget->Equip(&control);
        gadget->UpdateControl(control);
        EXPECT_EQ(round.memory->GetFuseSetting(), row.remembered)
            << row.name << ": a simulated use leaves the player's memory alone";
    }
}

TEST(BaseGadgetProbeTest, ASimulatedGadgetRecordsNoReplayCue)
{
    GadgetRound round;
    HuxPtr<ReplayMan> replays = HuxCreateObjectOf<ReplayMan>();
    // The segment must be running, because the cues are counted in its event list.
    ASSERT_EQ(replays->StartSegment(0, false), S_OK);
    ASSERT_NE(replays->GetSegment(), nullptr);
    HuxPtr<CreatureTesting::TestCreature> creature(new CreatureTesting::TestCreature(0, 0, {10.0f, 20.0f}));
    // The creature goes into the harness's list of bodies so that the gadget can find its owner's
    // id and position, (10, 20).
    round.harness.skurls->bodies.push_back(HuxPtr<BaseEntity>(creature.Get()));
    HuxPtr<BaseGadget> gadget = round.MakeGadget();
    gadget->SetUp(3, Definition("DeploymentLimit = 1;").Get());
    ControlState control = GadgetRound::Standing();
    gadget->Equip(&control);

    gadget->SetSimulationIndex(1);
    gadget->OnFirstPayloadLaunched();
    gadget->CaptureOwnerPosition();
    const size_t before = replays->GetSegment()->events.size();
    // Update is the step that would record the cue asked for by the launch, so the count is taken
    // just before it.
    gadget->Update(0.0f);
    EXPECT_EQ(replays->GetSegment()->events.size(), before) << "the AI's trial is not the match's replay";
    EXPECT_FALSE(round.turn->IsReplayable());

    // The same gadget and launch are used again with only the index changed, so the one extra
    // event is due to the real world alone.
    gadget->SetSimulationIndex(-1);
    gadget->OnFirstPayloadLaunched();
    gadget->Update(0.0f);
    ASSERT_EQ(replays->GetSegment()->events.size(), before + 1) << "the real world's cue is recorded";
    const ReplayEvent& cue = replays->GetSegment()->events.back();
    EXPECT_EQ(cue.type, uint32_t(kReplayEvent_Target));
    EXPECT_EQ(cue.index, 0u) << "the owner creature's id";
    EXPECT_EQ(cue.value, 3u) << "the equipment";
    float at[2];
    // The two floats are packed into the event's data word, so they are copied out as bytes and
    // not read through a cast pointer.
    std::memcpy(at, &cue.data, sizeof(at));
    EXPECT_EQ(at[0], 10.0f) << "x in the low word";
    EXPECT_EQ(at[1], 20.0f) << "y in the high word";
    GameSnapshot::ProcessRequests();
}

TEST(BaseGadgetProbeTest, ALoadedPayloadCountPastTheListIsNeverScannedPastIt)
{
    GadgetRound round;
    HuxPtr<BaseGadget> gadget = round.MakeGadget();
    gadget->SetUp(0, Definition("DeploymentLimit = 1;").Get());
    gadget->RecordDeployment();
    // Two payloads are expected and two handles added, so the finished count can reach 2 only if
    // both are found again after the load.
    gadget->SetExpectedPayloadCount(2);
    gadget->AddActivePayload(41);
    gadget->AddActivePayload(42);

    std::vector<uint8_t> saved(gadget->GetSnapshotSize(0));
    ASSERT_EQ(gadget->SaveSnapshot(saved.data()), saved.size());
    // A peer's or a damaged snapshot: the live count far past the list's 25 places.
    const uint32_t count = 0xFFFFFFF0u;
    // The count is overwritten in the saved bytes at its offset within the block, which works
    // because a plain gadget's snapshot starts with that block. The handles 41 and 42 stay intact.
    std::memcpy(saved.data() + offsetof(BaseGadget::Block, activeCount), &count, sizeof(count));
    ASSERT_EQ(gadget->LoadSnapshot(saved.data()), saved.size());
    gadget->PostSnapshotLoad();

    // Handle 99 is not in the list, so the search cannot stop early and has to run to whatever end
    // the count gives it. This is the call where an unlimited count of 4294967280 would matter
    // most.
    gadget->RemoveActivePayload(99);
    EXPECT_LE(gadget->GetActiveCount(), BaseGadget::kMaxActivePayloads);
    gadget->RemoveActivePayload(42);
    gadget->RemoveActivePayload(41);
    EXPECT_EQ(gadget->GetFinishedPayloadCount(), 2u) << "the handles in the list are still found";
    // An add also uses the count, as the place to write to, so it is tried after the removals and
    // must leave the count within the list's size.
    gadget->AddActivePayload(43);
    EXPECT_LE(gadget->GetActiveCount(), BaseGadget::kMaxActivePayloads);
}
} // namespace
