// Crafting at its borders: description lengths around the cut, bases that name their own row or
// a reward variant, a base with more variations than its list holds, the data set's recipes,
// records of every length from the event stream and the match session, requests that arrive
// while the team is busy or the equipment is on delay, loaded blocks that hold a task no start
// could make, and a second manager in one process.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../GameTestKit.h"
#include "../Snapshot/RealTurnKit.h"
#include "CraftingTestKit.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Equip/EquipTable.h"

using namespace CraftingTestKit;

namespace
{
const uint32_t kGun = ManRound::kGunRow;
const uint32_t kBat = ManRound::kBatRow;

CraftingRecipe Read(const std::string& ingredients)
{
    // The definition is released when this returns, so the recipe handed back has to hold its own
    // copy of what it read, the description text included.
    HuxPtr<HuxScript::Datum> definition = Definition(ingredients);
    CraftingRecipe recipe;
    recipe.Load(definition->Find("Ingredients"));
    return recipe;
}

TEST(CraftingProbeTest, TheDescriptionKeepsAtMostSixtyThreeCharactersAtEveryLength)
{
    // 63 is the longest text kept whole and 64 the first one cut. The empty text and the far
    // longer one show that neither end upsets the copy.
    for (const uint32_t length : {0u, 1u, 62u, 63u, 64u, 65u, 500u})
    {
        const std::string text(length, 'd');
        const CraftingRecipe recipe = Read("Description = \"" + text + "\";");
        const std::string kept(static_cast<const char*>(recipe.GetDescription()));
        // substr returns a shorter text whole, so one expectation serves both sides of the cut: 62
        // characters stay 62, while 64 and 500 both become 63.
        EXPECT_EQ(kept, text.substr(0, 63)) << length << " characters";
        EXPECT_TRUE(recipe.IsWellFormed()) << length;
    }
}

// Each row's variations, as the manager lists them.
std::vector<std::vector<uint32_t>> Listings(const CraftingMan& man)
{
    // The outer index is the base's row and the inner lists keep the manager's order, so callers
    // can compare a row's whole list at once.
    std::vector<std::vector<uint32_t>> listed(kEquipCount);
    for (uint32_t e = 0; e < kEquipCount; ++e)
        for (uint32_t n = 0; n < man.GetRecipe(e)->GetResultCount(); ++n)
            listed[e].push_back(man.GetRecipe(e)->GetResult(n));
    return listed;
}

TEST(CraftingProbeTest, ABaseNamingItsOwnRowOrAVariantIsListedOnceWhereItNames)
{
    struct Case
    {
        const char* what;
        uint32_t row;
        const char* base;
        std::vector<uint32_t> listedUnder;
    };
    // Naming a variant lists the row under that variant alone, not under the plain weapon. Naming
    // the plain grenade lists it under the grenade and the silver grenade both. The empty base of
    // the first case stands for the row's own name, filled in below.
    const Case cases[] = {
        {"its own row", 36, "", {}},
        {"the golden bazooka", 36, "GoldenBazooka", {kEquip_GoldenBazooka}},
        {"the silver grenade", 36, "SilverGrenade", {kEquip_SilverGrenade}},
        {"the grenade", 36, "Grenade", {kEquip_Grenade, kEquip_SilverGrenade}},
    };
    for (const Case& c : cases)
    {
        Round r;
        const std::string base = c.base[0] != 0 ? c.base : GetEquipName(c.row);
        r.rows.Put(c.row, Recipe({{1, 0, 0, 0}}, 1, base.c_str()));
        CraftingMan* man = r.Make();
        const std::vector<std::vector<uint32_t>> listed = Listings(*man);
        const std::vector<uint32_t> under = c.base[0] != 0 ? c.listedUnder : std::vector<uint32_t>{c.row};
        // Comparing whole lists on each row catches a listing in the wrong place as well as a
        // double one: {36, 36} would not equal {36}.
        for (uint32_t e = 0; e < kEquipCount; ++e)
        {
            const bool expected = std::find(under.begin(), under.end(), e) != under.end();
            EXPECT_EQ(listed[e], expected ? std::vector<uint32_t>{c.row} : std::vector<uint32_t>{})
                << c.what << ", row " << e;
        }
    }
}

TEST(CraftingProbeTest, ASixthVariationOfOneBaseIsNotListedButItsRecipeStands)
{
    Round r;
    // Six rows name one base whose list holds five. Rows 20 to 24 fill it in that order, and 25 is
    // the one left out.
    const uint32_t variations[] = {20, 21, 22, 23, 24, 25};
    for (const uint32_t v : variations)
        r.rows.Put(v, Recipe({{1, 0, 0, 0}}, 1, "Shotgun"));
    CraftingMan* man = r.Make();
    const CraftingRecipe* gun = man->GetRecipe(kGun);
    ASSERT_EQ(gun->GetResultCount(), 5u);
    for (uint32_t n = 0; n < 5; ++n)
        EXPECT_EQ(gun->GetResult(n), variations[n]);
    // Index 5 is one past the full list and has to answer with kEquip_Nothing instead of reading
    // beyond the array.
    EXPECT_EQ(gun->GetResult(5), kEquip_Nothing);
    // Being left out of the base's list costs row 25 nothing else: its recipe is loaded and still
    // names its base.
    EXPECT_TRUE(man->GetRecipe(25)->IsLoaded());
    EXPECT_EQ(man->GetRecipe(25)->GetBaseRow(), kGun);
}

// The staged data set's equipment files, read as the round reads them.
TEST(CraftingProbeTest, EveryBaseTheDataSetNamesIsARowAndListsItsVariation)
{
    RealTurnKit::Round r(RealTurnKit::DefaultPlacements(), false, std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData");
    ASSERT_TRUE(r.crafting);
    const std::vector<std::vector<uint32_t>> listed = Listings(*r.crafting);
    uint32_t variations = 0;
    uint32_t timed = 0;
    for (uint32_t e = 0; e < kEquipCount; ++e)
    {
        const CraftingRecipe* recipe = r.crafting->GetRecipe(e);
        // This is checked before the skip below, so a row without a recipe must also bear its own
        // index.
        ASSERT_EQ(recipe->GetEquipment(), e);
        if (!recipe->IsLoaded())
            continue;
        timed += recipe->GetTurnsToCraft() != 0 ? 1 : 0;
        const uint32_t base = recipe->GetBaseRow();
        if (base == kEquip_Nothing)
            continue;
        ++variations;
        // An assert and not an expectation, because base indexes the listing a few lines down and
        // a value of kEquipCount would read past its end.
        ASSERT_LT(base, kEquipCount) << GetEquipName(e) << " names a base no row bears";
        EXPECT_NE(base, e) << GetEquipName(e);
        EXPECT_NE(std::find(listed[base].begin(), listed[base].end(), e), listed[base].end())
            << GetEquipName(e) << " under " << GetEquipName(base);
    }
    // Without these lower bounds the test would pass on a data set that failed to load, since the
    // loop would skip each row.
    EXPECT_GE(variations, 10u);
    EXPECT_GE(timed, 10u);
}

// ---- records ----

struct NetRound : ManRound
{
    NetRound() : ManRound(3, true) {}
};

TEST(CraftingProbeTest, AnEventOfAnyLengthFromSixteenIsQueuedAndAShorterOneRefused)
{
    struct Case
    {
        uint32_t length;
        bool queued;
    };
    // 15 and 16 are the two sides of the border. The shorter lengths are cut from a record that is
    // otherwise good, so the length alone makes the difference.
    const Case cases[] = {{0, false}, {1, false}, {13, false}, {15, false}, {16, true}, {17, true}, {255, true}};
    for (const Case& c : cases)
    {
        NetRound r;
        // Two of the first ingredient are what the gun costs. With less in stock, a queued record
        // could be dropped at the step, and the task check below would no longer tell queued from
        // refused.
        r.Stock(2, {{2, 0, 0, 0}});
        std::vector<uint8_t> bytes = Record(2, 2u << 16, kGun, CraftingMan::kAction_Craft);
        // resize cuts the record or pads it with 0xEE, so the 17 and 255 byte cases also show that
        // trailing junk does not hinder the craft.
        bytes.resize(c.length, 0xEE);
        r.man->QueueRequest(bytes.data(), c.length);
        EXPECT_EQ(r.man->GetQueuedCount(), c.queued ? 1u : 0u) << c.length << " bytes";
        Channel channel;
        r.Step(channel);
        EXPECT_EQ(r.man->GetTask(2).IsActive(), c.queued) << c.length << " bytes";
        EXPECT_EQ(r.man->GetQueuedCount(), 0u);
    }
    NetRound r;
    // The length is a valid one here, so it is the null pointer that gets the event refused.
    r.man->QueueRequest(nullptr, 16);
    EXPECT_EQ(r.man->GetQueuedCount(), 0u);
}

TEST(CraftingProbeTest, TheOwnerRelaysOnlyTheRecordOfALongerMessage)
{
    NetRound r;
    Channel channel;
    // With the turn local, this machine is the owner: it takes the page from its inbox, applies it
    // and sends it on.
    channel.localTurn = true;
    r.Stock(0, {{2, 0, 0, 0}});
    std::vector<uint8_t> page = Record(0, 7, kGun, CraftingMan::kAction_Craft);
    page.resize(40, 0xAB);
    channel.inbox.push_back({"CraftingData", page});
    r.Step(channel);
    ASSERT_EQ(channel.sent.size(), 1u);
    // The page had 40 bytes, but what goes out equals the bare record: none of the 0xAB filler
    // reaches the other players.
    EXPECT_EQ(channel.sent[0].second, Record(0, 7, kGun, CraftingMan::kAction_Craft));
    EXPECT_TRUE(r.man->GetTask(0).IsActive());
}

TEST(CraftingProbeTest, ARequestTheStateNoLongerAllowsIsDroppedOnEveryMachineAndTheFirstTaskStands)
{
    struct Case
    {
        const char* what;
        std::vector<uint8_t> second;
    };
    // Both carry a second value that differs from the first record's 1u << 16, so neither is a
    // plain repeat of it.
    const Case cases[] = {
        {"a second craft while crafting", Record(1, 1u << 16 | 1u, kBat, CraftingMan::kAction_Craft)},
        {"a dismantle while crafting", Record(1, 1u << 16 | 1u, kBat, CraftingMan::kAction_Dismantle)},
    };
    for (const Case& c : cases)
    {
        NetRound r;
        Channel channel;
        r.Stock(1, {{5, 5, 0, 0}});
        // Two bats in hand mean that the dismantle is refused because of the running craft and not
        // for want of something to take apart.
        r.teams->SetAmmo(1, kBat, 2);
        channel.Receive(1, Record(1, 1u << 16, kGun, CraftingMan::kAction_Craft));
        channel.Receive(1, c.second);
        r.Step(channel);
        EXPECT_TRUE(r.man->IsTeamCraftingEquip(1, kGun)) << c.what;
        // The first craft took 2 of the 5 and nothing else was paid. A dismantle takes its piece
        // at the start, so the untouched bat count below shows that none began.
        EXPECT_TRUE(Same(r.StockOf(1), CraftingIngredients{{3, 5, 0, 0}})) << c.what << ": " << Show(r.StockOf(1));
        EXPECT_EQ(r.teams->GetAmmo(1, kBat), 2u) << c.what;
        EXPECT_TRUE(GameTestKit::Logged("cannot be met now")) << c.what;
    }
    // Equipment on delay is not dismantled.
    NetRound r;
    Channel channel;
    r.teams->SetAmmo(3, kBat, 1);
    // The team does hold a bat, so the delay of 2 is what stands in the way. It is written
    // straight into the team block.
    r.teams->GetBlockForTest().teams[3].delay[kBat] = 2;
    channel.Receive(1, Record(3, 3u << 16, kBat, CraftingMan::kAction_Dismantle));
    r.Step(channel);
    EXPECT_FALSE(r.man->GetTask(3).IsActive());
    EXPECT_EQ(r.teams->GetAmmo(3, kBat), 1u);
}

// Four events from the turn before fill the owner's queue in the frame a page waits: relaying
// it then would have the other players apply a record the owner drops. It waits a frame.
TEST(CraftingProbeTest, TheOwnerLeavesAPageForTheNextFrameWhileFourRecordsWait)
{
    NetRound r;
    Channel channel;
    channel.localTurn = true;
    // One record for each team, so that all four can start in the same step. The ammo may follow
    // the record, as a request is weighed when the step runs and not when it arrives.
    for (uint32_t t = 0; t < 4; ++t)
    {
        r.Stock(t, {{2, 0, 0, 0}});
        channel.Receive(1, Record(t, t << 16, kBat, CraftingMan::kAction_Dismantle));
        r.teams->SetAmmo(t, kBat, 1);
    }
    // Team 2 is about to start a dismantle from its own queued record, so this craft would be
    // dropped if it were applied in the same frame.
    channel.inbox.push_back({"CraftingData", Record(2, 2u << 16 | 1u, kGun, CraftingMan::kAction_Craft)});
    r.Step(channel);
    for (uint32_t t = 0; t < 4; ++t)
        EXPECT_TRUE(r.man->IsTeamDismantlingEquip(t, kBat)) << "team " << t;
    EXPECT_TRUE(channel.sent.empty()) << "not relayed while the owner could not queue it";
    EXPECT_EQ(channel.inbox.size(), 1u);
    // Team 2 must be idle again before the waiting page is taken, or the craft would meet a busy
    // team. Its two ingredients are still there, because a dismantle pays nothing at its start.
    r.man->CancelTask(2, true);
    r.Step(channel);
    ASSERT_EQ(channel.sent.size(), 1u);
    EXPECT_EQ(channel.sent[0].second, Record(2, 2u << 16 | 1u, kGun, CraftingMan::kAction_Craft));
    EXPECT_TRUE(r.man->IsTeamCraftingEquip(2, kGun));
}

// ---- snapshots ----

TEST(CraftingProbeTest, ALoadedTaskThatCountsDownWithoutARecipeIsReset)
{
    NetRound r;
    std::vector<uint8_t> saved(r.man->GetSnapshotSize(0));
    r.man->SaveSnapshot(saved.data());
    // Team 2's task: idle recipe bytes, but four billion turns to go.
    const uint32_t turnsAt = 4 + 156 * 2 + 148;
    // With all four bytes 0xFF the count is 4294967295 in either byte order.
    for (uint32_t i = 0; i < 4; ++i)
        saved[turnsAt + i] = 0xFF;
    r.man->LoadSnapshot(saved.data());
    // The task is judged after both calls, the load and the pass that follows it, so a reset made
    // in either one satisfies the test.
    r.man->PostSnapshotLoad();
    EXPECT_FALSE(r.man->GetTask(2).IsActive());
    EXPECT_FALSE(r.man->IsTeamCrafting(2));
    EXPECT_EQ(r.man->GetCraftStatus(2, kGun) & (CraftingMan::kStatus_BusyCrafting | CraftingMan::kStatus_BusyDismantling),
              0);
    EXPECT_TRUE(GameTestKit::Logged("CraftingMan: the loaded task of team 2"));
}

TEST(CraftingProbeTest, AFieldPastTheBlockIsTheBases)
{
    NetRound r;
    const uint32_t size = r.man->GetSnapshotSize(0);
    // 628 is 4 + 4 * 156, the end of the manager's own block. The snapshot must be longer than
    // that for offset 628 to be a byte of it at all.
    ASSERT_GT(size, 628u);
    EXPECT_STREQ(r.man->GetSnapshotFieldName(0), "CraftingMan");
    EXPECT_STRNE(r.man->GetSnapshotFieldName(628), "CraftingMan");
}

TEST(CraftingProbeTest, ASecondManagerInOneProcessIsPublishedAndReadsTheRecipesAfresh)
{
    {
        // The inner scope ends the first round before the second is made, and the null check after
        // it shows that the destroyed manager took back its published pointer.
        NetRound r;
        r.Stock(0, {{2, 0, 0, 0}});
        r.man->OpenAndAdvance();
        EXPECT_EQ(CraftingMan::Get(), r.man);
    }
    EXPECT_EQ(CraftingMan::Get(), nullptr);
    Round r;
    r.rows.Put(kBat, Recipe({{0, 0, 1, 0}}, 3));
    CraftingMan* man = r.Make();
    EXPECT_EQ(CraftingMan::Get(), man);
    EXPECT_FALSE(man->IsOpen());
    // This round puts in a row for the bat alone, so a loaded gun recipe could only be left over
    // from the round before.
    EXPECT_FALSE(man->GetRecipe(kGun)->IsLoaded()) << "the first round's rows are gone";
    EXPECT_EQ(man->GetRecipe(kBat)->GetTurnsToCraft(), 3u);
}
} // namespace

// ---- the real round ----

// "name x y" of a creature's place, as the sound listener writes it.
std::string At(const char* name, Skurl* creature)
{
    // int() cuts toward zero, so 12.9 is written as 12 and -0.5 as 0. The texts are compared
    // whole, so the sound listener has to cut the same way.
    const XVector2f at = creature->GetWorldPosition();
    return std::string(name) + " " + std::to_string(int(at.x)) + " " + std::to_string(int(at.y));
}

// Through the game's own turn logic on the data set: the sounds of a craft play where the
// crafting team's creatures stand, the completion at the hand-over too.
TEST(CraftingProbeTest, TheRoundsCraftingSoundsPlayWhereTheCraftingTeamsCreaturesStand)
{
    RealTurnKit::Round r(RealTurnKit::DefaultPlacements(), false, std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData");
    ASSERT_TRUE(r.crafting && r.teams && r.logic && r.skurls);
    MatchSpec::BeginEdit();
    MatchSpec::SetMatchType(3);
    MatchSpec::SetTurnTimeSecs(3);
    MatchSpec::EndEdit();
    // The team that plays first: the alliance order this round's logical sequence shuffles.
    const uint32_t crafter = 0;
    const uint32_t clustile = GetEquipIndex("HomingClustile");
    // Set before the round opens. The stock has to cover the data set's recipe, which the status
    // of 0 at the request confirms.
    r.teams->GetBlockForTest().teams[crafter].ingredients = CraftingIngredients{{2, 1, 2, 1}};
    r.Open();
    Sounds sounds;
    int frame = 0;
    std::string initiated;
    // The counter is captured by reference and raised after Frame() returns, so 130 is seen during
    // the 131st call. A failed assert in here leaves the lambda but not the test, which is why the
    // text is checked for being empty later on.
    r.EndInputFrames([&] {
        if (frame != 130)
            return;
        Skurl* current = r.Current();
        ASSERT_NE(current, nullptr);
        ASSERT_EQ(current->GetTeamIndex(), int32_t(crafter));
        // The place is noted before the request, while the creature stands where the sound is to
        // be heard.
        initiated = At("Skurls/HUD/Crafting_Initiated", current);
        ASSERT_EQ(r.crafting->GetCraftStatus(crafter, clustile), 0);
        r.crafting->Craft(crafter, clustile, false);
    });
    std::string completed;
    std::vector<std::string> crafterPlaces;
    while (frame < 2000 && r.teams->GetAmmo(crafter, clustile) == 0)
    {
        r.Frame();
        ++frame;
        // The places are gathered anew after each frame, so when the loop ends on the delivery
        // they are those of the completing frame and not of an earlier one.
        crafterPlaces.clear();
        for (uint32_t i = 0; i < 4; ++i)
            if (Skurl* creature = r.Creature(int32_t(i)); creature != nullptr && creature->GetTeamIndex() == int32_t(crafter))
                crafterPlaces.push_back(At("Skurls/HUD/Crafting_Complete", creature));
    }
    ASSERT_EQ(r.teams->GetAmmo(crafter, clustile), 1u) << "delivered";
    ASSERT_FALSE(initiated.empty());
    const std::vector<std::string>& heard = Sounds::Heard();
    EXPECT_NE(std::find(heard.begin(), heard.end(), initiated), heard.end()) << initiated;
    std::string complete;
    // The last completion heard wins. If there was none, the text stays empty and matches no
    // creature's place, so the check below fails.
    for (const std::string& line : heard)
        if (line.rfind("Skurls/HUD/Crafting_Complete ", 0) == 0)
            complete = line;
    EXPECT_NE(std::find(crafterPlaces.begin(), crafterPlaces.end(), complete), crafterPlaces.end()) << complete;
    // The origin is where a completion plays when the team has no creature, so this rules out a
    // sound that never looked for one.
    EXPECT_NE(complete, "Skurls/HUD/Crafting_Complete 0 0");
}
