// The settings a gamer keeps: each getter's default when the key, its group or the gamer is
// missing, what each setter adds and what it never adds, the pad layout's cache, the touch
// layout, the sibling entries and the bindings merged from the saved ones.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "HuxScript/Datum.h"
#include "SaveDataAccessorKit.h"
#include "Skurls/Profile/SaveData.h"

using namespace SaveDataAccessorKit;

namespace
{
// The subtitle and sibling calls take a platform handle where the rest take the bare id; both
// refer to the same gamer.
const HuxPlatform::Gamer kHandle(kGamer, 0);

// The columns are the starting save, the call, its result and output, then the entry and the log
// text expected afterwards. Many of these getters return the value itself and many setters return
// nothing, so S_OK in such a row says nothing about success: the output, the stored entry and the
// log do.
TEST_F(AccessorTest, EachSettingReadsItsKeyOrItsDefaultAndEachSetterAddsOnlyWhatItMay)
{
    const char* empty = "MainData = { }";
    // Each value has the wrong form for its key; 1 is no flag, so RumbleOnOff belongs here too.
    // PadCameraSensitvity is spelled as the accessors spell it, and with another spelling the row
    // would test a missing key instead of an unreadable value.
    const char* unparsable = "MainData = { MusicVolume = loud; GraphicsLevel = high; PadCameraSensitvity = x; "
                             "RumbleOnOff = 1; SubtitlesOn = maybe; }";
    // The defaults differ by setting: 1 for the volumes, 2 for the graphics level, 0 for the mic
    // mode and 4 for the pad sensitivity. A missing volume or mic mode is logged while a missing
    // sensitivity or subtitle key is not; an unreadable value is logged in each row that tries
    // one.
    Check({
        {"volume present", kDefaults, [] { return Got(SaveData::GetMusicVolume(kGamer)); }, S_OK, "0.5", nullptr,
         nullptr, nullptr},
        {"volume absent is logged", empty, [] { return Got(SaveData::GetSoundVolume(kGamer)); }, S_OK, "1", nullptr,
         nullptr, "SoundVolume"},
        {"volume of no gamer", kNoGamer, [] { return Got(SaveData::GetNarrationVolume(kGamer)); }, S_OK, "1",
         nullptr, nullptr, nullptr},
        {"volume unparsable", unparsable, [] { return Got(SaveData::GetMusicVolume(kGamer)); }, S_OK, "1", nullptr,
         nullptr, "loud"},
        {"volume set", kDefaults, [] { SaveData::SetNarrationVolume(kGamer, 0.125f); return Done(); }, S_OK, "",
         "NarrationVolume", "0.125000", nullptr},
        {"volume never added", empty, [] { SaveData::SetMusicVolume(kGamer, 0.125f); return Done(); }, S_OK, "",
         "MusicVolume", kAbsent, "MusicVolume"},
        {"graphics level", kDefaults, [] { return Got(SaveData::GetGraphicsLevel(kGamer)); }, S_OK, "1", nullptr,
         nullptr, nullptr},
        {"graphics level unparsable", unparsable, [] { return Got(SaveData::GetGraphicsLevel(kGamer)); }, S_OK, "2",
         nullptr, nullptr, "high"},
        {"graphics level set", kDefaults, [] { SaveData::SetGraphicsLevel(kGamer, 0); return Done(); }, S_OK, "",
         "GraphicsLevel", "0", nullptr},
        {"control scheme", kDefaults, [] { return Got(SaveData::GetControlScheme(kGamer)); }, S_OK, "2", nullptr,
         nullptr, nullptr},
        {"control scheme set", kDefaults, [] { SaveData::SetControlScheme(kGamer, 1); return Done(); }, S_OK, "",
         "ControlScheme", "1", nullptr},
        {"mic mode", kDefaults, [] { return Got(SaveData::GetMicMode(kGamer)); }, S_OK, "1", nullptr, nullptr,
         nullptr},
        {"mic mode absent", empty, [] { return Got(SaveData::GetMicMode(kGamer)); }, S_OK, "0", nullptr, nullptr,
         "MicMode"},
        {"sensitivity present", kDefaults, [] { return Got(SaveData::GetPadCameraSensitivity(kGamer)); }, S_OK, "6",
         nullptr, nullptr, nullptr},
        {"sensitivity absent", empty, [] { return Got(SaveData::GetPadCameraSensitivity(kGamer)); }, S_OK, "4",
         nullptr, nullptr, nullptr},
        {"sensitivity unparsable", unparsable, [] { return Got(SaveData::GetPadCameraSensitivity(kGamer)); }, S_OK,
         "4", nullptr, nullptr, "x"},
        {"sensitivity set", kDefaults, [] { SaveData::SetPadCameraSensitivity(kGamer, 9); return Done(); }, S_OK, "",
         "PadCameraSensitvity", "9", nullptr},
        {"sensitivity not added, silently",
         empty,
         []
         {
             // The setter adds no key and logs nothing, so the read that follows falls back on the
             // default 4 and not on the 9 just passed in.
             SaveData::SetPadCameraSensitivity(kGamer, 9);
             return Got(SaveData::GetPadCameraSensitivity(kGamer));
         },
         S_OK, "4", "PadCameraSensitvity", kAbsent, nullptr},
        {"subtitles absent", empty, [] { return Got(SaveData::AreSubtitlesOn(kHandle)); }, S_OK, "true", nullptr,
         nullptr, nullptr},
        {"subtitles of no gamer", kNoGamer, [] { return Got(SaveData::AreSubtitlesOn(kHandle)); }, S_OK, "true",
         nullptr, nullptr, nullptr},
        {"subtitles off added",
         empty,
         []
         {
             // Subtitles default to on, so turning them off has to add the key; otherwise the
             // choice would read back as true.
             SaveData::SetSubtitlesOn(kHandle, false);
             return Got(SaveData::AreSubtitlesOn(kHandle));
         },
         S_OK, "false", "SubtitlesOn", "false", nullptr},
        {"subtitles unparsable", unparsable, [] { return Got(SaveData::AreSubtitlesOn(kHandle)); }, S_OK, "true",
         nullptr, nullptr, "maybe"},
        {"rumble present",
         kDefaults,
         []
         {
             // Starts at the opposite of the stored value, so the true was read and not left over.
             bool on = false;
             return Got(SaveData::GetRumble(kGamer, &on), on);
         },
         S_OK, "true", nullptr, nullptr, nullptr},
        {"rumble absent leaves the output",
         empty,
         []
         {
             // Rumble has no default of its own: with the key missing the getter fails, logs it
             // and leaves the decision to the caller's starting value.
             bool on = false;
             return Got(SaveData::GetRumble(kGamer, &on), on);
         },
         E_FAIL, "false", nullptr, nullptr, "RumbleOnOff"},
        {"rumble not a flag",
         unparsable,
         []
         {
             // Starts at true here, so an unreadable value that was turned into false would show.
             // The text "1" is not accepted as true.
             bool on = true;
             return Got(SaveData::GetRumble(kGamer, &on), on);
         },
         E_FAIL, "true", nullptr, nullptr, "1"},
        {"rumble set", kDefaults, [] { return Done(SaveData::SetRumble(kGamer, false)); }, S_OK, "", "RumbleOnOff",
         "false", nullptr},
        {"rumble never added", empty, [] { return Done(SaveData::SetRumble(kGamer, false)); }, E_FAIL, "",
         "RumbleOnOff", kAbsent, "RumbleOnOff"},
        {"rumble of no gamer", kNoGamer, [] { return Done(SaveData::SetRumble(kGamer, false)); }, E_FAIL, "",
         nullptr, nullptr, nullptr},
        {"dialogs unseen", empty, [] { return Got(SaveData::HasSeenWelcomeDialog(kGamer)); }, S_OK, "false",
         nullptr, nullptr, nullptr},
        {"welcome seen",
         empty,
         []
         {
             // A dialog is unseen while its key is missing, and the setter adds the key with true;
             // it has no argument for going back.
             SaveData::SetSeenWelcomeDialog(kGamer);
             return Got(SaveData::HasSeenWelcomeDialog(kGamer));
         },
         S_OK, "true", "SeenWelcomeDialog", "true", nullptr},
        {"layout dialog seen",
         empty,
         []
         {
             SaveData::SetSeenControlLayoutDialog(kGamer);
             return Got(SaveData::HasSeenControlLayoutDialog(kGamer));
         },
         S_OK, "true", "SeenControlLayoutDialog", "true", nullptr},
        {"pre-order vehicles by default", empty, [] { return Got(SaveData::UsePreOrderVehicles(kGamer)); }, S_OK,
         "true", nullptr, nullptr, nullptr},
        {"pre-order weapons off",
         empty,
         []
         {
             // The pre-order switches are on when their key is missing, so switching one off must
             // write an explicit false.
             SaveData::SetUsePreOrderWeapons(kGamer, false);
             return Got(SaveData::UsePreOrderWeapons(kGamer));
         },
         S_OK, "false", "PreOrderWeapons", "false", nullptr},
        {"pre-order vehicles off", empty, [] { SaveData::SetUsePreOrderVehicles(kGamer, false); return Done(); },
         S_OK, "", "PreOrderVehicles", "false", nullptr},
        {"theme absent", empty, [] { return Answer{S_OK, static_cast<const char*>(SaveData::GetLastPlayedTheme(kGamer))}; }, S_OK,
         "china", nullptr, nullptr, nullptr},
        {"theme of no gamer", kNoGamer, [] { return Answer{S_OK, static_cast<const char*>(SaveData::GetLastPlayedTheme(kGamer))}; },
         S_OK, "china", nullptr, nullptr, nullptr},
        {"theme lower-cased",
         empty,
         []
         {
             // The save keeps "Valley" as given and the getter returns "valley": the lower-casing
             // happens on reading. Code that compares themes should use the getter and not the
             // stored text.
             const HRESULT result = SaveData::SetLastPlayedTheme(kGamer, "Valley");
             return Answer{result, static_cast<const char*>(SaveData::GetLastPlayedTheme(kGamer))};
         },
         S_OK, "valley", "LastPlayedTheme", "Valley", nullptr},
        {"theme of no gamer not stored", kNoGamer, [] { return Done(SaveData::SetLastPlayedTheme(kGamer, "Valley")); },
         E_FAIL, "", nullptr, nullptr, nullptr},
        {"default scheme absent", empty, [] { return Answer{S_OK, static_cast<const char*>(SaveData::GetUserDefaultScheme(kGamer))}; },
         S_OK, "FE.Scheme.Beginner", nullptr, nullptr, nullptr},
        {"default scheme kept as written",
         empty,
         []
         {
             // Unlike the theme, the scheme name comes back with its capitals and its space, since
             // it is matched as a name.
             const HRESULT result = SaveData::SetUserDefaultScheme(kGamer, "My Scheme");
             return Answer{result, static_cast<const char*>(SaveData::GetUserDefaultScheme(kGamer))};
         },
         S_OK, "My Scheme", "UserDefaultScheme", "My Scheme", nullptr},
        {"rank info absent", kDefaults, [] { return Got(SaveData::GetRankInfo(kGamer).Get()); }, S_OK, "null",
         nullptr, nullptr, nullptr},
        {"rank info present", "MainData = { RankInfo = { Tier = 3; } }",
         [] { return Got(SaveData::GetRankInfo(kGamer).Get()); }, S_OK, "RankInfo", nullptr, nullptr, nullptr},
        {"forts welcome always seen", empty, [] { return Got(SaveData::HasSeenFortsWelcome()); }, S_OK, "true",
         nullptr, nullptr, nullptr},
        {"touch layout absent", kDefaults, [] { return Got(SaveData::GetVirtualDPadSettings(kGamer).Get()); }, S_OK,
         "null", nullptr, nullptr, nullptr},
    });
}

// The cache answers first, for a gamer with or without save data; a stored layout is read once
// and kept; setting adds the key the save lacks. Each answers success once the layout was read
// or stored.
TEST_F(AccessorTest, ThePadLayoutIsCachedAndAnswersSuccessOnceReadOrStored)
{
    Check({
        {"never set, none saved",
         kDefaults,
         []
         {
             // 7 marks an untouched output. With nothing cached and nothing saved the getter
             // fails, and asking does not add the key.
             uint32_t layout = 7;
             return Got(SaveData::GetUserPadLayout(kGamer, &layout), layout);
         },
         E_FAIL, "7", "UserPadLayout", kAbsent, nullptr},
        {"a stored layout is read",
         "MainData = { UserPadLayout = 3; }",
         []
         {
             uint32_t layout = 7;
             return Got(SaveData::GetUserPadLayout(kGamer, &layout), layout);
         },
         S_OK, "3", nullptr, nullptr, nullptr},
        {"read once, then cached",
         "MainData = { UserPadLayout = 3; }",
         []
         {
             // The first read puts 3 in the cache. The save is then replaced by one that holds 1,
             // and the second read still answers 3, so loading new data does not refresh the
             // layout. The path column confirms that the save really holds 1. The next row expects
             // 0 and not 3, so the rows depend on starting with an empty cache.
             uint32_t layout = 7;
             SaveData::GetUserPadLayout(kGamer, &layout);
             SaveDataKit::ReadText(kGamer, "MainData = { UserPadLayout = 1; }");
             return Got(SaveData::GetUserPadLayout(kGamer, &layout), layout);
         },
         S_OK, "3", "UserPadLayout", "1", nullptr},
        {"an unparsable layout reads 0",
         "MainData = { UserPadLayout = left; }",
         []
         {
             // An unreadable layout is logged but still counts as read: the output goes from 7 to
             // 0 with success, where rumble would fail and keep its output.
             uint32_t layout = 7;
             return Got(SaveData::GetUserPadLayout(kGamer, &layout), layout);
         },
         S_OK, "0", nullptr, nullptr, "left"},
        {"set adds the key", kDefaults, [] { return Done(SaveData::SetUserPadLayout(kGamer, 2)); }, S_OK, "",
         "UserPadLayout", "2", nullptr},
        {"set changes the key", "MainData = { UserPadLayout = 3; }",
         [] { return Done(SaveData::SetUserPadLayout(kGamer, 2)); }, S_OK, "", "UserPadLayout", "2", nullptr},
        {"set without save data still caches",
         kNoGamer,
         []
         {
             // The setter reports failure because there is no save to store into, yet the cache
             // has taken the 2. The getter then succeeds from the cache alone, which the output
             // "true 2" shows.
             const HRESULT set = SaveData::SetUserPadLayout(kGamer, 2);
             uint32_t layout = 7;
             const HRESULT got = SaveData::GetUserPadLayout(kGamer, &layout);
             return Answer{set, Text(got == S_OK) + " " + Text(layout)};
         },
         E_FAIL, "true 2", nullptr, nullptr, nullptr},
    });
}

// The touch layout saved twice is one child holding the second; a holder of the first keeps it
// whole.
TEST_F(AccessorTest, TheTouchLayoutIsOneChildAfterTwoSetsAndAHeldOneOutlivesTheWrite)
{
    Start(kDefaults);
    HuxPtr<HuxScript::Datum> first =
        Parse("VirtualDPadControlsSettings = { controlSetting = { x = 1.0; } }");
    ASSERT_TRUE(first);
    SaveData::SetVirtualDPadSettings(kGamer, first.Get());
    // A counted pointer to the first layout, taken before the second write. It has to keep that
    // layout alive after the save has moved on to another tree.
    auto held = SaveData::GetVirtualDPadSettings(kGamer);
    ASSERT_TRUE(held);
    // Two settings where the first layout has one, so the child count alone tells which of them is
    // being looked at.
    HuxPtr<HuxScript::Datum> second = Parse("VirtualDPadControlsSettings = { controlSetting = { x = 2.0; } controlSetting = { x = 3.0; } }");
    SaveData::SetVirtualDPadSettings(kGamer, second.Get());

    const HuxScript::Datum* mainData = SaveData::GetMainData(kGamer);
    // The layout sits at the end of MainData after the second write.
    EXPECT_EQ(mainData->IndexOf("VirtualDPadControlsSettings"), mainData->GetChildCount() - 1);
    // Counted by name over all children, because a lookup by name finds one entry and would not
    // reveal a second with the same name.
    uint32_t children = 0;
    for (uint32_t i = 0; i < mainData->GetChildCount(); ++i)
        children += std::strcmp(mainData->GetChild(i)->GetNameText(), "VirtualDPadControlsSettings") == 0 ? 1u : 0u;
    EXPECT_EQ(children, 1u);
    EXPECT_EQ(SaveData::GetVirtualDPadSettings(kGamer)->GetChildCount(), 2u);
    // The first layout as it was read, after the write that replaced it.
    ASSERT_EQ(held->GetChildCount(), 1u);
    EXPECT_STREQ(held->GetChild(0u)->Find("x")->GetValueText(), "1.0");
}

// A rank info and a criterion's datum kept across a write read the tree they came from.
TEST_F(AccessorTest, DatumsHandedOutStayReadableAcrossTheNextWrite)
{
    // The two datums come from different places in one tree, a direct child and one three levels
    // down, and both must outlast the writes below.
    Start("MainData = { RankInfo = { Tier = 3; } Milestones = { M = { CrateCollected1 = { Count = 4; } } } }");
    auto rank = SaveData::GetRankInfo(kGamer);
    auto progress = SaveData::GetProgressDatum(kGamer, "Milestones", "M", "CrateCollected1");
    ASSERT_TRUE(rank);
    ASSERT_TRUE(progress);
    HuxPtr<HuxScript::Datum> replacement = Parse("CrateCollected1 = { Count = 5; }");
    // This write replaces the very datum that progress refers to; the next one changes an
    // unrelated key. The held datums must survive both kinds.
    ASSERT_EQ(SaveData::SetProgressDatum(kGamer, "Milestones", "M", replacement.Get()), S_OK);
    SaveData::SetUserDefaultScheme(kGamer, "Other");
    // Tier and Count are read from the old tree: the Count held is still 4, while a new lookup
    // gives 5. A caller that needs the current value has to ask again.
    EXPECT_STREQ(rank->Find("Tier")->GetValueText(), "3");
    EXPECT_STREQ(progress->Find("Count")->GetValueText(), "4");
    EXPECT_STREQ(SaveData::GetProgressDatum(kGamer, "Milestones", "M", "CrateCollected1")->Find("Count")->GetValueText(),
                 "5");
}

// A theme from outside goes out quoted in the written main file: read back, it is one text and
// the file gains no key.
TEST_F(AccessorTest, AThemeWithQuotesAndSemicolonsWritesBackAsOneText)
{
    Start(kDefaults);
    // Written out as it stands, this text would end its own quotes after the "a" and start a key
    // called Hack.
    const char* hostile = "a\"; Hack = 1; \"";
    ASSERT_EQ(SaveData::SetLastPlayedTheme(kGamer, hostile), S_OK);
    const XString text = SaveDataKit::WriteText(kGamer);
    // Loading takes the first character and the one past the last, so the end is the start plus
    // the length. The file text is parsed again because the question is what a later load would
    // see.
    HuxPtr<HuxScript::Datum> file = HuxScript::Datum::Load("file", text, static_cast<const char*>(text) + text.GetLength());
    ASSERT_TRUE(file) << text;
    const HuxScript::Datum* mainData = file->Find("MainData");
    ASSERT_NE(mainData, nullptr);
    // The stray key could end up inside MainData or, if a brace were closed early, beside it, so
    // both levels are checked.
    EXPECT_EQ(mainData->Find("Hack"), nullptr) << text;
    EXPECT_EQ(file->Find("Hack"), nullptr);
    ASSERT_NE(mainData->Find("LastPlayedTheme"), nullptr);
    // The quotes may come back doubled; the rest of the text stays inside the one value.
    EXPECT_NE(std::strstr(mainData->Find("LastPlayedTheme")->GetValueText(), "; Hack = 1; "), nullptr);
    // Comparing the number of children with the installed tree also catches a stray key under some
    // other name, or an entry lost after the theme.
    const HuxPtr<HuxScript::Datum> installed = SaveData::GetMainData(kGamer);
    EXPECT_EQ(mainData->GetChildCount(), installed->GetChildCount());
}

// A value that is no number (a slider or a clock fed a bad value) never replaces what a float
// setter stored: written out it would read back as text, and the gamer's setting would be lost.
TEST_F(AccessorTest, FloatSettersKeepTheStoredValueForANonFiniteOne)
{
    // A NaN compares false with every number, itself included, so a setter cannot rely on an
    // ordinary range comparison to reject it.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const char* progress = "MainData = { Milestones = { Ace = { Progress = 0.25; } } }";
    std::vector<Row> rows;
    // Four bad values with five setters make twenty rows. The functions run in Check after the
    // loop has ended, so they capture by value; a reference to the loop variable would no longer
    // be valid.
    for (const float bad : {nan, -nan, infinity, -infinity})
    {
        // The stored text must still be "0.5", as the defaults wrote it. A setter that wrote the
        // old number again would leave "0.500000", so this also shows that nothing was written.
        rows.push_back({"music", kDefaults, [=] { SaveData::SetMusicVolume(kGamer, bad); return Done(); }, S_OK, "",
                        "MusicVolume", "0.5", nullptr});
        rows.push_back({"sound", kDefaults, [=] { SaveData::SetSoundVolume(kGamer, bad); return Done(); }, S_OK, "",
                        "SoundVolume", "0.25", nullptr});
        rows.push_back({"narration", kDefaults, [=] { SaveData::SetNarrationVolume(kGamer, bad); return Done(); },
                        S_OK, "", "NarrationVolume", "0.75", nullptr});
        // The setters that return a result report the rejected value as a failure, whereas the
        // volume setters ignore it without telling the caller.
        rows.push_back({"medal time", kDefaults, [=] { return Done(SaveData::SetTrainingMedalTime(kGamer, 3, bad)); },
                        E_FAIL, "", "TrainingInfo.Training3.MedalTime", "2.5", nullptr});
        // Uses its own save, which already holds a Progress for Ace, so there is a value that
        // could be lost.
        rows.push_back({"milestone progress", progress,
                        [=] { return Done(SaveData::SetMilestoneProgress(kGamer, "Ace", bad)); }, E_FAIL, "",
                        "Milestones.Ace.Progress", "0.25", nullptr});
    }
    Check(rows);
}

// The sibling entries are found by their code; a copy of one is stored in its place named
// "Sibling"; an entry that is not there is never made.
TEST_F(AccessorTest, SiblingEntriesAreFoundByTheirCodeAndReplacedInPlace)
{
    // The codes do not follow the positions: code 2 is at index 1 and code 0 at index 2. A lookup
    // that used the code as an index would return the wrong entry, and the first entry has no code
    // at all.
    Start("MainData = { SiblingList = { Sibling = { Name = \"no code\"; } Sibling = { SiblingCode = 2; Name = \"two\"; } "
          "Sibling = { SiblingCode = 0; Name = \"zero\"; } } }");
    const GamerSibling zero(kHandle, 0);
    const GamerSibling two(kHandle, 2);
    EXPECT_STREQ(SaveData::FindSiblingDatum(zero)->Find("Name")->GetValueText(), "zero");
    EXPECT_STREQ(SaveData::GetSiblingDatumCopy(two)->Find("Name")->GetValueText(), "two");
    // No entry has code 5, so the lookup gives nothing and does not fall back on another entry.
    EXPECT_FALSE(SaveData::FindSiblingDatum(GamerSibling(kHandle, 5)));
    EXPECT_FALSE(SaveData::FindSiblingDatum(GamerSibling(kHandle, GamerSibling::kNoSibling)))
        << "an entry without its code is no sibling's";
    // The code exists in this save but the gamer is another one, so the gamer must be matched
    // before the code.
    EXPECT_FALSE(SaveData::FindSiblingDatum(GamerSibling(HuxPlatform::Gamer(kGamer + 1, 0), 0)));

    // Named "Other" on purpose: the stored entry must be called "Sibling" whatever the caller's
    // datum is called, and the third sibling must not move.
    HuxPtr<HuxScript::Datum> entry = Parse("Other = { SiblingCode = 2; Name = \"renamed\"; }");
    SaveData::SetSiblingDatum(two, entry.Get());
    // The list is looked up after the write, as the write installs a new tree.
    const HuxScript::Datum* list = SaveData::FindMainDataEntry(kGamer, "SiblingList");
    ASSERT_EQ(list->GetChildCount(), 3u);
    EXPECT_STREQ(list->GetChild(1u)->GetNameText(), "Sibling");
    EXPECT_STREQ(list->GetChild(1u)->Find("Name")->GetValueText(), "renamed");
    // The count stays at 3 because a code without an entry is ignored, not appended.
    SaveData::SetSiblingDatum(GamerSibling(kHandle, 5), entry.Get());
    EXPECT_EQ(SaveData::FindMainDataEntry(kGamer, "SiblingList")->GetChildCount(), 3u);

    HuxPtr<HuxScript::Datum> binder = Parse("Binder = { Fire = \"Get\"; }");
    // Stored twice to show that the second replaces the first. The entry has SiblingCode and Name
    // at 0 and 1, so Binder lands at 2 and the count is 3; a second append would make it 4.
    SaveData::SetSiblingBinder(zero, binder.Get());
    SaveData::SetSiblingBinder(zero, binder.Get());
    const HuxPtr<HuxScript::Datum> stored = SaveData::FindSiblingDatum(zero);
    EXPECT_EQ(stored->IndexOf("Binder"), 2u);
    EXPECT_EQ(stored->GetChildCount(), 3u) << "the second store replaces the first";
    EXPECT_NE(stored->Find("Binder.Fire"), nullptr);
}

// A binder of three actions stands for the user's defaults.
HuxPtr<HuxScript::Datum> ThreeActions(const GamerSibling&)
{
    // The tests refer to these by index: 0 is Fire, 1 is Jump and 2 is the accept button. The
    // value text "Get" is the kind that a saved binding must share, and Map tells a default from a
    // saved binding.
    return Parse("Binder = { Fire = \"Get\" { Map = \"Default\"; } Jump = \"Get\" { Map = \"Default\"; } "
                                  "NewUI_ButtonAccept = \"Get\" { Map = \"Default\"; } }");
}

// Replaces the source of the default bindings, so the merge can be tested against three known
// actions.
class SiblingBinderTest : public AccessorTest
{
protected:
    void SetUp() override
    {
        AccessorTest::SetUp();
        SaveData::SetDefaultBinderSource(&ThreeActions);
    }
    void TearDown() override
    {
        // The source outlives the fixture, so it is cleared here; otherwise later tests would go
        // on getting these three actions.
        SaveData::SetDefaultBinderSource(nullptr);
        AccessorTest::TearDown();
    }
    // Answers an empty text for a binding without a Map, so a comparison fails cleanly where a
    // null text could not be turned into a string.
    static std::string MapOf(const HuxScript::Datum* binder, uint32_t index)
    {
        const HuxScript::Datum* map = binder->GetChild(index)->Find("Map");
        return map != nullptr ? map->GetValueText() : "";
    }
};

// A saved binding of the same kind replaces the default; one of another kind, and the menus'
// accept button, keep the defaults.
TEST_F(SiblingBinderTest, SavedBindingsReplaceOnlyDefaultsOfTheirKindAndNeverTheAcceptButton)
{
    // The saved bindings are in the opposite order to the defaults and Fire is written FIRE, so
    // they have to be matched by name without regard to case. Jump has the kind "Xor" against the
    // default "Get". The accept button has the right kind, which leaves its name as the only
    // reason to refuse it.
    Start("MainData = { SiblingList = { Sibling = { SiblingCode = 0; Binder = { NewUI_ButtonAccept = \"Get\" { Map = "
          "\"Saved\"; } Jump = \"Xor\" { Map = \"Saved\"; } FIRE = \"Get\" { Map = \"Saved\"; } } } } }");
    const HuxPtr<HuxScript::Datum> merged = SaveData::GetSiblingBinder(GamerSibling(kHandle, 0));
    ASSERT_TRUE(merged);
    // The merge starts from the defaults and keeps their order, so three saved bindings replace at
    // most their counterparts and never add to the count.
    ASSERT_EQ(merged->GetChildCount(), 3u);
    EXPECT_STREQ(merged->GetNameText(), "Binder");
    EXPECT_EQ(MapOf(merged, 0), "Saved") << "same value text";
    EXPECT_EQ(MapOf(merged, 1), "Default") << "a different kind";
    EXPECT_EQ(MapOf(merged, 2), "Default") << "the accept button";
    // A saved binding that is passed over is a normal outcome and must not be logged.
    EXPECT_EQ(HuxScript::GetErrorCount(), 0u);
}

// A valid sibling gets bindings even when nothing is saved for it; only a sibling that is no
// sibling gets a null pointer, which callers must be ready for.
TEST_F(SiblingBinderTest, WithoutSavedBindingsOrAValidSiblingTheDefaultsOrNothingComeBack)
{
    Start(kDefaults);
    const HuxPtr<HuxScript::Datum> defaults = SaveData::GetSiblingBinder(GamerSibling(kHandle, 0));
    ASSERT_TRUE(defaults) << "an entry without a Binder";
    ASSERT_EQ(defaults->GetChildCount(), 3u);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(MapOf(defaults, i), "Default");
    // Code 4 has no entry in the save, but it is a valid code, so the answer is the defaults and
    // not null.
    EXPECT_TRUE(SaveData::GetSiblingBinder(GamerSibling(kHandle, 4))) << "no entry: the defaults";
    EXPECT_FALSE(SaveData::GetSiblingBinder(GamerSibling(kHandle, GamerSibling::kNoSibling)));
    // A default-constructed sibling is treated like the one with kNoSibling.
    EXPECT_FALSE(SaveData::GetSiblingBinder(GamerSibling()));
}

// What a sibling stores through the setter comes back through the merge.
TEST_F(SiblingBinderTest, StoredBindingsComeBackMerged)
{
    Start(kDefaults);
    // Nothing is saved yet, so this is the set of defaults. It can be edited freely, and the save
    // changes only through the setter below.
    HuxPtr<HuxScript::Datum> edited = SaveData::GetSiblingBinder(GamerSibling(kHandle, 0));
    // Changes Jump's Map but leaves its value text "Get" alone; with another kind the merge would
    // refuse the binding and the default would come back.
    edited->GetChild(1u)->Find("Map")->SetValue("Edited");
    SaveData::SetSiblingBinder(GamerSibling(kHandle, 0), edited.Get());
    // The read goes through the merge again, so the edit passes the test of kind and replaces the
    // default at the same index.
    EXPECT_EQ(MapOf(SaveData::GetSiblingBinder(GamerSibling(kHandle, 0)), 1), "Edited");
}
} // namespace
