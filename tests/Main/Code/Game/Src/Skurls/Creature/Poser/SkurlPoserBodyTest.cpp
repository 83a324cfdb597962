// The body animation: the animation groups from the bundle's file, the body states the
// creature asks for and their advance frame by frame, the idle choice and acting, the random
// pool, the walk sound and the speech handed over as a clip starts.
#include "PoserFixture.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "Skurls/Creature/SpeechEvents.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XApp/LogicalRandom.h"

namespace PoserTest
{
namespace
{
using Body = Poser;

// Comparing bits demands the very same float arithmetic as the poser's, where a tolerance would
// hide a different order of operations.
uint32_t Bits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

TEST_F(Body, TheGroupsFileGivesThirteenGroupsOfClipsLengthsAndSpeech)
{
    HuxPtr<SkurlPoser> poser = Make();
    for (uint32_t group = 0; group < SkurlPoser::kGroups; ++group)
        EXPECT_EQ(poser->GetGroup(group).size(), 3u) << SkurlPoser::kGroupNames[group];
    const SkurlPoser::GroupEntry dying = poser->GetGroup(SkurlPoser::kGroup_Dying)[0];
    EXPECT_EQ(dying.clip, poser->FindClipIndex("DiePlunger"));
    EXPECT_EQ(Bits(dying.length), Bits(1.0f));
    EXPECT_EQ(dying.speechEvent, 14) << "SkurlDeath";
    EXPECT_EQ(poser->GetGroup(SkurlPoser::kGroup_Breathe)[0].speechEvent, -1) << "an empty name";
    EXPECT_EQ(poser->GetGroup(SkurlPoser::kGroup_RandomIdles)[2].speechEvent, 63) << "Cough";
    EXPECT_EQ(poser->GetNamedClip(SkurlPoser::kWalk), poser->FindClipIndex("Walk"));
    EXPECT_EQ(Bits(poser->GetNamedLength(SkurlPoser::kSurrender)), Bits(2.0f));
    const SkurlPoser::Block& b = poser->GetBlock();
    EXPECT_EQ(b.bodyClip, poser->FindClipIndex("Breathe"));
    EXPECT_EQ(Bits(b.bodyLength), Bits(1.0f)) << "the length of Walk";
}

TEST_F(Body, GroupsWithMissingClipsOrUnknownSpeechReadMinusOne)
{
    // Mounted over the scripts of the fixture for this test alone; the destructor takes it away
    // again. The file has to be written before Make, because the poser reads its groups as it is
    // set up.
    SchemeTestKit::ScriptsMount local(::testing::TempDir());
    {
        // Opening for writing does not create folders, so a failure here leads to making the
        // Scripts folder and a second try.
        std::FILE* file = std::fopen((::testing::TempDir() + "/Scripts/SkurlAnimationGroups.txt").c_str(), "w");
        if (file == nullptr)
        {
            std::filesystem::create_directories(::testing::TempDir() + "/Scripts");
            file = std::fopen((::testing::TempDir() + "/Scripts/SkurlAnimationGroups.txt").c_str(), "w");
        }
        ASSERT_NE(file, nullptr);
        // Two Clip children but one Speech: they are paired by position, so "Bogus" goes with
        // "NoSuchClip" and "DanceJig" is left without speech.
        std::fputs("Groups = { Dancing = { Clip = \"NoSuchClip\"; Speech = \"Bogus\"; Clip = \"DanceJig\"; } }\n", file);
        std::fclose(file);
    }
    HuxPtr<SkurlPoser> poser = Make();
    const std::vector<SkurlPoser::GroupEntry>& dancing = poser->GetGroup(SkurlPoser::kGroup_Dancing);
    // The entry whose clip is missing still takes its place in the group, with -1 and length 0, so
    // the indices of later entries do not shift.
    ASSERT_EQ(dancing.size(), 2u);
    EXPECT_EQ(dancing[0].clip, -1);
    EXPECT_EQ(dancing[0].length, 0.0f);
    EXPECT_EQ(dancing[0].speechEvent, -1) << "not in the vocabulary";
    EXPECT_EQ(dancing[1].clip, poser->FindClipIndex("DanceJig"));
    EXPECT_EQ(dancing[1].speechEvent, -1) << "no second child";
    EXPECT_TRUE(poser->GetGroup(SkurlPoser::kGroup_Breathe).empty()) << "a group the file lacks";
}

// With three entries and r = 0.99 the product is 1.98, giving entry 1; only r = 1 reaches entry 2.
// An empty group gives -1, and a group of one gives 0 for each r.
TEST_F(Body, AnEntryIsFloorOfRTimesNMinusOne)
{
    struct Row
    {
        uint32_t n;
        float r;
        int32_t entry;
    };
    for (const Row& row : {Row{0, 0.0f, -1}, Row{0, 1.0f, -1}, Row{1, 0.0f, 0}, Row{1, 0.99f, 0}, Row{1, 1.0f, 0},
                           Row{2, 0.0f, 0}, Row{2, 0.5f, 0}, Row{2, 0.99f, 0}, Row{2, 1.0f, 1}, Row{3, 0.0f, 0},
                           Row{3, 0.5f, 1}, Row{3, 0.99f, 1}, Row{3, 1.0f, 2}})
        EXPECT_EQ(SkurlPoser::ChooseEntryIndex(row.n, row.r), row.entry) << row.n << " " << row.r;
}

TEST_F(Body, TheSeventeenthRandomValueOfAFrameIsTheFallback)
{
    HuxPtr<SkurlPoser> poser = Make();
    // The first run notes what the generator gives from this seed. Seeding again rewinds it, so
    // the pool must receive the same sixteen values in the same order.
    LogicalRandom::Seed(77);
    std::vector<float> expected;
    for (int i = 0; i < 16; ++i)
        expected.push_back(LogicalRandom::GetFloat());
    LogicalRandom::Seed(77);
    // The accessor gives a read-only view, and the test needs to use up the samples in place.
    SkurlPoser::Block& b = const_cast<SkurlPoser::Block&>(poser->GetBlock());
    // Set-up may have left samples in the pool. A slot still filled would not be drawn again, and
    // the values would no longer line up with the expected ones.
    for (RandomSample& sample : b.randomPool)
        sample.TakeFloat();
    poser->RefillRandomPool();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(Bits(poser->NextRandom(i)), Bits(expected[size_t(i)])) << i;
    // Index 16 lies past the sixteen slots and gives the fixed 0.5 without a draw from the pool.
    EXPECT_EQ(Bits(poser->NextRandom(16)), Bits(0.5f));
    // Emptied, the pool draws all 16; with slot 0 taken, one draw refills it and stops at slot 1.
    uint16_t before = LogicalRandom::GetState()->DrawCount;
    poser->RefillRandomPool();
    // The cast keeps the difference right when the 16-bit counter wraps: from 65530 to 10 is still
    // 16 draws.
    EXPECT_EQ(uint16_t(LogicalRandom::GetState()->DrawCount - before), 16u);
    poser->NextRandom(0);
    before = LogicalRandom::GetState()->DrawCount;
    poser->RefillRandomPool();
    EXPECT_EQ(uint16_t(LogicalRandom::GetState()->DrawCount - before), 1u);
}

// The time a clip reaches after frames of the logic step at speed 1, held at length.
float HeldTime(int frames, float length)
{
    // The steps are summed one by one, since frames * kLogicStep would round differently and fail
    // the comparison of bits.
    float t = 0.0f;
    for (int i = 0; i < frames; ++i)
    {
        t = t + 1.0f * kLogicStep;
        // Forty frames come to about 0.667 s, so a clip of 0.5 s is held at 0.5.
        t = t < length ? t : length;
    }
    return t;
}

// Going past the end subtracts the length and keeps the surplus: 45 frames are about 0.75 s, which
// leaves about 0.25 in a clip of 0.5 s. A time equal to the length is not yet wrapped.
float LoopedTime(int frames, float length)
{
    float t = 0.0f;
    for (int i = 0; i < frames; ++i)
    {
        t = t + 1.0f * kLogicStep;
        t = t > length ? t - length : t;
    }
    return t;
}

TEST_F(Body, EachRequestGivesItsStateClipTimeSpeedAndFadeList)
{
    struct Row
    {
        const char* what;
        int32_t from; // a state entered first (-1: the idle after set-up)
        int32_t request;
        int frames;
        int32_t state;
        const char* clip; // the body clip afterwards, null: unchanged
        std::function<float()> time;
        bool fadesBreathe; // the earlier clip "Breathe" waits in the fade list
    };
    // A row with 0 frames checks what the request does by itself, before an update. In the row
    // that returns to idle, 31 frames are one more than the 30 that "Recover" lasts at 0.5 s.
    const std::vector<Row> rows = {
        {"jump", -1, 3, 0, 3, nullptr, [] { return 0.0f; }, false},
        {"jump held at its end", -1, 3, 40, 3, nullptr, [] { return HeldTime(40, 0.5f); }, false},
        {"falling loops", -1, 8, 45, 8, nullptr, [] { return LoopedTime(45, 0.5f); }, false},
        {"idle ignored while dying", 10, 0, 0, 10, nullptr, nullptr, true},
        {"idle ignored while recovering", 12, 0, 0, 12, nullptr, nullptr, false},
        {"idle ignored in the quiet skid", 22, 0, 0, 22, nullptr, nullptr, true},
        {"recovering returns to idle", -1, 12, 31, 0, nullptr, nullptr, false},
        {"electrocuted", -1, 18, 0, 18, nullptr, [] { return 0.0f; }, true},
        {"drowning keeps the time", -1, 11, 0, 11, nullptr, nullptr, true},
        {"no body clip", -1, 23, 3, 23, nullptr, [] { return 0.0f; }, false},
    };
    // Each row gets a new poser, so that no state or fading clip carries over from the row before.
    for (const Row& row : rows)
    {
        HuxPtr<SkurlPoser> poser = Make();
        if (row.from >= 0)
            poser->SetAnimState(row.from);
        poser->SetAnimState(row.request);
        Step(poser.Get(), row.frames);
        const SkurlPoser::Block& b = poser->GetBlock();
        EXPECT_EQ(b.bodyState, row.state) << row.what;
        // A row with a null function leaves the clip time unchecked.
        if (row.time)
        {
            EXPECT_EQ(Bits(b.bodyTime), Bits(row.time())) << row.what;
        }
        const int32_t breathe = poser->FindClipIndex("Breathe");
        bool fading = false;
        // The fade list is searched as a whole, so the position of "Breathe" in it does not
        // matter.
        for (int32_t clip : poser->GetDrawnFades())
            fading = fading || clip == breathe;
        EXPECT_EQ(fading, row.fadesBreathe) << row.what;
    }
}

// The entry is chosen at random, so the test checks how clip, flag and length agree instead of
// expecting one particular clip.
TEST_F(Body, DyingChoosesAnEntryAndMarksThePlungerForTheFirst)
{
    HuxPtr<SkurlPoser> poser = Make();
    poser->SetAnimState(10);
    const SkurlPoser::Block& b = poser->GetBlock();
    const std::vector<SkurlPoser::GroupEntry>& dying = poser->GetGroup(SkurlPoser::kGroup_Dying);
    bool listed = false;
    for (const SkurlPoser::GroupEntry& entry : dying)
        listed = listed || entry.clip == b.bodyClip;
    EXPECT_TRUE(listed);
    // The flag has to be true for the first entry and false for the others; comparing the two
    // conditions covers both cases.
    EXPECT_EQ(poser->GetConditionFlag(SkurlPoser::kPlungerDeath), b.bodyClip == dying[0].clip);
    EXPECT_EQ(Bits(poser->GetDyingLength()), Bits(b.bodyLength));
    EXPECT_NE(b.bodyClip, dying[2].clip) << "the last of three is only drawn at exactly 1";
}

TEST_F(Body, IdleAfterAJumpPlaysLandToItsEndBeforeTheFirstChoice)
{
    HuxPtr<SkurlPoser> poser = Make();
    poser->SetAnimState(3);
    Step(poser.Get(), 5);
    poser->SetAnimState(0);
    const SkurlPoser::Block& b = poser->GetBlock();
    const int32_t land = poser->FindClipIndex("Land");
    EXPECT_EQ(b.bodyClip, land);
    int frames = 0;
    // The limit of 100 frames ends the loop if the poser never leaves the landing.
    while (b.bodyClip == land && frames < 100)
    {
        Step(poser.Get());
        ++frames;
    }
    // 0.25 s of landing (15 frames) held on its last frame, then the choice.
    EXPECT_GE(frames, 15);
    // The range leaves room for the rounding of summed steps and for the frame on which the choice
    // is made.
    EXPECT_LE(frames, 17);
}

TEST_F(Body, ABlastedRequestDuringItsCountdownDoesNotRestartIt)
{
    // Half a second is 30 logic steps. The 20 before the second request and the 11 after it make
    // 31, enough for the first countdown; one restarted by the second request would still have
    // about 19 to go.
    MatchHarness::Harness::SetGameVars("GameVars = { SkurlBlastedAnimDelay = 0.5; }");
    HuxPtr<SkurlPoser> poser = Make();
    poser->SetAnimState(9);
    Step(poser.Get(), 20);
    poser->SetAnimState(9);
    EXPECT_NE(poser->GetBlock().bodyState, 9);
    Step(poser.Get(), 11);
    EXPECT_EQ(poser->GetBlock().bodyState, 9) << "30 frames of 0.5 s after the first request";
}

TEST_F(Body, WithNoBlastedDelayTheBlastedStateStartsOnTheNextFrame)
{
    HuxPtr<SkurlPoser> poser = Make();
    poser->SetAnimState(9);
    // Even without a delay the request itself does not change the state; the next update does.
    EXPECT_EQ(poser->GetBlock().bodyState, 0);
    Step(poser.Get());
    EXPECT_EQ(poser->GetBlock().bodyState, 9);
}

TEST_F(Body, WalkingAtSpeedOneRestartsTheWalkSoundEveryLoopTime)
{
    HuxPtr<SkurlPoser> poser = Make();
    poser->SetWalkSpeedFactor(1.0f);
    poser->SetAnimState(1);
    // Drops the lines logged during set-up and the change of state, so that only sounds from the
    // stepped frames are counted.
    MatchHarness::ClearLog();
    const int frames = 600;
    Step(poser.Get(), frames);
    float clock = 0.0f;
    int restarts = 0;
    // Repeats the poser's clock with the same float operations, so both the number of restarts and
    // the leftover time can be compared exactly.
    for (int i = 0; i < frames; ++i)
    {
        clock += 1.0f * kLogicStep;
        if (clock >= 0.5833f)
        {
            // The surplus is carried over and not set to zero. Ten seconds hold 17 loops of 0.5833
            // s, or 9.916 s, and leave about 0.084 on the clock.
            while (clock >= 0.5833f)
                clock -= 0.5833f;
            ++restarts;
        }
    }
    EXPECT_EQ(int(MatchHarness::LinesWith("Sound(Skurls/Weapons/SkurlWalk).Play").size()), restarts);
    EXPECT_EQ(restarts, 17) << "ten seconds of walking";
    EXPECT_EQ(Bits(poser->GetBlock().walkSoundClock), Bits(clock));
}

TEST_F(Body, TheCreatureWhoseTurnItIsNeverActsAndDropsARequest)
{
    HuxPtr<BaseTurnStats> turn = harness->Attach<BaseTurnStats>(CLSID_BaseTurnStats);
    // Makes the poser's own creature, index 3, the one whose turn it is.
    turn->SetCurrentSkurl(3);
    HuxPtr<SkurlPoser> poser = Make(3);
    poser->RequestActing(SkurlPoser::kGroup_Dancing);
    const std::vector<SkurlPoser::GroupEntry>& breathe = poser->GetGroup(SkurlPoser::kGroup_Breathe);
    // Ten seconds, while no clip in the fixture is longer than two, so the idle choice comes round
    // several times under the check.
    for (int frame = 0; frame < 600; ++frame)
    {
        Step(poser.Get());
        bool breathing = false;
        for (const SkurlPoser::GroupEntry& entry : breathe)
            breathing = breathing || entry.clip == poser->GetBlock().bodyClip;
        ASSERT_TRUE(breathing) << frame;
    }
    // The request is thrown away and not kept for later. The dance further down therefore has to
    // come from the second request.
    EXPECT_EQ(poser->GetBlock().requestedActing, -1);
    // The same poser is used on, so the turn is the only condition that differs from the first
    // half.
    turn->SetCurrentSkurl(4);
    poser->RequestActing(SkurlPoser::kGroup_Dancing);
    bool danced = false;
    for (int frame = 0; frame < 200 && !danced; ++frame)
    {
        Step(poser.Get());
        for (const SkurlPoser::GroupEntry& entry : poser->GetGroup(SkurlPoser::kGroup_Dancing))
            danced = danced || entry.clip == poser->GetBlock().bodyClip;
    }
    EXPECT_TRUE(danced) << "another creature's turn: the request is played";
}

TEST_F(Body, AnActingClipsSpeechIsHandedOverOnceAsItStarts)
{
    HuxPtr<SkurlPoser> poser = Make(5);
    poser->RequestActing(SkurlPoser::kGroup_Crafting);
    // Stops at the first line spoken, or after 200 frames if the chosen clip hands over none.
    for (int frame = 0; frame < 200 && speech->lines.empty(); ++frame)
        Step(poser.Get());
    const SkurlPoser::Block& b = poser->GetBlock();
    // The clip is a random pick from the group, so the exact line is checked only when
    // "CraftHammer" was chosen.
    if (b.bodyClip == poser->FindClipIndex("CraftHammer"))
    {
        ASSERT_EQ(speech->lines.size(), 1u);
        EXPECT_EQ(speech->lines[0], std::make_pair(5, SpeechEvents::FindSpeechEvent("CraftingInitiated")));
    }
    // Ten frames are about 0.17 s, well inside a crafting clip of one second. Speech handed over
    // on each frame instead of at the start would add more lines here.
    Step(poser.Get(), 10);
    EXPECT_LE(speech->lines.size(), 1u);
}
} // namespace
} // namespace PoserTest
