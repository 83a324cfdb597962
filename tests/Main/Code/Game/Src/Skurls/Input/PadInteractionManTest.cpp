// The rumble manager as the game makes it: its one reserved byte in snapshots outside network
// games and nothing in them, the fill value it keeps until a load, and the fixed answers of a
// pad that does not rumble.
#include <gtest/gtest.h>

#include <vector>

#include "Main/Code/Game/Src/Skurls/Match/Harness/MatchHarness.h"
#include "Skurls/Flow/GamePause.h"
#include "Skurls/Input/PadInteractionMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "XBase/HuxStartup.h"

namespace
{
// Every call registers the classes before creating by class id, so each test can run alone, and
// hands back a separate manager. A failed creation skips Initialise and returns the null pointer
// for the caller to check.
HuxPtr<PadInteractionMan> MakePads()
{
    HuxRegisterClasses();
    HuxPtr<PadInteractionMan> pads = MatchHarness::Harness::Make<PadInteractionMan>(CLSID_PadInteractionMan);
    if (pads)
        pads->Initialise();
    return pads;
}
} // namespace

TEST(PadInteractionManTest, OutsideANetworkGameTheBlockIsTheReservedByteBeforeTheBase)
{
    struct Case
    {
        bool network;
        // Bytes expected ahead of the base's block.
        uint32_t own;
    };
    for (const Case c : {Case{false, 1u}, Case{true, 0u}})
    {
        // The override is set before the manager is made and lifted after the last check, so
        // creation and every query see the same mode.
        MatchSpec::SetNetworkGameOverride(c.network);
        HuxPtr<PadInteractionMan> pads = MakePads();
        ASSERT_TRUE(pads);
        // The qualified call skips the manager's own version and gives the base part alone. With a
        // base of 8 bytes, the first case would expect 9 and the network case 0, not 8.
        const uint32_t base = pads->BaseManager::GetSnapshotSize(0);
        EXPECT_EQ(pads->IsSnapshotEnabled(), c.network ? 0 : 1) << c.network;
        EXPECT_EQ(pads->GetSnapshotSize(0), c.network ? 0u : base + c.own) << c.network;
        EXPECT_EQ(pads->GetCameraZoomRatio(), 1.0f);
        MatchSpec::SetNetworkGameOverride(false);
    }
}

TEST(PadInteractionManTest, TheReservedByteKeepsItsFillUntilALoadBringsAnother)
{
    HuxPtr<PadInteractionMan> pads = MakePads();
    ASSERT_TRUE(pads);
    std::vector<uint8_t> block(pads->GetSnapshotSize(0));
    ASSERT_EQ(pads->SaveSnapshot(block.data()), block.size());
    EXPECT_EQ(block[0], 0xCD);

    // The new value differs from the 0xCD fill, so a load that skipped the byte would show up
    // below.
    block[0] = 0x5A;
    HuxPtr<PadInteractionMan> fresh = MakePads();
    ASSERT_EQ(fresh->LoadSnapshot(block.data()), block.size());
    EXPECT_EQ(fresh->GetReservedByte(), 0x5A);
    // Saving again and comparing whole blocks checks the base's part of the round trip too, not
    // just the first byte.
    std::vector<uint8_t> again(block.size());
    fresh->SaveSnapshot(again.data());
    EXPECT_EQ(again, block);
    EXPECT_NE(pads->DescribeSnapshot(), fresh->DescribeSnapshot()) << "the description sums the byte";
}

TEST(PadInteractionManTest, EveryRumbleAnswersAsIfNoneCouldStart)
{
    HuxPtr<PadInteractionMan> pads = MakePads();
    ASSERT_TRUE(pads);
    for (const float at : {0.0f, -1e30f, 5.0f})
    {
        EXPECT_EQ(pads->PlayRumble({at, at}, 255, 0, -1, 2.0f, 10.0f, 100.0f), -1);
        EXPECT_EQ(pads->PlayRumble({at, at}, 0, 255, 3, 0.0f, 0.0f, 0.0f), -1);
        EXPECT_EQ(pads->StartPersistentRumble({at, at}, 10, 20, 1, 5.0f, 50.0f), -1);
        // Neither the -1 that a start returns nor a handle never given out makes an update report
        // failure.
        EXPECT_TRUE(pads->UpdatePersistentRumble(-1, {at, at}));
        EXPECT_TRUE(pads->UpdatePersistentRumble(7, {at, at}));
        pads->StopPersistentRumble(7);
    }
    // The ratio is the first value over the second: 3 / 4 = 0.75.
    pads->SetZoomRatio(3.0f, 4.0f);
    EXPECT_EQ(pads->GetCameraZoomRatio(), 0.75f);
    PadInteractionMan::PauseRumble();
    PadInteractionMan::ClearPause();
    EXPECT_EQ(pads->GetPausedByte(), 0);
}

TEST(PadInteractionManTest, TheSwitchesChangeNeitherTheBlockNorTheAnswers)
{
    HuxPtr<PadInteractionMan> pads = MakePads();
    ASSERT_TRUE(pads);
    std::vector<uint8_t> before(pads->GetSnapshotSize(0));
    ASSERT_EQ(pads->SaveSnapshot(before.data()), before.size());
    pads->SetRumbleEnabled(false);
    pads->OnRoundOpened();
    pads->OnTallyEvent();
    pads->CancelAllRumble();
    pads->SetRumbleEnabled(true);
    // The pause is still up when the second save is taken, so the equal blocks show that it is not
    // saved.
    PadInteractionMan::PauseRumble();
    std::vector<uint8_t> after(pads->GetSnapshotSize(0));
    ASSERT_EQ(pads->SaveSnapshot(after.data()), after.size());
    EXPECT_EQ(after, before);
    EXPECT_EQ(pads->PlayRumble({1.0f, 2.0f}, 255, 255, -1, 1.0f, 0.0f, 1.0f), -1);
    EXPECT_EQ(pads->StartPersistentRumble({1.0f, 2.0f}, 1, 1, -1, 0.0f, 1.0f), -1);
}
