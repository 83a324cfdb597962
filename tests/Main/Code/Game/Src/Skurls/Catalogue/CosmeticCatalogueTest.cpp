// The cosmetic items: the platform names and codes, the five records as their entries give them
// (blocks, parse order, rewards, platforms), whether an attachment is offered, the order of
// attachment lists and the default gravestone's name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "../Schemes/SchemeTestKit.h"
#include "CatalogueKit.h"
#include "HuxScript/DatumError.h"
#include "Skurls/Catalogue/CosmeticCatalogue.h"
#include "Skurls/Rewards/RewardsMan.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"

namespace
{
// A null pointer and a name the table does not know both come out as code 6, the same code as
// "ALL". The code alone therefore cannot show that a name was wrong; IsPlatformName is what tells
// the two apart.
TEST(PlatformCodesTest, EachNameItsCodeAndWhetherItIsShown)
{
    struct Row
    {
        const char* name;
        uint32_t code;
        bool isName;
    };
    // STEAM and GOG share code 7, so a code cannot be turned back into one name. The empty text
    // counts as a name and null does not, though both give 6. Matching is exact: lower case, a
    // leading space or a comma list such as "PC,ALL" makes the name unlisted.
    const Row rows[] = {
        {"PC", 0, true},     {"PS4", 1, true},  {"XB1", 2, true},       {"NX", 3, true},   {"STEAM", 7, true},
        {"GOG", 7, true},    {"ALL", 6, true},  {"", 6, true},          {nullptr, 6, false}, {"all", 6, false},
        {"pc", 6, false},    {" ALL", 6, false}, {"PC,ALL", 6, false},  {"IOS", 6, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name != nullptr ? row.name : "null");
        EXPECT_EQ(GetPlatformCode(row.name), row.code);
        EXPECT_EQ(IsPlatformName(row.name), row.isName);
        EXPECT_EQ(IsPlatformCodeShown(GetPlatformCode(row.name)), row.code == 6);
    }
    // No name in the table gives 4, 5 or 8, so the codes are also tried directly. Code 5 is shown
    // just as 6 is, which the rows above cannot reveal.
    for (uint32_t code = 0; code < 9; ++code)
        EXPECT_EQ(IsPlatformCodeShown(code), code == 5 || code == 6) << code;
}

// The datum system with an empty error record over the bundle's scripts, and a catalogue.
class CosmeticsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Shutting down first drops an instance that an earlier test may have left behind. If the
        // assertion below fails, the framework skips the test body, because a fatal failure in
        // SetUp does that.
        XID_TypeIDSystem::Shutdown();
        ASSERT_NE(XID_TypeIDSystem::GetInstance(), nullptr);
        groups->CreateControllers();
    }
    void TearDown() override
    {
        // The groups go before the type system, the reverse of SetUp, where the controllers were
        // created after it. The mount is a member and so lasts until the fixture itself is
        // destroyed, after TearDown.
        groups.Reset();
        XID_TypeIDSystem::Shutdown();
    }
    // The row of the attachment list for the entry at the position.
    static XID Row(uint16_t position) { return XID(g_XIDTypeNumbers.GAME_USER_TEAM, uint16_t(position + 1)); }

    // Members are built in declaration order and destroyed in reverse, so the scripts are mounted
    // before the manager exists and stay so until it is gone. Moving this line below the manager
    // would turn both around.
    SchemeTestKit::ScriptsMount mount{SchemeTestKit::BundleScripts()};
    HuxPtr<ResourceGroupMan> groups{new ResourceGroupMan};
};

// What every cosmetic record shares, read back from any of the five.
struct Shared
{
    // The texts are borrowed pointers, not copies, so a Shared has to be read before the record it
    // came from is replaced or its group is torn down.
    const char* id;
    const char* name;
    bool isReward;
    const char* rewardId;
    uint32_t platform;
};
// The record types need no common base, just fields of these names. The braces fill Shared by
// position; id and name have the same type, so swapping them would still compile and exchange the
// two values.
template <class Record> Shared SharedOf(const Record& record)
{
    return {record.Id, record.Name, record.IsReward, record.RewardID, record.Platform};
}

// Turning both sides into strings makes EXPECT_EQ compare the text and not the addresses. It also
// keeps a null apart from an empty text and avoids building a std::string from null, which is
// undefined.
std::string Or(const char* text)
{
    return text != nullptr ? text : "(null)";
}

// One type's block and the keys it needs beside the shared ones.
struct Kind
{
    uint32_t type;
    const char* typeName;
    // The block's key is not always the type's name: a "GraveStone" entry holds a "Gravestone"
    // block and a "SkurlAttachment" entry an "Attachment" block.
    const char* block;
    // The text must end in a separator, because the keys of the case and the closing brace are
    // appended straight after it.
    const char* keys;
    bool idWithoutBlock; // the id is taken before the block is looked for
};
// The rows expect no reports from an ordinary item, so the keys here have to satisfy the parser.
// UGCTexResource, UGCMappedPath, FERotation, ProgressRequired and FileName are absent from these
// texts, which shows that leaving them out is not reported.
const Kind kKinds[] = {
    {RGM_Speech, "Speech", "Speech", "Desc = \"d\"; SpeechBankName = \"s\"; SpeechBankRadioName = \"r\"; ", true},
    {RGM_GraveStone, "GraveStone", "Gravestone",
     "Desc = \"d\"; Resource = \"m\"; FEResource = \"f\"; MappedPath = \"\"; FEScaleMultiplier = 2.0; "
     "FEOffset = { x = 1.0; y = 2.0; z = 3.0; } ",
     true},
    {RGM_SkurlAttachment, "SkurlAttachment", "Attachment",
     "Desc = \"d\"; Resource = \"m\"; FEResource = \"f\"; MappedPath = \"\"; Locator = \"Heads\"; CoversHead = true; "
     "CoversEyes = false; CoversMouth = false; FEScaleMultiplier = 2.0; FEOffset = { x = 1.0; y = 2.0; z = 3.0; } "
     "FEToyLocator = \"Heads\"; ",
     true},
    {RGM_VictoryDance, "VictoryDance", "VictoryDance",
     "Desc = \"d\"; AnimName = \"a\"; MappedPath = \"\"; FrontendResource = \"f\"; FEScaleMultiplier = 2.0; "
     "FEOffset = { x = 1.0; y = 2.0; z = 3.0; } ",
     false},
    {RGM_FanFare, "FanFare", "FanFare", "Desc = \"d\"; SoundName = \"s\"; ", false},
};

// Fanfares are handled by the default branch, so a type without its own case would silently be
// read from the fanfare group. A new row in kKinds needs a case here as well.
Shared Stored(uint32_t type, uint32_t index)
{
    switch (type)
    {
    case RGM_Speech: return SharedOf(ResourceGroupMan::GetSpeeches()->GetRecord(index));
    case RGM_GraveStone: return SharedOf(ResourceGroupMan::GetGraveStones()->GetRecord(index));
    case RGM_SkurlAttachment: return SharedOf(ResourceGroupMan::GetSkurlAttachments()->GetRecord(index));
    case RGM_VictoryDance: return SharedOf(ResourceGroupMan::GetVictoryDances()->GetRecord(index));
    default: return SharedOf(ResourceGroupMan::GetFanfares()->GetRecord(index));
    }
}

// Five kinds times nine cases add 45 entries to the same groups. Nothing is removed between cases,
// so the test reads back the last record of the type after each addition.
TEST_F(CosmeticsTest, EachTypesEntriesGiveTheirRecords)
{
    struct Case
    {
        const char* what;
        // The block's shared keys; null: the entry has no block.
        const char* keys;
        // Null stands for a record whose reward id was not set, which is different from an empty
        // one.
        const char* rewardId;
        uint32_t platform;
        // This is the exact number of errors one entry may add. A reward without its id costs one
        // report, yet adding the entry still has to return S_OK.
        uint32_t reports;
    };
    // The ordinary item carries a RewardID that must not reach the record: the key counts only
    // when IsReward is true. An unlisted platform such as "Toaster" or "ps4" falls back to 6
    // without a report, so a misspelt name widens the item to every platform.
    const Case cases[] = {
        {"an ordinary item", "IsReward = false; RewardID = \"Unread\"; ", nullptr, 6, 0},
        {"a reward", "IsReward = true; RewardID = \"Crown\"; ", "Crown", 6, 0},
        {"a reward without its id", "IsReward = true; ", nullptr, 6, 1},
        {"a hidden platform", "IsReward = false; ExclusiveToPlatform = \"PS4\"; ", nullptr, 1, 0},
        {"a shop's platform", "IsReward = false; ExclusiveToPlatform = \"STEAM\"; ", nullptr, 7, 0},
        {"every platform", "IsReward = false; ExclusiveToPlatform = \"ALL\"; ", nullptr, 6, 0},
        {"an unlisted platform", "IsReward = false; ExclusiveToPlatform = \"Toaster\"; ", nullptr, 6, 0},
        {"a listed name in lower case", "IsReward = false; ExclusiveToPlatform = \"ps4\"; ", nullptr, 6, 0},
        {"no block", nullptr, nullptr, 6, 0},
    };
    for (const Kind& kind : kKinds)
        for (const Case& row : cases)
        {
            SCOPED_TRACE(std::string(kind.typeName) + ": " + row.what);
            // The error record keeps growing until it is cleared, so without this the reports of
            // one case would be counted again in the next.
            HuxScript::ClearErrors();
            // The count gives a name not yet used within the type, Item0 to Item8 for the nine
            // cases, so that no entry replaces an earlier one.
            const std::string name = std::string("Item") + std::to_string(groups->GetEntryCount(kind.type));
            // For the first fanfare case the whole entry reads: Item0 = { Type = "FanFare";
            // FanFare = { Name = "n"; Desc = "d"; SoundName = "s"; IsReward = false; RewardID =
            // "Unread"; } }. Without a block only the Type key is left.
            const std::string body = row.keys == nullptr
                                         ? ""
                                         : std::string(kind.block) + " = { Name = \"n\"; " + kind.keys + row.keys + "} ";
            ASSERT_EQ(CatalogueKit::Add(*groups, kind.type, name + " = { Type = \"" + kind.typeName + "\"; " + body + "}"),
                      S_OK)
                << "a failed parse still stores the entry";
            // The count is taken again after the addition, so count - 1 is the position of the
            // entry just stored.
            const Shared record = Stored(kind.type, groups->GetEntryCount(kind.type) - 1);
            // The flag matters in the "no block" case alone: there a speech still has the id
            // Item8, while a victory dance or a fanfare has a null id.
            const bool hasId = row.keys != nullptr || kind.idWithoutBlock;
            EXPECT_EQ(Or(record.id), hasId ? name : "(null)");
            EXPECT_EQ(Or(record.name), row.keys != nullptr ? "n" : "(null)");
            EXPECT_EQ(Or(record.rewardId), Or(row.rewardId));
            EXPECT_EQ(record.platform, row.platform);
            EXPECT_EQ(HuxScript::GetErrorCount(), row.reports);
        }
}

TEST_F(CosmeticsTest, TheFieldsOfEachRecordInTheirPlaces)
{
    using CatalogueKit::Add;
    ASSERT_EQ(Add(*groups, RGM_Speech,
                  "Posh = { Speech = { IsReward = false; Name = \"n\"; FileName = \"file\"; Desc = \"d\"; "
                  "SpeechBankName = \"bank\"; SpeechBankRadioName = \"radio\"; ProgressRequired = \"lock\"; } }"),
              S_OK);
    // Each type gets a single entry in this test, so position 0 is the one just added. Within an
    // entry the asserted texts differ from one another, so a field filled from the wrong key shows
    // up.
    const SpeechBankStructDEF& speech = ResourceGroupMan::GetSpeeches()->GetRecord(0);
    EXPECT_STREQ(speech.FileName, "file");
    EXPECT_STREQ(speech.Desc, "d");
    EXPECT_STREQ(speech.SpeechBankName, "bank");
    EXPECT_STREQ(speech.SpeechBankRadioName, "radio");
    EXPECT_STREQ(speech.ProgressRequired, "lock");

    ASSERT_EQ(Add(*groups, RGM_SkurlAttachment,
                  "Hat = { Attachment = { IsReward = false; Name = \"n\"; Desc = \"d\"; Resource = \"res\"; "
                  "FEResource = \"fe\"; MappedPath = \"map\"; UGCTexResource = \"tex\"; UGCMappedPath = \"umap\"; "
                  "Locator = \"Eyes\"; CoversHead = false; CoversEyes = true; CoversMouth = true; "
                  "FEScaleMultiplier = 0.5; FEOffset = { x = 1.0; y = 2.0; z = 3.0; } "
                  "FERotation = { x = 4.0; y = 5.0; z = 6.0; } FEToyLocator = \"toy\"; } }"),
              S_OK);
    const SkurlAttachmentsStructDEF& hat = ResourceGroupMan::GetSkurlAttachments()->GetRecord(0);
    EXPECT_STREQ(hat.Resource, "res");
    EXPECT_STREQ(hat.FEResource, "fe");
    EXPECT_STREQ(hat.MappedPath, "map");
    EXPECT_STREQ(hat.UGCTexResource, "tex");
    EXPECT_STREQ(hat.UGCMappedPath, "umap");
    EXPECT_STREQ(hat.Locator, "Eyes");
    EXPECT_FALSE(hat.CoversHead);
    EXPECT_TRUE(hat.CoversEyes);
    EXPECT_TRUE(hat.CoversMouth);
    // The scales and offsets are values that binary floats hold exactly, so plain equality works
    // without a tolerance.
    EXPECT_EQ(hat.FEScaleMultiplier, 0.5f);
    // Compared directly, the arrays would decay to addresses. Copying three floats into vectors
    // compares the values and fixes the order x, y, z at positions 0, 1 and 2.
    EXPECT_EQ(std::vector<float>(hat.FEOffset, hat.FEOffset + 3), (std::vector<float>{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(std::vector<float>(hat.FERotation, hat.FERotation + 3), (std::vector<float>{4.0f, 5.0f, 6.0f}));
    EXPECT_STREQ(hat.FEToyLocator, "toy");

    ASSERT_EQ(Add(*groups, RGM_VictoryDance,
                  "Jig = { VictoryDance = { IsReward = false; Name = \"n\"; Desc = \"d\"; AnimName = \"clip\"; "
                  "MappedPath = \"map\"; FrontendResource = \"fe\"; ProgressRequired = \"lock\"; "
                  "FEScaleMultiplier = 3.0; FEOffset = { x = 0.0; y = 1.0; z = 0.0; } } }"),
              S_OK);
    const VictoryDanceStructDEF& dance = ResourceGroupMan::GetVictoryDances()->GetRecord(0);
    EXPECT_STREQ(dance.AnimName, "clip");
    EXPECT_STREQ(dance.FrontendResource, "fe");
    EXPECT_EQ(dance.FEScaleMultiplier, 3.0f);
    // Only y is not zero in this offset, so a value of 1 at position 1 cannot have come from x or
    // z.
    EXPECT_EQ(dance.FEOffset[1], 1.0f);

    ASSERT_EQ(Add(*groups, RGM_FanFare,
                  "Tune = { FanFare = { IsReward = false; Name = \"n\"; Desc = \"d\"; SoundName = \"Fanfares/Tune\"; } }"),
              S_OK);
    EXPECT_STREQ(ResourceGroupMan::GetFanfares()->GetRecord(0).SoundName, "Fanfares/Tune");
    // One check covers the four entries above. It relies on the error record being empty when the
    // test starts, as nothing here clears it.
    EXPECT_EQ(HuxScript::GetErrorCount(), 0u);

    // A stone without its block keeps its id and the defaults.
    ASSERT_EQ(Add(*groups, RGM_GraveStone, "Bare = { Type = \"GraveStone\"; }"), S_OK);
    // The scale of an entry without a block is 1 and not 0, while the resource stays null, so a
    // reader of such a record has to expect a missing resource.
    const GravestonesStructDEF& bare = ResourceGroupMan::GetGraveStones()->GetRecord(0);
    EXPECT_STREQ(bare.Id, "Bare");
    EXPECT_EQ(bare.FEScaleMultiplier, 1.0f);
    EXPECT_EQ(bare.Platform, 6u);
    EXPECT_EQ(bare.Resource, nullptr);
}

TEST_F(CosmeticsTest, AReplacingEntryReadsThePlatformAfresh)
{
    using CatalogueKit::Add;
    const std::string keys = "IsReward = false; Name = \"n\"; Desc = \"d\"; SoundName = \"s\"; ";
    // The first entry names XB1 and gets code 2. The second differs in the case of its name and
    // has no platform key; it must take the first one's place, leaving one entry, and must not
    // inherit the 2.
    ASSERT_EQ(Add(*groups, RGM_FanFare, "Tune = { FanFare = { " + keys + "ExclusiveToPlatform = \"XB1\"; } }", 1), S_OK);
    EXPECT_EQ(ResourceGroupMan::GetFanfares()->GetRecord(0).Platform, 2u);
    ASSERT_EQ(Add(*groups, RGM_FanFare, "tune = { FanFare = { " + keys + "} }", 1), S_OK);
    ASSERT_EQ(groups->GetEntryCount(RGM_FanFare), 1u);
    EXPECT_EQ(ResourceGroupMan::GetFanfares()->GetRecord(0).Platform, 6u) << "back to every platform";
    // The lookup ignores case and returns the stored record itself, not a copy. The whole name has
    // to match: "Tunes" does not find "Tune".
    EXPECT_EQ(ResourceGroupMan::GetFanfares()->FindRecord("TUNE"), &ResourceGroupMan::GetFanfares()->GetRecord(0));
    EXPECT_EQ(ResourceGroupMan::GetFanfares()->FindRecord("Tunes"), nullptr);
}

TEST_F(CosmeticsTest, WhetherAnAttachmentIsOffered)
{
    // Rewards without "Unlocked = false" start unlocked.
    const std::string catalogue = "Rewards = { Rewards = { Open = { Type = \"Hat\"; GUIName = \"o\"; } "
                                  "Shut = { Type = \"Hat\"; GUIName = \"s\"; Unlocked = false; } } }";
    struct Case
    {
        const char* what;
        const char* platform; // null: no key
        bool isReward;
        const char* rewardId; // null: no key
        bool service;
        bool offered;
    };
    // The platform is decisive for ordinary items and rewards alike: an unlocked reward on NX,
    // code 3, is refused. A reward further needs the rewards service, an id, a reward of that name
    // and its unlocked state; lacking one of them, it is not offered.
    const Case cases[] = {
        {"an ordinary item", nullptr, false, nullptr, true, true},
        {"an ordinary item without the rewards", nullptr, false, nullptr, false, true},
        {"on every platform", "ALL", false, nullptr, true, true},
        {"on another platform", "PC", false, nullptr, true, false},
        {"an unlocked reward", nullptr, true, "Open", true, true},
        {"an unlocked reward on another platform", "NX", true, "Open", true, false},
        {"a locked reward", nullptr, true, "Shut", true, false},
        {"a reward that names none", nullptr, true, "Nowhere", true, false},
        {"a reward without its id", nullptr, true, nullptr, true, false},
        {"a reward without the rewards", nullptr, true, "Open", false, false},
    };
    // The service outlives a single row and is rebuilt only after a row that ran without it. The
    // last row runs without it, so none is left for the null check at the end.
    HuxPtr<RewardsMan> rewards;
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.what);
        if (row.service && !rewards)
        {
            rewards = HuxPtr<RewardsMan>(new RewardsMan);
            rewards->Clear();
            HuxPtr<HuxScript::Datum> file = CatalogueKit::Entry(catalogue);
            rewards->ReadCatalogue(file.Get());
        }
        if (!row.service)
            rewards.Reset();
        // Creating and resetting the object is what makes GetInstance return it or null. The
        // availability check is given no service of its own, so this confirms the state the row
        // asks for.
        ASSERT_EQ(RewardsMan::GetInstance() != nullptr, row.service);
        std::string block = std::string("IsReward = ") + (row.isReward ? "true; " : "false; ");
        if (row.rewardId != nullptr)
            block += std::string("RewardID = \"") + row.rewardId + "\"; ";
        if (row.platform != nullptr)
            block += std::string("ExclusiveToPlatform = \"") + row.platform + "\"; ";
        // The name is the same in every row while the expected answers differ, so the lookup has
        // to return the newest entry. Keys such as Name and Resource are left out; the test does
        // not look at the error count.
        ASSERT_EQ(CatalogueKit::Add(*groups, RGM_SkurlAttachment, "Item = { Attachment = { " + block + "} }"), S_OK);
        EXPECT_EQ(IsSkurlAttachmentAvailable(ResourceGroupMan::GetSkurlAttachments()->FindRecord("Item")), row.offered);
    }
    EXPECT_FALSE(IsSkurlAttachmentAvailable(nullptr));
}

// The items without an attachment first, the rest after them, each group in manifest order.
TEST_F(CosmeticsTest, AttachmentListsSortTheEmptyItemsFirst)
{
    // The resource texts bring their own quotes, so the second entry reads Resource = "". The
    // count names the entries Hat1, Hat2 and Hat3, and Hat2 is the one without an attachment.
    for (const char* resource : {"\"HatOne\"", "\"\"", "\"HatThree\""})
        ASSERT_EQ(CatalogueKit::Add(*groups, RGM_SkurlAttachment,
                                    "Hat" + std::to_string(groups->GetEntryCount(RGM_SkurlAttachment) + 1) +
                                        " = { Attachment = { Resource = " + resource + "; } }"),
                  S_OK);
    // Row adds one to the position, so the list starts with the indices 3, 1, 2. Sorting has to
    // bring Hat2 to the front and then put Hat1 before Hat3.
    std::vector<XID> list = {Row(2), Row(0), Row(1)};
    // The comparison returns a signed number and std::sort wants a strict "comes before". Testing
    // <= 0 instead would put equal items before each other, which std::sort does not allow.
    std::sort(list.begin(), list.end(), [](const XID& a, const XID& b) { return CompareSkurlAttachmentRefs(&a, &b) < 0; });
    std::vector<uint16_t> indices;
    for (const XID& id : list)
        indices.push_back(id.GetIndex());
    EXPECT_EQ(indices, (std::vector<uint16_t>{2, 1, 3}));
}

// A sort may trust its comparison to answer the same both ways round: an XID met twice and two
// XIDs that name no item must compare equal, and every pair must agree with its reverse.
TEST_F(CosmeticsTest, TheAttachmentOrderIsConsistentForRepeatsAndStrangers)
{
    for (const char* resource : {"\"\"", "\"HatTwo\"", "\"HatThree\""})
        ASSERT_EQ(CatalogueKit::Add(*groups, RGM_SkurlAttachment,
                                    "Hat" + std::to_string(groups->GetEntryCount(RGM_SkurlAttachment) + 1) +
                                        " = { Attachment = { Resource = " + resource + "; } }"),
                  S_OK);
    // With three items in the group, index 40 names nothing, and neither does a default XID, whose
    // index is 0. The list holds Row(2) at positions 0 and 4 and the two strangers at 1 and 3.
    const XID stranger(g_XIDTypeNumbers.GAME_USER_TEAM, 40);
    std::vector<XID> list = {Row(2), XID(), Row(1), stranger, Row(2), Row(0)};
    for (const XID& a : list)
        for (const XID& b : list)
        {
            const int ab = CompareSkurlAttachmentRefs(&a, &b);
            const int ba = CompareSkurlAttachmentRefs(&b, &a);
            // The two results must be exact negatives, not merely of opposite sign. The loops also
            // pair each XID with itself, where this can hold only if the result is 0.
            EXPECT_EQ(ab, -ba) << a.GetIndex() << " against " << b.GetIndex();
        }
    EXPECT_EQ(CompareSkurlAttachmentRefs(&list[0], &list[4]), 0) << "the same item twice";
    EXPECT_EQ(CompareSkurlAttachmentRefs(&list[1], &list[3]), 0) << "two XIDs naming nothing";
    EXPECT_EQ(CompareSkurlAttachmentRefs(nullptr, &list[1]), 0);
    // Checked both ways round at every step.
    uint32_t disagreements = 0;
    // A stable sort keeps equal elements in their starting order. The expected order of the two
    // strangers depends on that; std::sort could exchange them.
    std::stable_sort(list.begin(), list.end(),
                     [&](const XID& a, const XID& b)
                     {
                         const int ab = CompareSkurlAttachmentRefs(&a, &b);
                         disagreements += ab != -CompareSkurlAttachmentRefs(&b, &a) ? 1u : 0u;
                         return ab < 0;
                     });
    EXPECT_EQ(disagreements, 0u);
    std::vector<uint16_t> indices;
    for (const XID& id : list)
        indices.push_back(id.GetIndex());
    // The list starts as 3, 0, 2, 40, 3, 1. The strangers 0 and 40 move ahead, then comes Hat1
    // with its empty resource, then 2 and both 3s.
    EXPECT_EQ(indices, (std::vector<uint16_t>{0, 40, 1, 2, 3, 3})) << "strangers first, in their order";
}

TEST_F(CosmeticsTest, TheDefaultGravestoneIsNamedAsItsManifestSpellsIt)
{
    // The starting text is a marker: GetDefaultName has to leave its argument alone when it finds
    // no stone, so a caller keeps whatever the string held before.
    XString name = "unchanged";
    RGGraveStone* stones = ResourceGroupMan::GetGraveStones();
    stones->GetDefaultName(&name);
    EXPECT_EQ(name, XString("unchanged")) << "no stones";
    ASSERT_EQ(CatalogueKit::Add(*groups, RGM_GraveStone, CatalogueKit::GravestoneText("Cross", "Stone_Cross")), S_OK);
    stones->GetDefaultName(&name);
    EXPECT_EQ(name, XString("unchanged")) << "no stone of that name";
    ASSERT_EQ(CatalogueKit::Add(*groups, RGM_GraveStone, CatalogueKit::GravestoneText("GRAVESTONE", "Stone_1")), S_OK);
    stones->GetDefaultName(&name);
    // The name comes back in the capitals of the entry just added.
    EXPECT_EQ(name, XString("GRAVESTONE"));
    // A null target must be accepted. There is nothing to compare, so returning without a crash is
    // the whole check.
    stones->GetDefaultName(nullptr);
}
} // namespace
