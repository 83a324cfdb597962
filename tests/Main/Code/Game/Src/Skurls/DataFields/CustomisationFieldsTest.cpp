// The customisation fields: each group's list and the toggleable split, equipping by kind (a
// look by content key and saved, a badge by name into both slot sets and committed, an XP reward
// nothing), reward numbers past the service, toggling, the commit deferred while the save
// service is busy, the previews and the health-bar look; the shipped hat saved as the item a
// creature wears.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../Profile/SaveDataTestKit.h"
#include "../Profile/SaveRequestKit.h"
#include "../Rewards/CriteriaTestKit.h"
#include "CustomisationKit.h"
#include "Main/Code/Game/Src/Skurls/DataFields/FieldCallbackKit.h"
#include "Skurls/DataFields/CustomisationFields.h"
#include "Skurls/Rewards/Reward.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Base/cIPB_String.h"
#include "ui/Resources/cRM_Resource.h"
#include "ui/Resources/cRM_System.h"

namespace
{
using CustomisationKit::Customisation;
using CustomisationFieldsTest = Customisation;

// Reads a shipped script whole, by way of the stream's buffer, so line ends and spacing stay as
// they are. A file that cannot be opened raises nothing here and gives an empty string, so a
// caller has to check the text before it relies on it.
std::string ShippedScript(const char* file)
{
    std::ifstream in(std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData/Scripts/" + file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Finds the callback by the index it is registered under and runs it on the request. A missing
// callback is recorded as a failure with its index and then answers 0, so the null check matters
// most for cases that expect 0 and would otherwise pass with no field there.
uint32_t Call(uint32_t index, cNDS_FieldRequest& request)
{
    const cNDS_FieldCallback field = FieldCallback(&RegisterCustomisationFields, index);
    EXPECT_NE(field, nullptr) << index;
    return field != nullptr ? field(&request) : 0u;
}
} // namespace

// Runs the table fields over the kit's catalogue and compares their rows with the rewards' own
// ids, looked up by name.
TEST_F(CustomisationFieldsTest, EachListHoldsItsGroupsRewardsInOrderAndTheToggleablesSplitByGroup)
{
    struct Case
    {
        uint32_t field;
        std::vector<const char*> names;
    };
    // Lid is listed in 398 although it is locked. 400, 401 and 703 have no reward in the kit's
    // catalogue, and still answer 1 with no rows. Cap, Rank1 and Frame are the toggleable ones:
    // Cap names the toggle group "Hats" and falls to 680, the two without a group fall to 681.
    const Case cases[] = {
        {398, {"Cap", "Lid"}}, {399, {"Stone"}}, {400, {}},         {401, {}},
        {402, {"Jig"}},        {403, {"Rank1"}}, {703, {}},         {680, {"Cap"}},
        {681, {"Rank1", "Frame"}},
    };
    for (const Case& c : cases)
    {
        const Listed listed = List(FieldCallback(&RegisterCustomisationFields, c.field));
        EXPECT_EQ(listed.answer, 1u) << c.field;
        std::vector<uint32_t> expected;
        for (const char* name : c.names)
            expected.push_back(Id(name));
        // Comparing whole vectors checks the order too: Cap has to come before Lid, as in the
        // catalogue, and a row too many also fails.
        EXPECT_EQ(listed.rows, expected) << c.field;
    }
    // This request is given no store to put rows into, and the list field then answers 0 instead
    // of 1.
    cNDS_FieldRequest noStore;
    EXPECT_EQ(Call(398, noStore), 0u);
}

// Equips one reward of each kind through field 377 and follows it to all the places it may land:
// the selected team, the editor's copy, the two slot sets, the reward's own marks and the saved
// text.
TEST_F(CustomisationFieldsTest, EquippingWorksByKind)
{
    SaveRequestCounter saves;
    struct Case
    {
        const char* reward;
        const char* headKey;
        bool inSlots;
        const char* saved;
    };
    const Case cases[] = {
        {"Cap", "Hats/Cap", false, "\"Hats/Cap\""},  // a look: the content key on the team, saved
        {"Rank1", "", true, "Rank1_selected = \"true\""},  // a badge: by name in both slot sets, committed and saved
        {"Bonus", "", false, nullptr},                 // XP: nothing worn; the list is still saved
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reward);
        // Takes off what the case before put on. Without this, "Hats/Cap" from the first case
        // would still be the team's head key when Rank1 expects an empty one.
        Team().SetHeadAttachmentGID("");
        Team().GetRewards().Clear();
        cache->EquippedRewards.Clear();
        // The counter runs on through the loop, so the case measures its own requests as a
        // difference from here.
        const uint32_t before = saves.Count();
        // The mark is set by hand so that finding it cleared below shows that equipping did it.
        Rewards().GetReward(uint32_t(Rewards().FindReward(c.reward)))->m_bNew = true;
        cNDS_FieldRequest equip = Asked(Id(c.reward), true);
        EXPECT_EQ(Call(377, equip), 1u);
        EXPECT_STREQ(Team().GetCosmeticKey(UserTeam::kHeadAttachment), c.headKey);
        // The loop resets the selected team's head key but not this copy's. After the Cap case the
        // copy is back to an empty key for Rank1 because the equip call itself brings it in line.
        EXPECT_STREQ(cache->EditedTeam.GetCosmeticKey(UserTeam::kHeadAttachment), c.headKey) << "the editor's copy";
        EXPECT_EQ(Team().GetRewards().Contains(c.reward), c.inSlots);
        EXPECT_EQ(cache->EquippedRewards.Contains(c.reward), c.inSlots);
        EXPECT_EQ(Rewards().GetReward(uint32_t(Rewards().FindReward(c.reward)))->m_bSelected, c.inSlots);
        EXPECT_FALSE(Rewards().GetReward(uint32_t(Rewards().FindReward(c.reward)))->m_bNew);
        // This is a lower bound, not an exact count: a kind that asks for a save more than once
        // still passes.
        EXPECT_GE(saves.Count() - before, 1u) << "a save was asked for";
        // Takes the gamer's save data as text after the call, so the search below looks at what
        // was stored and not at the live team. The XP case has no text to look for and skips the
        // search.
        const std::string written = static_cast<const char*>(SaveDataKit::WriteText(RewardsTestKit::kGamerCode));
        if (c.saved != nullptr)
        {
            EXPECT_NE(written.find(c.saved), std::string::npos) << "the saved team wears it: " << written;
        }
    }
}

// The hat list shows the locked hat too; tapped, it is not worn: no key, no mark cleared, no save.
TEST_F(CustomisationFieldsTest, ALockedRewardIsNotWorn)
{
    SaveRequestCounter saves;
    Reward* lid = Rewards().GetReward(uint32_t(Rewards().FindReward("Lid")));
    ASSERT_NE(lid, nullptr);
    // Lid must still be locked here, as the catalogue has it, or the refusal below would prove
    // nothing about locks.
    ASSERT_FALSE(lid->m_bUnlocked);
    // Set beforehand so that a refused equip which wrongly cleared the mark would show.
    lid->m_bNew = true;
    cNDS_FieldRequest equip = Asked(Id("Lid"), true);
    EXPECT_EQ(Call(377, equip), 0u);
    EXPECT_STREQ(Team().GetCosmeticKey(UserTeam::kHeadAttachment), "");
    EXPECT_STREQ(cache->EditedTeam.GetCosmeticKey(UserTeam::kHeadAttachment), "");
    EXPECT_TRUE(lid->m_bNew);
    EXPECT_EQ(saves.Count(), 0u);
}

// A number from scene data past the service's rewards names none: placeholders only.
TEST_F(CustomisationFieldsTest, RewardNumbersPastTheServiceTouchNothing)
{
    // An id holds its type in the upper 16 bits and its index in the lower 16. The type here is
    // the right one and the index is the count itself, one past the last, so the number is wrong
    // in its index alone.
    const uint32_t past = uint32_t(g_XIDTypeNumbers.GAME_REWARD) << 16 | Rewards().GetIndexCount();
    struct Case
    {
        uint32_t field;
        uint32_t answer;
    };
    // The answers differ by field: 408 and 684 answer 1 even when the number names no reward, the
    // other four answer 0. Either way the request must come back unwritten.
    const Case cases[] = {{375, 0}, {376, 0}, {377, 0}, {395, 0}, {408, 1}, {684, 1}};
    for (const Case& c : cases)
    {
        cNDS_FieldRequest request = Asked(past, true);
        // A known text is put in first, so that a field writing even an empty name would be
        // noticed.
        request.m_TextID.Set("kept");
        EXPECT_EQ(Call(c.field, request), c.answer) << c.field;
        EXPECT_STREQ(request.m_TextID.GetBuffer(), "kept") << c.field;
        EXPECT_EQ(request.m_Value, 0) << c.field;
    }
    // Equality alone would miss the same change made to both teams, so the head key is checked
    // against empty as well.
    EXPECT_EQ(Team(), cache->EditedTeam);
    EXPECT_STREQ(Team().GetCosmeticKey(UserTeam::kHeadAttachment), "");
    EXPECT_FALSE(cache->EquippedRewards.Contains("Cap"));
}

TEST_F(CustomisationFieldsTest, TogglingTwiceLeavesTheSlotsAsTheyWere)
{
    // Frame is worn before the toggling starts, so taking Rank1 out again can be seen to leave its
    // neighbour in place, still in slot 0.
    cache->EquippedRewards.Equip("Frame");
    // The value the field reports after each toggle: 1 once Rank1 is worn, then 0 when the same
    // request takes it off.
    const std::vector<int32_t> shown = {1, 0};
    for (const int32_t value : shown)
    {
        cNDS_FieldRequest toggle = Asked(Id("Rank1"), true);
        EXPECT_EQ(Call(684, toggle), 1u);
        EXPECT_EQ(toggle.m_Value, value);
        EXPECT_STREQ(toggle.m_Text.GetBuffer(), "Gui.Rank1");
    }
    EXPECT_FALSE(cache->EquippedRewards.Contains("Rank1"));
    EXPECT_TRUE(cache->EquippedRewards.Contains("Frame"));
    EXPECT_STREQ(cache->EquippedRewards.At(0), "Frame");
    cNDS_FieldRequest look = Asked(Id("Frame"));
    EXPECT_EQ(Call(684, look), 1u);
    EXPECT_EQ(look.m_Value, 1) << "without a set request it only shows";
    // Stone is not marked toggleable in the catalogue. The field still answers 1, but writes a
    // single space and 0 even though the request asks for a change.
    cNDS_FieldRequest notToggleable = Asked(Id("Stone"), true);
    EXPECT_EQ(Call(684, notToggleable), 1u);
    EXPECT_STREQ(notToggleable.m_Text.GetBuffer(), " ");
    EXPECT_EQ(notToggleable.m_Value, 0);
}

// Field 685 commits the worn slots to the rewards and the team. A commit asked for while saves are
// held is remembered, and a later call without a set request carries it out.
TEST_F(CustomisationFieldsTest, ACommitWhileTheSaveServiceIsBusyIsMadeOnceItIsIdle)
{
    SaveRequestCounter saves;
    cache->EquippedRewards.Equip("Rank1");
    // From here until Release the save service counts as busy, which is what makes the commit
    // wait.
    saves.Hold();
    cNDS_FieldRequest commit = Asked(0, true);
    EXPECT_EQ(Call(685, commit), 0u);
    EXPECT_FALSE(Rewards().GetReward(uint32_t(Rewards().FindReward("Rank1")))->m_bSelected);
    // This request does not ask for a commit. It stands for the field's ordinary refresh and is
    // used again below, so the commit that follows can come from nothing but the pending one.
    cNDS_FieldRequest update = Asked(0);
    EXPECT_EQ(Call(685, update), 0u) << "still busy";
    saves.Release();
    EXPECT_EQ(Call(685, update), 1u);
    EXPECT_TRUE(Rewards().GetReward(uint32_t(Rewards().FindReward("Rank1")))->m_bSelected);
    EXPECT_TRUE(Team().GetRewards().Contains("Rank1"));
    EXPECT_FALSE(cache->RewardCommitPending);
    // The cached slots still hold Rank1, so a second commit would put it back on the team. The
    // team staying empty after another refresh shows that the pending commit was used up.
    Team().GetRewards().Clear();
    EXPECT_EQ(Call(685, update), 1u);
    EXPECT_FALSE(Team().GetRewards().Contains("Rank1")) << "committed once";
}

// Field 375 gives a model with an animation for a dance and a texture for a hat. Both come from
// resources that the test creates and that the field finds by path.
TEST_F(CustomisationFieldsTest, PreviewsShowPicturesOrModelsAndTheDanceOnTheMenuCreature)
{
    cRM_System resources;
    ASSERT_TRUE(resources.Initialise(cIPB_PathSystem::GetInstance(), cRM_System::kLoadMode_Game, false));
    cRM_Resource* creature = resources.CreateResource(cRM_System::kType_Scene, 5);
    ASSERT_NE(creature, nullptr);
    // The dance has no model of its own: the field answers with the resource of this path and
    // plays the reward's FrontendAsset, "Dance_Jig", on it.
    creature->SetPath("SkurlUI.xDesc");
    cRM_Resource* picture = resources.CreateResource(cRM_System::kType_Texture, 6);
    ASSERT_NE(picture, nullptr);
    // Loaded resources keep their paths in the system's form.
    cIPB_String path("Rewards/Reward_Cap");
    path.NormalisePath();
    picture->SetPath(path.GetString());

    cNDS_FieldRequest dance = Asked(Id("Jig"));
    EXPECT_EQ(Call(375, dance), 1u);
    EXPECT_EQ(dance.m_ModelID, creature->GetID()->GetFull());
    EXPECT_STREQ(dance.m_ModelAnimation.GetBuffer(), "Dance_Jig");
    EXPECT_EQ(dance.m_ModelFlag, 1u);

    cNDS_FieldRequest hat = Asked(Id("Cap"));
    EXPECT_EQ(Call(375, hat), 1u);
    EXPECT_EQ(hat.m_TextureID, picture->GetID()->GetFull());

    // Stone names no FrontendAsset, so there is no picture to find. The field still answers 1 and
    // falls back to the default texture.
    cNDS_FieldRequest missing = Asked(Id("Stone"));
    EXPECT_EQ(Call(375, missing), 1u);
    EXPECT_EQ(missing.m_TextureID, cNDS_CallbackData::kDefaultTexture);

    cNDS_FieldRequest name = Asked(Id("Jig"));
    EXPECT_EQ(Call(376, name), 1u);
    // Field 376 puts the GUIName into m_TextID, whereas the toggle field 684 writes it into
    // m_Text.
    EXPECT_STREQ(name.m_TextID.GetBuffer(), "Gui.Jig");
}

// A catalogue model name longer than any buffer: cut, not written past.
TEST_F(CustomisationFieldsTest, AnOverlongModelNameFindsNothingAndIsCut)
{
    const std::string longName(5000, 'm');
    Catalogue("Rewards = { Grin = { Type = \"Mouth\"; FrontendAsset = \"" + longName + "\"; } }");
    cNDS_FieldRequest mouth = Asked(Id("Grin"));
    // Starts from a model id other than 0, so that the 0 expected below must have been written by
    // the field.
    mouth.m_ModelID = 7;
    EXPECT_EQ(Call(375, mouth), 1u);
    EXPECT_EQ(mouth.m_ModelID, 0u);
    EXPECT_EQ(mouth.m_ModelFlag, 0u);
}

TEST_F(CustomisationFieldsTest, NewAndSeenMarks)
{
    // Nothing is marked new yet: the field answers 1 and reports id 0 for none, although the
    // request carries Cap's id.
    cNDS_FieldRequest none = Asked(Id("Cap"));
    EXPECT_EQ(Call(378, none), 1u);
    EXPECT_EQ(none.m_OutID, 0u);
    // Two rewards are marked. Jig stands before Rank1 in the catalogue and is reported first; once
    // 395 clears its mark, the same request moves on to Rank1.
    Rewards().GetReward(uint32_t(Rewards().FindReward("Jig")))->m_bNew = true;
    Rewards().GetReward(uint32_t(Rewards().FindReward("Rank1")))->m_bNew = true;
    cNDS_FieldRequest first = Asked(0);
    EXPECT_EQ(Call(378, first), 1u);
    EXPECT_EQ(first.m_OutID, Id("Jig"));
    cNDS_FieldRequest clear = Asked(Id("Jig"), true);
    EXPECT_EQ(Call(395, clear), 1u);
    EXPECT_EQ(Call(378, first), 1u);
    EXPECT_EQ(first.m_OutID, Id("Rank1"));
    cNDS_FieldRequest seen = Asked(Id("Jig"), true);
    EXPECT_EQ(Call(408, seen), 1u);
    EXPECT_TRUE(Rewards().IsRewardSeen(Rewards().FindReward("Jig")));
    // The seen mark has to reach the save data too, under the reward's name with "_seen" added.
    EXPECT_EQ(StoredFlag("Jig_seen"), "true");
}

TEST_F(CustomisationFieldsTest, TheHealthBarLookFollowsTheWornSlots)
{
    cNDS_FieldRequest background = Asked(0);
    // Zero is not the default texture's value in this check, so the field has to write the default
    // itself when nothing is worn.
    background.m_TextureID = 0;
    EXPECT_EQ(Call(687, background), 1u);
    EXPECT_EQ(background.m_TextureID, cNDS_CallbackData::kDefaultTexture) << "nothing worn";
    cNDS_FieldRequest effect = Asked(0);
    effect.m_ModelID = 7;
    EXPECT_EQ(Call(688, effect), 1u);
    EXPECT_EQ(effect.m_ModelID, 0u);
    EXPECT_EQ(effect.m_ModelFlag, 0u);

    cRM_System resources;
    ASSERT_TRUE(resources.Initialise(cIPB_PathSystem::GetInstance(), cRM_System::kLoadMode_Game, false));
    cRM_Resource* frame = resources.CreateResource(cRM_System::kType_Texture, 9);
    ASSERT_NE(frame, nullptr);
    // The kit's Frame entry names no picture, so the resource's id is put on the reward by hand,
    // as is done for Glow below.
    Rewards().GetReward(uint32_t(Rewards().FindReward("Frame")))->m_HealthBarBackgroundId = frame->GetID()->GetFull();
    // The reward goes into the cached slots alone and no commit follows, so the look is read from
    // the slots being edited and not from the team.
    ASSERT_TRUE(cache->EquippedRewards.Equip("Frame"));
    EXPECT_EQ(Call(687, background), 1u);
    EXPECT_EQ(background.m_TextureID, frame->GetID()->GetFull()) << "the worn frame";
    cRM_Resource* glow = resources.CreateResource(cRM_System::kType_Scene, 4);
    ASSERT_NE(glow, nullptr);
    Rewards().GetReward(uint32_t(Rewards().FindReward("Glow")))->m_HealthBarEffectId = glow->GetID()->GetFull();
    ASSERT_TRUE(cache->EquippedRewards.Equip("Glow"));
    EXPECT_EQ(Call(688, effect), 1u);
    EXPECT_EQ(effect.m_ModelID, glow->GetID()->GetFull());
    // The 2 in the animation's name matches the HealthBarAnimBit of 2 that Glow has in the
    // catalogue.
    EXPECT_STREQ(effect.m_ModelAnimation.GetBuffer(), "RewardEffect2Team1");
    EXPECT_EQ(effect.m_ModelFlag, 1u);

    cNDS_FieldRequest unused = Asked(0);
    EXPECT_EQ(Call(693, unused), 0u);
    // The registrar's indices are compared as a whole list, so adding or dropping a field there
    // means changing this list too.
    EXPECT_EQ(RegisteredFields(&RegisterCustomisationFields),
              (std::vector<uint32_t>{375, 376, 377, 378, 395, 398, 399, 400, 401, 402, 403, 408, 680, 681, 684, 685, 687,
                                     688, 693, 703}));
}

// The shipped hat, equipped, is saved on the team as the key of the item a creature wears: the
// match reads the team's head key, and the creature hangs that item's model on its head.
TEST_F(CustomisationFieldsTest, TheShippedHatIsSavedAsTheItemACreatureWears)
{
    const std::string rewards = ShippedScript("Rewards.txt");
    const size_t open = rewards.find('{');
    // Cuts from the first opening brace to the last closing one, since Catalogue takes the entries
    // without an outer block, as kCatalogue has them. "X = { A = { } }" would leave " A = { } ".
    // The two checks below also stop the test if the script could not be read.
    const size_t close = rewards.rfind('}');
    ASSERT_NE(open, std::string::npos);
    ASSERT_NE(close, std::string::npos);
    Catalogue(rewards.substr(open + 1, close - open - 1));
    Reward* cap = Rewards().GetReward(uint32_t(Rewards().FindReward("TrainingCap")));
    ASSERT_NE(cap, nullptr);
    // Unlocked by hand, because field 377 refuses a locked reward.
    cap->m_bUnlocked = true;

    cNDS_FieldRequest equip = Asked(Id("TrainingCap"), true);
    EXPECT_EQ(Call(377, equip), 1u);
    uint32_t count = 0;
    // Reads the teams back from the save data instead of asking the live team, so the key checked
    // is the one that was stored. The single team is the kit's "Reds".
    const std::unique_ptr<UserTeam[]> saved = SaveData::ReadUserTeams(RewardsTestKit::kGamerCode, &count);
    ASSERT_TRUE(saved);
    ASSERT_EQ(count, 1u);
    const std::string head = static_cast<const char*>(saved[0].GetCosmeticKey(UserTeam::kHeadAttachment));
    // An empty key would turn the lookup below into ".Attachment", which says nothing about the
    // hat.
    ASSERT_FALSE(head.empty());

    const std::string items = ShippedScript("SkurlAttachments.txt");
    const HuxPtr<HuxScript::Datum> file = CriteriaTestKit::Definition(items);
    ASSERT_TRUE(file);
    // The text's one top-level entry is the datum read: the catalogue's items are its children.
    const HuxScript::Datum* item = file->Find((head + ".Attachment").c_str());
    // A null here means that the key saved by the reward side has no item of that name in the
    // attachments script, so the two shipped files have drifted apart.
    ASSERT_NE(item, nullptr) << "no item " << head;
    const HuxScript::Datum* model = item->Find("Resource");
    const HuxScript::Datum* covers = item->Find("CoversHead");
    ASSERT_NE(model, nullptr);
    ASSERT_NE(covers, nullptr);
    EXPECT_STREQ(model->GetValueText(), "Hat_TrainingCap");
    EXPECT_STREQ(covers->GetValueText(), "true");
}
