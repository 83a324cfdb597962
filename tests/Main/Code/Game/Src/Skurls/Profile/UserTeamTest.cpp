// A player's team: its names and their display forms, the copies the team screens work on, and
// the "UserTeam" datum the save keeps it as.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "SaveDataKitScope.h"
#include "UserTeamKit.h"
#include "Skurls/Catalogue/FortsMan.h"
#include "Skurls/Profile/UserTeam.h"

using HuxScript::Datum;

namespace
{
// Copies the text into a std::string so that EXPECT_EQ compares characters and prints them on
// failure; two const char* would be compared by address.
std::string Str(const XString& text)
{
    return static_cast<const char*>(text);
}

// The names of the datum's children in order, "|" between.
std::string Keys(const Datum* datum)
{
    // The separator goes before each child but the first, so children Name and NoUGCName give
    // "Name|NoUGCName" and a datum without children gives "". The pointer is used unchecked, so it
    // must not be null.
    std::string keys;
    for (uint32_t i = 0; i < datum->GetChildCount(); ++i)
        keys += (i > 0 ? "|" : "") + std::string(datum->GetChild(i)->GetNameText());
    return keys;
}

HuxPtr<Datum> Parse(const char* text)
{
    // The end pointer is the terminator itself, found by strlen, so the text must not hold a zero
    // byte of its own. Callers test the result before using it.
    return Datum::Load("team", text, text + std::strlen(text));
}

} // namespace

TEST(UserTeamTest, NamesDisplayFormsClampsAndCopiesFollowTheRecordsRules)
{
    // One row of the table: act changes a fresh team, then check reads it as const. A check that
    // needs to change something works on its own copy.
    struct Case
    {
        const char* what;
        std::function<void(UserTeam&)> act;
        std::function<void(const UserTeam&)> check;
    };
    const Case cases[] = {
        {"a new record", [](UserTeam&) {},
         [](const UserTeam& t)
         {
             EXPECT_TRUE(t.IsEditable());
             EXPECT_FALSE(t.IsChanged());
             EXPECT_FALSE(t.IsSelected());
             // A team without a fort has to differ from one with the first fort, because 0 is a
             // valid index.
             EXPECT_EQ(t.GetFortIndex(), UserTeam::kNoFort);
             EXPECT_EQ(t.GetFortExtraType(), 0u);
             EXPECT_EQ(t.GetOwner(), 0u);
         }},
        {"a first name is its own previous name", [](UserTeam& t) { t.SetTeamName("Reds"); },
         [](const UserTeam& t)
         {
             EXPECT_EQ(Str(t.GetTeamName()), "Reds");
             // With no earlier name to move back, the new name fills both places.
             EXPECT_EQ(Str(t.GetPreviousName()), "Reds");
             EXPECT_TRUE(t.IsChanged());
         }},
        {"a second name moves the first back",
         [](UserTeam& t)
         {
             t.SetTeamName("Reds");
             t.SetTeamName("Blues");
         },
         [](const UserTeam& t)
         {
             EXPECT_EQ(Str(t.GetTeamName()), "Blues");
             EXPECT_EQ(Str(t.GetPreviousName()), "Reds");
         }},
        {"an empty name on a named team",
         [](UserTeam& t)
         {
             t.SetTeamName("Reds");
             t.SetTeamName("");
         },
         [](const UserTeam& t)
         {
             // An empty name is stored like any other, not ignored, and "Reds" still moves back.
             EXPECT_EQ(Str(t.GetTeamName()), "");
             EXPECT_EQ(Str(t.GetPreviousName()), "Reds");
         }},
        {"the verified name shows, and an empty one gives the raw name back",
         [](UserTeam& t)
         {
             t.SetTeamName("Reds");
             // SetTeamName has just set the mark. It is cleared here so that the check can tell
             // whether SetVerifiedTeamName sets it again.
             t.SetChanged(false);
             t.SetVerifiedTeamName("Okayed");
         },
         [](const UserTeam& t)
         {
             EXPECT_EQ(Str(t.GetDisplayTeamName()), "Okayed");
             EXPECT_FALSE(t.IsChanged()) << "the verified form leaves the flag";
             UserTeam back = t;
             back.SetVerifiedTeamName("");
             EXPECT_EQ(Str(back.GetDisplayTeamName()), "Reds");
         }},
        {"the creature getters read above 3 as creature 3",
         [](UserTeam& t)
         {
             // Index 3 is the last valid one. The check reads 7, 9 and the largest uint32_t, which
             // must all land here; a signed comparison would take that last value for -1 and miss
             // the upper limit.
             t.SetSkurlName(3, "Four");
             t.SetVerifiedSkurlName(3, "Four okayed");
             t.SetSkurlNoUGCName(3, "Safe four");
         },
         [](const UserTeam& t)
         {
             EXPECT_EQ(Str(t.GetDisplaySkurlName(7)), "Four okayed");
             EXPECT_EQ(Str(t.GetDisplaySkurlName(0xFFFFFFFFu)), "Four okayed");
             EXPECT_EQ(Str(t.GetSkurlNoUGCName(9)), "Safe four");
         }},
        {"the creature setters ignore index 4",
         [](UserTeam& t)
         {
             // Index 4 is the first past the end. Setters drop such a write where getters clamp
             // the read: if setters clamped too, "Five" would turn up on creature 3.
             t.SetSkurlName(4, "Five");
             t.SetVerifiedSkurlName(4, "Five");
             t.SetSkurlNoUGCName(4, "Five");
         },
         [](const UserTeam& t)
         {
             // The two forms are joined, so the result is empty only if neither was written.
             for (uint32_t i = 0; i < UserTeam::kSkurlNameCount; ++i)
                 EXPECT_EQ(Str(t.GetDisplaySkurlName(i)) + Str(t.GetSkurlNoUGCName(i)), "") << i;
             EXPECT_FALSE(t.IsChanged());
         }},
        {"the seven keys in order, each marking the team",
         [](UserTeam& t)
         {
             t.SetSpeechBankGID("k0");
             t.SetGravestonesGID("k1");
             t.SetHeadAttachmentGID("k2");
             t.SetEyesAttachmentGID("k3");
             t.SetMouthAttachmentGID("k4");
             t.SetVictoryDanceGID("k5");
             t.SetFanFareGID("k6");
         },
         [](const UserTeam& t)
         {
             // The numbers follow the enum, with eyes (k3) before mouth (k4). The datum writes
             // those two the other way round, so the orders must not be mixed up.
             for (uint32_t k = 0; k < UserTeam::kCosmeticKeyCount; ++k)
                 EXPECT_EQ(Str(t.GetCosmeticKey(UserTeam::CosmeticKey(k))), "k" + std::to_string(k));
             EXPECT_TRUE(t.IsChanged());
         }},
        {"a copy starts unchanged, an assignment keeps the mark", [](UserTeam& t) { t.SetTeamName("Reds"); },
         [](const UserTeam& t)
         {
             // The copy constructor carries the name over but clears the mark.
             const UserTeam copy(t);
             EXPECT_FALSE(copy.IsChanged());
             EXPECT_EQ(Str(copy.GetTeamName()), "Reds");
             // Declared first and assigned on its own line, because "UserTeam assigned = t" would
             // run the copy constructor and lose the mark.
             UserTeam assigned;
             assigned = t;
             EXPECT_TRUE(assigned.IsChanged());
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        UserTeam team;
        c.act(team);
        c.check(team);
    }
}

TEST(UserTeamTest, TeamsAreEqualByRawNameAndOwnerOnly)
{
    const auto make = [](const char* name, uint32_t owner, const char* skurl)
    {
        UserTeam team;
        team.SetTeamName(name);
        team.SetOwner(owner);
        team.SetSkurlName(0, skurl);
        return team;
    };
    // Rows differ in one thing each: another creature name leaves the teams equal, while "Reds"
    // against "reds" or owner 1 against 2 does not.
    const struct
    {
        UserTeam a, b;
        bool equal;
    } cases[] = {
        {make("Reds", 1, "Ann"), make("Reds", 1, "Bob"), true},
        {make("Reds", 1, "Ann"), make("reds", 1, "Ann"), false},
        {make("Reds", 1, "Ann"), make("Reds", 2, "Ann"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.GetTeamName() << " " << c.b.GetTeamName();
    UserTeam verified = make("Reds", 1, "Ann");
    verified.SetVerifiedTeamName("Blues");
    EXPECT_TRUE(verified == make("Reds", 1, "Ann")) << "the verified form is not compared";
}

TEST(UserTeamTest, TheDatumFormWritesEveryKeyInOrderAndReadsBack)
{
    ShippedTeamData forts;
    ASSERT_GE(forts.forts->GetFortCount(), 2u);
    // The second fort is used because a datum without a fort id reads as fort 0; index 1 coming
    // back shows that the stored id was really looked up.
    const FortData* second = forts.forts->GetFort(1);
    UserTeam team;
    team.SetTeamName("Reds");
    // Raw, verified and NoUGC names all differ, so the value read back tells which of them was
    // written.
    team.SetVerifiedTeamName("Okayed Reds");
    team.SetNoUGCTeamName("Safe");
    team.SetSpeechBankGID("speech");
    team.SetGravestonesGID("grave");
    team.SetHeadAttachmentGID("head");
    team.SetEyesAttachmentGID("eyes");
    team.SetMouthAttachmentGID("mouth");
    team.SetVictoryDanceGID("dance");
    team.SetFanFareGID("fanfare");
    // False is the telling value here: a missing Editable key reads as true.
    team.SetEditable(false);
    team.SetFortId(second->GetName());
    team.SetFortExtraType(3);
    for (uint32_t i = 0; i < UserTeam::kSkurlNameCount; ++i)
    {
        team.SetSkurlName(i, ("S" + std::to_string(i)).c_str());
        team.SetSkurlNoUGCName(i, ("N" + std::to_string(i)).c_str());
    }
    // Only creature 2 gets a verified name, so creature 3 shows the fallback to the raw one.
    team.SetVerifiedSkurlName(2, "Okayed S2");
    const HuxPtr<Datum> datum = team.MakeDatum();
    EXPECT_EQ(Str(datum->GetNameText()), "UserTeam");
    EXPECT_EQ(Keys(datum.Get()), "TeamName|NoUGCTeamName|SpeechBankGID|GravestonesGID|HeadAttachmentGID|"
                                 "MouthAttachmentGID|EyesAttachmentGID|VictoryDanceGID|FanFareGID|Editable|"
                                 "FortID|FortExtraType|SkurlList");
    // Mouth and eyes sit next to each other in the datum, so a value is checked as well as the key
    // order.
    EXPECT_EQ(Str(datum->Find("MouthAttachmentGID")->GetValueText()), "mouth");
    EXPECT_EQ(Str(datum->Find("Editable")->GetValueText()), "false");
    EXPECT_EQ(Str(datum->Find("FortExtraType")->GetValueText()), "3");
    // An assertion, since the next check dereferences child 0.
    ASSERT_EQ(datum->Find("SkurlList")->GetChildCount(), 4u);
    EXPECT_EQ(Keys(datum->Find("SkurlList")->GetChild(0)), "Name|NoUGCName");

    // Initialised straight from the returned value: a further copy would start unchanged and fail
    // the IsChanged check below.
    const UserTeam read = UserTeam::FromDatum(datum.Get());
    EXPECT_EQ(Str(read.GetTeamName()), "Okayed Reds") << "the display name goes out";
    // The name is set on a team that had none, so it becomes its own previous name. The raw "Reds"
    // is not in the datum and does not come back.
    EXPECT_EQ(Str(read.GetPreviousName()), "Okayed Reds");
    EXPECT_TRUE(read.IsChanged()) << "read through the setters";
    EXPECT_EQ(Str(read.GetNoUGCTeamName()), "Safe");
    for (uint32_t k = 0; k < UserTeam::kCosmeticKeyCount; ++k)
        EXPECT_EQ(Str(read.GetCosmeticKey(UserTeam::CosmeticKey(k))),
                  Str(team.GetCosmeticKey(UserTeam::CosmeticKey(k))))
            << k;
    EXPECT_FALSE(read.IsEditable());
    EXPECT_EQ(Str(read.GetFortId()), Str(second->GetName()));
    EXPECT_EQ(read.GetFortIndex(), 1u);
    // The team returns the hash signed, so the fort's name hash is converted before comparing.
    EXPECT_EQ(read.GetFortHash(), int32_t(second->GetNameHash()));
    EXPECT_EQ(read.GetFortExtraType(), 3u);
    EXPECT_EQ(Str(read.GetSkurlName(2)), "Okayed S2") << "a verified creature name comes back as the raw name";
    EXPECT_EQ(Str(read.GetSkurlName(3)), "S3");
    EXPECT_EQ(Str(read.GetSkurlNoUGCName(1)), "N1");

    // A waiting rename goes out under the new name.
    team.SetPendingName("Greens");
    team.SetPendingRename(true);
    // The pending name wins even over the verified "Okayed Reds" the team still holds. The
    // temporary datum lives until the end of the statement, and Str has copied the text by then.
    EXPECT_EQ(Str(team.MakeDatum()->Find("TeamName")->GetValueText()), "Greens");
}

TEST(UserTeamTest, StoredTeamsWithoutKeysUnknownFortsOrFewCreaturesReadAsDefaults)
{
    ShippedTeamData forts;
    HoldDatumSystem();
    const FortData* first = forts.forts->GetFort(0);
    // The first case's lambda dereferences this pointer, so the test must stop here if it is null.
    ASSERT_NE(first, nullptr);
    struct Case
    {
        const char* what;
        const char* text;
        std::function<void(const UserTeam&)> check;
    };
    const Case cases[] = {
        {"no fort id: fort 0", "UserTeam = { TeamName = \"Reds\"; }",
         [&](const UserTeam& t)
         {
             // A missing key picks the first fort, unlike a key that is present but empty, which
             // the last case covers.
             EXPECT_EQ(Str(t.GetFortId()), Str(first->GetName()));
             EXPECT_EQ(t.GetFortIndex(), 0u);
             EXPECT_TRUE(t.IsEditable()) << "absent Editable";
             EXPECT_EQ(t.GetFortExtraType(), 0u);
             EXPECT_EQ(Str(t.GetCosmeticKey(UserTeam::kSpeechBank)), "");
         }},
        {"an unknown fort", "UserTeam = { TeamName = \"Reds\"; FortID = \"FortNowhere\"; }",
         [](const UserTeam& t)
         {
             // The unknown id is kept as stored; only the index says that no fort matches.
             EXPECT_EQ(Str(t.GetFortId()), "FortNowhere");
             EXPECT_EQ(t.GetFortIndex(), UserTeam::kNoFort);
         }},
        {"a fort named in another case", "UserTeam = { FortID = \"fort1\"; }",
         [](const UserTeam& t) { EXPECT_EQ(t.GetFortIndex(), UserTeam::kNoFort) << "names match exactly"; }},
        {"two creatures",
         "UserTeam = { TeamName = \"Reds\"; SkurlList = { Skurl = { Name = \"A\"; NoUGCName = \"a\"; } "
         "Skurl = { Name = \"B\"; } } }",
         [](const UserTeam& t)
         {
             EXPECT_EQ(Str(t.GetSkurlName(0)) + Str(t.GetSkurlNoUGCName(0)), "Aa");
             // The second creature has no NoUGCName, so its joined text is the name alone.
             EXPECT_EQ(Str(t.GetSkurlName(1)) + Str(t.GetSkurlNoUGCName(1)), "B");
             EXPECT_EQ(Str(t.GetSkurlName(2)) + Str(t.GetSkurlName(3)), "");
         }},
        {"five creatures: the fifth is not read",
         "UserTeam = { SkurlList = { Skurl = { Name = \"A\"; } Skurl = { Name = \"B\"; } Skurl = { Name = \"C\"; } "
         "Skurl = { Name = \"D\"; } Skurl = { Name = \"E\"; NoUGCName = \"e\"; } } }",
         [](const UserTeam& t)
         {
             EXPECT_EQ(Str(t.GetSkurlName(3)), "D");
             // Index 9 clamps to 3, so this would read "E" if the fifth entry had overwritten the
             // last slot.
             EXPECT_EQ(Str(t.GetDisplaySkurlName(9)), "D");
             // The fourth creature stores no NoUGCName; "e" here would mean that the fifth entry
             // had leaked into it.
             EXPECT_EQ(Str(t.GetSkurlNoUGCName(3)), "");
         }},
        {"a fort name with high bytes hashes each byte unsigned, case kept",
         "UserTeam = { FortID = \"Fort\xC3\xA9\"; FortExtraType = 4294967295; }",
         [](const UserTeam& t)
         {
             // Bytes C3 and A9 are above 127, so reading them as signed char would extend the sign
             // and change the hash. The getter returns int32_t and this value does not fit its
             // positive range, hence the cast.
             EXPECT_EQ(uint32_t(t.GetFortHash()), 0x96FB6FA0u);
             EXPECT_EQ(t.GetFortIndex(), UserTeam::kNoFort);
             EXPECT_EQ(t.GetFortExtraType(), 0xFFFFFFFFu);
         }},
        {"an empty stored fort id stays empty", "UserTeam = { FortID = \"\"; }",
         [](const UserTeam& t)
         {
             EXPECT_EQ(Str(t.GetFortId()), "");
             EXPECT_EQ(t.GetFortIndex(), UserTeam::kNoFort);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const HuxPtr<Datum> datum = Parse(c.text);
        // FromDatum gets the raw pointer, so a text that fails to parse ends the whole test here
        // and later cases do not run.
        ASSERT_TRUE(datum);
        c.check(UserTeam::FromDatum(datum.Get()));
    }
}

// The extra type goes out as an unsigned number, so its whole range reads back.
TEST(UserTeamTest, TheFortExtraTypeGoesOutUnsigned)
{
    UserTeam team;
    // All 32 bits set: written as a signed number this would come out as "-1" instead of
    // "4294967295".
    team.SetFortExtraType(0xFFFFFFFFu);
    const HuxPtr<Datum> datum = team.MakeDatum();
    EXPECT_EQ(Str(datum->Find("FortExtraType")->GetValueText()), "4294967295");
    EXPECT_EQ(UserTeam::FromDatum(datum.Get()).GetFortExtraType(), 0xFFFFFFFFu);
}
