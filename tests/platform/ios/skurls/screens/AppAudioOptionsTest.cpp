// The audio and graphics options in the running program on the shipped bundle, reached by a host
// finger: on the settings screen the Low graphics row, then the audio screen's music down arrow
// twice, then Back twice. The music is two tenths lower and the level Low in the save the
// program writes, and a second start of the program in the same support folder plays with both.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Skurls/App/GameApp.h"
#include "Skurls/DataFields/VolumeFields.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Sound/SoundResourceMan.h"
#include "host/DisplayLink.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/ScreenTapKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/TitlePressKit.h"

namespace
{
constexpr int kFrameLimit = 2400;
// Frames a screen is on show before it is touched, and between taps.
constexpr uint32_t kSettle = 30;
constexpr uint32_t kAfterTap = 10;
constexpr float kUnread = -1.0f;

std::filesystem::path PlayerSaveFolder()
{
    return std::filesystem::path(ProgramRunKit::ProcessSupportFolder()) /
           std::to_string(static_cast<long>(Platform::kDevicePlayerCode));
}

uint64_t PrimaryGamer()
{
    return UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser()).GetGamer();
}

bool SavesIdle()
{
    const SaveGameMan* saves = SaveGameMan::GetInstance();
    return saves != nullptr && saves->IsIdle();
}

// What the options hold: the cache's music and level, and the saved ones.
struct Options
{
    float cachedMusic = kUnread;
    uint32_t cachedLevel = 99;
    float savedMusic = kUnread;
    uint32_t savedLevel = 99;
    float appliedMusic = kUnread;
    bool skyBox = true;

    void Read()
    {
        if (const NUI_Cache* cache = NUI_Cache::GetInstance())
        {
            cachedMusic = cache->MusicVolume;
            cachedLevel = cache->GraphicsLevel;
        }
        savedMusic = SaveData::GetMusicVolume(PrimaryGamer(), kUnread);
        savedLevel = SaveData::GetGraphicsLevel(PrimaryGamer(), 99);
        if (const SoundResourceMan* sounds = SoundResourceMan::GetInstance())
            appliedMusic = sounds->GetMusicVolume();
        if (GameApp* app = GameApp::GetGameInstance())
            skyBox = app->GetSettings().SkyBox;
    }
};

// A host finger on the running program: the start press, then one step a frame until done.
class WalkingProbe : public host::FrameSource
{
public:
    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        ++SteppedClockKit::DisplayFrames();
        if (done)
            return;
        press.Frame();
        walk.Frame();
        Step();
    }
    void Finish()
    {
        walk.Up();
        press.Release();
        done = true;
        host::DisplayLink::Main().Stop();
    }

    TitlePressKit::StartPress press;
    ScreenTapKit::Walk walk;
    bool done = false;

protected:
    virtual void Step() = 0;
};

class AudioOptionsProbe : public WalkingProbe
{
public:
    float musicBefore = kUnread;
    Options afterBack;

private:
    enum class Stage
    {
        kMenu,
        kSettings,
        kAudio,
        kSettingsAgain,
        kMenuAgain,
    };

    void Step() override
    {
        switch (m_stage)
        {
        case Stage::kMenu:
            if (press.SignedIn() && walk.OnShow("MasterMenu") >= kSettle &&
                !walk.Tap("BTN_Settings", kSettle))
                return Finish();
            if (walk.OnShow("Settings") > 0)
                m_stage = Stage::kSettings;
            return;
        case Stage::kSettings:
        {
            const uint32_t on = walk.OnShow("Settings");
            if (on == kSettle && NUI_Cache::GetInstance() != nullptr)
                musicBefore = NUI_Cache::GetInstance()->MusicVolume;
            if (on >= kSettle && !walk.Tap("BTN_GraphicsLow", kSettle))
                return Finish();
            if (!TapOnceIdle("BTN_Audio", on, kSettle + kAfterTap, &m_audioAt))
                return Finish();
            if (walk.OnShow("Audio") > 0)
                m_stage = Stage::kAudio;
            return;
        }
        case Stage::kAudio:
        {
            const uint32_t on = walk.OnShow("Audio");
            if (!TapOnceIdle("BTN_MusicDown", on, kSettle, &m_firstDownAt) ||
                (m_firstDownAt != 0 &&
                 !TapOnceIdle("BTN_MusicDown", on, m_firstDownAt + kAfterTap, &m_secondDownAt)) ||
                (m_secondDownAt != 0 &&
                 !TapOnceIdle("BTN_Back", on, m_secondDownAt + kAfterTap, &m_audioBackAt)))
                return Finish();
            if (walk.OnShow("Settings") > 0)
                m_stage = Stage::kSettingsAgain;
            return;
        }
        case Stage::kSettingsAgain:
            if (!TapOnceIdle("BTN_Back", walk.OnShow("Settings"), kSettle, &m_settingsBackAt))
                return Finish();
            if (walk.OnShow("MasterMenu") > 0)
                m_stage = Stage::kMenuAgain;
            return;
        case Stage::kMenuAgain:
            if (walk.OnShow("MasterMenu") >= kSettle && SavesIdle())
            {
                afterBack.Read();
                return Finish();
            }
            return;
        }
    }

    // A tap on the named item of the screen on show (on: the frames it has been, 0 once another
    // shows) once it has been on show for earliest frames and no save runs: the frame it goes
    // down on is kept in at (0 until then). False when the screen has no such item.
    bool TapOnceIdle(const char* name, uint32_t on, uint32_t earliest, uint32_t* at)
    {
        if (on == 0)
            return true;
        if (*at == 0 && on >= earliest && SavesIdle())
            *at = on + 1;
        return *at == 0 || walk.Tap(name, *at);
    }

    Stage m_stage = Stage::kMenu;
    uint32_t m_audioAt = 0, m_firstDownAt = 0, m_secondDownAt = 0, m_audioBackAt = 0, m_settingsBackAt = 0;
};

// A second start: the player signed in, the saves read and the options applied.
class FreshStartProbe : public WalkingProbe
{
public:
    Options options;

private:
    void Step() override
    {
        if (press.SignedIn() && walk.OnShow("MasterMenu") >= kSettle && SavesIdle())
        {
            options.Read();
            Finish();
        }
    }
};

struct AudioRun : ProgramRunKit::StagedRun
{
    AudioOptionsProbe probe;
};

struct FreshRun : ProgramRunKit::StagedRun
{
    FreshStartProbe probe;
};

struct Runs
{
    AudioRun options;
    FreshRun fresh;
};

// Both runs from no save, made once; the player's save goes after them.
const Runs& AudioPrograms()
{
    static Runs* runs = []
    {
        auto* made = new Runs;
        std::error_code ignored;
        std::filesystem::remove_all(PlayerSaveFolder(), ignored);
        SteppedClockKit::DisplayFrames() = 0;
        SteppedClockKit::RunOnShippedBundle(&made->options.probe, kFrameLimit, &made->options);
        if (!made->options.probe.done)
            made->options.probe.Finish();
        SteppedClockKit::DisplayFrames() = 0;
        SteppedClockKit::RunOnShippedBundle(&made->fresh.probe, kFrameLimit, &made->fresh);
        std::filesystem::remove_all(PlayerSaveFolder(), ignored);
        return made;
    }();
    return *runs;
}
} // namespace

TEST(AppAudioOptionsTest, TheLoweredMusicAndLowGraphicsAreSavedAndAFreshStartPlaysWithThem)
{
    const Runs& runs = AudioPrograms();
    const AudioRun& run = runs.options;
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_TRUE(run.probe.done);
    const std::vector<std::string>& reached = run.probe.walk.reached;
    ASSERT_FALSE(reached.empty());
    EXPECT_EQ(reached.back(), "MasterMenu");
    ASSERT_GE(run.probe.musicBefore, 0.2f) << "the music starts high enough to go down twice";
    const int32_t lowered = ShownVolume(run.probe.musicBefore) - 20;
    const Options& saved = run.probe.afterBack;
    EXPECT_EQ(ShownVolume(saved.cachedMusic), lowered);
    EXPECT_EQ(ShownVolume(saved.savedMusic), lowered);
    EXPECT_EQ(saved.cachedLevel, 0u);
    EXPECT_EQ(saved.savedLevel, 0u);

    const FreshRun& fresh = runs.fresh;
    ASSERT_EQ(fresh.result, 0) << fresh.nslog;
    ASSERT_TRUE(fresh.probe.done) << "the second start never reached the master menu with its saves read";
    EXPECT_EQ(ShownVolume(fresh.probe.options.cachedMusic), lowered);
    EXPECT_EQ(ShownVolume(fresh.probe.options.appliedMusic), lowered) << "the sound system plays at it";
    EXPECT_EQ(fresh.probe.options.cachedLevel, 0u);
    EXPECT_FALSE(fresh.probe.options.skyBox) << "the Low level's display settings";
}
