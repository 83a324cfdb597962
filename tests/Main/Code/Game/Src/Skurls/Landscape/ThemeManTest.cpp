// The level themes over a theme group made by class id: the bundle's china theme and a second
// theme of the tests, loaded and unloaded through services that only note what they are told
// (and once through the program's, onto the sound resource service), and the texts and
// template queries with the group's first theme standing in for names it lacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HuxScript/Token.h"
#include "LandscapeKit.h"
#include "Skurls/Landscape/ThemeMan.h"
#include "Skurls/Sound/SoundResourceMan.h"
#include "../Sound/SoundKit.h"

namespace
{
// Each call becomes one line of text in arrival order, so a test compares a whole sequence at
// once, including calls that should not be there. No test hands the object to ThemeMan; its being
// alive is enough for the calls to reach it.
class FakeServices final : public ThemeServices
{
public:
    HRESULT LoadBundle(const char* name) override
    {
        // Noted before the result is chosen, so a refused load still shows up in the list.
        calls.push_back(std::string("load ") + name);
        return failBundle ? E_FAIL : S_OK;
    }
    void UnloadBundle(const char* name) override { calls.push_back(std::string("unload ") + name); }
    void PlayMusic(uint32_t channel, const char* group, const char* track) override
    {
        calls.push_back("play " + std::to_string(channel) + " " + group + " " + track);
    }
    void FadeOutMusic(uint32_t channel, uint32_t layer) override
    {
        calls.push_back("fade " + std::to_string(channel) + " " + std::to_string(layer));
    }
    void SetReverb(const char* reverb) override { calls.push_back(std::string("reverb ") + reverb); }
    void SetBloomDefaults(float blur, float intensity, float threshold) override
    {
        // std::to_string writes a float with six decimals, so 0.6 is expected as "0.600000".
        calls.push_back("bloom " + std::to_string(blur) + " " + std::to_string(intensity) + " " +
                        std::to_string(threshold));
    }
    void SetVignetteIntensity(float intensity) override { calls.push_back("vignette " + std::to_string(intensity)); }
    bool IsBossLevel() override { return boss; }

    bool failBundle = false;
    bool boss = false;
    // Grows until a test clears it; tests do so between steps to see only what the next step
    // causes.
    std::vector<std::string> calls;
};

// The three children of RandomTemplates stand at positions 0 (Note), 1 (type) and 2 (Type), with
// names that differ in kind and in case. The middle one mixes "Template" with a lower-case
// "template", and "t/flat1" occurs under two children, so the queries below must show how they
// count and which match they prefer.
constexpr const char* kMarsh =
    "marsh = { Type = \"Theme\"; Title = \"Marsh\"; BundleName = \"Marsh\"; MusicTrack = \"m/in\";"
    " MusicSoundGroup = \"g/music\"; AmbientTrack = \"a/reeds\"; WaterSound = \"a/bog\";"
    " AmbientSoundGroup = \"g/amb\"; AmbientReverb = \"Fen\";"
    " RandomTemplates = { Note = { FETitle = \"skip me\"; Template = \"t/note\"; }"
    " type = { FETitle = \"Flats\"; Template = \"t/flat0\"; template = \"t/odd\"; Template = \"t/flat1\"; }"
    " Type = { FETitle = \"Pools\"; Template = \"t/pool0\"; Template = \"t/flat1\"; } } }";

class ThemeManTest : public ::testing::Test
{
protected:
    // Added behind the bundle's own entries, so china keeps index 0 and remains the theme that
    // stands in for unknown names.
    void SetUp() override { themes.AddEntry(kMarsh); }
    uint32_t Hash(const char* name) { return HuxScript::Hash(name); }

    // Members are built in this order and destroyed in reverse, so the mounts outlast the themes
    // and the services go first.
    LandscapeKit::BundleMounts mounts;
    LandscapeKit::Themes themes;
    LandscapeKit::FakeWorld world;
    FakeServices services;
};
} // namespace

TEST_F(ThemeManTest, AKindLoadedForATheme)
{
    // The kinds are bits of one mask, and one call may load several.
    ASSERT_EQ(ThemeMan::LoadResourcesFor(ThemeMan::kResource_Bundle | ThemeMan::kResource_Music |
                                             ThemeMan::kResource_Ambience,
                                         Hash("china")),
              S_OK);
    // The bundle comes first, then music on channel 0, then ambience on channel 1 and the water
    // sound on channel 2, with the reverb last. Loading china's music alone, as the boss test
    // does, brings no bloom or vignette call.
    EXPECT_EQ(services.calls,
              (std::vector<std::string>{"load China", "play 0 Skurls/Music Music/China_InGame",
                                        "bloom 4.000000 0.600000 0.750000", "vignette 0.350000",
                                        "play 1 Skurls/Ambience Ambience/China_Valley",
                                        "play 2 Skurls/Ambience Ambience/China_River", "reverb Valley"}));
    EXPECT_EQ(ThemeMan::GetCurrentReverb(), "Valley");
    EXPECT_EQ(ThemeMan::GetCurrentThemeHash(), Hash("china"));

    // Again for the same theme: nothing plays twice.
    services.calls.clear();
    // The capital letter matters here: the hash ignores case, so "China" is the theme already held
    // and both kinds are skipped.
    EXPECT_EQ(ThemeMan::LoadResourcesFor(ThemeMan::kResource_Music | ThemeMan::kResource_Bundle, Hash("China")), S_OK);
    EXPECT_TRUE(services.calls.empty());

    // Another theme's music fades channel 0 first; its bundle unloads the old one by name.
    EXPECT_EQ(ThemeMan::LoadResourcesFor(ThemeMan::kResource_Music | ThemeMan::kResource_Bundle, Hash("marsh")), S_OK);
    // The mask names music first, yet the bundle is still handled first. The old bundle goes
    // before the new one is requested, and the fade must precede the play because both use channel
    // 0.
    EXPECT_EQ(services.calls,
              (std::vector<std::string>{"unload China", "load Marsh", "fade 0 0", "play 0 g/music m/in"}));
    EXPECT_EQ(ThemeMan::GetLoadedThemeHash(ThemeMan::kResource_Music), Hash("marsh"));
    // Each kind remembers its own theme. Ambience was not in the mask, so it stays with china
    // while music has moved to marsh.
    EXPECT_EQ(ThemeMan::GetLoadedThemeHash(ThemeMan::kResource_Ambience), Hash("china"));
}

TEST_F(ThemeManTest, BossLevelsPlayTheBossTrack)
{
    // Set before the load, since the track is picked while loading; the sound group is the same as
    // for the normal track.
    services.boss = true;
    ASSERT_EQ(ThemeMan::LoadResourcesFor(ThemeMan::kResource_Music, Hash("china")), S_OK);
    EXPECT_EQ(services.calls, std::vector<std::string>{"play 0 Skurls/Music Music/China_Boss"});
}

TEST_F(ThemeManTest, UnloadingWhatIsNotLoadedDoesNothing)
{
    ThemeMan::UnloadResourcesFor(ThemeMan::kResource_Bundle | ThemeMan::kResource_Music | ThemeMan::kResource_Ambience,
                                 Hash("china"));
    EXPECT_TRUE(services.calls.empty());

    ASSERT_EQ(ThemeMan::LoadResourcesFor(ThemeMan::kResource_Ambience, Hash("marsh")), S_OK);
    services.calls.clear();
    ThemeMan::UnloadResourcesFor(ThemeMan::kResource_Bundle | ThemeMan::kResource_Music | ThemeMan::kResource_Ambience,
                                 Hash("marsh"));
    // All three kinds are asked for, but only ambience was loaded, so only its two channels fade:
    // no bundle unload and no fade on channel 0.
    EXPECT_EQ(services.calls, (std::vector<std::string>{"fade 1 0", "fade 2 0"}));
    // The hash of the empty name marks a kind with nothing loaded, which is why the second unload
    // below finds nothing to stop.
    EXPECT_EQ(ThemeMan::GetLoadedThemeHash(ThemeMan::kResource_Ambience), Hash(""));
    services.calls.clear();
    ThemeMan::UnloadResourcesFor(ThemeMan::kResource_Ambience, Hash("marsh"));
    EXPECT_TRUE(services.calls.empty());
}

TEST_F(ThemeManTest, AFailingBundleLeavesMusicAndAmbience)
{
    ASSERT_EQ(ThemeMan::LoadResourcesFor(ThemeMan::kResource_Music | ThemeMan::kResource_Ambience, Hash("china")), S_OK);
    services.calls.clear();
    services.failBundle = true;
    EXPECT_EQ(ThemeMan::LoadResourcesFor(ThemeMan::kResource_Bundle | ThemeMan::kResource_Music |
                                             ThemeMan::kResource_Ambience,
                                         Hash("marsh")),
              E_FAIL);
    // No "unload" comes first because china's bundle was never loaded here. The failure ends the
    // call before music or ambience is reached, so china's keep playing.
    EXPECT_EQ(services.calls, std::vector<std::string>{"load Marsh"});
    EXPECT_EQ(ThemeMan::GetLoadedThemeHash(ThemeMan::kResource_Bundle), Hash(""));
    EXPECT_EQ(ThemeMan::GetLoadedThemeHash(ThemeMan::kResource_Music), Hash("china"));
    EXPECT_EQ(ThemeMan::GetLoadedThemeHash(ThemeMan::kResource_Ambience), Hash("china"));

    // A theme the group lacks changes nothing at all.
    services.calls.clear();
    // The theme is looked up before anything is stopped; otherwise china's music would already
    // have faded when the call failed.
    EXPECT_EQ(ThemeMan::LoadResourcesFor(ThemeMan::kResource_Music, Hash("atlantis")), E_FAIL);
    EXPECT_TRUE(services.calls.empty());
    EXPECT_EQ(ThemeMan::GetLoadedThemeHash(ThemeMan::kResource_Music), Hash("china"));
}

TEST_F(ThemeManTest, TheCurrentThemeFollowsTheWorld)
{
    world.worldTheme = "marsh";
    ASSERT_NE(ThemeMan::GetCurrentThemeDatum(), nullptr);
    EXPECT_STREQ(ThemeMan::GetCurrentThemeDatum()->GetNameText(), "marsh");
    world.worldTheme = "";
    // An empty world theme keeps the last answer, marsh, instead of falling back to the group's
    // first theme.
    EXPECT_STREQ(ThemeMan::GetCurrentThemeDatum()->GetNameText(), "marsh");
    world.worldTheme = "atlantis";
    // A name that is set but unknown does fall back, to china as the first entry.
    EXPECT_STREQ(ThemeMan::GetCurrentThemeDatum()->GetNameText(), "china");
    world.worldTheme = "MARSH";
    EXPECT_EQ(ThemeMan::LoadResources(ThemeMan::kResource_Music), S_OK);
    EXPECT_EQ(services.calls, std::vector<std::string>{"play 0 g/music m/in"});
    ThemeMan::UnloadResources(ThemeMan::kResource_Music);
    EXPECT_EQ(services.calls.back(), "fade 0 0");
}

TEST_F(ThemeManTest, TextsAndTemplates)
{
    EXPECT_STREQ(ThemeMan::GetThemeTitle("marsh"), "Marsh");
    EXPECT_STREQ(ThemeMan::GetThemeTitle("atlantis"), "China");

    ThemeInfo info;
    EXPECT_EQ(ThemeMan::GetThemeInfo("china", &info), S_OK);
    EXPECT_STREQ(info.name, "china");
    EXPECT_EQ(info.nameHash, Hash("china"));
    EXPECT_EQ(info.entryIndex, 0u);
    EXPECT_STREQ(info.title, "China");
    EXPECT_STREQ(info.frontendResource, "FE_Theme_China");
    EXPECT_STREQ(info.ambientTrack, "Ambience/China_Valley");
    EXPECT_STREQ(info.loadingScreen, "FE_Loading_China");
    EXPECT_EQ(ThemeMan::GetThemeInfo("atlantis", &info), E_FAIL);
    EXPECT_EQ(info.name, nullptr);
    EXPECT_EQ(info.title, nullptr);

    // (theme, type, index) -> the template, the "FETitle" child skipped.
    const struct
    {
        const char* theme;
        uint32_t type;
        // Counts the children left after "FETitle", whatever their case: in marsh's type 1, 0 is
        // "t/flat0", 1 is "t/odd" and 2 is "t/flat1". The largest uint32_t is tried because adding
        // one for the skipped title would wrap it to 0.
        uint32_t index;
        const char* want;
    } rows[] = {
        {"china", 0, 0, "RLGTemplates:/china_hills.wld"}, {"china", 1, 0, "RLGTemplates:/china_cavern.wld"},
        {"china", 0, 1, ""},       {"china", 2, 0, ""},        {"marsh", 1, 0, "t/flat0"},
        {"marsh", 1, 1, "t/odd"},  {"marsh", 0, 0, "t/note"},  {"marsh", 1, 0xFFFFFFFFu, ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(std::string(ThemeMan::GetRandomTemplate(row.theme, row.type, row.index)), row.want)
            << row.theme << " " << row.type << " " << row.index;

    EXPECT_EQ(ThemeMan::GetTemplateTypeCount("china"), 2u);
    // Every child counts as a type here, Note included.
    EXPECT_EQ(ThemeMan::GetTemplateTypeCount("marsh"), 3u);
    EXPECT_EQ(ThemeMan::GetTemplateCount("marsh", 1), 2u); // "template" is not "Template"
    EXPECT_EQ(ThemeMan::GetTemplateCount("marsh", 3), 0u);
    EXPECT_STREQ(ThemeMan::GetTemplateTypeTitle("marsh", 2), "Pools");
    EXPECT_STREQ(ThemeMan::GetTemplateTypeTitle("marsh", 5), "");

    // Only "Type" children count (any case); the first holding the template wins.
    EXPECT_EQ(ThemeMan::FindTemplateType("marsh", "t/note"), -1);
    // This search numbers only the "Type" children, so Note takes no number: "type" is 0 here but
    // 1 in GetRandomTemplate.
    EXPECT_EQ(ThemeMan::FindTemplateType("marsh", "t/flat1"), 0);
    // Only exact "Template" entries are numbered, so "t/odd" is passed over and "t/flat1" is 1,
    // where GetRandomTemplate reaches it with 2.
    EXPECT_EQ(ThemeMan::FindTemplateIndex("marsh", "t/flat1"), 1);
    EXPECT_EQ(ThemeMan::FindTemplateType("marsh", "t/pool0"), 1);
    EXPECT_EQ(ThemeMan::FindTemplateIndex("marsh", "t/pool0"), 0);
    // Key names may match in any case, but template paths must match exactly.
    EXPECT_EQ(ThemeMan::FindTemplateType("marsh", "T/POOL0"), -1);
    EXPECT_EQ(ThemeMan::FindTemplateType("china", "RLGTemplates:/china_cavern.wld"), 1);
}

TEST(ThemeManEmptyGroupTest, AnEmptyGroupAnswersNothing)
{
    LandscapeKit::BundleMounts mounts;
    // With no entry there is no first theme to stand in either, so each query gives its own empty
    // answer: null, empty text, 0, -1 or E_FAIL.
    LandscapeKit::Themes themes({"china"}, false);
    LandscapeKit::FakeWorld world;
    FakeServices services;
    EXPECT_EQ(ThemeMan::GetCurrentThemeDatum(), nullptr);
    EXPECT_STREQ(ThemeMan::GetThemeTitle("china"), "");
    EXPECT_EQ(ThemeMan::GetTemplateTypeCount("china"), 0u);
    EXPECT_EQ(ThemeMan::GetTemplateCount("china", 0), 0u);
    EXPECT_EQ(std::string(ThemeMan::GetRandomTemplate("china", 0, 0)), "");
    EXPECT_EQ(ThemeMan::FindTemplateType("china", "x"), -1);
    EXPECT_EQ(ThemeMan::LoadResources(ThemeMan::kResource_Music), E_FAIL);
    EXPECT_EQ(ThemeMan::LoadResourcesFor(ThemeMan::kResource_Music, HuxScript::Hash("china")), E_FAIL);
    ThemeInfo info;
    EXPECT_EQ(ThemeMan::GetThemeInfo("china", &info), E_FAIL);
    EXPECT_TRUE(services.calls.empty());
}

TEST(ThemeManProgramTest, TheProgramsServicesPlayOnTheSoundResourceService)
{
    LandscapeKit::BundleMounts mounts;
    LandscapeKit::Themes themes;
    SoundKit::Rig rig;
    SoundResourceMan* sounds = rig.sounds.Get();
    ASSERT_NE(sounds, nullptr);
    // No graphical resource manager: the bundle fails and nothing else is touched.
    EXPECT_EQ(ThemeMan::LoadResourcesFor(ThemeMan::kResource_Bundle | ThemeMan::kResource_Music, HuxScript::Hash("china")),
              E_FAIL);
    EXPECT_FALSE(sounds->GetMusicLayer(0, 0)->instance);
    // Without the bundle bit the missing graphical manager no longer matters, and the load
    // succeeds.
    ASSERT_EQ(ThemeMan::LoadResourcesFor(ThemeMan::kResource_Music | ThemeMan::kResource_Ambience,
                                         HuxScript::Hash("china")),
              S_OK);
    EXPECT_STREQ(sounds->GetMusicEventName(0, 0), "Music/China_InGame");
    EXPECT_STREQ(sounds->GetMusicEventName(1, 0), "Ambience/China_Valley");
    EXPECT_STREQ(sounds->GetMusicEventName(2, 0), "Ambience/China_River");
    EXPECT_EQ(sounds->GetMusicLayer(2, 0)->group, "Skurls/Ambience");
    for (uint32_t channel = 0; channel < SoundResourceMan::kMusicChannels; ++channel)
        EXPECT_TRUE(sounds->GetMusicLayer(channel, 0)->instance) << "prepared on channel " << channel;
    // The theme's snapshot was loaded on first use and plays alone.
    const int32_t valley = rig.audio->LoadSnapshot("Valley");
    // Must hold before the cast below, which would turn a negative index into a huge slot number.
    ASSERT_GE(valley, 0);
    // Starts at a value that matches neither accepted state, so a query that writes nothing fails
    // the check.
    int32_t state = -1;
    rig.audio->GetSnapshotSlot(static_cast<uint32_t>(valley)).instance.GetPlaybackState(&state);
    EXPECT_TRUE(state == kAudioPlayback_Playing || state == kAudioPlayback_Starting) << state;

    // Loading only prepared the music; it is started here so that the unload has something playing
    // to stop.
    for (uint32_t channel = 0; channel < SoundResourceMan::kMusicChannels; ++channel)
        sounds->StartMusic(channel, 0);
    ThemeMan::UnloadResourcesFor(ThemeMan::kResource_Music | ThemeMan::kResource_Ambience, HuxScript::Hash("china"));
    // The unload fades, so the layer is checked for a stop request, not for a missing instance.
    for (uint32_t channel = 0; channel < SoundResourceMan::kMusicChannels; ++channel)
        EXPECT_EQ(sounds->GetMusicLayer(channel, 0)->stopRequested, 1u) << channel;
}
