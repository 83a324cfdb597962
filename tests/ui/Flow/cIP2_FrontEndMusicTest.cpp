// The front end's music slots and the sound-bank table: what a slot refuses, keeps and falls
// back to, when a stop takes effect, and which banks and kit paths the table gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HUX/src/XSound/AudioManagerFixture.h"
#include "ui/Flow/FlowTestKit.h"
#include "ui/Flow/cIP2_FrontEndMusic.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Flow/cIP2_SoundBankTable.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
// Plays, replaces and stops tracks in music slots on the audio fixture's manager, and checks which
// sound banks and event paths the flow system's table gives. PlayMusic fills a slot at once, but a
// stop is only noted until UpdateFrontEndSound carries it out, so tests call that update as a
// frame would. The same update loads the front end's banks, once the master bank is loaded and the
// manager has the table's two callbacks. Tests that set these callbacks take them away again at
// their end.
class FrontEndMusic : public AudioManagerTest
{
protected:
    void SetUp() override
    {
        AudioManagerTest::SetUp();
        StartKit();
        ASSERT_EQ(m_manager->LoadBanks("Main.bank"), S_OK);
    }
    void TearDown() override
    {
        // The slots hold counted references to sounds. They are given up here, before the base
        // class tears the audio down; the member itself is destroyed only after TearDown has
        // returned.
        music.Reset();
        AudioManagerTest::TearDown();
    }
    cIP2_RFlowBase scene;
    cIP2_FrontEndMusic music;
};

// Copies the names into standard strings, in the order found, so the test framework can compare
// and print them. The result code is handed out only to a caller that asks for it.
std::vector<std::string> Banks(const char* folder, HRESULT* answer = nullptr)
{
    std::vector<XString> banks;
    const HRESULT hr = cIP2_RFlowSystem::FindSoundBanks(folder, banks);
    if (answer != nullptr)
        *answer = hr;
    std::vector<std::string> out;
    for (const XString& bank : banks)
        out.emplace_back(static_cast<const char*>(bank));
    return out;
}
} // namespace

TEST_F(FrontEndMusic, ASlotRefusesWhatItCannotHoldKeepsItsTrackAndFallsBackToIdle)
{
    EXPECT_EQ(music.PlayMusic(5, "UI/Click", &scene, 1.0f), nullptr) << "slots 0 to 4";
    EXPECT_EQ(music.PlayMusic(-1, "UI/Click", &scene, 1.0f), nullptr);
    EXPECT_EQ(music.PlayMusic(1, "", &scene, 1.0f), nullptr);
    EXPECT_EQ(music.PlayMusic(1, nullptr, &scene, 1.0f), nullptr);
    EXPECT_EQ(music.PlayMusic(1, "UI/Click", nullptr, 1.0f), nullptr);

    cIP2_FrontEndMusic::Slot* slot = music.PlayMusic(2, "Amb/Wind", &scene, 0.5f);
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(slot->instance);
    IXSoundInstance* playing = slot->instance.Get();
    EXPECT_TRUE(playing->IsPlaying());
    EXPECT_EQ(playing->GetVolume(), 0.5f);
    EXPECT_EQ(slot->slot, 2);
    // The request is ignored as a whole, its volume too: the slot stays at 0.5 although 1.0 is
    // asked for.
    EXPECT_EQ(music.PlayMusic(2, "Amb/Wind", &scene, 1.0f), slot);
    EXPECT_EQ(slot->instance.Get(), playing) << "the same name keeps playing";
    EXPECT_EQ(slot->volume, 0.5f);

    HuxPtr<IXSoundInstance> old = slot->instance;
    // The slot itself comes back even though no sound was made, so a caller must look at the
    // instance and not only at the returned pointer. The idle slot also has its number set to 0,
    // although it is slot 2: that field tells nothing while the slot is idle.
    EXPECT_EQ(music.PlayMusic(2, "UI/Nothing", &scene, 0.7f), slot);
    EXPECT_EQ(slot->name, "None") << "a failed create leaves the slot idle";
    EXPECT_EQ(slot->slot, 0);
    EXPECT_EQ(slot->volume, 1.0f);
    EXPECT_FALSE(slot->instance);
}

TEST_F(FrontEndMusic, AStopTakesEffectAtTheNextUpdateAndModeOneStopsAtOnce)
{
    cIP2_FrontEndMusic::Slot* slot = music.PlayMusic(0, "Amb/Wind", &scene, 1.0f);
    ASSERT_NE(slot, nullptr);
    // The update drops the slot's own reference. Without this one the sound could be gone before
    // it is asked whether it still plays.
    HuxPtr<IXSoundInstance> playing = slot->instance;
    ASSERT_TRUE(playing);
    music.StopMusic(slot, 1);
    EXPECT_TRUE(playing->IsPlaying()) << "asked for, not yet done";
    music.UpdateFrontEndSound();
    EXPECT_FALSE(playing->IsPlaying()) << "an immediate stop";
    EXPECT_EQ(slot->name, "None");
    EXPECT_FALSE(slot->instance);
    // A null slot is accepted; the call only has to return.
    music.StopMusic(nullptr, 1);
}

TEST_F(FrontEndMusic, TheFrontEndBanksLoadOnceTheSoundServiceHasSetTheManagerUp)
{
    std::filesystem::create_directories(m_dir + "/Skurls");
    WriteBank("Skurls/Frontend.bank", AudioBankContents());
    WriteBank("Skurls/Music.bank", AudioBankContents());
    // With no master bank loaded the update leaves the banks alone, and it does not use up the one
    // attempt: the same object loads them further down.
    music.UpdateFrontEndSound();
    EXPECT_FALSE(music.AreBanksLoaded()) << "no event file yet";
    EXPECT_EQ(m_manager->GetBankCount("Skurls/Frontend.bank"), 0u);

    WriteMasterBanks();
    ASSERT_EQ(m_manager->LoadMasterBank("Skurls.fev"), S_OK);
    ASSERT_TRUE(m_manager->IsMasterBankLoaded());
    m_manager->SetNameListCallback(&cIP2_SoundBankTable::SoundGroupBanks);
    m_manager->SetEventPathCallback(&cIP2_SoundBankTable::SoundEventPath);
    music.UpdateFrontEndSound();
    // A second load would raise the bank's count to 2, which the checks below would show.
    music.UpdateFrontEndSound();
    EXPECT_TRUE(music.AreBanksLoaded());
    EXPECT_EQ(m_manager->GetBankCount("Skurls/Frontend.bank"), 1u) << "loaded once";
    EXPECT_EQ(m_manager->GetBankCount("Skurls/Music.bank"), 1u) << "the front-end music's folder";
    m_manager->SetNameListCallback(nullptr);
    m_manager->SetEventPathCallback(nullptr);
}

// The 2D system holds the manager the banks went into until the music is reset; a folder
// whose banks are missing is asked for once, and the one that loaded is not loaded again.
TEST_F(FrontEndMusic, TheBanksAreAskedForOnceAndTheUiHoldsTheManagerTheyLoadedInto)
{
    // It is not passed to the music, yet the music reports its manager to it, so it must exist
    // before the first update.
    cIP2_2DSystem ui;
    std::filesystem::create_directories(m_dir + "/Skurls");
    // Only one of the two banks is written. The front-end bank can load, the music's cannot, so
    // the set as a whole stays incomplete.
    WriteBank("Skurls/Frontend.bank", AudioBankContents());
    WriteMasterBanks();
    ASSERT_EQ(m_manager->LoadMasterBank("Skurls.fev"), S_OK);
    m_manager->SetNameListCallback(&cIP2_SoundBankTable::SoundGroupBanks);
    m_manager->SetEventPathCallback(&cIP2_SoundBankTable::SoundEventPath);
    for (int frame = 0; frame < 3; ++frame)
        music.UpdateFrontEndSound();
    EXPECT_FALSE(music.AreBanksLoaded()) << "the music's bank is missing";
    EXPECT_EQ(m_manager->GetBankCount("Skurls/Frontend.bank"), 1u) << "not loaded again every frame";
    // The manager is handed over only when both folders have loaded, not after the first.
    EXPECT_EQ(ui.GetFrontEndAudio(), nullptr);

    music.Reset();
    WriteBank("Skurls/Music.bank", AudioBankContents());
    // Brings the bank's count back down, so that the 1 expected below shows a new load and not the
    // old one.
    m_manager->UnloadBanks("Skurls/Frontend");
    music.UpdateFrontEndSound();
    music.UpdateFrontEndSound();
    EXPECT_TRUE(music.AreBanksLoaded()) << "a reset asks again";
    EXPECT_EQ(m_manager->GetBankCount("Skurls/Frontend.bank"), 1u);
    EXPECT_EQ(ui.GetFrontEndAudio(), m_manager);
    music.Reset();
    EXPECT_EQ(ui.GetFrontEndAudio(), nullptr);

    // A reset makes the next update hand the manager over again. That gives Clear something to let
    // go of, apart from the music's own reset.
    music.UpdateFrontEndSound();
    ASSERT_EQ(ui.GetFrontEndAudio(), m_manager);
    ui.Clear();
    EXPECT_EQ(ui.GetFrontEndAudio(), nullptr);
    m_manager->SetNameListCallback(nullptr);
    m_manager->SetEventPathCallback(nullptr);
}

// A flow scene that names music starts it in its slot as it loads and stops it at once when the
// scene item is reset; one whose music is "None" leaves the slot idle.
TEST_F(FrontEndMusic, AFlowScenePlaysItsMusicAsItLoadsAndStopsItWhenReset)
{
    using namespace FlowTest;
    Kit kit;
    kit.Scene("m.json");
    ASSERT_TRUE(kit.Start({
        Item(Id(kScene, 1), SceneKeys("m.json", "\"m_Name\": \"M\", \"m_MusicName\": \"Amb/Wind\", \"m_MusicSlot\": 2")),
        Item(Id(kScene, 2), SceneKeys("m.json", "\"m_Name\": \"Quiet\", \"m_MusicName\": \"None\", \"m_MusicSlot\": 3")),
    }));
    // These are the flow system's own slots, not the fixture's, so a stop must be carried out by
    // updating this object.
    cIP2_FrontEndMusic& slots = kit.flow.GetMusic();
    cIP2_RFlowBase* shown = kit.flow.Navigate(kit.flow.FindFlowItem(Id(kScene, 1)), nullptr, 0);
    ASSERT_NE(shown, nullptr);
    cIP2_FrontEndMusic::Slot& slot = slots.GetSlot(2);
    EXPECT_EQ(slot.name, "Amb/Wind");
    ASSERT_TRUE(slot.instance);
    HuxPtr<IXSoundInstance> playing = slot.instance;
    EXPECT_TRUE(playing->IsPlaying());
    ASSERT_NE(kit.flow.Navigate(kit.flow.FindFlowItem(Id(kScene, 2)), nullptr, 0), nullptr);
    EXPECT_EQ(slots.GetSlot(3).name, "None");
    EXPECT_FALSE(slots.GetSlot(3).instance);

    // Resets the item Navigate returned, not the template in the flow file. The reset only asks
    // for the stop, like StopMusic.
    shown->Reset();
    EXPECT_TRUE(playing->IsPlaying()) << "stopped by the next front-end sound update";
    slots.UpdateFrontEndSound();
    EXPECT_FALSE(playing->IsPlaying());
    EXPECT_EQ(slot.name, "None");
}

TEST(SoundBankTable, FoldersGiveTheirBanksExactlyAndNamesTheirKitPaths)
{
    struct Case
    {
        const char* folder;
        std::vector<std::string> banks;
    };
    // The short theme name is found in lower case, but the folder path is not: "skurls/hud" and a
    // trailing slash on "Skurls/HUD/" find nothing. An unknown folder still answers S_OK with an
    // empty list; only an empty name is an error.
    const Case cases[] = {
        {"Skurls/Themes/China", {"Skurls/Ambience.bank", "Skurls/Music.bank"}},
        {"china", {"Skurls/Ambience.bank", "Skurls/Music.bank"}},
        {"Skurls/Themes/Space", {"Amb_Space.bank", "Mus_Space.bank"}},
        {"Skurls/HUD", {"Skurls/HUD.bank"}},
        {"skurls/hud", {}},
        {"Skurls/HUD/", {}},
        {"Skurls/Frontend_Music/", {"Skurls/Music.bank"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.folder);
        // Starts as a failure so that S_OK can only come from the call. The empty-name check below
        // starts from S_OK for the same reason.
        HRESULT answer = E_FAIL;
        EXPECT_EQ(Banks(c.folder, &answer), c.banks);
        EXPECT_EQ(answer, S_OK);
    }
    HRESULT empty = S_OK;
    EXPECT_TRUE(Banks("", &empty).empty());
    EXPECT_EQ(empty, static_cast<HRESULT>(0x80004005u));
    EXPECT_EQ(cIP2_SoundBankTable::Hash(""), 5381u);
    // Each character multiplies the hash by 33 and is then combined by exclusive or: 5381 * 33 =
    // 177573, and with 97 for 'a' that gives 177604.
    EXPECT_EQ(cIP2_SoundBankTable::Hash("a"), (5381u * 33u) ^ 'a');

    struct Path
    {
        const char* name;
        const char* path;
    };
    // Only a leading "Skurls/" with its slash is dropped. "SkurlsNext/" merely begins alike and
    // stays whole, and "Skurls/" alone leaves an empty event name.
    for (const Path p : {Path{"Skurls/HUD/Tick", "event:/HUD/Tick"}, Path{"Music/China_InGame", "event:/Music/China_InGame"},
                         Path{"SkurlsNext/Weapons/TestBeep", "event:/SkurlsNext/Weapons/TestBeep"},
                         Path{"FiveSecondsLeft", "event:/FiveSecondsLeft"}, Path{"Skurls/", "event:/"}})
    {
        XString path;
        EXPECT_EQ(cIP2_RFlowSystem::FormatEventPath(p.name, path), S_OK);
        EXPECT_STREQ(static_cast<const char*>(path), p.path) << p.name;
    }
}

TEST(SoundBankTable, TheRowsAreTheFixedOnesAndTwoPerVoicePack)
{
    // The voice pack source is shared by the whole program. A destructor clears it even when a
    // failed ASSERT leaves the test early.
    struct Restore
    {
        ~Restore() { cIP2_SoundBankTable::SetVoicePackSource(nullptr); }
    } restore;
    cIP2_SoundBankTable::SetVoicePackSource(nullptr);
    EXPECT_EQ(cIP2_SoundBankTable::GetRows().size(), 32u);
    cIP2_SoundBankTable::SetVoicePackSource([]() { return std::vector<std::string>{"Classic", "ChineseMale"}; });
    // 32 fixed rows plus two for each of two packs: 32 + 2 * 2 = 36.
    EXPECT_EQ(cIP2_SoundBankTable::GetRows().size(), 36u);
    EXPECT_EQ(Banks("Skurls/Speech/Classic/Radio"), std::vector<std::string>{"Speech_Classic_Radio.bank"});
    // A pack's bank name cannot be worked out from its folder by one pattern: here the pack name
    // is split by an underscore and "Clean" is left out.
    EXPECT_EQ(Banks("Skurls/Speech/ChineseMale/Clean"), std::vector<std::string>{"Speech_Chinese_Male.bank"});

    // A group the table does not name keeps its own bank; one it names takes the table's.
    std::vector<XString> banks;
    // Each call adds to the list without clearing it or removing repeats. Three calls give two
    // entries because the empty group adds none.
    cIP2_SoundBankTable::SoundGroupBanks("Skurls/Music", banks);
    cIP2_SoundBankTable::SoundGroupBanks("Skurls/Frontend_Music", banks);
    cIP2_SoundBankTable::SoundGroupBanks("", banks);
    ASSERT_EQ(banks.size(), 2u);
    EXPECT_STREQ(static_cast<const char*>(banks[0]), "Skurls/Music.bank");
    EXPECT_STREQ(static_cast<const char*>(banks[1]), "Skurls/Music.bank");
}
