// The team editor's look fields over small catalogues of their own: which records each list
// offers and where its cursor goes, what a choice stores in the edited team, previews against
// choices, the fort and its extra read back through the team's stored record, and rows naming
// no record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Catalogue/CatalogueKit.h"
#include "../Gui/FrontEnd/NUI_CacheKit.h"
#include "../Schemes/SchemeTestKit.h"
#include "HuxScript/Datum.h"
#include "Main/Code/Game/Src/Skurls/DataFields/FieldCallbackKit.h"
#include "Skurls/Catalogue/FortsMan.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/DataFields/TeamEditorFields.h"
#include "Skurls/DataFields/TeamNameKeyboard.h"
#include "Skurls/DataFields/TextEntryFields.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Profile/UserTeam.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Rewards/RewardsMan.h"
#include "Skurls/Sound/SoundMan.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_Store.h"

namespace
{
using CatalogueKit::Add;

// Checks the fields that list, show and choose the edited team's look: hats, speech banks,
// gravestones, fanfares, the fort with its extra, and the creatures' names. SetUp makes a new type
// system, the resource groups and a rewards catalogue with one open and one locked reward. The
// tests add the records they need, list them with List, show or choose one with Value and read the
// result from the cache's edited team. A row id holds the record's catalogue position plus one in
// its low half, so Row(2) ends in 3 and a low half of 0 names no record.
uint32_t Row(uint32_t position)
{
    return uint32_t(g_XIDTypeNumbers.GAME_USER_TEAM) << 16 | (position + 1);
}

class TeamLookFieldsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Shut down first, so that GetInstance makes a new type system and nothing registered by
        // an earlier test remains. This comes before the controllers and the catalogue are set up.
        XID_TypeIDSystem::Shutdown();
        ASSERT_NE(XID_TypeIDSystem::GetInstance(), nullptr);
        groups->CreateControllers();
        rewards->Clear();
        // "Open" says nothing about its lock and counts as unlocked, while "Shut" starts locked.
        // The speech test relies on both.
        const std::string catalogue = "Rewards = { Rewards = { Open = { Type = \"Hat\"; GUIName = \"o\"; } "
                                      "Shut = { Type = \"Hat\"; GUIName = \"s\"; Unlocked = false; } } }";
        HuxPtr<HuxScript::Datum> file = CatalogueKit::Entry(catalogue);
        rewards->ReadCatalogue(file.Get());
        TextEntryFields::GetRequest().Clear();
    }
    void TearDown() override
    {
        TextEntryFields::GetRequest().Clear();
        // Released by hand, because as a member it would be destroyed only after TearDown, when
        // the type system is already shut down.
        groups.Reset();
        XID_TypeIDSystem::Shutdown();
    }
    // The part of a record's text that ties it to a reward; a null id gives a record that needs
    // none.
    static std::string Reward(const char* id)
    {
        return id == nullptr ? "IsReward = false; " : std::string("IsReward = true; RewardID = \"") + id + "\"; ";
    }
    // An empty resource makes a bare hat, which the hat list treats apart. A platform other than
    // "ALL" keeps the hat to that platform.
    void AddHat(const char* id, const char* resource, const char* platform = "ALL")
    {
        ASSERT_EQ(Add(*groups, RGM_SkurlAttachment,
                      std::string(id) + " = { Attachment = { Name = \"FE." + id + "\"; Resource = \"" + resource +
                          "\"; FEResource = \"fe" + id + "\"; ExclusiveToPlatform = \"" + platform +
                          "\"; IsReward = false; } }"),
                  S_OK);
    }
    void AddSpeech(const char* id, const char* reward = nullptr)
    {
        Add(*groups, RGM_Speech,
            std::string(id) + " = { Speech = { Name = \"FE." + id + "\"; Desc = \"d\"; SpeechBankName = \"b\"; " +
                "SpeechBankRadioName = \"r\"; " + Reward(reward) + "} }");
    }
    static uint32_t Call(uint32_t index, cNDS_FieldRequest& request)
    {
        return CallField(&RegisterTeamEditorFields, index, &request);
    }
    // Set and preview are separate flags, so a test can send both at once and see which one the
    // field obeys.
    static cNDS_FieldRequest Value(uint32_t index, uint32_t context, bool set, bool preview = false)
    {
        cNDS_FieldRequest request;
        request.m_InID = context;
        request.m_bSet = set;
        request.m_bPreview = preview;
        Call(index, request);
        return request;
    }
    static uint32_t List(uint32_t index, std::vector<uint32_t>* rows, int32_t* selected)
    {
        return ListField(&RegisterTeamEditorFields, index, rows, selected);
    }
    // A reference to the cache's own edited team, so what a field stores is seen at once and a
    // test's change reaches the next field call.
    UserTeam& Team() { return cache->EditedTeam; }

    // Declared first, so the scripts are mounted before the managers and the cache are made, and
    // unmounted after they are gone.
    SchemeTestKit::ScriptsMount mount{SchemeTestKit::BundleScripts()};
    HuxPtr<ResourceGroupMan> groups{new ResourceGroupMan};
    HuxPtr<RewardsMan> rewards{new RewardsMan};
    HuxPtr<NUI_Cache> cache = MakeCache();
};
} // namespace

// The catalogue positions are Cap 0, Bare 1, Crown 2, Bald 3 and Elsewhere 4. The bare ones come
// first, each group in catalogue order, and the PC hat is left out, which gives rows 1, 3, 0, 2.
TEST_F(TeamLookFieldsTest, TheHatListPutsBareHatsFirstAndFallsBackOnTheLastBareOne)
{
    AddHat("Cap", "HatOne");
    AddHat("Bare", "");
    AddHat("Crown", "HatThree");
    AddHat("Bald", "");
    AddHat("Elsewhere", "HatFive", "PC");
    const struct
    {
        const char* key;
        // A position in the list, not in the catalogue: Crown is catalogue record 2 but the fourth
        // row, so 3. The lower case "crown" matches nothing and falls back to Bald at 1.
        int32_t selected;
    } cases[] = {{"Crown", 3}, {"Bare", 0}, {"crown", 1}, {"Nothing", 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        Team().SetHeadAttachmentGID(c.key);
        // Setting the key may mark the team as changed, so the mark is cleared to show that
        // listing alone does not set it.
        Team().SetChanged(false);
        std::vector<uint32_t> rows;
        int32_t selected = 0;
        // The answer is 1 for four rows: for this field it says that there is a list, not how long
        // it is.
        EXPECT_EQ(List(83, &rows, &selected), 1u);
        EXPECT_EQ(rows, (std::vector<uint32_t>{Row(1), Row(3), Row(0), Row(2)}));
        EXPECT_EQ(selected, c.selected) << "a key matching none selects the last bare hat";
        // The fallback moves only the cursor; the stored key stays as it was, even when it matches
        // no hat.
        EXPECT_STREQ(Team().GetCosmeticKey(UserTeam::kHeadAttachment), c.key);
        EXPECT_FALSE(Team().IsChanged());
    }
}

// Prize, at position 1, hangs on the locked reward and is skipped, yet Gift and Free keep the ids
// of positions 2 and 3. Row ids therefore stay good when a reward opens, while the cursor on Free
// moves from 2 to 3.
TEST_F(TeamLookFieldsTest, ALockedRewardIsListedOnceUnlockedInItsPlace)
{
    AddSpeech("Plain");
    AddSpeech("Prize", "Shut");
    AddSpeech("Gift", "Open");
    AddSpeech("Free", nullptr);
    Team().SetSpeechBankGID("Free");
    std::vector<uint32_t> rows;
    int32_t selected = 0;
    EXPECT_EQ(List(84, &rows, &selected), 1u);
    EXPECT_EQ(rows, (std::vector<uint32_t>{Row(0), Row(2), Row(3)}));
    EXPECT_EQ(selected, 2);
    rewards->UnlockReward(rewards->FindReward("Shut"), "test");
    List(84, &rows, &selected);
    EXPECT_EQ(rows, (std::vector<uint32_t>{Row(0), Row(1), Row(2), Row(3)}));
    EXPECT_EQ(selected, 3);

    // Takes the rewards manager away while the records are still there, so the 0 comes from the
    // missing service and not from an empty catalogue.
    rewards.Reset();
    EXPECT_EQ(List(84, &rows, &selected), 0u) << "no rewards service, no list";
}

TEST_F(TeamLookFieldsTest, GravestonesMatchInAnyCaseAndFanfaresAnswerTheirCount)
{
    for (const char* id : {"Stone", "Grave"})
        Add(*groups, RGM_GraveStone,
            std::string(id) + " = { Gravestone = { Name = \"FE." + id + "\"; Desc = \"d\"; Resource = \"r\"; " +
                "FEResource = \"fe\"; MappedPath = \"m\"; IsReward = false; } }");
    for (const char* id : {"Horn", "Drum", "Bell"})
        Add(*groups, RGM_FanFare,
            std::string(id) + " = { FanFare = { Name = \"FE." + id + "\"; Desc = \"d\"; SoundName = \"Skurls/" + id +
                "\"; IsReward = false; } }");
    // Both keys differ from their record in case only. "GRAVE" still finds Grave at position 1,
    // whereas "drum" misses Drum and the cursor answers -1.
    Team().SetGravestonesGID("GRAVE");
    Team().SetFanFareGID("drum");
    std::vector<uint32_t> rows;
    int32_t selected = 0;
    EXPECT_EQ(List(87, &rows, &selected), 1u);
    EXPECT_EQ(selected, 1);
    // Fanfares answer the number of rows, here 3, where gravestones answer 1 for their two.
    EXPECT_EQ(List(86, &rows, &selected), 3u);
    EXPECT_EQ(selected, -1) << "fanfares match byte for byte";
}

TEST_F(TeamLookFieldsTest, APreviewPlaysWithoutChoosingAndAChoiceStoresAndPlays)
{
    HuxPtr<SoundMan> sounds(static_cast<SoundMan*>(static_cast<IXSerializable*>(SoundMan::Create())));
    AddSpeech("Plain");
    AddSpeech("Posh");
    Add(*groups, RGM_FanFare, "Horn = { FanFare = { Name = \"FE.Horn\"; Desc = \"d\"; SoundName = \"Skurls/Horn\"; "
                              "IsReward = false; } }");
    // Plain is the choice to begin with, so a preview of Posh that stored anything would show in
    // the key.
    Team().SetSpeechBankGID("Plain");
    Team().SetChanged(false);
    const struct
    {
        uint32_t field;
        uint32_t row;
        bool set;
        bool preview;
        // The slot the sound manager keeps the waiting preview in: 8 for speech banks and 9 for
        // fanfares.
        uint32_t kind;
        const char* heard;
        // The keys expected after the call. The cases build on each other: the third stores Posh,
        // so every later one expects Posh, and reordering them breaks these columns. In the
        // second, set and preview together only play.
        const char* speech;
        const char* fanfare;
    } cases[] = {
        {89, Row(1), false, true, 8, "Skurls/Frontend_Speech/Posh", "Plain", ""},
        {89, Row(1), true, true, 8, "Skurls/Frontend_Speech/Posh", "Plain", ""},
        {89, Row(1), true, false, 8, "Skurls/Frontend_Speech/Posh", "Posh", ""},
        {93, Row(0), false, true, 9, "Skurls/Horn", "Posh", ""},
        {93, Row(0), true, false, 9, "Skurls/Horn", "Posh", "Horn"},
        {89, Row(2), true, false, 8, "", "Posh", "Horn"}, // past the catalogue
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.field) + (c.set ? " set" : "") + (c.preview ? " preview" : ""));
        // Both slots get a marker first. A call that queues nothing leaves "-" there, which is
        // what the row past the catalogue expects.
        sounds->QueuePreview(8, "-");
        sounds->QueuePreview(9, "-");
        const cNDS_FieldRequest request = Value(c.field, c.row, c.set, c.preview);
        EXPECT_STREQ(sounds->GetPendingPreview(c.kind), *c.heard != '\0' ? c.heard : "-");
        EXPECT_STREQ(Team().GetCosmeticKey(UserTeam::kSpeechBank), c.speech);
        EXPECT_STREQ(Team().GetCosmeticKey(UserTeam::kFanFare), c.fanfare);
        // A row with a record is shown through its text id; one without keeps the blank
        // placeholder as plain text.
        if (*c.heard != '\0')
            EXPECT_STREQ(request.m_TextID.GetBuffer(), c.field == 89 ? "FE.Posh" : "FE.Horn");
        else
            EXPECT_STREQ(request.m_Text.GetBuffer(), " ");
    }
    EXPECT_TRUE(Team().IsChanged());
}

TEST_F(TeamLookFieldsTest, TheFortAndItsExtraReadBackThroughTheStoredTeam)
{
    HuxPtr<FortsMan> forts{new FortsMan};
    std::string text = "Forts = {\n";
    // The forts are numbered from 1 as their ids are, so Fort2 has id 2 and list position 1.
    for (int n = 1; n <= 3; ++n)
        text += "Fort" + std::to_string(n) + " = { Name = \"FE.Fort" + std::to_string(n) +
                "\"; Prefab = \"hill\"; PreviewImage = \"pic\"; Platforms = \"ALL\"; }\n";
    text += "}\n";
    HuxPtr<HuxScript::Datum> file = HuxScript::Datum::Load("forts", text.data(), text.data() + text.size());
    forts->Load(file.Get());

    std::vector<uint32_t> rows;
    int32_t selected = 0;
    EXPECT_EQ(List(690, &rows, &selected), 5u) << "no row offers every extra";
    for (uint32_t type = 0; type < 5; ++type)
    {
        // Extras count from 0 in FortsMan but from 1 in ids, so type 0 is asked for as id 1 and
        // type 4 as id 5.
        const XID id(g_XIDTypeNumbers.GAME_FORT_EXTRA_TYPE, static_cast<uint16_t>(type + 1));
        EXPECT_STREQ(Value(692, id.GetFull(), false).m_TextID.GetBuffer(), FortsMan::GetFortExtraTypeTextID(type));
    }
    EXPECT_STREQ(FortsMan::GetFortExtraTypeTextID(4), "FE.FortExtraType.HealthCrate");

    // Cleared, so that the change seen after the two sets is theirs.
    Team().SetChanged(false);
    const XID fort(g_XIDTypeNumbers.GAME_FORT_DATA, 2);
    EXPECT_STREQ(Value(691, fort.GetFull(), true).m_TextID.GetBuffer(), "FE.Fort2");
    // Id 4 is extra type 3, which is the cursor position and the stored type expected further
    // down.
    Value(692, XID(g_XIDTypeNumbers.GAME_FORT_EXTRA_TYPE, 4).GetFull(), true);
    EXPECT_TRUE(Team().IsChanged());
    EXPECT_EQ(List(689, &rows, &selected), 3u);
    EXPECT_EQ(selected, 1);
    List(690, &rows, &selected);
    EXPECT_EQ(selected, 3);

    // Writes the team to its stored form and reads a new team from that, so the checks below cover
    // what a save would keep and not just what the cache holds.
    HuxPtr<HuxScript::Datum> stored = Team().MakeDatum();
    const UserTeam back = UserTeam::FromDatum(stored.Get());
    EXPECT_STREQ(back.GetFortId(), "Fort2");
    // The record carries the fort's name, hash and index, and all three have to name the same fort
    // after reading: "Fort2", the hash of that name, and 1.
    EXPECT_EQ(static_cast<uint32_t>(back.GetFortHash()), FortData::HashName("Fort2"));
    EXPECT_EQ(back.GetFortIndex(), 1u);
    EXPECT_EQ(back.GetFortExtraType(), 3u);

    // Id 9 lies past the three forts: the field shows the placeholder and the earlier choice
    // stays.
    const XID none(g_XIDTypeNumbers.GAME_FORT_DATA, 9);
    EXPECT_STREQ(Value(691, none.GetFull(), true).m_Text.GetBuffer(), " ");
    EXPECT_STREQ(Team().GetFortId(), "Fort2") << "a fort past the list changes nothing";
}

TEST_F(TeamLookFieldsTest, CreatureRowsNameTheFourAndOneIsRenamedThroughTheEntry)
{
    for (uint32_t i = 0; i < 4; ++i)
        Team().SetSkurlName(i, ("Skurl " + std::to_string(i + 1)).c_str());
    std::vector<uint32_t> rows;
    int32_t selected = 0;
    EXPECT_EQ(List(313, &rows, &selected), 4u);
    EXPECT_EQ(rows, (std::vector<uint32_t>{Row(0), Row(1), Row(2), Row(3)}));
    const struct
    {
        uint32_t context;
        const char* shown;
    } cases[] = {{Row(1), "Skurl 2"}, {Row(3), "Skurl 4"}, {Row(4), "Skurl 4"}, {Row(0) - 1, "Skurl 4"}};
    for (const auto& c : cases)
    {
        const cNDS_FieldRequest shown = Value(314, c.context, false);
        EXPECT_STREQ(shown.m_Text.GetBuffer(), c.shown) << c.context;
        // The keyboard text has to match the shown text, so that typing starts from the creature's
        // present name.
        EXPECT_STREQ(shown.m_KeyboardText.GetBuffer(), c.shown) << c.context;
    }

    cNDS_FieldRequest rename;
    rename.m_InID = Row(1);
    // Any value other than 0 would do: it shows that the field does not write the answer id.
    rename.m_OutID = 5;
    rename.m_bSet = true;
    // The set only opens the text entry for the creature of the row. The name changes later, when
    // the confirm action runs.
    Call(446, rename);
    EXPECT_EQ(rename.m_OutID, 5u) << "the rename leaves the answer id alone";
    const TextEntryRequest& dialog = TextEntryFields::GetRequest();
    EXPECT_EQ(std::string(dialog.Title), "FE.SkurlNames.Title");
    EXPECT_EQ(std::string(dialog.InitialText), "Skurl 2");
    EXPECT_EQ(dialog.MaxLength, 15u);
    EXPECT_EQ(dialog.Requested, 1);
    // Stands for the player's typing: the confirm reads the name from the shared request.
    TextEntryFields::GetRequest().EnteredText = "Spike";
    EXPECT_EQ(TextEntryFields::CallConfirm(nullptr), 1u);
    EXPECT_STREQ(Team().GetSkurlName(1), "Spike");

    // A row past the four: the confirm refuses it and no creature changes.
    rename.m_InID = Row(5);
    // The same request with a new row. Unlike the shown name, the rename does not fall back on the
    // last creature, so "Skurl 4" must not become "Late".
    Call(446, rename);
    TextEntryFields::GetRequest().EnteredText = "Late";
    EXPECT_EQ(TextEntryFields::CallConfirm(nullptr), 0u);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_STRNE(Team().GetSkurlName(i), "Late") << i;
}
