// The toss's two forms (the magnet's mode, the five-payload toss) and the three blocks.
#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "TossRig.h"
#include "../../Match/Harness/FakeLog.h"
#include "Skurls/Gadgets/Toss/MagnetTossGadget.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Gadgets/Toss/MultiTossGadget.h"
#include "Skurls/Payload/PayloadKinds.h"

using namespace TossTesting;

namespace
{
// Drives the magnet and the five-payload toss through the rig one frame at a time and checks the
// spawn descriptions that its payload manager records. A use runs in a fixed order: Ready equips
// the gadget, Click presses and lets go, the next frame takes the press, and the first payload can
// come only in the frame after that. The snapshot tests save between those two frames, or during a
// launch delay, because the toss has begun by then but nothing has been made. Some overwrite
// fields in the saved bytes and load them back, to reach values the definition would not give.
constexpr const char* kTwoPosers = "Poser = { Name = \"Pull\"; } Poser = { Name = \"Push\"; }";

// A click of "FuseNext" to every handler on the gadget node.
void ClickFuseKey()
{
    // These events go through the input node, unlike the rig's Click, which sets the gadget's
    // input value directly. A full click carries two release events, yet it must switch the mode
    // once: the magnet test expects just one more spoken line a click.
    const int32_t action = FindInputAction("FuseNext");
    LogicalGuiInput::DeliverToNode(kNode_Gadget, InputChannelBits::kEvent_PressedPositive, action, 1.0f);
    LogicalGuiInput::DeliverToNode(kNode_Gadget, InputChannelBits::kEvent_Released, action, 0.0f);
    LogicalGuiInput::DeliverToNode(kNode_Gadget, InputChannelBits::kEvent_ReleasedPositive, action, 0.0f);
}

// Reads the shared log, so the count is right only if the log was cleared before the gadget was
// readied.
std::vector<std::string> Sayings()
{
    return MatchHarness::LinesWith("CommentaryMan.SetPriorityMessage");
}

// The third entry is empty on purpose, so five entries give four payloads. Each x differs, which
// lets a recorded direction tell which entry it came from.
constexpr const char* kFive = "Payloads = { Payload1 = \"kPayload_Dynamite\"; Payload2 = \"kPayload_Mine\"; "
                              "Payload3 = \"kPayload_None\"; Payload4 = \"kPayload_Dynamite\"; "
                              "Payload5 = \"kPayload_Mine\"; } "
                              "DeployVelocities = { Velocity1 = { x = 1; y = 1; } Velocity2 = { x = 2; y = 1; } "
                              "Velocity3 = { x = 3; y = 1; } Velocity4 = { x = 4; y = 1; } "
                              "Velocity5 = { x = 5; y = 1; } }";
} // namespace

// Two clicks must lead back to the start: 0, 1 and 2 releases give attract 0, 1 and 0.
TEST(MagnetTossGadgetTest, AFreshMagnetRepelsAndAFuseKeyReleaseSwitchesItToAttract)
{
    for (int releases : {0, 1, 2})
    {
        SCOPED_TRACE(releases);
        TossRig<MagnetTossGadget> rig("", CLSID_MagnetTossGadget, kTwoPosers, "Electromagnet");
        // The plain round has no commentary: the priority line is heard through the fake's.
        rig.round.harness.commentary =
            rig.round.harness.Attach<MatchHarness::FakeCommentaryMan>(CLSID_CommentaryMan);
        // Cleared after the commentary is attached and before Ready, so that the line spoken on
        // readying is counted: one line for that and one for each release, three in all for two
        // releases.
        MatchHarness::ClearLog();
        rig.Ready();
        // With equal ids the poser check below would pass in either mode.
        ASSERT_NE(rig.gadget->GetMagnetBlock().attractPoserId, rig.gadget->GetMagnetBlock().repelPoserId);
        for (int i = 0; i < releases; ++i)
        {
            // A frame follows each click, so its events are handled and cleared before the next
            // click comes.
            ClickFuseKey();
            rig.Frame();
        }
        const uint8_t attract = releases % 2 == 1 ? 1 : 0;
        EXPECT_EQ(rig.gadget->GetTossBlock().magnetMode, attract);
        // The mode is kept outside the gadget too, in the round's memory, and both must agree.
        EXPECT_EQ(rig.round.memory->GetAlternateMode(), uint8_t(attract));
        EXPECT_EQ(rig.gadget->GetPoserId(), attract == 1 ? rig.gadget->GetMagnetBlock().attractPoserId
                                                          : rig.gadget->GetMagnetBlock().repelPoserId);
        const std::vector<std::string> said = Sayings();
        ASSERT_EQ(said.size(), size_t(1 + releases));
        EXPECT_NE(said.back().find(attract == 1 ? "Attract" : "Repel"), std::string::npos) << said.back();
        EXPECT_NE(said.back().find(", 1, 1)"), std::string::npos) << said.back();
        rig.Click();
        rig.Frames(2);
        ASSERT_EQ(rig.payloads->created.size(), 1u);
        EXPECT_EQ(rig.payloads->created[0].MagnetAttract, attract);
        EXPECT_EQ(rig.payloads->created[0].PayloadKind, kPayload_Electromagnet);
    }
}

TEST(MultiTossGadgetTest, FivePayloadsLeaveInFiveFramesMirroredByThePressFacingAndAKindlessEntryMakesNothing)
{
    for (int32_t facing : {1, 0})
    {
        SCOPED_TRACE(facing);
        TossRig<MultiTossGadget> rig(kFive, CLSID_MultiTossGadget);
        rig.payloads->fits = false; // no placement check is asked
        rig.control.facingRight = facing;
        rig.Ready();
        rig.Click();
        rig.Frame();
        std::vector<size_t> counts;
        for (int i = 0; i < 6; ++i)
        {
            rig.Frame();
            counts.push_back(rig.payloads->created.size());
        }
        // One entry is used a frame. The empty third entry still takes its frame, so the count
        // stays at 2 there; the sixth frame finds no entry left and stays at 4.
        EXPECT_EQ(counts, (std::vector<size_t>{1, 2, 2, 3, 4, 4}));
        rig.Frames(2);
        ASSERT_EQ(rig.payloads->created.size(), 4u);
        const uint32_t kinds[] = {kPayload_Dynamite, kPayload_Mine, kPayload_Dynamite, kPayload_Mine};
        // The speeds skip 3 because a velocity belongs to its entry, not to the count of payloads
        // made: the third payload is entry 4 and leaves at 4.
        const float speeds[] = {1.0f, 2.0f, 4.0f, 5.0f};
        for (size_t i = 0; i < 4; ++i)
        {
            const PayloadSpawnDesc& spawn = rig.payloads->created[i];
            EXPECT_EQ(spawn.PayloadKind, kinds[i]);
            // Only x is mirrored. Facing left, entry 4 goes from (4, 1) to (-4, -1); y changes
            // sign for both facings, as landscape y grows downwards.
            EXPECT_EQ(spawn.Direction.x, facing == 0 ? -speeds[i] : speeds[i]);
            EXPECT_EQ(spawn.Direction.y, -1.0f);
            EXPECT_EQ(spawn.LaunchVelocity.x, 0.0f);
        }
        // The manager was set to refuse, so a toss that asked for placement would have made
        // nothing.
        EXPECT_EQ(rig.payloads->placements, 0);
        EXPECT_EQ(rig.State(), TossGadget::kState_Done);
        rig.gadget->Unequip(&rig.control);
        EXPECT_EQ(rig.gadget->GetMultiBlock().kinds[0], 0u);
    }
}

// A loaded index past the five entries: nothing is tossed and the toss ends.
TEST(MultiTossGadgetTest, ALoadedIndexOutsideTheEntriesEndsTheToss)
{
    TossRig<MultiTossGadget> rig(kFive, CLSID_MultiTossGadget);
    rig.Ready();
    rig.Click();
    rig.Frame();
    std::vector<uint8_t> bytes(rig.gadget->GetSnapshotSize(0));
    rig.gadget->SaveSnapshot(bytes.data());
    const int32_t bad = 7;
    // The class's own block lies at the front of the snapshot, so a field's offset in the block is
    // also its offset in the saved bytes. The valid indices are 0 to 4.
    std::memcpy(bytes.data() + offsetof(MultiTossGadget::MultiBlock, nextIndex), &bad, sizeof(bad));
    rig.gadget->LoadSnapshot(bytes.data());
    rig.Frames(3);
    EXPECT_TRUE(rig.payloads->created.empty());
    EXPECT_EQ(rig.State(), TossGadget::kState_Done);
}

// Loaded kinds past the last real one (the end marker and beyond) make nothing; the entries
// left are still tossed.
TEST(MultiTossGadgetTest, LoadedKindsPastTheRealOnesMakeNothing)
{
    // The real kinds run from 1 to one below kPayload_Max. The largest unsigned value is tried as
    // well, since it would pass an upper bound if compared as a signed -1.
    for (const auto& [kind, real] : std::vector<std::pair<uint32_t, bool>>{
             {kPayload_None, false}, {1u, true}, {kPayload_Max - 1, true}, {kPayload_Max, false},
             {kPayload_Max + 1, false}, {200u, false}, {0xFFFFFFFFu, false}})
        EXPECT_EQ(IsRealPayloadKind(kind), real) << kind;
    TossRig<MultiTossGadget> rig(kFive, CLSID_MultiTossGadget);
    rig.Ready();
    rig.Click();
    rig.Frame();
    std::vector<uint8_t> bytes(rig.gadget->GetSnapshotSize(0));
    rig.gadget->SaveSnapshot(bytes.data());
    const uint32_t bad[] = {kPayload_Max, 200u, 0xFFFFFFFFu};
    // Entries 0, 1 and 3 are spoiled and entry 2 is already empty, so only entry 4, a mine, is
    // left to make a payload.
    const size_t entries[] = {0, 1, 3};
    for (size_t i = 0; i < 3; ++i)
        std::memcpy(bytes.data() + offsetof(MultiTossGadget::MultiBlock, kinds) + entries[i] * sizeof(uint32_t),
                    &bad[i], sizeof(uint32_t));
    rig.gadget->LoadSnapshot(bytes.data());
    // More frames than the five entries need, so a stray extra payload would show.
    rig.Frames(8);
    ASSERT_EQ(rig.payloads->created.size(), 1u);
    EXPECT_EQ(rig.payloads->created[0].PayloadKind, kPayload_Mine);
    EXPECT_EQ(rig.State(), TossGadget::kState_Done);
}

// Each class's blocks: the bytes named for it, the sizes over the base gadget's, a round trip
// into a gadget never set up, and the description (the plain toss adds no text of its own).
TEST(TossSnapshotTest, TheTossGadgetsKeepTheirBlocks)
{
    struct Row
    {
        const CLSID* id;
        const char* name;
        // Counts the leading bytes reported under the class's name, 576 of which the base gadget
        // has as well: the plain toss adds 600 - 576 = 24, the five-payload toss 88 and the magnet
        // 36.
        uint32_t own;
        bool described;
    };
    for (const Row& row : {Row{&CLSID_TossGadget, "TossGadget", 600u, false},
                           Row{&CLSID_MultiTossGadget, "MultiTossGadget", 664u, true},
                           Row{&CLSID_MagnetTossGadget, "MagnetTossGadget", 612u, true}})
    {
        SCOPED_TRACE(row.name);
        // Every row gets the keys of all three classes, so one definition serves each. The delay
        // stands first because the rig's own keys set it to 0 and the first of two same keys is
        // read.
        TossRig<TossGadget> rig(std::string("LaunchDelay = 1; ") + kFive, *row.id, kTwoPosers);
        HuxPtr<BaseGadget> plain = rig.round.harness.Attach<BaseGadget>(CLSID_BaseGadget);
        EXPECT_STREQ(rig.gadget->GetSnapshotFieldName(0), row.name);
        EXPECT_STREQ(rig.gadget->GetSnapshotFieldName(row.own - 1), row.name);
        // The first byte past the named ones must match the base gadget's byte 576: what follows
        // is laid out as in the base.
        EXPECT_STREQ(rig.gadget->GetSnapshotFieldName(row.own), plain->GetSnapshotFieldName(576));
        EXPECT_EQ(rig.gadget->GetSnapshotSize(0), plain->GetSnapshotSize(0) + row.own - 576u);

        // Saved mid-delay.
        rig.Ready();
        rig.Click();
        // One second is 60 frames, so after three the toss is still waiting and the state to be
        // restored is Tossing.
        rig.Frames(3);
        std::vector<uint8_t> bytes(rig.gadget->GetSnapshotSize(0));
        rig.gadget->SaveSnapshot(bytes.data());
        HuxPtr<TossGadget> loaded = rig.round.harness.Attach<TossGadget>(*row.id);
        loaded->Pause();
        // The load must use up the whole buffer; a shorter count would mean that save and load
        // disagree on the layout.
        ASSERT_EQ(loaded->LoadSnapshot(bytes.data()), bytes.size());
        loaded->PostSnapshotLoad();
        EXPECT_EQ(loaded->GetSnapshotChecksum(), rig.gadget->GetSnapshotChecksum());
        EXPECT_EQ(loaded->GetState(), TossGadget::kState_Tossing);
        std::vector<uint8_t> again(bytes.size());
        loaded->SaveSnapshot(again.data());
        // Compared byte for byte only over the length the toss classes add to the base gadget's
        // snapshot.
        EXPECT_EQ(std::vector<uint8_t>(again.begin(), again.begin() + (row.own - 576u)),
                  std::vector<uint8_t>(bytes.begin(), bytes.begin() + (row.own - 576u)));

        const std::string text(static_cast<const char*>(rig.gadget->DescribeSnapshot()));
        const std::string base(static_cast<const char*>(plain->DescribeSnapshot()));
        // Guards the fixed indices 0 to 9 read below.
        ASSERT_GE(text.size(), 10u);
        if (!row.described)
            EXPECT_EQ(text.size(), base.size()) << text;
        else
        {
            // The ten extra characters are a space, eight lowercase hex digits and a space, put
            // before the base text.
            EXPECT_EQ(text.size(), base.size() + 10u) << text;
            EXPECT_EQ(text[0], ' ');
            EXPECT_EQ(text[9], ' ');
            // The digit test comes first, so the case test sees only characters already known to
            // be hex digits.
            for (size_t i = 1; i < 9; ++i)
                EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(text[i])) && !std::isupper(text[i])) << text;
        }
        loaded->Unequip(&rig.control);
    }
}
