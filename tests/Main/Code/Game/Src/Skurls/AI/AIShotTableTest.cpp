/*
 * Checks how AIShotMan files candidate shots in a table of sixteen, keeps friendly fire and poor
 * scores in two side slots, and picks one shot to play. Each test builds a fresh Table with zeroed
 * weights, feeds it records from the Shot and FriendlyFire builders through StoreShot, and reads
 * back the entries, the count and the indices. PickShot works on what is already filed, so the
 * picking tests store first and set the score range before they pick. A choice is remembered from
 * one pick to the next until ResetShots, and one test depends on that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "Skurls/AI/AIShotMan.h"
#include "Skurls/Equip/EquipTable.h"

namespace
{
constexpr uint32_t kShotgun = 5;
constexpr uint32_t kUzi = 6;
// Without a computer-player service the table reads the middle level.
constexpr uint32_t kLevel = 2;

// The real shot manager with its inputs pinned: every level's weights are zeroed, and the crafting
// hook only notes which shot it was called for.
struct Table : AIShotMan
{
    // The weights the tests set, all else 0.
    Table()
    {
        // All levels are cleared, not just kLevel, so a lookup that lands on another level reads
        // zeros too.
        for (uint32_t level = 0; level < AIShotCharacter::kLevels; ++level)
            GetCharacterRecord(level) = AIShotCharacter{};
    }
    AIShotCharacter& Level() { return GetCharacterRecord(kLevel); }
    // The tests pass the same value for both bounds, which leaves a random draw between them only
    // one result and makes the picked rank predictable.
    void SetRange(float low, float high)
    {
        Level().values[kAIShotChar_MinShotScoreRange] = low;
        Level().values[kAIShotChar_MaxShotScoreRange] = high;
    }
    // Ids in the order PickShot asked for crafting; empty means that the pick never reached the
    // hook.
    std::vector<uint32_t> crafted;
    void TryCraftForShot(AIShot& shot) override { crafted.push_back(shot.id); }
};

// Starts from Reset so that fields not named here hold their start values. The launch node repeats
// the id, which lets a test tell from GetChosenShotNode which shot was picked.
AIShot Shot(uint32_t id, float score, uint32_t equip = kEquip_Bazooka)
{
    AIShot shot;
    shot.Reset();
    shot.id = id;
    shot.equip = equip;
    shot.launchNode = int32_t(id);
    shot.totalScore = score;
    shot.cpuLevel = kLevel;
    return shot;
}

// The table judges friendly fire by the friendlySkurls term, not by the total, so the two are set
// apart here and can disagree.
AIShot FriendlyFire(uint32_t id, float score, float friendly)
{
    AIShot shot = Shot(id, score);
    shot.friendlyHits = 1;
    shot.terms.friendlySkurls = friendly;
    return shot;
}
} // namespace

TEST(AIShotTableTest, TheFirstSixteenFillInOrderAndTheSeventeenthOnlyDisplacesTheLowest)
{
    auto t = std::make_unique<Table>();
    for (uint32_t i = 0; i < 16; ++i)
    {
        // Scores run from 30 for id 0 down to 15 for id 15, so each new shot is the lowest so far
        // and the order of filing is also the order of rank.
        ASSERT_TRUE(t->StoreShot(Shot(i, 30.0f - float(i))));
        EXPECT_EQ(t->GetShotCount(), i + 1);
    }
    for (uint32_t i = 0; i < 16; ++i)
        EXPECT_EQ(t->GetShotTable()[i].id, i);
    EXPECT_EQ(t->GetWorstShotIndex(), 15u) << "the lowest of a full table";
    EXPECT_EQ(t->GetBestShotIndex(), 0u);

    // A full table wants a strictly higher score: 15 against the lowest entry's 15 is refused, as
    // is 10, while 40 gets in.
    EXPECT_FALSE(t->StoreShot(Shot(100, 15.0f))) << "equal to the lowest";
    EXPECT_FALSE(t->StoreShot(Shot(101, 10.0f)));
    EXPECT_TRUE(t->StoreShot(Shot(102, 40.0f)));
    EXPECT_EQ(t->GetShotTable()[15].id, 102u);
    EXPECT_EQ(t->GetShotCount(), 16u);
    // The 40 took over entry 15, so the best shot now sits last, and the lowest is entry 14 with
    // its 16.
    EXPECT_EQ(t->GetBestShotIndex(), 15u);
    EXPECT_EQ(t->GetWorstShotIndex(), 14u);
    EXPECT_FALSE(t->IsEquipInTable(kUzi));
    EXPECT_TRUE(t->IsEquipInTable(kEquip_Bazooka));
}

TEST(AIShotTableTest, AScoreThatIsNoNumberIsNeverFiled)
{
    auto t = std::make_unique<Table>();
    // Comparisons with NaN are all false and an infinity would win or lose every one, so such
    // scores must be stopped before any ranking. NoShotFound shows that they reached no side slot
    // either.
    EXPECT_FALSE(t->StoreShot(Shot(1, std::numeric_limits<float>::quiet_NaN())));
    EXPECT_FALSE(t->StoreShot(Shot(2, std::numeric_limits<float>::infinity())));
    EXPECT_FALSE(t->StoreShot(Shot(3, -std::numeric_limits<float>::infinity())));
    EXPECT_TRUE(t->NoShotFound());
}

TEST(AIShotTableTest, ASkipNeverDisplacesAWeaponShotAndABetterSkipKeepsTheShotsAfterIt)
{
    auto t = std::make_unique<Table>();
    ASSERT_TRUE(t->StoreShot(Shot(1, 8.0f)));
    // Refused although 50 beats 8 and fifteen entries are still free: a skip is no rival to a
    // weapon shot.
    EXPECT_FALSE(t->StoreShot(Shot(2, 50.0f, kEquip_SkipGo)));
    EXPECT_EQ(t->GetShotTable()[0].id, 1u);

    // The other order: the skip comes first and holds entry 0, and weapon shots file behind it.
    auto skip = std::make_unique<Table>();
    ASSERT_TRUE(skip->StoreShot(Shot(1, 2.0f, kEquip_SkipGo)));
    EXPECT_EQ(skip->GetShotCount(), 1u);
    EXPECT_EQ(skip->GetWorstShotIndex(), 1u) << "a weapon shot takes the next entry, not the skip's";
    ASSERT_TRUE(skip->StoreShot(Shot(2, 9.0f)));
    EXPECT_EQ(skip->GetShotTable()[0].equip, kEquip_SkipGo);
    EXPECT_EQ(skip->GetShotTable()[1].id, 2u);
    EXPECT_FALSE(skip->StoreShot(Shot(3, 1.0f, kEquip_SkipGo))) << "a worse skip";
    // The skip's 3 beats the filed 2, so entry 0 is overwritten in place. Were the count set back
    // to 1 here, the weapon shot in entry 1 would be lost.
    ASSERT_TRUE(skip->StoreShot(Shot(4, 3.0f, kEquip_SkipGo)));
    EXPECT_EQ(skip->GetShotTable()[0].id, 4u);
    EXPECT_EQ(skip->GetShotCount(), 2u) << "the weapon shot filed after the skip stays counted";
}

TEST(AIShotTableTest, SideSlotsTakeFriendlyFireAndLowScores)
{
    struct Row
    {
        const char* name;
        uint32_t phase;
        uint32_t equip;
        float score;
        bool filed;
    };
    // These scores are all too low for the table: 5 is still a poor shot, while the tests below
    // file a 6 as an ordinary one. A score of 0 or less is kept only for the Shotgun kinds, and
    // only in phases 1 and 2.
    const std::vector<Row> rows = {
        {"0 in the first phase stays out", 0, kEquip_Bazooka, 0.0f, false},
        {"a Shotgun 0 in the first phase stays out", 0, kShotgun, 0.0f, false},
        {"a Shotgun 0 in a follow-up goes in", 1, kShotgun, 0.0f, true},
        {"a laser-sighted Shotgun below 0 in phase 2 goes in", 2, 44, -3.0f, true},
        {"a Bazooka 0 in a follow-up stays out", 1, kEquip_Bazooka, 0.0f, false},
        {"a positive poor shot goes in", 0, kUzi, 5.0f, true},
        {"a Shotgun below 0 in the retreat stays out", 3, kShotgun, -1.0f, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        auto t = std::make_unique<Table>();
        t->SetShotPhase(row.phase);
        EXPECT_EQ(t->StoreShot(Shot(1, row.score, row.equip)), row.filed);
        // A slot that took nothing must not show id 1, so this checks the refusals as well as the
        // filings.
        EXPECT_EQ(t->GetLowScoreShot().id == 1u, row.filed);
        EXPECT_EQ(t->GetShotCount(), 0u);
    }

    // One slot, highest score wins: 3 is kept against 2 and then gives way to 4.
    auto t = std::make_unique<Table>();
    ASSERT_TRUE(t->StoreShot(Shot(1, 3.0f)));
    EXPECT_FALSE(t->StoreShot(Shot(2, 2.0f))) << "the best poor shot is kept";
    ASSERT_TRUE(t->StoreShot(Shot(3, 4.0f)));
    EXPECT_EQ(t->GetLowScoreShot().id, 3u);

    // This slot keeps the shot with the lowest friendly term, whatever its total: -25 stays
    // against -22 despite the score of 40, then -60 replaces it with a score of only 10.
    ASSERT_TRUE(t->StoreShot(FriendlyFire(4, 30.0f, -25.0f)));
    EXPECT_FALSE(t->StoreShot(FriendlyFire(5, 40.0f, -22.0f))) << "hurts friends less";
    ASSERT_TRUE(t->StoreShot(FriendlyFire(6, 10.0f, -60.0f)));
    EXPECT_EQ(t->GetFriendlyFireShot().id, 6u);
    EXPECT_EQ(t->GetShotCount(), 0u) << "friendly fire never enters the table";
    ASSERT_TRUE(t->StoreShot(FriendlyFire(7, 10.0f, -20.0f))) << "not below -20: an ordinary shot";
    EXPECT_EQ(t->GetShotCount(), 1u);
    EXPECT_FALSE(t->NoShotFound());
}

TEST(AIShotTableTest, OnlyASkipFiledTakesTheFriendlyFireShotThenThePoorOne)
{
    auto t = std::make_unique<Table>();
    // Three places are filled at once: the skip in entry 0, the 3 in the low score slot and the
    // -30 in the friendly fire slot. The pick copies the side slot's shot over the skip, so the
    // count stays 1.
    ASSERT_TRUE(t->StoreShot(Shot(1, 1.0f, kEquip_SkipGo)));
    ASSERT_TRUE(t->StoreShot(Shot(2, 3.0f)));
    ASSERT_TRUE(t->StoreShot(FriendlyFire(3, 12.0f, -30.0f)));
    t->PickShot(0);
    EXPECT_EQ(t->GetShotTable()[0].id, 3u);
    EXPECT_EQ(t->GetShotCount(), 1u);
    EXPECT_EQ(t->GetChosenShotIndex(), 0);
    ASSERT_NE(t->GetChosenShot(), nullptr);
    EXPECT_EQ(t->GetChosenShot()->id, 3u);
    EXPECT_TRUE(t->crafted.empty()) << "taken in place of skipping, not crafted";

    // With the friendly fire slot empty, the low score shot is next in line.
    auto poor = std::make_unique<Table>();
    ASSERT_TRUE(poor->StoreShot(Shot(1, 1.0f, kEquip_SkipGo)));
    ASSERT_TRUE(poor->StoreShot(Shot(2, 3.0f)));
    poor->PickShot(0);
    EXPECT_EQ(poor->GetChosenShot()->id, 2u);

    auto alone = std::make_unique<Table>();
    ASSERT_TRUE(alone->StoreShot(Shot(1, 1.0f, kEquip_SkipGo)));
    alone->PickShot(0);
    ASSERT_NE(alone->GetChosenShot(), nullptr) << "with nothing else the skip is taken";
    EXPECT_EQ(alone->GetChosenShot()->equip, kEquip_SkipGo);
}

TEST(AIShotTableTest, TheScoreRangeOfTheLevelSetsTheRank)
{
    struct Row
    {
        const char* name;
        float low, high;
        uint32_t weightSet;
        uint32_t chosenId;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Five shots are filed, so ranks run from 0 to 4 and a drawn value v gives (1 - v) * 4. For
    // 0.6 that is 1.6, cut to rank 1, the second best.
    const std::vector<Row> rows = {
        {"1/1 the best", 1.0f, 1.0f, 0, 12},
        {"0/0 the worst", 0.0f, 0.0f, 0, 11},
        {"0.6/0.6: rank 1.6 truncated to 1", 0.6f, 0.6f, 0, 14},
        {"above 1 the best", 3.0f, 3.0f, 0, 12},
        {"no number reads 0: the worst", nan, nan, 0, 11},
        {"weight set 1 the best whatever the range", 0.0f, 0.0f, 1, 12},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        auto t = std::make_unique<Table>();
        t->SetRange(row.low, row.high);
        // Best to worst the ids are 12 (50), 14, 13, 10 and 11 (6). The filing order differs, so a
        // pick that used the rank as a table index would choose wrongly.
        for (uint32_t id : {10u, 11u, 12u, 13u, 14u})
            ASSERT_TRUE(t->StoreShot(Shot(id, id == 11 ? 6.0f : id == 12 ? 50.0f : float(id))));
        t->PickShot(row.weightSet);
        ASSERT_NE(t->GetChosenShot(), nullptr);
        EXPECT_EQ(t->GetChosenShot()->id, row.chosenId);
        EXPECT_EQ(t->GetShotTable()[t->GetChosenShotIndex()].id, row.chosenId);
        // Crafting is asked for exactly once, and for the chosen shot only.
        EXPECT_EQ(t->crafted, std::vector<uint32_t>{row.chosenId});
    }
}

TEST(AIShotTableTest, ARankOutsideTheListMarksOnlyAShotThisSearchChose)
{
    auto t = std::make_unique<Table>();
    // Nothing is filed, so the pick has no entry to take and must leave the choice empty rather
    // than read entry 0.
    t->SetShotPhase(2);
    t->PickShot(0);
    EXPECT_EQ(t->GetChosenShot(), nullptr) << "the first pick of a process on an empty table";
    EXPECT_EQ(t->GetChosenShotIndex(), -1);
    EXPECT_TRUE(t->crafted.empty());

    t->SetShotPhase(0);
    t->SetRange(1.0f, 1.0f);
    AIShot moving = Shot(5, 20.0f);
    moving.movementValue = 3.0f;
    ASSERT_TRUE(t->StoreShot(moving));
    t->PickShot(0);
    EXPECT_EQ(t->GetChosenShotNode(), 5);
    // The node is read through the phase: the choice itself stays, and going back to phase 0
    // brings it into use again.
    t->SetShotPhase(1);
    EXPECT_EQ(t->GetChosenShotNode(), -1) << "a follow-up moves nowhere";
    t->SetShotPhase(0);

    // A range far below 0 draws a rank past the end: the shot this search chose is marked.
    t->SetRange(-100.0f, -100.0f);
    // With two shots the rank is (1 + 100) * 1 = 101, far outside the list. Nothing new is picked,
    // and entry 0, chosen by the pick before, has its id overwritten.
    ASSERT_TRUE(t->StoreShot(Shot(6, 30.0f)));
    t->PickShot(0);
    EXPECT_EQ(t->GetShotTable()[0].id, 0xFFFFFFFFu);
    EXPECT_EQ(t->GetShotTable()[1].id, 6u);

    t->ResetShots();
    EXPECT_EQ(t->GetChosenShotNode(), -1) << "the last turn's pick is gone";
    EXPECT_EQ(t->GetChosenShot(), nullptr);
    EXPECT_EQ(t->GetChosenShotIndex(), -1);
    // The range is still -100, so this pick falls outside the list as well. Since the reset there
    // is no earlier choice to mark, and both ids survive.
    ASSERT_TRUE(t->StoreShot(Shot(7, 30.0f)));
    ASSERT_TRUE(t->StoreShot(Shot(8, 31.0f)));
    t->PickShot(0);
    EXPECT_EQ(t->GetShotTable()[0].id, 7u) << "nothing chosen in this search, nothing marked";
    EXPECT_EQ(t->GetShotTable()[1].id, 8u);
}

TEST(AIShotTableTest, EnoughGoodShotsNeedsTheCountTheLowestAndTheMean)
{
    struct Row
    {
        const char* name;
        float required, minScore, average;
        std::vector<float> scores;
        bool enough;
    };
    // Three conditions must all hold: enough shots, none below the minimum score and a mean
    // strictly above the average. In the second row 20, 30 and 7 give a mean of 19 against 10, and
    // 7 clears the minimum of 6.
    const std::vector<Row> rows = {
        {"3 required, 2 held", 3.0f, 0.0f, 0.0f, {20.0f, 30.0f}, false},
        {"3 held, mean above", 3.0f, 6.0f, 10.0f, {20.0f, 30.0f, 7.0f}, true},
        {"one below the lowest allowed", 2.0f, 10.0f, 0.0f, {20.0f, 9.0f}, false},
        {"the mean not above", 1.0f, 0.0f, 20.0f, {20.0f}, false},
        {"none held, average below 0", 0.0f, 0.0f, -1.0f, {}, true},
        {"none held, average 0", 0.0f, 0.0f, 0.0f, {}, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        auto t = std::make_unique<Table>();
        // The level recorded in entry 0 is read: an empty entry's is 0.
        for (uint32_t level = 0; level < AIShotCharacter::kLevels; ++level)
        {
            AIShotCharacter& c = t->GetCharacterRecord(level);
            // With shots held, the other levels demand 99, so reading the wrong level would fail
            // the row that expects enough.
            c.values[kAIShotChar_MinRequiredGoodShots] = level == kLevel || row.scores.empty() ? row.required : 99.0f;
            c.values[kAIShotChar_MinRequiredGoodShotsMinScore] = row.minScore;
            c.values[kAIShotChar_MinRequiredGoodShotsAverage] = row.average;
        }
        uint32_t id = 0;
        for (float s : row.scores)
            ASSERT_TRUE(t->StoreShot(Shot(++id, s)));
        EXPECT_EQ(t->HasEnoughGoodShots(), row.enough);
    }
    auto t = std::make_unique<Table>();
    // An empty table has a mean of 0, not the NaN that 0 / 0 would give.
    EXPECT_EQ(t->GetAverageScore(), 0.0f);
    ASSERT_TRUE(t->StoreShot(Shot(1, 6.0f)));
    ASSERT_TRUE(t->StoreShot(Shot(2, 10.0f)));
    EXPECT_EQ(t->GetAverageScore(), 8.0f);
}
