// The drop-down notice as the player meets it: in the program on a bundle whose flow starts at
// an empty scene of the test's own, the boot's service start has made the overlay service and
// built its panel from the shipped front-end blob; a probe pushes one notice (no milestone
// completes in a run this short), and the program's own updates slide it down on the stepped
// tick count, keep it, and slide it back up. The panel's place is read from the Gui's tree and
// the frames presented are read back: one before the notice, one when it is down (past the
// 500 ms slide), one 4 s later when it has gone.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Skurls/Gui/FrontEnd/OverlayMan.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Gui/Items/GuiListItem.h"
#include "Skurls/Gui/Items/GuiTextItem.h"
#include "host/DisplayLink.h"
#include "platform/ios/TempDir.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/StillSceneKit.h"
#include "ui/Flow/cIP2_RFlowSystem.h"

namespace
{
constexpr int kFrameLimit = 900;
// Frames after the front end is up (a frame is 1000/60 ms of the stepped tick): the first read,
// the push, the read when down (past the 500 ms slide), and the read 4 s after it.
constexpr int kBeforeAt = 10, kPushAt = 12, kDownAt = kPushAt + 40, kGoneAt = kDownAt + 240, kGiveUpAt = 500;
constexpr const char* kTitle = "FE.Overlay.Reward.Title";

using StillSceneKit::Frame;

// What the panel was at one read.
struct PanelState
{
    uint32_t phase = 99;
    bool shown = false;
    float y = 0.0f;
    std::string title;
};

class OverlayProbe : public StillSceneKit::Probe
{
public:
    OverlayProbe() : Probe(kGiveUpAt) {}

    struct Reading
    {
        PanelState state;
        Frame frame;
    };
    bool ready = false;
    float hiddenY = 0.0f, shownY = 0.0f;
    Reading before, down, gone;

private:
    void OnFrame(int frame) override
    {
        OverlayMan* overlay = OverlayMan::GetInstance();
        if (frame == kBeforeAt)
            Arm(&before.frame);
        if (frame == kPushAt)
        {
            hiddenY = overlay->GetHiddenPos().y;
            shownY = overlay->GetShownPos().y;
            before.state = Read(*overlay);
            overlay->Push(1, kTitle, "FE.Overlay.Reward.Text", OverlayVisual(), 1.0f, 0.0f, 4.0f);
        }
        if (frame == kDownAt)
        {
            down.state = Read(*overlay);
            Arm(&down.frame);
        }
        if (frame == kGoneAt)
        {
            gone.state = Read(*overlay);
            Arm(&gone.frame);
        }
        if (frame > kGoneAt + 1)
            Finish();
    }

    bool Ready() override
    {
        const OverlayMan* overlay = OverlayMan::GetInstance();
        cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
        ready = overlay != nullptr && overlay->GetDialog().IsValid() && flow != nullptr &&
                flow->GetCurrentScene2D() != nullptr;
        return ready;
    }

    static PanelState Read(const OverlayMan& overlay)
    {
        PanelState state;
        state.phase = overlay.GetPhase();
        state.shown = overlay.GetDialog().HasAnyFlag(Gui::BaseItemImpl::kFlag_Visible);
        state.y = overlay.GetDialogPosition().y;
        const Gui::Handle title = overlay.GetDialog().FindChild("Title1");
        if (title.IsValid())
            state.title = static_cast<Gui::TextItemImpl*>(title.Get())->GetText().CStr();
        return state;
    }
};

struct OverlayRun : ProgramRunKit::StagedRun
{
    OverlayProbe probe;
};

OverlayRun& RunOnce()
{
    return SteppedClockKit::RunOnceOnBundle<OverlayRun>(
        []
        {
            static TempDir bundle;
            StillSceneKit::Stage(bundle.Path(), "OverlayProbe", "overlayprobe.json");
            return bundle.Path();
        },
        kFrameLimit);
}

const OverlayProbe& ReadProbe()
{
    OverlayRun& run = RunOnce();
    EXPECT_EQ(run.result, 0) << run.nslog;
    return run.probe;
}

// The pixels of the top third of the screen (where the panel drops) that differ between frames.
uint32_t ChangedAtTheTop(const Frame& a, const Frame& b)
{
    uint32_t changed = 0;
    if (a.width != b.width || a.height != b.height)
        return ~0u;
    for (uint32_t y = 0; y < a.height / 3; ++y)
        for (uint32_t x = 0; x < a.width; ++x)
        {
            const size_t at = (size_t(y) * a.width + x) * 4;
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(a.pixels[at + c]) - int(b.pixels[at + c])) > 24)
                {
                    ++changed;
                    break;
                }
        }
    return changed;
}
} // namespace

TEST(AppOverlayTest, TheBootMakesTheServiceAndItsPanelWithoutAWord)
{
    OverlayRun& run = RunOnce();
    const OverlayProbe& probe = run.probe;
    ASSERT_TRUE(probe.done);
    ASSERT_TRUE(probe.ready) << "the boot never made the overlay service with its panel";
    for (const std::string& line : ProgramRunKit::Lines(run.log))
    {
        EXPECT_EQ(line.find("***Error"), std::string::npos) << line;
        EXPECT_EQ(line.find("***Warning"), std::string::npos) << line;
    }
}

TEST(AppOverlayTest, TheNoticeDropsDownStaysAndGoesOnTheProgramsOwnUpdates)
{
    const OverlayProbe& probe = ReadProbe();
    ASSERT_TRUE(probe.ready);
    EXPECT_EQ(probe.before.state.phase, 0u);
    EXPECT_FALSE(probe.before.state.shown);
    EXPECT_EQ(probe.before.state.y, probe.hiddenY);
    EXPECT_GT(probe.hiddenY, probe.shownY);
    EXPECT_EQ(probe.down.state.phase, 1u) << "down after its 500 ms slide";
    EXPECT_TRUE(probe.down.state.shown);
    EXPECT_EQ(probe.down.state.y, probe.shownY);
    EXPECT_EQ(probe.down.state.title, "Reward unlocked") << "its title translated from the language table";
    EXPECT_EQ(probe.gone.state.phase, 0u) << "gone 4 s later";
    EXPECT_FALSE(probe.gone.state.shown);
    EXPECT_EQ(probe.gone.state.y, probe.hiddenY);
}

TEST(AppOverlayTest, TheFramesAroundTheNoticeArePresentedAndRead)
{
    const OverlayProbe& probe = ReadProbe();
    for (const OverlayProbe::Reading* reading : {&probe.before, &probe.down, &probe.gone})
        EXPECT_FALSE(reading->frame.pixels.empty()) << "a frame was presented and read";
}

// The two below are off until the renderer draws text and sprite-set instances: the panel is
// texts over a mesh of its own, and the cull hands on programmable shapes only, so nothing of it
// reaches the frame yet (the frame with the notice down equals the frame before it). The screen
// also changes by itself over the four seconds (a few dozen pixels at the top), so the last one
// will want the panel's own box once the panel is drawn.
TEST(AppOverlayTest, DISABLED_TheFrameShowsThePanelAtTheTopWhileItIsDown)
{
    const OverlayProbe& probe = ReadProbe();
    ASSERT_FALSE(probe.down.frame.pixels.empty());
    EXPECT_GT(ChangedAtTheTop(probe.before.frame, probe.down.frame), 100u);
}

TEST(AppOverlayTest, DISABLED_OnceGoneTheScreenIsAsBefore)
{
    const OverlayProbe& probe = ReadProbe();
    ASSERT_FALSE(probe.gone.frame.pixels.empty());
    EXPECT_EQ(ChangedAtTheTop(probe.before.frame, probe.gone.frame), 0u);
}
