// The master menu as the player first meets it, on the shipped bundle as the shell runs it: start
// pressed on the title, the menu's version item draws the build's numbers in the frame the
// program presents, and the start that led there registered every callback without a refusal.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Skurls/App/BuildInfo.h"
#include "host/DisplayLink.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/ScreenFrameKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/TitlePressKit.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Fonts/FM_Font.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace
{
constexpr int kFrameLimit = 1500;
constexpr const char* kVersionItem = "TXT_Version";
// Frames the master menu has shown before its frame is read back: its panel has faded in.
constexpr uint32_t kReadAfter = 40;

std::string BuildVersion()
{
    return std::to_string(GetBuildNumber()) + "." + std::to_string(GetBuildRevision());
}

class MenuProbe : public host::FrameSource
{
public:
    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        ++SteppedClockKit::DisplayFrames();
        if (grabbing)
        {
            grabbing = false;
            frame.Take();
            host::DisplayLink::Main().Stop();
            return;
        }
        press.Frame();
        const cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetPublished();
        const cIP2_RFlowBase* shown =
            flow != nullptr && flow->IsInitialised() ? flow->GetCurrentScene() : nullptr;
        if (shown == nullptr || shown->GetName() != "MasterMenu")
            return;
        const cIP2_2DScene* scene = flow->GetCurrentScene2D();
        const auto* version =
            scene != nullptr ? static_cast<const cIP2_2DTxt*>(scene->GetItemByName(kVersionItem)) : nullptr;
        if (version == nullptr || version->GetType() != cIP2_2DTxt::kType || ++menuFrames < kReadAfter)
            return;
        // What the item holds as its frame is drawn, and how wide its font lays the build's text out.
        text = version->GetText();
        shownItem = version->IsShown();
        box = version->GetRect();
        if (FM_Font* font = version->GetFont())
            versionWidth = float(
                font->GetTextWidth(BuildVersion().c_str(), version->HasFlagBits(cIP2_2DP::kFlag_Localised)));
        frame.Arm();
        grabbing = true;
    }

    TitlePressKit::StartPress press;
    uint32_t menuFrames = 0;
    bool grabbing = false, shownItem = false;
    std::string text;
    cIP2_Rect box{};
    float versionWidth = 0.0f;
    ScreenFrameKit::Frame frame;
};

struct MenuRun : ProgramRunKit::StagedRun
{
    MenuProbe probe;
    std::vector<std::string> uiLog;
};

MenuRun& MenuRunOnce()
{
    return SteppedClockKit::RunOnceOnShippedBundleLogged<MenuRun>(kFrameLimit);
}

// Ink within this many units of where the font's advances put a text's ends: a glyph's bearing.
constexpr float kInkSlack = 6.0f;
// How far about the item's box the frame is searched for its glyphs.
constexpr float kSearchMargin = 20.0f;

// The white glyph pixels about a box, read a unit apart: their count, how many runs of lit
// columns they make (one per glyph where glyphs do not touch), and the leftmost and rightmost
// lit column.
struct GlyphSpan
{
    uint32_t lit = 0;
    size_t runs = 0;
    float left = 0.0f, right = 0.0f;
};

GlyphSpan GlyphsAround(const ScreenFrameKit::Frame& frame, const cIP2_Rect& box)
{
    GlyphSpan span;
    bool litBefore = false, any = false;
    for (float x = box.x - box.w / 2.0f - kSearchMargin; x <= box.x + box.w / 2.0f + kSearchMargin; x += 1.0f)
    {
        bool litColumn = false;
        for (float y = box.y - box.h / 2.0f - kSearchMargin; y <= box.y + box.h / 2.0f + kSearchMargin;
             y += 1.0f)
        {
            const uint8_t* p = frame.At(x, y);
            if (p != nullptr && p[0] >= 160 && p[1] >= 160 && p[2] >= 160)
            {
                ++span.lit;
                litColumn = true;
            }
        }
        if (litColumn)
        {
            span.left = any ? span.left : x;
            span.right = x;
            any = true;
            span.runs += litBefore ? 0 : 1;
        }
        litBefore = litColumn;
    }
    return span;
}
} // namespace

TEST(AppMasterMenuVersionTest, TheStartThatLedToTheMenuRegisteredEveryCallbackWithoutARefusal)
{
    const MenuRun& run = MenuRunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_TRUE(run.probe.press.SignedIn());
    ASSERT_GE(run.probe.menuFrames, kReadAfter) << "the master menu was never reached";
    ASSERT_FALSE(run.uiLog.empty()) << "the UI's log was not taken";
    for (const std::string& line : run.uiLog)
        EXPECT_FALSE(ProgramRunKit::IsRegistrationRefusal(line)) << line;
}

// The item holds the build's "number.revision" as its frame is drawn, and the frame shows it:
// white glyphs on the menu's panel, one for each character, from the box's left edge across the
// width the item's font gives that text. An unbound field draws nothing, and "-" one narrow glyph.
TEST(AppMasterMenuVersionTest, TheMenusVersionItemDrawsTheBuildsNumbersOnTheScreen)
{
    const MenuRun& run = MenuRunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const MenuProbe& probe = run.probe;
    ASSERT_FALSE(probe.frame.pixels.empty()) << "no frame of the master menu was read back";
    EXPECT_TRUE(probe.shownItem);
    const std::string expected = BuildVersion();
    EXPECT_EQ(probe.text, expected);
    ASSERT_GT(probe.versionWidth, 0.0f);

    const GlyphSpan span = GlyphsAround(probe.frame, probe.box);
    EXPECT_GT(span.lit, 40u) << "lit pixels about the box at (" << probe.box.x << ", " << probe.box.y << ")";
    EXPECT_EQ(span.runs, expected.size()) << "glyphs drawn for \"" << expected << "\"";
    const float left = probe.box.x - probe.box.w / 2.0f;
    EXPECT_NEAR(span.left, left, kInkSlack);
    EXPECT_NEAR(span.right, left + probe.versionWidth, kInkSlack);
}
