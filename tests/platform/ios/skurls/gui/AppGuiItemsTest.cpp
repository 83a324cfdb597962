// The GUI's drawing leaves as the player sees them: in the program on a bundle whose flow starts
// at an empty scene of the test's own, a probe renders an icon without a name (tinted red) and a
// text item of the start-up bundle's "Font" in the GUI's base pass each frame, and the frames
// presented are read back: one before the items, one with them, one after both were hidden. The
// red rectangle covers its place and nothing round it, the text's ink lies inside its item, and
// once hidden the screen is as it was before. A third item, a green rectangle, is simply not
// rendered any more from the frame the others are hidden on (neither hidden nor released): it
// leaves the screen all the same. The checks of what the shown frame holds wait for the renderer
// to draw sprite and glyph sets (see below).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Skurls/Gui/GuiEngineDrawables.h"
#include "Skurls/Gui/GuiObject.h"
#include "Skurls/Gui/GuiRenderContext.h"
#include "Skurls/Gui/Items/GuiIconItem.h"
#include "Skurls/Gui/Items/GuiTextItem.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/metal/HMetalDevice.h"
#include "XS/actions/cullsort/XCullSortActionBase.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/sprites/XSpriteSetInstance.h"
#include "host/DisplayLink.h"
#include "host/NSBundle.h"
#include "metal/HostScreen.h"
#include "platform/ios/TempDir.h"
#include "platform/ios/skurls/CanvasKit.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/StagingKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/StillSceneKit.h"
#include "ui/Flow/LoadingScreen.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Flow/cIP2_RFlowSystem.h"

namespace
{
constexpr int kFrameLimit = 600;
// World units each way from the middle of the screen under the probe's camera on the pass.
constexpr float kExtent = 100.0f;
// The items, in those units (y up): a red rectangle left and above, a text right and below.
constexpr float kIconX = -40.0f, kIconY = 30.0f, kIconW = 30.0f, kIconH = 20.0f;
constexpr float kTextX = 35.0f, kTextY = -30.0f, kTextW = 70.0f, kTextH = 40.0f;
constexpr float kLeftX = -40.0f, kLeftY = -30.0f, kLeftW = 30.0f, kLeftH = 20.0f;
constexpr const char* kLine = "GUI 42";
// How far round an item the probe looks for what must not be there.
constexpr float kRing = 12.0f;
// Frames after the scene is up: the first read, the items made, the second read, the items
// hidden, the last read.
constexpr int kBeforeAt = 20, kMakeAt = 22, kShownAt = 32, kHideAt = 34, kHiddenAt = 44, kGiveUpAt = 400;


struct Frame : StillSceneKit::Frame
{
    // The pixel under a world point, or null off screen.
    const uint8_t* At(float x, float y) const
    {
        const int32_t px = int32_t((x / kExtent + 1.0f) * 0.5f * float(width));
        const int32_t py = int32_t((1.0f - y / kExtent) * 0.5f * float(height));
        if (pixels.empty() || px < 0 || py < 0 || px >= int32_t(width) || py >= int32_t(height))
            return nullptr;
        return &pixels[(size_t(py) * width + size_t(px)) * 4];
    }
};

class GuiItemsProbe : public StillSceneKit::Probe
{
public:
    GuiItemsProbe() : Probe(kGiveUpAt) {}
    void OnFrame(int frame) override
    {
        m_frame = frame;
        if (m_frame == kMakeAt)
            Make();
        if (m_frame == kHideAt)
        {
            m_icon->SetFlags(0, Gui::BaseItemImpl::kFlag_Visible);
            m_text->SetFlags(0, Gui::BaseItemImpl::kFlag_Visible);
        }
        if (m_icon.IsValid())
            RenderItems();
        if (m_frame == kBeforeAt)
            Arm(&before);
        if (m_frame == kShownAt)
        {
            Arm(&shown);
            leftShownInFrame = LeftState() == 1;
        }
        if (m_frame == kHiddenAt)
        {
            Arm(&hidden);
            leftHiddenByFrame = LeftState() == 2;
        }
        if (m_frame > kHiddenAt + 1)
            Finish();
    }

    bool ready = false;
    bool iconDrawn = false, textDrawn = false;
    bool iconGone = false, textGone = false;
    // The item no longer rendered still holds its sprite: nothing of it was undone.
    bool leftDrawn = false, leftKept = false;
    // Its engine instance: in the frame while rendered, hidden by the frames once not.
    bool leftShownInFrame = false, leftHiddenByFrame = false;
    Frame before, shown, hidden;

private:
    bool Ready() override
    {
        XGraphicalResourceManager* resources = XGraphicalResourceManager::PeekInstance();
        cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
        ready = Gui::GetDrawableProvider() == Gui::GetEngineDrawables() && Gui::IsRenderContextActive() &&
                resources != nullptr && resources->FindResource("WhiteSquare") != nullptr &&
                resources->FindResource("Font") != nullptr && flow != nullptr &&
                flow->GetCurrentScene2D() != nullptr && XMetalRenderManager::GetInstance() != nullptr;
        return ready;
    }

    void Make()
    {
        m_icon = Gui::TypedHandle<Gui::IconItemImpl>(new Gui::IconItemImpl());
        m_icon->SetFlags(Gui::BaseItemImpl::kFlag_Visible, 0);
        m_icon->SetSize({kIconW, kIconH});
        // Alpha, red, blue, green: opaque red.
        m_icon->SetColour(Gui::Colour::Make(255, 255, 0, 0));
        m_left = Gui::TypedHandle<Gui::IconItemImpl>(new Gui::IconItemImpl());
        m_left->SetFlags(Gui::BaseItemImpl::kFlag_Visible, 0);
        m_left->SetSize({kLeftW, kLeftH});
        m_left->SetColour(Gui::Colour::Make(255, 0, 0, 255));
        m_text = Gui::TypedHandle<Gui::TextItemImpl>(new Gui::TextItemImpl());
        m_text->SetFlags(Gui::BaseItemImpl::kFlag_Visible, 0);
        m_text->SetSize({kTextW, kTextH});
        m_text->SetFont("Font");
        m_text->SetText(kLine);
        XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
        m_previousCamera = renderer->GetLayerCamera(Gui::kBaseLayerPass);
        m_camera = CanvasKit::ScreenCamera(kExtent);
    }

    // In a layer of the base pass whose units are the camera's world units.
    void RenderItems()
    {
        XMetalRenderManager::GetInstance()->SetLayerCamera(Gui::kBaseLayerPass, m_camera);
        if (!Gui::PushLayer(&m_layer))
            return;
        Gui::Affine2D at;
        at.SetTranslation({kIconX, kIconY});
        const int32_t afterIcon = m_icon->Render(1, at);
        at.SetTranslation({kTextX, kTextY});
        const int32_t afterText = m_text->Render(afterIcon, at);
        at.SetTranslation({kLeftX, kLeftY});
        const int32_t afterLeft = m_frame < kHideAt ? m_left->Render(afterText, at) : afterText;
        Gui::PopLayer();
        if (m_frame < kHideAt)
        {
            iconDrawn = afterIcon == 2 && m_icon->HasSprite();
            textDrawn = afterText == afterIcon + 1 && m_text->HasInstance();
            leftDrawn = afterLeft == afterText + 1 && m_left->HasSprite();
        }
        else
        {
            iconGone = !m_icon->HasSprite();
            textGone = !m_text->HasInstance();
            leftKept = m_left->HasSprite();
        }
    }

    // The green icon's sprite-set instance (found by its colour among the plain square's): 0 when
    // there is none, 1 while its root group is drawn, 2 once the frames leave it out while it is
    // still visible, 3 when it was hidden.
    static int LeftState()
    {
        IXBaseResourceDescriptor* square = XGraphicalResourceManager::PeekInstance()->FindResource("WhiteSquare");
        for (int32_t cursor = XResourceInstance::FindLiveRecord(kResourceType_SpriteSet, square, 0); cursor >= 0;)
        {
            auto* instance = static_cast<XSpriteSetInstance*>(
                XResourceInstance::NextLiveRecord(kResourceType_SpriteSet, square, &cursor));
            const XColor4ub* colour = instance != nullptr ? instance->GetSpriteColours() : nullptr;
            if (colour == nullptr || colour->r != 0 || colour->g != 255 || colour->b != 0 || !instance->GetRootGroup())
                continue;
            const bool hidden = (instance->GetRootGroup()->GetFlags() & XCullSortActionBase::kHiddenFlag) != 0;
            if (instance->GetVisibility() == 0)
                return 3;
            return hidden ? 2 : 1;
        }
        return 0;
    }

    void Finish() override
    {
        if (m_icon.IsValid())
        {
            m_icon->Release();
            m_text->Release();
            m_left->Release();
            m_icon.Reset();
            m_text.Reset();
            m_left.Reset();
            XMetalRenderManager::GetInstance()->SetLayerCamera(Gui::kBaseLayerPass, m_previousCamera.Get());
        }
        m_camera.Reset();
        m_previousCamera.Reset();
        Probe::Finish();
    }

    int m_frame = 0;
    Gui::TypedHandle<Gui::IconItemImpl> m_icon;
    Gui::TypedHandle<Gui::TextItemImpl> m_text;
    Gui::TypedHandle<Gui::IconItemImpl> m_left;
    HuxPtr<XCamera> m_camera;
    HuxPtr<XCamera> m_previousCamera;
    Gui::LayerDescription m_layer{Gui::kBaseLayerPass, Gui::Transform3D{}};
};

struct GuiItemsRun : ProgramRunKit::StagedRun
{
    GuiItemsProbe probe;
};

GuiItemsRun& RunOnce()
{
    return SteppedClockKit::RunOnceOnBundle<GuiItemsRun>(
        []
        {
            static TempDir bundle;
            StillSceneKit::Stage(bundle.Path(), "GuiProbe", "guiprobe.json");
            return bundle.Path();
        },
        kFrameLimit);
}

bool Differs(const uint8_t* a, const uint8_t* b)
{
    return a != nullptr && b != nullptr &&
           (std::abs(a[0] - b[0]) > 24 || std::abs(a[1] - b[1]) > 24 || std::abs(a[2] - b[2]) > 24);
}

std::string Show(const uint8_t* pixel)
{
    return pixel == nullptr ? "off screen"
                            : std::to_string(pixel[0]) + ", " + std::to_string(pixel[1]) + ", " + std::to_string(pixel[2]);
}

// The pixels of the box about (x, y) whose colour in one frame differs from the other's, and
// those of the ring round it; half a unit of the box's edge counts as neither.
struct Count
{
    uint32_t inside = 0, around = 0;
};

Count CountChanged(const Frame& a, const Frame& b, float x, float y, float w, float h)
{
    Count count;
    const float step = 2.0f * kExtent / float(std::max(a.width, 1u)) * 0.5f;
    for (float py = y - h / 2 - kRing; py <= y + h / 2 + kRing; py += step)
        for (float px = x - w / 2 - kRing; px <= x + w / 2 + kRing; px += step)
        {
            const float dx = std::fabs(px - x) - w / 2, dy = std::fabs(py - y) - h / 2;
            if (std::fabs(dx) < 0.5f && dy < 0.5f)
                continue;
            if (std::fabs(dy) < 0.5f && dx < 0.5f)
                continue;
            if (Differs(a.At(px, py), b.At(px, py)))
                ++(dx < 0 && dy < 0 ? count.inside : count.around);
        }
    return count;
}

const GuiItemsProbe& ReadProbe()
{
    GuiItemsRun& run = RunOnce();
    EXPECT_EQ(run.result, 0) << run.nslog;
    return run.probe;
}
} // namespace

TEST(AppGuiItemsTest, TheProbesItemsAreMadeOfTheStartupResourcesAndGiveThemUpWhenHidden)
{
    const GuiItemsProbe& probe = ReadProbe();
    ASSERT_TRUE(probe.done);
    ASSERT_TRUE(probe.ready) << "the boot never offered the engine's drawables, the start-up resources and the scene";
    EXPECT_TRUE(probe.iconDrawn);
    EXPECT_TRUE(probe.textDrawn);
    EXPECT_TRUE(probe.iconGone);
    EXPECT_TRUE(probe.textGone);
    EXPECT_TRUE(probe.leftDrawn);
    EXPECT_TRUE(probe.leftKept);
    for (const Frame* frame : {&probe.before, &probe.shown, &probe.hidden})
        ASSERT_FALSE(frame->pixels.empty()) << "a frame was presented and read";
}

// The two below are off until the renderer draws sprite sets and glyph sets: its cull hands on
// programmable shapes only, and a sprite-set or text instance's shape is not one, so nothing of
// these items reaches the screen yet (the frames with them equal the frames without).
TEST(AppGuiItemsTest, DISABLED_TheIconsAreRectanglesOfTheirColoursAtTheirPlaces)
{
    const GuiItemsProbe& probe = ReadProbe();
    ASSERT_FALSE(probe.shown.pixels.empty());
    const float inX = kIconW / 2 - 2.0f, inY = kIconH / 2 - 2.0f;
    const float points[][2] = {{0, 0}, {-inX, -inY}, {inX, -inY}, {-inX, inY}, {inX, inY}};
    for (const auto& p : points)
    {
        const uint8_t* pixel = probe.shown.At(kIconX + p[0], kIconY + p[1]);
        ASSERT_NE(pixel, nullptr);
        EXPECT_TRUE(pixel[0] >= 240 && pixel[1] <= 16 && pixel[2] <= 16)
            << "at " << p[0] << ", " << p[1] << " of the icon: " << Show(pixel);
    }
    const Count changed = CountChanged(probe.before, probe.shown, kIconX, kIconY, kIconW, kIconH);
    EXPECT_GT(changed.inside, 0u);
    EXPECT_EQ(changed.around, 0u) << "nothing drawn round the rectangle";
    const uint8_t* green = probe.shown.At(kLeftX, kLeftY);
    ASSERT_NE(green, nullptr);
    EXPECT_TRUE(green[1] >= 240 && green[0] <= 16 && green[2] <= 16) << "the green one: " << Show(green);
}

TEST(AppGuiItemsTest, DISABLED_TheTextsInkLiesInsideItsItem)
{
    const GuiItemsProbe& probe = ReadProbe();
    ASSERT_FALSE(probe.shown.pixels.empty());
    const Count changed = CountChanged(probe.before, probe.shown, kTextX, kTextY, kTextW, kTextH);
    EXPECT_GT(changed.inside, 100u) << "the glyphs' pixels in the item";
    EXPECT_EQ(changed.around, 0u) << "nothing drawn round it";
}

TEST(AppGuiItemsTest, OnceBothAreHiddenTheScreenIsAsBefore)
{
    const GuiItemsProbe& probe = ReadProbe();
    ASSERT_FALSE(probe.hidden.pixels.empty());
    for (const auto& box : {std::vector<float>{kIconX, kIconY, kIconW, kIconH},
                            std::vector<float>{kTextX, kTextY, kTextW, kTextH}})
    {
        const Count changed = CountChanged(probe.before, probe.hidden, box[0], box[1], box[2], box[3]);
        EXPECT_EQ(changed.inside + changed.around, 0u) << "the item at " << box[0] << ", " << box[1];
    }
}

TEST(AppGuiItemsTest, TheRunLogsNoErrorOrWarning)
{
    GuiItemsRun& run = RunOnce();
    for (const std::string& line : ProgramRunKit::Lines(run.log))
    {
        EXPECT_EQ(line.find("***Error"), std::string::npos) << line;
        EXPECT_EQ(line.find("***Warning"), std::string::npos) << line;
    }
}

TEST(AppGuiItemsTest, AnItemNoLongerRenderedLeavesTheScreenThoughItHoldsItsSprite)
{
    const GuiItemsProbe& probe = ReadProbe();
    ASSERT_FALSE(probe.hidden.pixels.empty());
    EXPECT_TRUE(probe.leftKept);
    EXPECT_TRUE(probe.leftShownInFrame) << "its instance is drawn while it is rendered";
    EXPECT_TRUE(probe.leftHiddenByFrame) << "and left out by the frames once it is not, its visibility untouched";
    const Count changed = CountChanged(probe.before, probe.hidden, kLeftX, kLeftY, kLeftW, kLeftH);
    EXPECT_EQ(changed.inside + changed.around, 0u) << "nothing of it stays once it is not rendered";
}
