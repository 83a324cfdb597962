// The sound resource service over the audio manager and the host kit: the category volumes from
// options and saves, the music layers frame by frame, the bank groups they keep, the speech
// banks and the theme's snapshot.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "SoundKit.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "XSound/IXSoundInstance.h"

namespace
{
// The game variables for one test: made with the options given, gone with the object.
class Options
{
public:
    // Make it before the rig: NoSound and NoMusic act while the rig is being made, and the later
    // object is destroyed first, so the variables outlive the rig. Keys are given without the
    // leading question mark.
    explicit Options(const std::vector<const char*>& on)
    {
        GameVars::Create();
        for (const char* key : on)
            GameVars::SetBool(key, true);
    }
    ~Options() { GameVars::Destroy(); }
};

// Lists the volumes in category order, so index i of an expected list is category i.
std::vector<float> BusVolumes(const SoundResourceMan& sounds)
{
    std::vector<float> volumes;
    for (uint32_t category = 0; category < SoundResourceMan::kCategoryCount; ++category)
        volumes.push_back(sounds.GetCategoryVolume(category));
    return volumes;
}

// NaN compares unequal even to itself, so a category that took it could not match any expected
// list.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A missing layer and a layer without an instance both count as not playing, so the tests can ask
// without checking first.
bool Plays(const SoundResourceMan::MusicLayer* layer)
{
    return layer != nullptr && layer->instance && layer->instance->IsPlaying();
}
} // namespace

TEST(SoundResourceManTest, SetVolumesSpreadsFourValuesOverTheTenCategories)
{
    struct Case
    {
        const char* name;
        std::vector<const char*> options;
        float a, b, c, d;
        std::vector<float> buses;
    };
    const float s = 0.3f; // every category before the call
    // The first value goes to categories 2, 3, 6 and 7, the second to 1, 5 and 9, the third to 4
    // and 8, the fourth to category 0. Exactly -1 means leave alone, while other values outside 0
    // to 1 are clamped: -5 becomes 0 and 7 becomes 1.
    const Case cases[] = {
        {"all -1 changes nothing", {}, -1.0f, -1.0f, -1.0f, -1.0f, {s, s, s, s, s, s, s, s, s, s}},
        {"music, sound, speech, master", {}, 0.5f, 0.25f, 0.75f, 0.1f,
         {0.1f, 0.25f, 0.5f, 0.5f, 0.75f, 0.25f, 0.5f, 0.5f, 0.75f, 0.25f}},
        {"?NoMusic leaves the music categories", {"NoMusic"}, 0.5f, -1.0f, -1.0f, -1.0f,
         {s, s, s, s, s, s, s, s, s, s}},
        {"?NoMusic still sets the others", {"NoMusic"}, 0.5f, 0.6f, 0.7f, 0.8f,
         {0.8f, 0.6f, s, s, 0.7f, 0.6f, s, s, 0.7f, 0.6f}},
        {"?NoSound sets nothing", {"NoSound"}, 0.5f, 0.5f, 0.5f, 0.5f, {s, s, s, s, s, s, s, s, s, s}},
        {"a saved 7.0 and -5 are clamped, NaN leaves the category", {}, 7.0f, -5.0f, kNaN, kNaN,
         {s, 0.0f, 1.0f, 1.0f, s, 0.0f, 1.0f, 1.0f, s, 0.0f}},
    };
    for (const Case& c : cases)
    {
        Options options(c.options);
        SoundKit::Rig rig;
        // Sets a known start after the options have acted, since NoSound and NoMusic already zero
        // some categories when the rig is made. The NoSound case expects 0.3 everywhere, so this
        // direct setter works even where SetVolumes does nothing.
        for (uint32_t category = 0; category < SoundResourceMan::kCategoryCount; ++category)
            rig.sounds->SetCategoryVolume(category, s);
        rig.sounds->SetVolumes(c.a, c.b, c.c, c.d);
        EXPECT_EQ(BusVolumes(*rig.sounds), c.buses) << c.name;
    }
}

TEST(SoundResourceManTest, TheStartOptionsSilenceMasterOrMusic)
{
    {
        Options options({"NoSound"});
        SoundKit::Rig rig;
        EXPECT_EQ(rig.sounds->GetCategoryVolume(0), 0.0f);
        // Only the master is silenced; the music category keeps its own full volume under it.
        EXPECT_EQ(rig.sounds->GetCategoryVolume(2), 1.0f);
    }
    {
        Options options({"NoMusic"});
        SoundKit::Rig rig;
        // At the start NoMusic zeroes categories 2, 3 and 7 but leaves 6 at 1.0, although
        // SetVolumes treats 6 as music too. The two sets differ, so one cannot be derived from the
        // other.
        EXPECT_EQ(BusVolumes(*rig.sounds),
                  (std::vector<float>{1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f}));
    }
}

TEST(SoundResourceManTest, ATrackIsPreparedUntilStartMusic)
{
    SoundKit::Rig rig;
    SoundResourceMan& sounds = *rig.sounds;
    // The arguments are channel, bank group, event and layer. A result of 1 means the track was
    // made, 0 that it was not.
    EXPECT_EQ(sounds.PlayMusic(0, "Skurls/Music", "Music/China_InGame", 0), 1u);
    EXPECT_EQ(rig.audio->GetBankCount("Skurls/Music.bank"), 1u);
    ASSERT_TRUE(sounds.GetMusicLayer(0, 0)->instance);
    // A frame runs before the check so that a start made by the update would show up too.
    rig.Frame();
    EXPECT_FALSE(Plays(sounds.GetMusicLayer(0, 0))) << "prepared, not started";
    EXPECT_EQ(rig.Take("EventInst.Start").size(), 0u);
    sounds.StartMusic(0, 0);
    rig.Frame();
    EXPECT_TRUE(Plays(sounds.GetMusicLayer(0, 0)));
    EXPECT_STREQ(sounds.GetMusicEventName(0, 0), "Music/China_InGame");
    // A layer that was never used gives null, not an empty name.
    EXPECT_EQ(sounds.GetMusicEventName(0, 2), nullptr);
    // Both failing calls name the layer where China_InGame is playing. The old track does not
    // survive them: the layer ends up without an instance.
    EXPECT_EQ(sounds.PlayMusic(0, "Skurls/Music", "", 0), 0u);
    EXPECT_EQ(sounds.PlayMusic(0, "Skurls/Music", "Music/Nowhere", 0), 0u);
    EXPECT_FALSE(sounds.GetMusicLayer(0, 0)->instance) << "a track that cannot be made leaves the layer empty";
}

TEST(SoundResourceManTest, AQueueOnAPlayingLayerFadesReleasesAndStartsTheNext)
{
    SoundKit::Rig rig;
    SoundResourceMan& sounds = *rig.sounds;
    sounds.PlayMusic(0, "Skurls/Music", "Music/China_InGame", 1);
    sounds.StartMusic(0, 1);
    rig.Frame();
    // Empties the kit's record, so that the single start counted at the end is the queued track's
    // and not the first one's.
    rig.Take();
    sounds.QueueMusic(0, "Skurls/Music", "Music/Alert", 1);
    // The stop is requested within QueueMusic itself; no update has run since the call.
    EXPECT_EQ(sounds.GetMusicLayer(0, 1)->stopRequested, 1u);
    EXPECT_EQ(rig.Take("EventInst.Stop").size(), 1u) << "asked to fade out";
    // The fade-out ends in the kit; the next update releases it and starts the queued track.
    std::vector<std::string> starts;
    // The queued name is cleared once the queued track takes the layer. The limit of five frames
    // makes a fade that never ends fail the checks below instead of hanging the test.
    for (int frame = 0; frame < 5 && sounds.GetMusicLayer(0, 1)->queuedEvent.GetLength() != 0; ++frame)
        rig.Frame();
    EXPECT_STREQ(sounds.GetMusicEventName(0, 1), "Music/Alert");
    EXPECT_EQ(sounds.GetMusicLayer(0, 1)->queuedEvent, "");
    EXPECT_EQ(rig.Take("EventInst.Start").size(), 1u);
}

TEST(SoundResourceManTest, AQueueOnAnEmptyLayerStartsOnTheNextUpdate)
{
    SoundKit::Rig rig;
    SoundResourceMan& sounds = *rig.sounds;
    sounds.QueueMusic(1, "Skurls/Ambience", "Ambience/China_Valley", 0);
    EXPECT_FALSE(sounds.GetMusicLayer(1, 0)->instance);
    // A queued track needs no StartMusic, unlike one given to PlayMusic, and an update of zero
    // length is enough to start it.
    sounds.Update(0.0f);
    EXPECT_STREQ(sounds.GetMusicEventName(1, 0), "Ambience/China_Valley");
    EXPECT_EQ(rig.Take("EventInst.Start").size(), 1u);
}

TEST(SoundResourceManTest, AFadeOutAtHalfARateReachesSilenceAfterTwoSecondsAndKeepsPlaying)
{
    SoundKit::Rig rig;
    SoundResourceMan& sounds = *rig.sounds;
    sounds.PlayMusic(1, "Skurls/Ambience", "Ambience/China_River", 0);
    sounds.StartMusic(1, 0);
    rig.Frame();
    // The call takes a layer and a rate per second but no channel, and it reaches layer 0 of
    // channel 1.
    sounds.FadeLayerVolumeOut(0, 0.5f);
    // From 1.0 at 0.5 a second the fade takes 2 seconds, or 120 steps at 60 a second. After 119
    // steps about 0.008 is left.
    for (int frame = 0; frame < 119; ++frame)
        sounds.UpdateMusic(kLogicStep);
    EXPECT_GT(sounds.GetMusicLayer(1, 0)->currentVolume, 0.0f) << "not yet after 119 steps";
    // Two steps rather than one leave room for rounding at step 120. The volume must then be
    // exactly zero, with no remainder and no negative value.
    for (int frame = 0; frame < 2; ++frame)
        sounds.UpdateMusic(kLogicStep);
    EXPECT_EQ(sounds.GetMusicLayer(1, 0)->currentVolume, 0.0f);
    EXPECT_EQ(sounds.GetMusicLayer(1, 0)->fadingOut, 0u);
    EXPECT_EQ(sounds.GetMusicLayer(1, 0)->instance->GetVolume(), 0.0f);
    // Whole frames now, so that a stop caused by the silence would have time to show.
    for (int frame = 0; frame < 10; ++frame)
        rig.Frame();
    EXPECT_TRUE(Plays(sounds.GetMusicLayer(1, 0))) << "silent but playing";

    // At 2.0 a second the way back to 1.0 takes half a second, or 30 steps; the 31st allows for
    // rounding. The fade must land exactly on the target and clear its flag.
    sounds.FadeLayerVolumeIn(0, 2.0f);
    for (int frame = 0; frame < 31; ++frame)
        sounds.UpdateMusic(kLogicStep);
    EXPECT_EQ(sounds.GetMusicLayer(1, 0)->currentVolume, sounds.GetMusicLayer(1, 0)->targetVolume);
    EXPECT_EQ(sounds.GetMusicLayer(1, 0)->fadingIn, 0u);
}

TEST(SoundResourceManTest, TwoLayersOfOneGroupKeepTheBanksUntilBothRelease)
{
    SoundKit::Rig rig;
    SoundResourceMan& sounds = *rig.sounds;
    sounds.PlayMusic(0, "Skurls/Music", "Music/China_InGame", 0);
    sounds.PlayMusic(0, "Skurls/Music", "Music/Alert", 1);
    // Each PlayMusic loads the group's bank once more, so two layers give a count of 2.
    EXPECT_EQ(rig.audio->GetBankCount("Skurls/Music.bank"), 2u);
    sounds.ReleaseMusic(0, 0);
    EXPECT_GT(rig.audio->GetBankCount("Skurls/Music.bank"), 0u) << "layer 1 still names the group";
    sounds.ReleaseMusic(0, 1);
    EXPECT_EQ(rig.audio->GetBankCount("Skurls/Music.bank"), 0u);
    // The water channel loads no banks of its own.
    sounds.PlayMusic(1, "Skurls/Ambience", "Ambience/China_Valley", 0);
    // Channel 2 names the group that channel 1 has already loaded, and the count stays at 1.
    sounds.PlayMusic(2, "Skurls/Ambience", "Ambience/China_River", 0);
    EXPECT_EQ(rig.audio->GetBankCount("Skurls/Ambience.bank"), 1u);
    sounds.ReleaseAllMusic();
    EXPECT_EQ(rig.audio->GetBankCount("Skurls/Ambience.bank"), 0u);
}

TEST(SoundResourceManTest, SpeechBanksLoadFromASampleBankFileOrTheirGroupsOrClassicMales)
{
    SoundKit::Rig rig;
    SoundResourceMan& sounds = *rig.sounds;
    // No catalogue entry: the default bank's groups.
    EXPECT_EQ(sounds.GetSpeechBankSoundGroup("Pirate", false), "ClassicMale");
    EXPECT_TRUE(sounds.LoadSpeechBank("Pirate"));
    // Both the spoken and the radio group fall back to the same bank, so it is loaded twice, and
    // unloading under the name Pirate must give both loads back.
    EXPECT_EQ(rig.audio->GetBankCount("ClassicMale.bank"), 2u) << "spoken and radio";
    sounds.UnloadSpeechBank("Pirate");
    EXPECT_EQ(rig.audio->GetBankCount("ClassicMale.bank"), 0u);
    // An empty name fails; it does not fall back to ClassicMale as an unknown name does.
    EXPECT_FALSE(sounds.LoadSpeechBank(""));

    // Catalogue entries: one in groups, one shipped as a sample bank.
    HuxPtr<ResourceGroupMan> groups(static_cast<ResourceGroupMan*>(
        static_cast<IXSerializable*>(Huxmo::GetInstance()->CreateInstance(&CLSID_ResourceGroupMan))));
    ASSERT_TRUE(groups);
    groups->CreateControllers();
    // The bank name is joined to the sound group with a slash, giving Skurls/Speech/Posh, or
    // Skurls/Speech/PoshRadio when the radio bank is asked for.
    const std::string grouped = "Posh = { Speech = { SoundGroup = \"Skurls/Speech\"; SpeechBankName = \"Posh\"; "
                                "SpeechBankRadioName = \"PoshRadio\"; } }";
    const std::string sampled = "Robot = { SampleBankFile = \"" + rig.dir + "/robot.stream\"; }";
    for (const std::string& text : {grouped, sampled})
    {
        HuxPtr<HuxScript::Datum> datum = HuxScript::Datum::Load("speech", text.data(), text.data() + text.size());
        ASSERT_TRUE(datum);
        ASSERT_EQ(groups->AddEntry(1, datum), S_OK);
    }
    // The sound service is never handed this catalogue, so it has to be the one that GetInstance
    // returns.
    ASSERT_EQ(ResourceGroupMan::GetInstance(), groups.Get());
    ASSERT_EQ(groups->GetEntryCount(1), 2u);
        // Lookup ignores case, and the result takes its spelling from the entry, not from the
        // request.
        EXPECT_EQ(sounds.GetSpeechBankSoundGroup("posh", false), "Skurls/Speech/Posh");
    EXPECT_EQ(sounds.GetSpeechBankSoundGroup("Posh", true), "Skurls/Speech/PoshRadio");
    // The fallback is for names without an entry: an entry whose own banks fail to load gives
    // false, not ClassicMale.
    EXPECT_FALSE(sounds.LoadSpeechBank("Posh")) << "its banks do not ship here";

    AudioStreamContents robot;
    robot.subSounds = {"Hello_01"};
    // The entry only names this file; it has to exist by the time LoadSpeechBank is called.
    ASSERT_TRUE(WriteAudioTextFile(rig.dir + "/robot.stream", FormatAudioStream(robot)));
    EXPECT_TRUE(sounds.LoadSpeechBank("Robot"));
    int32_t index = -1;
    // The sample bank is registered under the speech bank's name, not under its file name.
    EXPECT_TRUE(rig.audio->FindSoundBank("Robot", &index));
    sounds.UnloadSpeechBank("Robot");
    EXPECT_FALSE(rig.audio->FindSoundBank("Robot", &index));
}

TEST(SoundResourceManTest, ActivateSnapshotLoadsANewSnapshotAndPlaysItAlone)
{
    SoundKit::Rig rig;
    SoundResourceMan& sounds = *rig.sounds;
    const int32_t building = sounds.GetSnapshot("Building");
    ASSERT_GE(building, 0);
    // Building has to be active first, or finding it stopped at the end would prove nothing.
    sounds.SetSnapshotActive(building, true);
    sounds.ActivateSnapshot("Valley");
    const int32_t valley = sounds.GetSnapshot("Valley");
    // A negative index would turn into a huge slot number in the unsigned casts below, so the test
    // stops here instead.
    ASSERT_GE(valley, 0);
    EXPECT_NE(valley, building);
    rig.Frame();
    int32_t state = -1;
    rig.audio->GetSnapshotSlot(static_cast<uint32_t>(valley)).instance.GetPlaybackState(&state);
    EXPECT_EQ(state, kAudioPlayback_Playing);
    rig.audio->GetSnapshotSlot(static_cast<uint32_t>(building)).instance.GetPlaybackState(&state);
    EXPECT_EQ(state, kAudioPlayback_Stopped);
}

TEST(SoundResourceManTest, PausingACategoryPausesItsBus)
{
    SoundKit::Rig rig;
    rig.sounds->PauseCategory(1);
    const std::vector<std::string> paused = rig.Take("Bus.SetPaused(");
    // Exactly one call: pausing category 1 touches a single bus.
    ASSERT_EQ(paused.size(), 1u);
    // The text matches both the pause flag 1 as last argument and the result 0, so a call that
    // failed would not pass.
    EXPECT_NE(paused[0].find(", 1) = 0"), std::string::npos) << paused[0];
    rig.sounds->ResumeCategory(1);
    // The earlier Take removed the pause call from the record, so only the resume is counted here.
    const std::vector<std::string> resumed = rig.Take("Bus.SetPaused(");
    ASSERT_EQ(resumed.size(), 1u);
    EXPECT_NE(resumed[0].find(", 0) = 0"), std::string::npos) << resumed[0];
}
