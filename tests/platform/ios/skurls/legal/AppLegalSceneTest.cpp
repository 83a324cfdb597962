// The boot's first scene as the player sees it: the program runs on the shipped bundle as the
// shell runs it, on clocks that step a sixtieth of a second a display frame, and frames of the
// legal scene are read back from the screen it presents. Its backdrop and title fade in where
// the scene file places them, its signal ends the boot's loading screen, and a second run in the
// same process presents the same frames, frame for frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Skurls/Flow/GameFlow.h"
#include "XRender/metal/HMetalDevice.h"
#include "host/DisplayLink.h"
#include "metal/HostScreen.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/ScreenFrameKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "Skurls/Screens/BootScenes.h"
#include "WorldSystem/Random/WS_RandomGenerator.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "Main/Code/Game/Src/Skurls/Screens/PlaceholderReports.h"
#include "ui/UiLogCapture.h"

namespace
{
constexpr int kFrameLimit = 150;
// Frames read back: one every kEvery display frames from the scene's first one on show.
constexpr uint32_t kCaptures = 16;
constexpr uint32_t kEvery = 4;
// The legal scene's backdrop (1200 x 400 at the centre) below its title (900 x 120 at y 60), in
// the scene's centred units (y up), and the backdrop's colour at full strength.
constexpr float kBackdropSampleX = 0.0f, kBackdropSampleY = -150.0f;
constexpr float kTitleX = 0.0f, kTitleY = 60.0f, kTitleW = 900.0f, kTitleH = 120.0f;
constexpr float kBackdropColour[3] = {0.10f, 0.15f, 0.35f};
// Points just inside the backdrop's corners, then just outside its edges.
struct Point
{
    float x, y;
};
constexpr Point kInside[4] = {{-590.0f, -190.0f}, {590.0f, -190.0f}, {-590.0f, 190.0f}, {590.0f, 190.0f}};
constexpr Point kOutside[4] = {{-615.0f, 0.0f}, {615.0f, 0.0f}, {0.0f, -215.0f}, {0.0f, 215.0f}};

struct Capture
{
    uint32_t frame = 0;
    uint64_t hash = 0;
    uint8_t backdrop[3] = {};
    uint8_t inside[4][3] = {};
    uint8_t outside[4][3] = {};
    uint32_t titleLit = 0;
    uint32_t litOutsideTitle = 0;
    float alpha = -1.0f;
};

// The frame's bytes from the first row below the debug overlay's line on.
uint64_t Hash(const std::vector<uint8_t>& bytes, size_t fromByte)
{
    uint64_t h = 1469598103934665603ull;
    for (size_t i = fromByte; i < bytes.size(); ++i)
        h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}

class LegalProbe : public host::FrameSource
{
public:
    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        ++SteppedClockKit::DisplayFrames();
        ++frames;
        ObserveBoot();
        if (m_armed != nullptr)
            Read();
        const cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetPublished();
        cIP2_2DScene* scene = flow != nullptr && flow->IsInitialised() ? flow->GetCurrentScene2D() : nullptr;
        const cIP2_2DP* backdrop = scene != nullptr ? scene->GetItemByName(kLegalFadeItem) : nullptr;
        ObserveFade(backdrop);
        if (backdrop == nullptr || captures.size() >= kCaptures)
            return;
        if (shownAt == 0)
            shownAt = frames;
        if ((frames - shownAt) % kEvery != 0)
            return;
        captures.emplace_back();
        m_armed = &captures.back();
        m_armed->frame = frames - shownAt;
        m_armed->alpha = backdrop->GetColours().c[0][3];
        if (const cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance())
            m_screenWidth = ui->GetScreenSize().width;
        host::HostScreen::Main().CaptureNextFrame();
    }

    uint32_t frames = 0, shownAt = 0;
    uint32_t waitingSeenAt = 0, loadingLeftAt = 0;
    // The frame the backdrop's fade-out was first seen running, and the generator's state then.
    uint32_t fadeOutAt = 0;
    uint8_t generatorStateAtFade = 0xFF;
    std::vector<Capture> captures;

private:
    void ObserveFade(const cIP2_2DP* backdrop)
    {
        const cIP2_2DEventSys* events = backdrop != nullptr ? backdrop->GetEventSystem() : nullptr;
        const cIP2_2DEvent* out = events != nullptr ? events->GetEvent(kLegalFadeEvent) : nullptr;
        if (fadeOutAt != 0 || out == nullptr || !out->m_active)
            return;
        fadeOutAt = frames;
        generatorStateAtFade = WS_RandomGenerator::GetInstance()->GetState();
    }

    void ObserveBoot()
    {
        const GameFlow* game = GameFlow::GetInstance();
        if (game == nullptr)
            return;
        const bool waiting = std::strcmp(game->GetStep().name, "BootWaitForLoading") == 0;
        if (waiting && waitingSeenAt == 0)
            waitingSeenAt = frames;
        if (!waiting && waitingSeenAt != 0 && loadingLeftAt == 0)
            loadingLeftAt = frames;
    }

    void Read()
    {
        Capture& c = *m_armed;
        m_armed = nullptr;
        std::vector<uint8_t> pixels;
        uint32_t width = 0, height = 0;
        HMetalDevice::GetInstance()->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs);
        if (!host::HostScreen::Main().TakeCapturedFrame(&pixels, &width, &height, 2000) || pixels.empty())
            return;
        c.hash = Hash(pixels, ScreenFrameKit::OverlayRows(width, m_screenWidth) * width * 4);
        const float scale = float(width) / m_screenWidth;
        auto at = [&](float x, float y) -> const uint8_t*
        {
            const int32_t px = int32_t(std::lround(float(width) / 2.0f + x * scale));
            const int32_t py = int32_t(std::lround(float(height) / 2.0f - y * scale));
            if (px < 0 || py < 0 || px >= int32_t(width) || py >= int32_t(height))
                return nullptr;
            return &pixels[(size_t(py) * width + size_t(px)) * 4];
        };
        std::memcpy(c.backdrop, at(kBackdropSampleX, kBackdropSampleY), 3);
        for (int i = 0; i < 4; ++i)
        {
            std::memcpy(c.inside[i], at(kInside[i].x, kInside[i].y), 3);
            std::memcpy(c.outside[i], at(kOutside[i].x, kOutside[i].y), 3);
        }
        // The title's white glyphs: bright pixels, counted in its box and in a band around it.
        for (float y = kTitleY - kTitleH; y <= kTitleY + kTitleH; y += 2.0f)
            for (float x = kTitleX - kTitleW / 2.0f - 40.0f; x <= kTitleX + kTitleW / 2.0f + 40.0f; x += 2.0f)
            {
                const uint8_t* p = at(x, y);
                if (p == nullptr || p[0] < 160 || p[1] < 160 || p[2] < 160)
                    continue;
                const bool inBox = std::fabs(x - kTitleX) <= kTitleW / 2.0f && std::fabs(y - kTitleY) <= kTitleH / 2.0f;
                ++(inBox ? c.titleLit : c.litOutsideTitle);
            }
    }

    Capture* m_armed = nullptr;
    float m_screenWidth = 1920.0f;
};

struct LegalRun : ProgramRunKit::StagedRun
{
    LegalProbe probe;
    std::vector<std::string> uiLog;
};

// The process's first run, or its second, made after the first; each kept to the process's end.
LegalRun& RunNumber(int number)
{
    static LegalRun* runs[2] = {};
    for (int i = 0; i <= number; ++i)
        if (runs[i] == nullptr)
        {
            auto* made = new LegalRun;
            // Each run's clocks start where the other's did.
            SteppedClockKit::DisplayFrames() = 0;
            UiLogCapture log;
            SteppedClockKit::RunOnShippedBundle(&made->probe, kFrameLimit, made);
            made->uiLog = log.Lines();
            runs[i] = made;
        }
    return *runs[number];
}

class AppLegalSceneTest : public ::testing::TestWithParam<int>
{
protected:
    static LegalRun& Run() { return RunNumber(GetParam()); }
};

std::string Show(const uint8_t* p)
{
    return std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]);
}
} // namespace

// The first frame read is the one presented as the scene is put up, still the loading screen's;
// from the next on, the scene's own frames.
TEST_P(AppLegalSceneTest, TheBackdropFadesInEvenlyWhereTheSceneFilePlacesIt)
{
    LegalRun& run = Run();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const std::vector<Capture>& c = run.probe.captures;
    ASSERT_EQ(c.size(), kCaptures) << "the legal scene was on show from frame " << run.probe.shownAt;
    for (const Capture& capture : c)
        ASSERT_NE(capture.hash, 0u) << "frame " << capture.frame << " was not read back";
    const uint8_t full[3] = {uint8_t(std::lround(kBackdropColour[0] * 255.0f)),
                             uint8_t(std::lround(kBackdropColour[1] * 255.0f)),
                             uint8_t(std::lround(kBackdropColour[2] * 255.0f))};
    auto near = [](const uint8_t* p, const uint8_t* q, int by)
    { return std::abs(p[0] - q[0]) <= by && std::abs(p[1] - q[1]) <= by && std::abs(p[2] - q[2]) <= by; };
    const uint8_t black[3] = {0, 0, 0};
    // The frame read shows the alpha the probe took as it asked for it.
    const float drawnAlpha = c[1].alpha;
    EXPECT_LT(drawnAlpha, 0.2f) << "it starts all but unseen";
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(float(c[1].backdrop[k]), float(full[k]) * drawnAlpha, 2.0f)
            << "as its timeline has it at alpha " << drawnAlpha << ": " << Show(c[1].backdrop);
    size_t reached = 0;
    for (size_t i = 2; i < c.size(); ++i)
    {
        SCOPED_TRACE("frame " + std::to_string(c[i].frame));
        EXPECT_GE(c[i].backdrop[2], c[i - 1].backdrop[2]) << "it never fades back while fading in";
        if (reached == 0 && near(c[i].backdrop, full, 2))
            reached = i;
        // A tick of the scene's timeline each display frame: its alpha climbs a thirtieth a frame.
        if (c[i].alpha < 1.0f && c[i - 1].alpha < 1.0f)
        {
            EXPECT_NEAR(c[i].alpha - c[i - 1].alpha, float(kEvery) / 30.0f, 1e-4f);
        }
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(near(c[i].outside[k], black, 2))
                << "outside its edge at " << kOutside[k].x << ", " << kOutside[k].y << ": " << Show(c[i].outside[k]);
    }
    ASSERT_NE(reached, 0u) << "it reaches its full colour " << Show(full) << ", last " << Show(c.back().backdrop);
    EXPECT_GE(c[reached].frame, 24u) << "over its half second";
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(near(c.back().inside[k], full, 2))
            << "inside its corner at " << kInside[k].x << ", " << kInside[k].y << ": " << Show(c.back().inside[k]);
}

// The title's white glyphs come up with the backdrop, inside the title's box only.
TEST_P(AppLegalSceneTest, TheTitleFadesInInsideItsBox)
{
    LegalRun& run = Run();
    const std::vector<Capture>& c = run.probe.captures;
    ASSERT_EQ(c.size(), kCaptures);
    EXPECT_EQ(c[1].titleLit, 0u) << "not yet seen";
    EXPECT_GT(c.back().titleLit, 50u) << "glyph pixels in its box";
    for (size_t i = 1; i < c.size(); ++i)
        EXPECT_EQ(c[i].litOutsideTitle, 0u) << "frame " << c[i].frame;
}

TEST_P(AppLegalSceneTest, TheScenesSignalEndsTheBootsLoadingScreenWithoutAWarning)
{
    LegalRun& run = Run();
    ASSERT_EQ(run.result, 0) << run.nslog;
    EXPECT_NE(run.probe.waitingSeenAt, 0u) << "the boot waited at its loading screen";
    EXPECT_NE(run.probe.loadingLeftAt, 0u) << "and went on past it";
    for (const std::string& line : run.uiLog)
        EXPECT_TRUE(line.find("### WARNING ###") == std::string::npos || PlaceholderReports::IsReport(line)) << line;
    for (const std::string& line : ProgramRunKit::Lines(run.log))
        EXPECT_EQ(line.find("***Warning"), std::string::npos) << line;
}

// The boot goes on behind the legal screen, which has the level generator register its themes;
// the backdrop fades out only once the generator is idle again.
TEST_P(AppLegalSceneTest, TheBackdropFadesOutOnceTheLevelGeneratorIsIdle)
{
    LegalRun& run = Run();
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_NE(run.probe.fadeOutAt, 0u) << "the fade-out was started";
    EXPECT_TRUE(run.probe.generatorStateAtFade == WS_RandomGenerator::kState_Idle ||
                run.probe.generatorStateAtFade == WS_RandomGenerator::kState_Created)
        << int(run.probe.generatorStateAtFade);
    EXPECT_TRUE(WS_RandomGenerator::GetInstance()->AreThemesRegistered());
}

INSTANTIATE_TEST_SUITE_P(FirstAndSecondRun, AppLegalSceneTest, ::testing::Values(0, 1));

TEST(AppLegalSceneRuns, TwoRunsPresentTheSameFramesFrameForFrame)
{
    const std::vector<Capture>& first = RunNumber(0).probe.captures;
    const std::vector<Capture>& second = RunNumber(1).probe.captures;
    ASSERT_EQ(first.size(), kCaptures);
    ASSERT_EQ(second.size(), kCaptures);
    for (uint32_t i = 0; i < kCaptures; ++i)
    {
        EXPECT_EQ(first[i].frame, second[i].frame);
        EXPECT_EQ(first[i].alpha, second[i].alpha) << "frame " << first[i].frame;
        EXPECT_EQ(first[i].hash, second[i].hash) << "frame " << first[i].frame;
    }
}
