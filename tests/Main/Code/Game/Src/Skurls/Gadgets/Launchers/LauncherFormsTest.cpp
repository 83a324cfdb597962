// The launcher's two forms (the magnet drone's mode, the tethered launcher's last payload) and the
// snapshot blocks of the launchers and the timed gun.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "LauncherRig.h"
#include "Skurls/Gadgets/Launchers/MagneticDroneGadget.h"
#include "Skurls/Gadgets/Launchers/TetheredProjectileGadget.h"
#include "Skurls/Gadgets/TimedDirectFireGadget.h"
#include "Skurls/Gui/UISettings.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/LogicalGuiInput.h"

using namespace LauncherTesting;

namespace
{
// Two differently named posers give the drone distinct attract and repel ids; with equal ids the
// poser check could not tell the modes apart.
constexpr const char* kTwoPosers = "Poser = { Name = \"Pull\"; } Poser = { Name = \"Push\"; }";

// A click of "FuseNext" to every handler on the gadget node.
void ClickFuseKey()
{
    const int32_t action = FindInputAction("FuseNext");
    // The event goes to the node rather than straight to the gadget, so one click reaches both the
    // gadget, which flips its mode, and the fuse helper, which steps its time.
    LogicalGuiInput::DeliverToNode(kNode_Gadget, InputChannelBits::kEvent_PressedPositive, action, 1.0f);
    LogicalGuiInput::DeliverToNode(kNode_Gadget, InputChannelBits::kEvent_Released, action, 0.0f);
    LogicalGuiInput::DeliverToNode(kNode_Gadget, InputChannelBits::kEvent_ReleasedPositive, action, 0.0f);
}
} // namespace

TEST(MagneticDroneGadgetTest, AFreshDroneRepelsAndEachFuseKeyClickWhileAimingFlipsItsMode)
{
    struct Row
    {
        const char* name;
        int clicks;
        uint8_t attract;
        float fuse;
    };
    // The mode follows whether the click count is odd, while the fuse moves one entry along 1, 2,
    // 3 per click. After two clicks the mode is back at 0 but the fuse reads 3, which shows that
    // both clicks arrived.
    for (const Row& row : {Row{"fresh", 0, 0, 1.0f}, Row{"one click", 1, 1, 2.0f}, Row{"two clicks", 2, 0, 3.0f}})
    {
        SCOPED_TRACE(row.name);
        LauncherRig<MagneticDroneGadget> rig("FuseTimeHelper = { a = 1; b = 2; c = 3; }", CLSID_MagneticDroneGadget,
                                             kTwoPosers);
        rig.ReadyToAim();
        ASSERT_NE(rig.gadget->GetDroneBlock().attractPoserId, rig.gadget->GetDroneBlock().repelPoserId);
        for (int i = 0; i < row.clicks; ++i)
        {
            // Each click gets a frame of its own, so that the gadget handles it and its input is
            // cleared before the next.
            ClickFuseKey();
            rig.Frame();
        }
        EXPECT_EQ(rig.gadget->GetDroneBlock().magnetMode, row.attract);
        EXPECT_EQ(rig.round.memory->GetAlternateMode(), uint8_t(row.attract));
        EXPECT_EQ(rig.gadget->GetPoserId(), row.attract == 1 ? rig.gadget->GetDroneBlock().attractPoserId
                                                              : rig.gadget->GetDroneBlock().repelPoserId);
        EXPECT_FLOAT_EQ(rig.fuse->GetValue(), row.fuse);
        rig.Press();
        rig.Frames(3);
        rig.Release();
        rig.Frames(2);
        ASSERT_EQ(rig.payloads->created.size(), 1u);
        // The payload's description must carry the mode that was set while aiming, not just the
        // gadget's block.
        EXPECT_EQ(rig.payloads->created[0].MagnetAttract, row.attract);
    }
}

// The rig's payload manager numbers payloads from 40 in the order they are made, so 40, 41 and 42
// tell which launch the gadget holds. -1 stands for none.
TEST(TetheredProjectileGadgetTest, ItHoldsTheNewestPayloadsPhysicsIndexFromSetUpUntilItIsPutAway)
{
    // The limit of 2 replaces the rig's default of 1 and allows a second launch without equipping
    // again; the zero reset delay lets the gadget come round within the ten frames allowed below.
    LauncherRig<TetheredProjectileGadget> rig("DeploymentLimit = 2; ResetDelaySecs = 0;",
                                              CLSID_TetheredProjectileGadget);
    EXPECT_EQ(rig.gadget->GetLastPayloadIndex(), -1);
    rig.Shoot(3);
    ASSERT_EQ(rig.payloads->made.size(), 1u);
    EXPECT_EQ(rig.gadget->GetLastPayloadIndex(), 40);
    // The next use of the turn.
    for (int i = 0; i < 10 && rig.State() != AngledGadget::kState_Triggered; ++i)
        rig.Frame();
    ASSERT_EQ(rig.State(), AngledGadget::kState_Triggered);
    rig.Press();
    rig.Frames(3);
    rig.Release();
    rig.Frames(2);
    ASSERT_EQ(rig.payloads->made.size(), 2u);
    EXPECT_EQ(rig.gadget->GetLastPayloadIndex(), 41);
    rig.gadget->Unequip(&rig.control);
    EXPECT_EQ(rig.gadget->GetLastPayloadIndex(), -1);
    // Both deployments are spent by now, so the count is cleared before a third shot.
    rig.gadget->ResetUseCount();
    rig.Shoot(1);
    EXPECT_EQ(rig.gadget->GetLastPayloadIndex(), 42);
    // Setting up again must drop the index as well, even though the gadget was not put away after
    // the third launch.
    rig.gadget->SetUp(GetEquipIndex("Bazooka"), rig.definition.Get());
    EXPECT_EQ(rig.gadget->GetLastPayloadIndex(), -1);
}

// Each class's block: the bytes named for it, its size over the base gadget's, a round trip into a
// gadget never set up, and its checksum leading the description.
TEST(LauncherSnapshotTest, TheLaunchersAndTheTimedGunKeepTheirBlocks)
{
    struct Row
    {
        const CLSID* id;
        const char* name;
        uint32_t own;
    };
    // The last number counts the class's bytes together with the base gadget's 576. The plain
    // launcher adds 72 (648 - 576); the drone's 660 and the tethered launcher's 652 are 12 and 4
    // more than the launcher's 648.
    for (const Row& row : {Row{&CLSID_ProjectileGadget, "ProjectileGadget", 648u},
                           Row{&CLSID_MagneticDroneGadget, "MagneticDroneGadget", 660u},
                           Row{&CLSID_TetheredProjectileGadget, "TetheredProjectileGadget", 652u},
                           Row{&CLSID_TimedDirectFireGadget, "TimedDirectFireGadget", 748u}})
    {
        SCOPED_TRACE(row.name);
        // The rig is typed on the base gadget and makes the class from its id, so one loop body
        // serves the four classes.
        LauncherRig<BaseGadget> rig("BulletTimes = { a = 0; }", *row.id, kTwoPosers);
        HuxPtr<BaseGadget> plain = rig.round.harness.Attach<BaseGadget>(CLSID_BaseGadget);
        EXPECT_STREQ(rig.gadget->GetSnapshotFieldName(0), row.name);
        EXPECT_STREQ(rig.gadget->GetSnapshotFieldName(row.own - 1), row.name);
        // The first byte past the class's own must bear the name a plain base gadget gives at 576,
        // where its own bytes end. This catches a block that is too long or too short.
        EXPECT_STREQ(rig.gadget->GetSnapshotFieldName(row.own), plain->GetSnapshotFieldName(576));
        EXPECT_EQ(rig.gadget->GetSnapshotSize(0), plain->GetSnapshotSize(0) + row.own - 576u);

        // A shot is fired before saving, so the blocks hold values from use and a load that
        // restored nothing would show.
        rig.Shoot(4);
        std::vector<uint8_t> bytes(rig.gadget->GetSnapshotSize(0));
        rig.gadget->SaveSnapshot(bytes.data());
        HuxPtr<BaseGadget> loaded = rig.round.harness.Attach<BaseGadget>(*row.id);
        loaded->Pause();
        ASSERT_EQ(loaded->LoadSnapshot(bytes.data()), bytes.size());
        // Runs after the load and before the checksum is compared, so the comparison covers the
        // gadget as it stands once loading is complete.
        loaded->PostSnapshotLoad();
        EXPECT_EQ(loaded->GetSnapshotChecksum(), rig.gadget->GetSnapshotChecksum());
        // The class's own blocks and the sequence's come back byte for byte (the base block keeps
        // this machine's input handler id).
        std::vector<uint8_t> again(bytes.size());
        loaded->SaveSnapshot(again.data());
        // The derived classes' bytes lead the snapshot, so the first own - 576 of them are
        // compared, 72 for the plain launcher, and the base block after them is left out.
        EXPECT_EQ(std::vector<uint8_t>(again.begin(), again.begin() + (row.own - 576u)),
                  std::vector<uint8_t>(bytes.begin(), bytes.begin() + (row.own - 576u)));

        const std::string text(static_cast<const char*>(rig.gadget->DescribeSnapshot()));
        ASSERT_GE(text.size(), 10u);
        EXPECT_EQ(text[0], ' ');
        EXPECT_EQ(text[9], ' ');
        // Characters 1 to 8 are the checksum as eight lower-case hex digits; with the space on
        // either side they make up the ten characters required above.
        for (size_t i = 1; i < 9; ++i)
            EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(text[i])) && !std::isupper(text[i])) << text;
        // The loaded gadget took over the state of one in use, so it is put away while the rig and
        // its control state still exist.
        loaded->Unequip(&rig.control);
    }
}
