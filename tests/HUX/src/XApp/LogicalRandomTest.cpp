/*
 * Pins the exact output of the shared random generator, so that a change in its sequence shows at
 * once. Seeding fills four words and rehashes them; draws then walk down the words by Bank,
 * shuffle when Bank runs out and rehash when RandCount does. Most cases seed first, because the
 * generator is shared by the whole process. Those that need an expected value work on a copied
 * state through LogicalRandomSteps, which leaves the shared one alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "XApp/GeneralRandom.h"
#include "XApp/LogicalRandom.h"
#include "XApp/RandomSample.h"

namespace
{
// A state whose next draw hands out word 0 unchanged, without a rehash or a shuffle.
LogicalRandomState StateDrawingWord0(uint32_t word0)
{
    // Bank stands one above the word to be handed out, so 1 selects word 0. A Bank of 0 would
    // shuffle first and a RandCount of 0 would rehash first; either would replace the word under
    // test.
    LogicalRandomState state = {};
    state.Bank = 1;
    state.RandCount = 10;
    state.Words[0] = word0;
    return state;
}
} // namespace

TEST(LogicalRandomTest, SeedFillsThePoolAndRehashes)
{
    LogicalRandom::Seed(12345);
    const LogicalRandomState* state = LogicalRandom::GetState();
    EXPECT_EQ(state->Words[0], 0xF11D9827u);
    EXPECT_EQ(state->Words[1], 0xD23F35CEu);
    EXPECT_EQ(state->Words[2], 0x84FCB2A0u);
    EXPECT_EQ(state->Words[3], 0xFF3567BAu);
    // Seeding leaves Bank at 3 and not 4, so the first draw hands out word 2 and word 3 is passed
    // over.
    EXPECT_EQ(state->Bank, 3);
    EXPECT_EQ(state->RandCount, 64);
    EXPECT_EQ(state->DrawCount, 0);
    EXPECT_EQ(state->Reserved, 0);
}

// Draws one to three hand out words 2, 1 and 0 of the seeded pool, which brings Bank to 0. The
// fourth shuffles and hands out the new word 3, the fifth the new word 2, leaving Bank at 2 and
// RandCount at 64 - 5 = 59.
TEST(LogicalRandomTest, FirstFiveDrawsAfterSeed12345)
{
    LogicalRandom::Seed(12345);
    const uint32_t expected[] = {0x84FCB2A0u, 0xD23F35CEu, 0xF11D9827u, 0x5384DCE3u, 0x5C01C04Bu};
    for (uint32_t value : expected)
        EXPECT_EQ(LogicalRandom::GetUint(), value);
    const LogicalRandomState* state = LogicalRandom::GetState();
    EXPECT_EQ(state->DrawCount, 5);
    EXPECT_EQ(state->Bank, 2);
    EXPECT_EQ(state->RandCount, 59);
    EXPECT_EQ(state->Words[0], 0x95F37439u);
    EXPECT_EQ(state->Words[1], 0x93324274u);
    EXPECT_EQ(state->Words[2], 0x5C01C04Bu);
    EXPECT_EQ(state->Words[3], 0x5384DCE3u);
}

TEST(LogicalRandomTest, TheSixtyFifthDrawRehashesFirstAndHandsOutWord2)
{
    LogicalRandom::Seed(12345);
    for (int i = 0; i < 64; ++i)
        LogicalRandom::GetUint();
    LogicalRandomState before = *LogicalRandom::GetState();
    EXPECT_EQ(before.RandCount, 0);
    // The rehash is done on a copy, so the shared generator still has its own rehash ahead of it
    // in the next draw.
    LogicalRandomSteps::Rehash(before);
    const uint32_t rehashedWord2 = before.Words[2];

    EXPECT_EQ(LogicalRandom::GetUint(), rehashedWord2);
    const LogicalRandomState* after = LogicalRandom::GetState();
    EXPECT_EQ(after->Bank, 2);
    // The draw that rehashes is not taken off the new count, which stays at 64 and not 63.
    EXPECT_EQ(after->RandCount, 64);
    EXPECT_EQ(after->DrawCount, 65);
}

TEST(LogicalRandomTest, DrawCountWrapsAt65536)
{
    LogicalRandomState state = StateDrawingWord0(7);
    state.DrawCount = 0xFFFF;
    LogicalRandomSteps::Draw(state);
    EXPECT_EQ(state.DrawCount, 0);
}

// Only bits 1 to 23 of the word count, divided by 16777215. All bits set gives 16777214 /
// 16777215, the largest result, so a scaled draw cannot reach its bound: with a bound of 10 the
// highest integer is 9.
TEST(LogicalRandomTest, ScaledDrawsStayBelowTheirBound)
{
    struct Case
    {
        uint32_t word;
        float expectedFloat;
    };
    const Case cases[] = {
        {0x00000000u, 0.0f},
        {0x00000001u, 0.0f},                      // bit 0 dropped
        {0xFFFFFFFFu, 16777214.0f / 16777215.0f}, // never 1.0
        {0xFF000002u, 2.0f / 16777215.0f},        // the top byte dropped
    };
    for (const Case& c : cases)
    {
        LogicalRandomState state = StateDrawingWord0(c.word);
        const float f = LogicalRandomSteps::DrawFloat(state);
        EXPECT_EQ(f, c.expectedFloat) << std::hex << c.word;
        EXPECT_LT(f, 1.0f);
    }
    LogicalRandomState highest = StateDrawingWord0(0xFFFFFFFFu);
    EXPECT_EQ(LogicalRandomSteps::DrawInt(highest, 10), 9u);
}

// A bound of 0 is allowed and gives 0. With a bound of 1 the product stays below 1 and truncates
// to 0.
TEST(LogicalRandomTest, GetIntOfZeroAndOneIsAlwaysZero)
{
    LogicalRandom::Seed(99);
    for (int i = 0; i < 200; ++i)
    {
        EXPECT_EQ(LogicalRandom::GetInt(0), 0u);
        EXPECT_EQ(LogicalRandom::GetInt(1), 0u);
    }
}

TEST(LogicalRandomTest, BitZeroNeverChangesTheScaledDraws)
{
    // The last word matters most: with bit 0 kept, 0x00FFFFFF would scale to exactly 1.0.
    for (uint32_t word : {0x12345678u, 0xABCDEF00u, 0x00FFFFFEu})
    {
        LogicalRandomState even = StateDrawingWord0(word & ~1u);
        LogicalRandomState odd = StateDrawingWord0(word | 1u);
        EXPECT_EQ(LogicalRandomSteps::DrawFloat(even), LogicalRandomSteps::DrawFloat(odd));
        LogicalRandomState evenInt = StateDrawingWord0(word & ~1u);
        LogicalRandomState oddInt = StateDrawingWord0(word | 1u);
        EXPECT_EQ(LogicalRandomSteps::DrawInt(evenInt, 1000), LogicalRandomSteps::DrawInt(oddInt, 1000));
    }
}

TEST(LogicalRandomTest, RestoringASavedStateRepeatsTheDraws)
{
    // The 65th draw rehashes, so after 70 draws the state is saved in the middle of a pool with
    // RandCount at 59. The 100 draws that follow cross another rehash, so the repeat holds only if
    // the counters are restored along with the words.
    LogicalRandom::Seed(2024);
    for (int i = 0; i < 70; ++i)
        LogicalRandom::GetUint();
    LogicalRandomState saved;
    // GetState points at the live state, which later draws change, so a copy is needed.
    std::memcpy(&saved, LogicalRandom::GetState(), sizeof(saved));
    uint32_t first[100];
    for (uint32_t& value : first)
        value = LogicalRandom::GetUint();
    LogicalRandom::SetState(saved);
    for (uint32_t value : first)
        EXPECT_EQ(LogicalRandom::GetUint(), value);
}

TEST(LogicalRandomTest, TheGeneralGeneratorLeavesTheLogicalStateAlone)
{
    LogicalRandom::Seed(5);
    const LogicalRandomState before = *LogicalRandom::GetState();
    for (int i = 0; i < 100; ++i)
        GeneralRandom::GetUint();
    EXPECT_EQ(std::memcmp(&before, LogicalRandom::GetState(), sizeof(before)), 0);
}

TEST(LogicalRandomTest, DesyncLineFormat)
{
    LogicalRandom::Seed(12345);
    char line[128];
    LogicalRandom::FormatState(line, sizeof(line));
    // The counters come first, then the four words in order as eight lower-case hex digits, the
    // same words that seeding with 12345 gives above.
    EXPECT_STREQ(line, "RANDCOUNT(64) BANK(3) (f11d9827_d23f35ce_84fcb2a0_ff3567ba)");
}

TEST(RandomSampleTest, DrawsOnceUntilTaken)
{
    LogicalRandom::Seed(77);
    // The expected value is drawn from a copy, so the sample's own draw still finds the shared
    // generator at the same place.
    LogicalRandomState copy = *LogicalRandom::GetState();
    const float expected = LogicalRandomSteps::DrawFloat(copy);

    RandomSample sample;
    EXPECT_FALSE(sample.IsHeld());
    EXPECT_TRUE(sample.Draw());
    EXPECT_FALSE(sample.Draw()) << "a held sample draws nothing";
    EXPECT_EQ(LogicalRandom::GetState()->DrawCount, 1);
    EXPECT_TRUE(sample.IsHeld());
    EXPECT_EQ(sample.TakeFloat(), expected);
    EXPECT_FALSE(sample.IsHeld());
}

TEST(RandomSampleTest, TakeIntTruncatesTheProduct)
{
    LogicalRandom::Seed(78);
    LogicalRandomState copy = *LogicalRandom::GetState();
    const float value = LogicalRandomSteps::DrawFloat(copy);
    RandomSample sample;
    sample.Draw();
    // The held sample is a float below 1, so a bound of 37 gives 0 to 36.
    EXPECT_EQ(sample.TakeInt(37), static_cast<uint32_t>(value * 37.0f));
    EXPECT_FALSE(sample.IsHeld());
}

// A thread's own generator: the draws it takes come from its state, as the shared generator
// would give them from that state, and leave the shared state alone; the scope restores what
// was in use before it, and other threads keep drawing from the shared state meanwhile.
TEST(LogicalRandomTest, AThreadScopeDrawsFromItsOwnStateAndRestoresTheSharedOne)
{
    LogicalRandom::Seed(77);
    LogicalRandomState own;
    std::memcpy(&own, LogicalRandom::GetState(), sizeof(own));
    // Eighty draws go past the rehash at the 65th, so the thread's own state has to rehash in the
    // same way as the shared one.
    uint32_t expected[80];
    for (uint32_t& value : expected)
        value = LogicalRandom::GetUint();
    LogicalRandom::Seed(9);
    const LogicalRandomState shared = *LogicalRandom::GetState();
    LogicalRandomState other = shared;
    uint32_t otherDraw = 0;
    {
        LogicalRandomThreadScope scope(&own);
        for (int i = 0; i < 40; ++i)
            EXPECT_EQ(LogicalRandom::GetUint(), expected[i]) << i;
        {
            LogicalRandomThreadScope inner(&other);
            LogicalRandom::GetUint();
        }
        EXPECT_EQ(LogicalRandom::GetThreadState(), &own) << "the inner scope gives the outer state back";
        for (int i = 40; i < 80; ++i)
            EXPECT_EQ(LogicalRandom::GetUint(), expected[i]) << i;
        // Inside a scope GetState still answers the shared state; the thread's own is reached
        // through GetThreadState.
        EXPECT_EQ(std::memcmp(&shared, LogicalRandom::GetState(), sizeof(shared)), 0) << "shared state untouched";
        std::thread elsewhere([&otherDraw] { otherDraw = LogicalRandom::GetUint(); });
        elsewhere.join();
    }
    EXPECT_EQ(LogicalRandom::GetThreadState(), nullptr);
    EXPECT_NE(std::memcmp(&shared, LogicalRandom::GetState(), sizeof(shared)), 0) << "another thread drew from it";
    // Putting the shared state back and drawing again shows that the other thread took precisely
    // the next shared value.
    LogicalRandom::SetState(shared);
    EXPECT_EQ(LogicalRandom::GetUint(), otherDraw);
}
