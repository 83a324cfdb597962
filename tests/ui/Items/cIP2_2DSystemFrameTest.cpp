// The 2D system's life and frame: what it is made with, its start, the virtual screen it sizes
// from the display, and what its update and render do in each play mode.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "XBase/HuxStartup.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/display/XDisplayBase.h"
#include "XRender/display/XDisplayManager.h"
#include "XRender/display/XMetalDisplayContext.h"
#include "XS/actions/XSActions.h"
#include "XS/actions/camera/XCamera.h"
#include "XS/core/XSClasses.h"
#include "ui/CameraPointKit.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/UiLogCapture.h"

namespace
{
// A render manager whose display is a given size.
class DisplayRenderer : public XMetalRenderManager
{
public:
    DisplayRenderer(uint32_t w, uint32_t h) : width(w), height(h) {}
    // The record is cleared first, so the size is all that a caller can learn from this display;
    // the tests vary nothing else about it.
    HRESULT GetDisplayMode(DisplayModeRecord* mode) override
    {
        *mode = DisplayModeRecord{};
        mode->Width = width;
        mode->Height = height;
        return S_OK;
    }
    uint32_t width;
    uint32_t height;
};

// A display that takes the sizes it is given, current for the life of the object; the display
// manager is emptied before and after.
class CurrentDisplay final : public XDisplayBase
{
public:
    // The manager is emptied first, so a display left by an earlier test cannot be the current
    // one. Get is called for its effect, its result being dropped; the test that uses this class
    // then asserts a non-zero id and that GetCurrent answers this object.
    CurrentDisplay()
    {
        XDisplayManager::GetInstance()->Reset();
        Reset();
        id = XDisplayManager::GetInstance()->Create(this, "HuxManualDisplay", nullptr);
        if (id != 0)
            XDisplayManager::GetInstance()->Get(id);
    }
    int32_t Initialise(uint32_t, void*, uint32_t) override { return 0; }
    bool OwnsDevice() const override { return true; }
    XDisplayBase* GetDeviceDisplay() override { return this; }
    XDisplayContext* GetContext() override { return &m_context; }
    void BeginFrame() override {}
    uint32_t id = 0;

private:
    XMetalDisplayContext m_context;
};

// Ties the display to a test's scope. The destructor runs even when an ASSERT leaves the test
// early, and it empties the manager instead of deleting the pointer, because the manager owns the
// object. Copying is deleted, since a copy going out of scope would empty the manager under the
// first.
struct DisplayOfTheTest
{
    DisplayOfTheTest() : display(new CurrentDisplay) {}
    ~DisplayOfTheTest() { XDisplayManager::GetInstance()->Reset(); }
    DisplayOfTheTest(const DisplayOfTheTest&) = delete;
    DisplayOfTheTest& operator=(const DisplayOfTheTest&) = delete;
    CurrentDisplay* display; // the manager's
};

// A system whose parts of the frame are counted and can be made to fail; its flow render can
// call back into the update, as a flow that misbehaves might.
class CountingSystem : public cIP2_2DSystem
{
public:
    // The call is counted before the answer is given, so a part that is told to fail still shows
    // that it was reached.
    bool UpdateInput() override
    {
        ++inputs;
        return inputOk;
    }
    bool UpdateFlow(int32_t, double, double) override
    {
        ++flows;
        return flowOk;
    }
    bool RenderFlow(int32_t, double, double) override
    {
        ++renders;
        // This runs while Render is still on the stack. The answer is kept for the test to read
        // afterwards, and updateAnswer starts as true so that a refusal shows as a change.
        if (updateInsideRender)
            updateAnswer = Update(0, 1.0, 0.016);
        return flowOk;
    }
    int inputs = 0;
    int flows = 0;
    int renders = 0;
    bool inputOk = true;
    bool flowOk = true;
    bool updateInsideRender = false;
    bool updateAnswer = true;
};

// Gives two names for each n from 1 to 7, the plain pass and then its overlay, 14 in all; the
// virtual screen test expects the same count back from GetUiPasses.
std::vector<XString> UiPasses()
{
    std::vector<XString> passes;
    for (int n = 1; n <= 7; ++n)
    {
        XString pass;
        pass.Format("UIPass:PPL_NEWGUI_%d", n);
        passes.push_back(pass);
        pass.Format("UIPass:PPL_NEWGUI_%d_OVERLAY", n);
        passes.push_back(pass);
    }
    return passes;
}

// The scene classes (the 2D camera among them) started as the program starts them.
void StartSceneClasses()
{
    // The initialiser of the static runs once in the process, so the classes are linked and the
    // startup passes run a single time however many tests call this. Later calls only assert the
    // stored result. An ASSERT in a helper returns from the helper alone, so the calling test goes
    // on after a failure.
    static const bool started = [] {
        XSLinkClasses(nullptr, 0);
        XSLinkActions(nullptr, 0);
        return HuxRunStartupPasses() == S_OK;
    }();
    ASSERT_TRUE(started);
}

// An id holds its type in the upper 16 bits and its index in the lower 16: these are type 11002
// with index 40 and index 41. Masking with 0xFFFF gives the index back, as the restart test does.
constexpr uint32_t kFirstMonitor = (11002u << 16) | 40u;
constexpr uint32_t kSecondMonitor = (11002u << 16) | 41u;

// Both registrations below use this one function, so a lookup tells them apart by id and not by
// the function it finds.
uint32_t Fires(uint32_t, cIP2_2DP*)
{
    return 1;
}

bool RegisterFirst(cIP2_CallbackInterface* callbacks)
{
    return callbacks->RegisterCallback(kFirstMonitor, reinterpret_cast<cIP2_CallbackFunc>(&Fires));
}

bool RegisterSecond(cIP2_CallbackInterface* callbacks)
{
    return callbacks->RegisterCallback(kSecondMonitor, reinterpret_cast<cIP2_CallbackFunc>(&Fires));
}

// MakeA and MakeB build the same thing but must stay two functions: the registration test compares
// their addresses to see which one was kept.
cIP2_2DP* MakeA()
{
    return new cIP2_2DP();
}
cIP2_2DP* MakeB()
{
    return new cIP2_2DP();
}
} // namespace

TEST(cIP2_2DSystemFrameTest, ConstructionLeavesItUninitialisedAtTheDesignSize)
{
    cIP2_2DSystem ui;
    EXPECT_EQ(ui.m_ShowSubtitles, 1);
    EXPECT_FALSE(ui.IsInitialised());
    EXPECT_FALSE(ui.IsSuspended());
    EXPECT_EQ(ui.GetScreenSize().width, 1920.0f);
    EXPECT_EQ(ui.GetScreenSize().height, 1080.0f);
    // These 100 by 100 units are what the system still holds after a start with a renderer that
    // reports a zero size, as the display test below expects.
    EXPECT_EQ(ui.GetDisplaySize().width, 100.0f);
    EXPECT_EQ(ui.GetDisplaySize().height, 100.0f);
    EXPECT_EQ(ui.GetViewport().width, 1.0f);
    EXPECT_EQ(ui.GetClock().m_PlayMode, 0);
    EXPECT_EQ(ui.GetClock().m_LastTick, -999.0);
    EXPECT_EQ(ui.GetActiveScene(), nullptr);
    EXPECT_FALSE(ui.IsDisplay16x9());
}

// The camera shows the virtual screen, not the display's pixels: a point drawn on the display
// lies where the pointer, the screen size times its share of the view, reports it. A camera of
// the pixels drew a wide phone's items at 0.92 of their distance from the centre.
TEST(cIP2_2DSystemFrameTest, TheVirtualScreenAlwaysHoldsTheDesignAreaAndTheCameraShowsIt)
{
    StartSceneClasses();
    struct Row
    {
        uint32_t w, h;
        float screenW, screenH;
        bool wide;
    };
    // The design area is 1920 by 1080, and the side with room to spare grows. 2048 x 1536 is
    // narrower than 16:9, so the width stays 1920 and the height becomes 1920 * 1536 / 2048 =
    // 1440. 2532 x 1170 is wider, so the height stays 1080 and the width becomes 1080 * 2532 /
    // 1170 = 2337.23. 1334 x 750 misses 16:9 by about 0.0009 and already counts as not wide.
    const Row rows[] = {
        {2048, 1536, 1920.0f, 1440.0f, false},
        {1334, 750, 1920.96f, 1080.0f, false},
        {1920, 1080, 1920.0f, 1080.0f, true},
        {2532, 1170, 2337.2307f, 1080.0f, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.w) + " x " + std::to_string(row.h));
        HuxPtr<DisplayRenderer> renderer(new DisplayRenderer(row.w, row.h));
        cIP2_2DSystem ui;
        EXPECT_TRUE(ui.SetupRenderPasses(UiPasses(), renderer.Get()));
        const cIP2_Viewport& screen = ui.GetScreenSize();
        EXPECT_FLOAT_EQ(screen.width, row.screenW);
        EXPECT_FLOAT_EQ(screen.height, row.screenH);
        EXPECT_EQ(ui.GetViewport().width, screen.width);
        EXPECT_EQ(ui.GetViewport().height, screen.height);
        EXPECT_EQ(ui.GetDisplaySize().width, float(row.w));
        EXPECT_EQ(ui.GetDisplaySize().height, float(row.h));
        EXPECT_EQ(ui.IsDisplay16x9(), row.wide);
        EXPECT_EQ(ui.GetUiPasses().size(), 14u);

        ASSERT_NE(ui.GetCamera(), nullptr);
        const XCameraProjection& box = *ui.GetCamera()->GetProjection();
        // The box is centred on the origin and measured in virtual units: the 2048 x 1536 row
        // gives -960 to 960 across and -720 to 720 up, although the display has more pixels than
        // that.
        EXPECT_EQ(box.Left, -screen.width / 2.0f);
        EXPECT_EQ(box.Right, screen.width / 2.0f);
        EXPECT_EQ(box.Bottom, -screen.height / 2.0f);
        EXPECT_EQ(box.Top, screen.height / 2.0f);
        EXPECT_EQ(box.Near, -1.0f);
        EXPECT_EQ(box.Far, 1.0f);

        // A point near the corner, drawn, lands on a pixel; the pointer on that pixel's share
        // of the view finds the point again.
        const float drawnX = screen.width / 2.0f - 40.0f, drawnY = 30.0f - screen.height / 2.0f;
        const XVector2f ndc = CameraPointKit::Drawn(ui.GetCamera(), drawnX, drawnY);
        // Traced for 1920 x 1080: the point (920, -510) is drawn at about (0.958, -0.944), which
        // is pixel (1880, 1050), since pixel rows count downwards while the camera's y counts up.
        // Scaled to the screen and centred again, it is 1880 - 960 = 920 and 540 - 1050 = -510.
        const float pixelX = (ndc.x + 1.0f) / 2.0f * float(row.w), pixelY = (1.0f - ndc.y) / 2.0f * float(row.h);
        float x = pixelX / float(row.w) * screen.width, y = pixelY / float(row.h) * screen.height;
        ui.ScreenToCentred(&x, &y);
        EXPECT_NEAR(x, drawnX, 0.01f) << "at pixel " << pixelX;
        EXPECT_NEAR(y, drawnY, 0.01f) << "at pixel " << pixelY;
    }
}

// The application gives the layout space whenever the display changes; the camera follows it,
// and a box of no size leaves the last one.
TEST(cIP2_2DSystemFrameTest, TheCameraFollowsTheLayoutSpace)
{
    StartSceneClasses();
    HuxPtr<DisplayRenderer> renderer(new DisplayRenderer(1920, 1080));
    cIP2_2DSystem ui;
    ASSERT_TRUE(ui.SetupRenderPasses(UiPasses(), renderer.Get()));
    ASSERT_NE(ui.GetCamera(), nullptr);
    ui.SetViewport(0.0f, 0.0f, 2338.56f, 1080.0f);
    // Half of 2338.56. Halving a float only lowers its exponent, so the exact comparison holds.
    EXPECT_EQ(ui.GetCamera()->GetProjection()->Right, 1169.28f);
    EXPECT_EQ(ui.GetCamera()->GetProjection()->Top, 540.0f);
    // NaN is in the list because it fails every ordered comparison: a guard that only asked
    // whether the width is zero or less would let it through and spoil the camera's box.
    for (const float bad : {0.0f, -5.0f, std::nanf("")})
    {
        ui.SetViewport(0.0f, 0.0f, bad, 1080.0f);
        EXPECT_EQ(ui.GetCamera()->GetProjection()->Right, 1169.28f) << bad;
    }
    // The layout space is not given again here, so the answer follows the display size alone: 2436
    // / 1125 is about 2.165, against 1.778 for 16:9.
    ui.SetDisplaySize(2436.0f, 1125.0f);
    EXPECT_FALSE(ui.IsDisplay16x9());
    ui.SetDisplaySize(1920.0f, 1080.0f);
    EXPECT_TRUE(ui.IsDisplay16x9());
}

TEST(cIP2_2DSystemFrameTest, TheScreensTopLeftCornerIsUpAndLeftOfTheCentre)
{
    cIP2_2DSystem ui;
    ui.SetViewport(0.0f, 0.0f, 2338.56f, 1080.0f);
    float x = 0.0f, y = 0.0f;
    // Screen coordinates start at the top left with y going down, centred ones in the middle with
    // y going up. The corner (0, 0) therefore becomes (0 - 1169.28, 540 - 0).
    ui.ScreenToCentred(&x, &y);
    EXPECT_FLOAT_EQ(x, -1169.28f);
    EXPECT_FLOAT_EQ(y, 540.0f);
    // This is the middle of the screen, which plain centring would turn into 0. The 0.375 that
    // remains is the offset the pixel variant adds to x, and it is both written back and returned.
    x = 1169.28f, y = 540.0f;
    EXPECT_FLOAT_EQ(ui.ScreenToCentredPixel(&x, &y), 0.375f);
    EXPECT_FLOAT_EQ(x, 0.375f);
}

TEST(cIP2_2DSystemFrameTest, InitialiseRunsTheUiAndStartsItsPoolOnce)
{
    cIP2_2DSystem ui;
    // The third argument asks for a game scene. Without one, the start leaves no active scene and
    // puts the clock in mode 2, the mode in which the flow is updated and drawn.
    ASSERT_TRUE(ui.Initialise({}, {}, false, nullptr, nullptr));
    EXPECT_TRUE(ui.IsInitialised());
    EXPECT_EQ(ui.GetClock().m_PlayMode, 2);
    EXPECT_STREQ(ui.GetWorkerPool().GetPoolName(), "UI");
    EXPECT_TRUE(ui.GetWorkerPool().IsStarted());
    // hardware_concurrency may answer 0 when the count is not known, and the pool must still have
    // one thread then.
    EXPECT_EQ(ui.GetWorkerPool().GetThreadCount(), std::max(1u, std::thread::hardware_concurrency()));
    EXPECT_EQ(ui.GetActiveScene(), nullptr);

    ui.GetClock().SetPlayMode(0);
    // The third argument is now true, so a start that really ran again would leave an active scene
    // behind. The null scene below shows that the call answered true without doing anything.
    EXPECT_TRUE(ui.Initialise({}, {}, true, nullptr, nullptr)) << "a second start is ignored";
    EXPECT_EQ(ui.GetActiveScene(), nullptr);
    EXPECT_EQ(ui.GetClock().m_PlayMode, 0);
}

TEST(cIP2_2DSystemFrameTest, AStartWithADisplayGivesTheCurrentDisplayTheDesignSize)
{
    DisplayOfTheTest test;
    ASSERT_NE(test.display->id, 0u);
    ASSERT_EQ(XDisplayManager::GetInstance()->GetCurrent(), test.display);
    {
        // The renderer is not passed to Initialise, yet its size decides the outcome: 0 by 0
        // leaves the system and the current display at 100 by 100, while 2048 by 1536 gives them
        // the design size. The block ends this renderer and system before the second pair is made.
        HuxPtr<DisplayRenderer> renderer(new DisplayRenderer(0, 0));
        cIP2_2DSystem ui;
        ASSERT_TRUE(ui.Initialise({}, {}, false, nullptr, nullptr));
        EXPECT_EQ(ui.GetDisplaySize().width, 100.0f);
        EXPECT_EQ(test.display->GetWidth(), 100.0f) << "a renderer reporting no display";
    }
    HuxPtr<DisplayRenderer> renderer(new DisplayRenderer(2048, 1536));
    cIP2_2DSystem ui;
    ASSERT_TRUE(ui.Initialise({}, {}, false, nullptr, nullptr));
    // The start takes the design size and not the renderer's 2048 by 1536; the real size comes in
    // only with SetupRenderPasses, so the order of the two calls matters to whoever reads the
    // display size between them.
    EXPECT_EQ(ui.GetDisplaySize().width, 1920.0f);
    EXPECT_EQ(ui.GetDisplaySize().height, 1080.0f);
    EXPECT_EQ(test.display->GetWidth(), 1920.0f);
    EXPECT_EQ(test.display->GetHeight(), 1080.0f);
    ASSERT_TRUE(ui.SetupRenderPasses(UiPasses(), renderer.Get()));
    EXPECT_EQ(ui.GetDisplaySize().width, 2048.0f) << "then the passes give the real size";
}

TEST(cIP2_2DSystemFrameTest, AGameSceneIsTheSystemsOwnAndLeavesTheUiEditing)
{
    cIP2_2DSystem ui;
    ASSERT_TRUE(ui.Initialise({}, {}, true, nullptr, nullptr));
    EXPECT_TRUE(ui.OwnsActiveScene());
    EXPECT_NE(ui.GetActiveScene(), nullptr);
    // In mode 0 the update still reads input, but the flow is neither updated nor drawn, as the
    // test of the play modes shows.
    EXPECT_EQ(ui.GetClock().m_PlayMode, 0);
    ui.Clear();
    EXPECT_EQ(ui.GetActiveScene(), nullptr) << "cleared with the system";
    EXPECT_FALSE(ui.IsInitialised());
}

TEST(cIP2_2DSystemFrameTest, AStartAfterAClearRunsAgainWithWhatItIsGivenNow)
{
    cIP2_2DSystem ui;
    ASSERT_TRUE(ui.Initialise({&RegisterFirst}, {}, true, nullptr, nullptr));
    // The record gets index 900 and names the callback by its index, 40. It is looked for after
    // the clear under type 11002 with index 900.
    ASSERT_NE(ui.GetCallbackRegistry().CreateRecord(4, 900, kFirstMonitor & 0xFFFFu), nullptr);
    ASSERT_NE(ui.GetCallbacks().FindCallback(kFirstMonitor), nullptr);
    ASSERT_NE(ui.GetActiveScene(), nullptr);

    ui.Clear();
    EXPECT_FALSE(ui.IsInitialised());
    EXPECT_EQ(ui.GetActiveScene(), nullptr);
    EXPECT_EQ(ui.GetCallbacks().FindCallback(kFirstMonitor), nullptr);
    EXPECT_EQ(ui.GetCallbackRegistry().Find((11002u << 16) | 900u), nullptr);
    EXPECT_EQ(ui.GetClock().m_PlayMode, 0);

    // The second start differs from the first in both its callbacks and its scene argument, so
    // anything carried over would show: the first monitor's callback, an active scene, or a clock
    // left in mode 0.
    ASSERT_TRUE(ui.Initialise({&RegisterSecond}, {}, false, nullptr, nullptr));
    EXPECT_TRUE(ui.IsInitialised());
    EXPECT_EQ(ui.GetActiveScene(), nullptr);
    EXPECT_EQ(ui.GetClock().m_PlayMode, 2);
    EXPECT_EQ(ui.GetCallbacks().FindCallback(kFirstMonitor), nullptr);
    EXPECT_NE(ui.GetCallbacks().FindCallback(kSecondMonitor), nullptr);
    EXPECT_TRUE(ui.GetWorkerPool().IsStarted()) << "the pool runs on through the clear";
    // The count is the same as after a single start, so starting again adds no threads to the
    // running pool.
    EXPECT_EQ(ui.GetWorkerPool().GetThreadCount(), std::max(1u, std::thread::hardware_concurrency()));
}

TEST(cIP2_2DSystemFrameTest, TheUpdateRunsThePartsOfTheFrameTheModeAllows)
{
    UiLogCapture log;
    CountingSystem ui;
    // The last argument is the time step. A zero step answers true but returns before the input is
    // read.
    EXPECT_TRUE(ui.Update(0, 1.0, 0.0)) << "no time passed";
    EXPECT_EQ(ui.inputs, 0);

    for (int32_t mode : {0, 1})
    {
        SCOPED_TRACE(mode);
        ui.GetClock().SetPlayMode(mode);
        const int inputs = ui.inputs;
        EXPECT_TRUE(ui.Update(0, 1.0, 0.016));
        EXPECT_EQ(ui.inputs, inputs + 1) << "input is read while editing";
        EXPECT_EQ(ui.flows, 0);
        EXPECT_EQ(ui.GetClock().m_FrameCount, 0.0);
        // Render answers false here without reaching RenderFlow. A suspended system skips the same
        // work but answers true, so a caller cannot take false to mean only that drawing failed.
        EXPECT_FALSE(ui.Render(0, 1.0, 0.016)) << "nothing is drawn while editing";
        EXPECT_EQ(ui.renders, 0);
    }

    ui.GetClock().SetPlayMode(2);
    EXPECT_TRUE(ui.Update(0, 1.0, 0.016));
    EXPECT_EQ(ui.flows, 1);
    EXPECT_EQ(ui.GetClock().m_FrameCount, 1.0);
    EXPECT_TRUE(ui.Render(0, 1.0, 0.016));
    EXPECT_EQ(ui.renders, 1);
    EXPECT_TRUE(log.Lines().empty());

    // Update is now called while the render is under way. The render itself still succeeds and
    // only the inner update is refused; IsBusy must be false afterwards, or each later update
    // would be refused too.
    ui.updateInsideRender = true;
    EXPECT_TRUE(ui.Render(0, 1.1, 0.016));
    EXPECT_FALSE(ui.updateAnswer) << "no update from inside the render";
    EXPECT_FALSE(ui.IsBusy());
    ui.updateInsideRender = false;

    ui.flowOk = false;
    EXPECT_FALSE(ui.Update(0, 1.2, 0.016));
    EXPECT_FALSE(ui.Render(0, 1.2, 0.016));
    ui.inputOk = false;
    const int flows = ui.flows;
    EXPECT_FALSE(ui.Update(0, 1.3, 0.016));
    EXPECT_EQ(ui.flows, flows) << "a failed input stops the update";
    // The warning is expected twice because a failed flow render logs the same text as a failed
    // flow update. The input failure comes last and adds one line of its own, since the update
    // stops there.
    const std::string flowProblem = UiLogCapture::Warning("cIP2_2DSystem::Update --> Problem Updating the Flow System");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               flowProblem, flowProblem,
                               UiLogCapture::Warning("cIP2_2DSystem::Update --> Problem Updating the Input System")}));
}

TEST(cIP2_2DSystemFrameTest, ASuspendedSystemDoesNothingAndDropsWhatWasQueued)
{
    CountingSystem ui;
    ui.GetClock().SetPlayMode(2);
    ui.SetSuspended(true);
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // The quad is queued before the suspended frame. An empty list after it shows that the quad
    // was dropped and will not turn up once the system resumes.
    ui.DrawQuad("HU_Missing.png", 0.0f, 0.0f, 8.0f, 8.0f, white);
    EXPECT_TRUE(ui.Update(0, 1.0, 0.016));
    EXPECT_TRUE(ui.Render(0, 1.0, 0.016));
    // The counters only go up, so a sum of zero means that none of the three parts ran.
    EXPECT_EQ(ui.inputs + ui.flows + ui.renders, 0);
    EXPECT_TRUE(ui.GetQuads().empty());
    ui.SetSuspended(false);
    EXPECT_TRUE(ui.Update(0, 1.0, 0.016));
    EXPECT_EQ(ui.flows, 1);
}

TEST(cIP2_2DSystemFrameTest, ATypeRegisteredTwiceKeepsTheSecondCreator)
{
    cIP2_2DSystem ui;
    ui.RegisterItemCreator(7029, &MakeA);
    ui.RegisterItemCreator(7029, &MakeB);
    EXPECT_EQ(ui.FindItemCreator(7029), &MakeB);
    // The second registration replaced the entry for 7029 and did not add one beside it.
    EXPECT_EQ(ui.GetItemCreators().size(), 1u);
    EXPECT_EQ(ui.FindItemCreator(7030), nullptr);
}
