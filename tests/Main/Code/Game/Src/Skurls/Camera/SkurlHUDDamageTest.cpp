// The floating damage numbers through the HUD manager's pool: which requests start a number, the
// colour and text, the 100-frame rise the turn waits for, reuse by index, the stall that hides
// them, what they record and draw, and the 44-byte block a checkpoint carries.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "../Creature/CreatureFixture.h"
#include "HUDTestWorld.h"
#include "Skurls/Camera/SkurlHUDDamage.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Snapshot/Snapshot.h"
#include "Skurls/AI/SimulationScope.h"
#include "Skurls/TaskTree/TaskObject.h"

using CreatureTesting::ReadAt;
using HUDTesting::HUDWorld;
using Call = SkurlHUDDraw::Call;

namespace
{
// Counts the pool's slots that are still in use. A slot that has never shown a number reports
// finished too, so a new world counts 0.
uint32_t Rising(const SkurlHUDMan& hud)
{
    uint32_t rising = 0;
    for (uint32_t i = 0; i < SkurlHUDMan::kDamageNumbers; ++i)
        rising += hud.GetDamageNumber(i)->IsFinished() ? 0u : 1u;
    return rising;
}

// The match settings are static and are changed between BeginEdit and EndEdit. A test that
// switches the network game on has to switch it off again, or later tests in the same process run
// as a network match.
void SetNetworkGame(bool on)
{
    MatchSpec::BeginEdit();
    MatchSpec::SetNetworkGame(on);
    MatchSpec::EndEdit();
}
} // namespace

TEST(SkurlHUDDamageTest, SeventeenRequestsShowSixteenAndNothingStartsForZero)
{
    HUDWorld world;
    SkurlHUDMan& hud = world.HUD();
    hud.ShowDamageNumber(0.0f, 0.0f, 0.0f, 0);
    hud.ShowHealNumber(0.0f, 0.0f, 0.0f, 0);
    EXPECT_EQ(Rising(hud), 0u) << "an amount of 0 starts nothing";
    EXPECT_TRUE(hud.AreDamageNumbersFinished());
    // The amounts are 10 + i, so the text tells which request a slot took: slot 15 shows 25. The
    // seventeenth request, 26, finds every slot rising and must be dropped without replacing one.
    for (uint32_t i = 0; i < 17; ++i)
        hud.ShowDamageNumber(float(i), 0.0f, 0.0f, 10 + i);
    EXPECT_EQ(Rising(hud), 16u);
    EXPECT_STREQ(hud.GetDamageNumber(15)->GetText(), "25") << "the sixteenth took the sixteenth request";
    EXPECT_FALSE(hud.AreDamageNumbersFinished());
}

TEST(SkurlHUDDamageTest, AnAISimulationShowsNone)
{
    HUDWorld world;
    SkurlHUDMan& hud = world.HUD();
    {
        // The scope object marks the simulation for as long as it lives, so the inner braces end
        // it before the count. Both amounts are above 0, which leaves the simulation as the only
        // reason to refuse them.
        SimulationScope simulating;
        hud.ShowDamageNumber(0.0f, 0.0f, 0.0f, 30);
        hud.ShowHealNumber(0.0f, 0.0f, 0.0f, 30);
    }
    EXPECT_EQ(Rising(hud), 0u);
}

// Damage and healing of 25: the text, the colour, and a rise of 500 units in 100 frames after
// which the number is finished and the turn may go on.
struct KindRow
{
    bool heal;
    float red;
    float green;
};

TEST(SkurlHUDDamageTest, TwentyFiveRisesRedOrGreenFiveHundredUnitsInAHundredFrames)
{
    // Each row gets its own world, so its number lands in slot 0 and no rise from the other row
    // can hold up the wait.
    for (const KindRow& row : {KindRow{false, 1.0f, 0.0f}, KindRow{true, 0.0f, 1.0f}})
    {
        SCOPED_TRACE(row.heal ? "heal" : "damage");
        HUDWorld world;
        SkurlHUDMan& hud = world.HUD();
        if (row.heal)
            hud.ShowHealNumber(40.0f, 100.0f, 2.0f, 25);
        else
            hud.ShowDamageNumber(40.0f, 100.0f, 2.0f, 25);
        SkurlHUDDamage& number = *hud.GetDamageNumber(0);
        EXPECT_STREQ(number.GetText(), "25");
        // This is a reference into the number, so the checks after the loop read the position it
        // has reached by then.
        const SkurlHUDDamage::Block& b = number.GetBlock();
        EXPECT_EQ(b.colour[0], row.red);
        EXPECT_EQ(b.colour[1], row.green);
        EXPECT_EQ(b.colour[2], 0.0f);
        EXPECT_EQ(b.colour[3], 1.0f);
        EXPECT_EQ(b.start[1], 100.0f);
        int frames = 0;
        // The limit of 200 keeps a number that never finishes from hanging the test; the frame
        // count below then fails instead.
        while (!hud.AreDamageNumbersFinished() && frames < 200)
        {
            world.harness.Frame();
            ++frames;
        }
        EXPECT_EQ(frames, 100);
        // A rise of 5 units a frame for 100 frames adds 500 to the starting y of 100. Only y
        // moves, so x is still 40.
        EXPECT_EQ(b.position[1], 600.0f);
        EXPECT_EQ(b.position[0], 40.0f);
    }
}

TEST(SkurlHUDDamageTest, AFinishedNumberIsReusedFirstByIndex)
{
    HUDWorld world;
    SkurlHUDMan& hud = world.HUD();
    hud.ShowDamageNumber(0.0f, 0.0f, 0.0f, 5);
    // The head start separates slot 0 from the rest. After the second 50 frames it has risen for
    // 100 and is finished, while slots 1 to 15 are halfway, so the next request has just one slot
    // to take.
    world.harness.Frames(50);
    for (uint32_t i = 1; i < 16; ++i)
        hud.ShowDamageNumber(0.0f, 0.0f, 0.0f, 5);
    world.harness.Frames(50);
    ASSERT_TRUE(hud.GetDamageNumber(0)->IsFinished());
    ASSERT_FALSE(hud.GetDamageNumber(1)->IsFinished());
    hud.ShowDamageNumber(0.0f, 0.0f, 0.0f, 7);
    EXPECT_STREQ(hud.GetDamageNumber(0)->GetText(), "7");
    EXPECT_FALSE(hud.GetDamageNumber(0)->IsFinished());
}

TEST(SkurlHUDDamageTest, RecordsItsImageOnceThenDrawsItFromTheNextFrameUnlessStalled)
{
    HUDWorld world;
    SkurlHUDMan& hud = world.HUD();
    hud.ShowDamageNumber(10.0f, 20.0f, 0.0f, 30);
    world.harness.Frame();
    const std::vector<Call> texts = world.Calls(Call::kText);
    // The image holds the text twice: first a see-through copy at (1, 1) with order 1, then the
    // red text with order 2 over it.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].font, "Qyv-SerifBold");
    EXPECT_EQ(texts[0].size, 20u);
    EXPECT_EQ(texts[0].text, "30");
    EXPECT_EQ(texts[0].x, 1.0f);
    EXPECT_EQ(texts[0].y, 1.0f);
    EXPECT_EQ(texts[0].order, 1);
    EXPECT_EQ(texts[0].rgba[3], 150.0f / 255.0f);
    EXPECT_EQ(texts[0].rgba[0], 0.0f);
    EXPECT_EQ(texts[1].order, 2);
    EXPECT_EQ(texts[1].rgba[0], 1.0f) << "red";
    EXPECT_EQ(texts[0].pass, hud.GetNewGuiPass());
    EXPECT_TRUE(world.Calls(Call::kDrawImage).empty()) << "nothing is drawn on the recording frame";
    world.harness.Frame();
    const std::vector<Call> draws = world.Calls(Call::kDrawImage);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].order, 5);
    // The handle drawn must be the one given out when the recording ended.
    EXPECT_EQ(draws[0].handle, world.Calls(Call::kEndImage)[0].handle);
    EXPECT_EQ(world.Calls(Call::kText).size(), 2u) << "recorded once";

    SetNetworkGame(true);
    NetGame::SetStalled(true);
    // Emptied here so that the check below speaks for the stalled frame alone.
    world.drawn.clear();
    const float before = hud.GetDamageNumber(0)->GetBlock().position[1];
    world.harness.Frame();
    EXPECT_TRUE(world.drawn.empty()) << "a stalled network match draws no number";
    EXPECT_GT(hud.GetDamageNumber(0)->GetBlock().position[1], before) << "it rises on";
    // Both switches are static and outlive the world. Only EXPECT checks stand between setting
    // them and here, so the reset runs even after a failure; an ASSERT would return early and
    // leave the stall on for later tests.
    NetGame::SetStalled(false);
    SetNetworkGame(false);
}

TEST(SkurlHUDDamageTest, TheBlockIsFortyFourBytesAndALoadedNumberThatCannotFinishIsFinished)
{
    HUDWorld world;
    SkurlHUDMan& hud = world.HUD();
    hud.ShowDamageNumber(1.5f, -2.0f, 3.0f, 30);
    world.harness.Frame();
    SkurlHUDDamage& number = *hud.GetDamageNumber(0);
    // A bare base entity gives the size of the inherited part, so the 44 bytes are measured as
    // what the number adds to it.
    HuxPtr<BaseEntity> plain = MatchHarness::Harness::Make<BaseEntity>(CLSID_BaseEntity);
    const uint32_t size = number.GetSnapshotSize(0);
    ASSERT_EQ(size, plain->GetSnapshotSize(0) + 44);
    std::vector<uint8_t> bytes(size);
    ASSERT_EQ(number.SaveSnapshot(bytes.data()), size);
    // Position, start and colour in block order, after one frame: y began at -2 and has risen 5 to
    // 3, while the start keeps -2. The last four values are opaque red.
    const float golden[10] = {1.5f, 3.0f, 3.0f, 1.5f, -2.0f, 3.0f, 1.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_EQ(std::memcmp(bytes.data(), golden, sizeof(golden)), 0);
    EXPECT_EQ(bytes[40], 0) << "rising";
    // The checksum below runs over all 44 bytes, padding included, so stray values here would make
    // equal numbers look different.
    EXPECT_EQ(bytes[41] | bytes[42] | bytes[43], 0) << "the padding is zero";
    EXPECT_STREQ(number.GetSnapshotFieldName(43), "SkurlHUDDamage");
    char text[16];
    // The description opens with the checksum as eight hex digits between two spaces, hence the
    // ten characters compared.
    std::snprintf(text, sizeof(text), " %08x ", Snapshot::Checksum(bytes.data(), 44));
    EXPECT_EQ(std::string(static_cast<const char*>(number.DescribeSnapshot())).substr(0, 10), text);

    // A checkpoint or a peer's repair whose y is not finite: the turn would wait for ever.
    for (const size_t offset : {size_t(4), size_t(16)})
    {
        std::vector<uint8_t> broken = bytes;
        const float nan = std::numeric_limits<float>::quiet_NaN();
        std::memcpy(broken.data() + offset, &nan, sizeof(nan));
        ASSERT_EQ(number.LoadSnapshot(broken.data()), size);
        number.PostSnapshotLoad();
        EXPECT_TRUE(number.IsFinished()) << "offset " << offset;
    }
    // The same number was just finished by the broken blocks, so this load must also bring back
    // the rising state held in byte 40.
    ASSERT_EQ(number.LoadSnapshot(bytes.data()), size);
    number.PostSnapshotLoad();
    EXPECT_FALSE(number.IsFinished()) << "a sound rise goes on";
    EXPECT_EQ(ReadAt<float>(bytes, 4), number.GetBlock().position[1]);
}
