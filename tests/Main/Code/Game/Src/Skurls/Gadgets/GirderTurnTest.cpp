// A creature places a girder in a whole turn of the game's own turn logic: it takes the data set's
// "Girder" row, steers the cursor up into open air through node 4, turns the girder a step,
// confirms with "TargetSelect", and the girder stands where the cursor was. The turn runs the same
// from saves taken while the cursor moves, while it rests and just after the girder is placed,
// each loaded into a world built afresh: every frame's tree checksum agrees with the unbroken
// run's, as the teleport's does.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "../Snapshot/RealTurnKit.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Gadgets/GirderGadget.h"
#include "Skurls/Gadgets/TargetHelper.h"

using namespace WholeTurnKit;

namespace
{
constexpr int32_t kPlacer = 0; // team 0's first, who plays first
constexpr int kSelect = 362;
constexpr int kSteerFrom = 372;
constexpr int kSteerTo = 402;
constexpr int kRotate = 406;
constexpr int kConfirm = 420;
constexpr int kFrames = 620;

const std::vector<Input>& GirderScript()
{
    static const std::vector<Input> script = {
        {kSelect, kSelectGun, 0, nullptr},
        {kSteerFrom, kPress, kNode_Gadget, "TargetUp"},
        {kSteerTo, kRelease, kNode_Gadget, "TargetUp"},
        {kRotate, kPress, kNode_Gadget, "GirderRotateLeft"},
        {kRotate + 1, kRelease, kNode_Gadget, "GirderRotateLeft"},
        {kConfirm, kPress, kNode_Gadget, "TargetSelect"},
        {kConfirm + 1, kRelease, kNode_Gadget, "TargetSelect"},
    };
    return script;
}

struct Trace
{
    std::vector<uint32_t> checksums;
    uint32_t endHash = 0;
    int placed = 0; // the frame the gadget's state reached placed or done after targeting
    int32_t step = 0;
};

Trace RunTurn(const std::map<int, GameSnapshot*>& saves = {}, GameSnapshot* load = nullptr, int loadFrame = 0)
{
    RealTurnKit::Round r(RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()), false,
                         std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData", true);
    for (const char* name : TargetHelper::kActionNames)
        if (FindInputAction(name) < 0)
            UserMan::RegisterAction(name, true, true);
    for (const char* name : {"GirderRotateLeft", "GirderRotateRight"})
        if (FindInputAction(name) < 0)
            UserMan::RegisterAction(name, true, true);
    const uint32_t girder = GetEquipIndex("Girder");
    r.Open();
    for (uint32_t t = 0; t < 2; ++t)
        r.teams->SetAmmo(t, girder, 3);
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
    }
    r.EndInputFrames([&] {
        SendInputs(frame, GirderScript(), [&] { r.Creature(kPlacer)->RequestCurrentEquip(int32_t(girder), true); });
    });
    Trace trace;
    for (; frame < kFrames;)
    {
        r.Frame();
        ++frame;
        trace.checksums.push_back(r.harness.checksums.back());
        const auto* gadget = dynamic_cast<const GirderGadget*>(r.gadgets->GetGadget(GetEquipGadgetKind(girder)));
        if (gadget != nullptr && trace.placed == 0 && frame > kConfirm &&
            gadget->GetGirderBlock().state >= GirderGadget::kState_Placed)
        {
            trace.placed = frame;
            trace.step = gadget->GetGirderBlock().step;
        }
        const auto save = saves.find(frame);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    trace.endHash = HashNow();
    return trace;
}

TEST(GirderTurnTest, ACreatureSteersTurnsAndPlacesTheGirder)
{
    const Trace run = RunTurn();
    ASSERT_GT(run.placed, kConfirm) << "the confirm placed it";
    EXPECT_LT(run.placed, kConfirm + 10);
    EXPECT_EQ(run.step, 2) << "one step turned";
}

TEST(GirderTurnTest, SavesWhileTheCursorMovesRestsAndJustAfterPlacingRunOnFrameByFrame)
{
    const Trace plain = RunTurn();
    ASSERT_GT(plain.placed, 0);
    const std::map<int, const char*> points = {{kSteerFrom + 10, "while the cursor moves"},
                                               {kSteerTo + 2, "as the cursor rests"},
                                               {kRotate + 3, "after a turn"},
                                               {plain.placed + 1, "just after placing"}};
    for (const auto& [at, what] : points)
    {
        SCOPED_TRACE(testing::Message() << "saved " << what << " at frame " << at);
        GameSnapshot saved;
        const Trace first = RunTurn({{at, &saved}});
        ASSERT_TRUE(saved.HoldsState());
        const Trace loaded = RunTurn({}, &saved, at);
        EXPECT_EQ(FirstDifferingFrame(first.checksums, loaded.checksums, at), 0)
            << "the first frame whose tree checksum differs";
        EXPECT_EQ(loaded.endHash, first.endHash);
        if (at < first.placed)
        {
            EXPECT_EQ(loaded.placed, first.placed);
        }
    }
}
} // namespace
