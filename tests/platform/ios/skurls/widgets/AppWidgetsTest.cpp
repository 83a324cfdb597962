// Text and texture items as the player sees them: a bundle whose flow file starts at a scene of
// the test's own (a text item whose text comes from a text id, and a texture item sliced over an
// image with a colour in each corner) runs as the shell runs it, and the frame the screen is
// shown is read back: glyphs inside the text's box, each corner colour in its 16-pixel corner
// of the panel, the middle colour stretched between them, and no warning in the run.
#include <gtest/gtest.h>

#include <lodepng.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "XRender/metal/HMetalDevice.h"
#include "host/DisplayLink.h"
#include "host/NSBundle.h"
#include "metal/HostScreen.h"
#include "platform/ios/TempDir.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/StagingKit.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Resources/cRM_System.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "Main/Code/Game/Src/Skurls/Screens/PlaceholderReports.h"
#include "ui/UiLogCapture.h"
#include "ui/Widgets/cIP2_2DTex.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace
{
namespace fs = std::filesystem;

constexpr int kFrameLimit = 400;
// The same number goes into the resource list line and the low 16 bits of the item's m_ResID. If
// the two differ, the texture item names an image that the list does not hold.
constexpr uint32_t kTextureIndex = 940;
// The panel and the text, in the scene's centred units (y up).
constexpr float kPanelX = -400.0f, kPanelY = 0.0f, kPanelW = 400.0f, kPanelH = 300.0f;
// The box spans x 100 to 600 and y -40 to 40, clear of the panel, which ends at x -200.
constexpr float kTextX = 350.0f, kTextY = 0.0f, kTextW = 500.0f, kTextH = 80.0f;
constexpr uint32_t kImageSize = 64;
constexpr uint32_t kCorner = 16; // the image's corners; p 0.25 keeps them at 16 units

struct Rgb
{
    uint8_t r, g, b;
};
// Top left, top right, bottom left, bottom right, then the middle.
constexpr Rgb kColours[5] = {{230, 30, 30}, {30, 200, 40}, {40, 60, 230}, {240, 220, 20}, {150, 40, 160}};

// Only the four 16-pixel squares get their own colours. The strips between them along the edges
// share the centre's colour, so a sample on an edge tells a corner from a stretched part.
std::vector<uint8_t> CornerImage()
{
    std::vector<uint8_t> rgba(kImageSize * kImageSize * 4);
    for (uint32_t y = 0; y < kImageSize; ++y)
        for (uint32_t x = 0; x < kImageSize; ++x)
        {
            const bool left = x < kCorner, right = x >= kImageSize - kCorner;
            const bool top = y < kCorner, bottom = y >= kImageSize - kCorner;
            int which = 4;
            if (top && left)
                which = 0;
            else if (top && right)
                which = 1;
            else if (bottom && left)
                which = 2;
            else if (bottom && right)
                which = 3;
            // Rows run from the top, four bytes a pixel: pixel (16, 1) starts at (1 * 64 + 16) * 4
            // = 320.
            uint8_t* p = &rgba[(y * kImageSize + x) * 4];
            p[0] = kColours[which].r, p[1] = kColours[which].g, p[2] = kColours[which].b, p[3] = 255;
        }
    std::vector<uint8_t> png;
    lodepng::encode(png, rgba, kImageSize, kImageSize);
    return png;
}

// Builds one scene item as JSON. The type fills the id's high 16 bits and the index its low 16, so
// index must stay below 65536. `own` is the type's own member, key included but without a leading
// comma, because it is pasted in as it stands.
std::string Item(uint32_t type, uint32_t index, float x, float y, float w, float h, uint32_t resId,
                 const std::string& own)
{
    const std::string white = "{\"r\": 1, \"g\": 1, \"b\": 1, \"a\": 1}";
    std::string corners = "{";
    for (int c = 0; c < 4; ++c)
        corners += (c > 0 ? ", " : "") + std::string("\"") + std::to_string(c) + "\": " + white;
    corners += "}";
    return "{\"general\": {\"m_id\": " + std::to_string(type << 16 | index) + ", \"m_Name\": \"Item" +
           std::to_string(index) + "\", \"m_ParentID\": 0, \"m_ResID\": " + std::to_string(resId) +
           ", \"m_Rect\": {\"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) +
           ", \"w\": " + std::to_string(w) + ", \"h\": " + std::to_string(h) + "}, \"m_Scale\": {\"x\": 1, \"y\": 1, \"z\": 1}, \"m_Layer\": 10, \"m_Colours\": " + corners +
           "}, \"flags\": {\"m_bActive\": true, \"m_bParentActive\": true, \"m_bInheritPos\": true, "
           "\"m_bInheritColour\": true}, " +
           own + "}";
}


void StageBundle(const fs::path& bundle)
{
    using namespace StagingKit;
    // The shipped bundle supplies everything the test does not write itself. The target folder has
    // to be fresh, as the symlink calls below throw when an entry of that name already exists.
    const fs::path shipped = host::NSBundle::mainBundle().bundlePath();
    const fs::path ui = bundle / "uidata";
    const uint32_t textureId = uint32_t(cRM_System::kType_Texture) << 16 | kTextureIndex;
    std::string list = ReadText(shipped / "uidata/system/ui_reslist_mobile.txt");
    // The list ends at its [END] line: the probe's image goes before it.
    const size_t end = list.rfind("[END]");
    // The path is split over two lines, [DIR] and then the file name, and together they must match
    // where corners.png is written below. Without an [END] line the entry goes at the end of the
    // list.
    list.insert(end == std::string::npos ? list.size() : end,
                "[DIR] textures/widgetprobe/\n[TEXTURE] " + std::to_string(kTextureIndex) + " corners.png\n\n");
    Write(ui / "system/ui_reslist_mobile.txt", list);
    Write(ui / "system/ui_system_mobile.flw", OneSceneFlow("Widgets", "menus/widgets.json"));
    const std::vector<uint8_t> png = CornerImage();
    // Building the string from iterators keeps the PNG's zero bytes, at which a C string would
    // stop.
    Write(ui / "textures/widgetprobe/corners.png", std::string(png.begin(), png.end()));
    // The literal m_string "x" is a marker: if the item still reads "x" after the run, its text id
    // was not looked up. The item indices 2 and 3 are the ones the probe searches for.
    const std::string scene =
        "{\"system\": {\"version\": 1.0}, \"scene\": {\"m_filename\": \"widgets.json\", \"loopMax\": 3, "
        "\"list\": {\"1\": " +
        Item(cIP2_2DTex::kType, 2, kPanelX, kPanelY, kPanelW, kPanelH, textureId,
             "\"tex\": {\"m_bShouldSlice\": true, \"m_sliceProportion\": 0.25}") +
        ", \"2\": " +
        Item(cIP2_2DTxt::kType, 3, kTextX, kTextY, kTextW, kTextH, 0,
             "\"txt\": {\"m_FontID\": 0, \"m_string\": \"x\", \"m_LocaliseToken\": \"FE.Widgets.Probe\", "
             "\"m_Align\": 1, \"m_bVerticalAlignment\": true}") +
        "}}}";
    Write(ui / "menus/widgets.json", scene);
    for (const char* folder : {"system", "menus", "textures"})
        LinkEntries(shipped / "uidata" / folder, ui / folder);
    LinkEntries(shipped / "uidata", ui);
    for (const char* entry : {"CommonData", "DataIOS"})
        fs::create_directory_symlink(fs::canonical(shipped / entry), bundle / entry);
    fs::create_symlink(fs::canonical(shipped / "Default.cfg"), bundle / "Default.cfg");
}

// Waits for the staged scene on screen, lets it draw a few frames, then keeps one frame.
class WidgetProbe : public host::FrameSource
{
public:
    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    // Moves through three states, one step per display frame: waiting for the scene, armed, done.
    // If the text item is first seen at frame 50, the capture is asked for at frame 60 and read at
    // frame 61.
    void OnDisplayFrame() override
    {
        ++frames;
        if (done)
            return;
        if (armed)
        {
            Read();
            return;
        }
        cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
        cIP2_2DScene* scene = flow != nullptr ? flow->GetCurrentScene2D() : nullptr;
        // Another scene may be current before the staged one, so the probe looks for the staged
        // text item and not just for any scene.
        if (scene == nullptr || scene->GetItemByXID(uint32_t(cIP2_2DTxt::kType) << 16 | 3) == nullptr)
            return;
        // Zero can stand for "not seen yet" because frames is raised before this point and so is
        // at least 1.
        if (shownAt == 0)
            shownAt = frames;
        if (frames < shownAt + 10)
            return;
        auto* text = dynamic_cast<cIP2_2DTxt*>(scene->GetItemByXID(uint32_t(cIP2_2DTxt::kType) << 16 | 3));
        auto* panel = dynamic_cast<cIP2_2DTex*>(scene->GetItemByXID(uint32_t(cIP2_2DTex::kType) << 16 | 2));
        shownText = text != nullptr ? text->GetText() : "<none>";
        textHasFont = text != nullptr && text->GetFont() != nullptr;
        panelVertices = panel != nullptr ? panel->GetSliceVertexCount() : 0;
        if (const cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance())
            screenWidth = ui->GetScreenSize().width, screenHeight = ui->GetScreenSize().height;
        // This only asks for the capture. Reading waits for the next call, so that a frame can be
        // drawn in between.
        host::HostScreen::Main().CaptureNextFrame();
        armed = true;
    }

    // The pixel under a point of the scene's centred units.
    const uint8_t* At(float x, float y) const
    {
        // One scale taken from the width serves both axes, and y is flipped because rows count
        // downwards. With a 1920 by 1080 frame and a screen width of 1920, the point (-400, 100)
        // lands on pixel (560, 440).
        const float scale = float(width) / screenWidth;
        const int32_t px = int32_t(std::lround(float(width) / 2.0f + x * scale));
        const int32_t py = int32_t(std::lround(float(height) / 2.0f - y * scale));
        if (px < 0 || py < 0 || px >= int32_t(width) || py >= int32_t(height))
            return nullptr;
        // The pointer goes into `pixels`, so it holds only while that vector is left unchanged.
        return &pixels[(size_t(py) * width + size_t(px)) * 4];
    }

    uint32_t frames = 0, shownAt = 0;
    bool armed = false, done = false;
    std::string shownText;
    bool textHasFont = false;
    uint32_t panelVertices = 0;
    float screenWidth = 1920.0f, screenHeight = 1080.0f;
    std::vector<uint8_t> pixels;
    uint32_t width = 0, height = 0;

private:
    void Read()
    {
        // The wait comes before the frame is taken, so the GPU has finished its work when the
        // pixels are copied out.
        HMetalDevice::GetInstance()->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs);
        host::HostScreen::Main().TakeCapturedFrame(&pixels, &width, &height, 2000);
        // Set whether or not pixels arrived, so the tests that sample the frame check for an empty
        // buffer first.
        done = true;
    }
};

struct WidgetRun : ProgramRunKit::StagedRun
{
    WidgetProbe probe;
    std::vector<std::string> uiLog;
};

// The program runs once, at the first call, and all the tests share the result, whichever of them
// comes first. The run is never deleted, and the static bundle folder lasts until the process
// exits.
WidgetRun& RunOnce()
{
    static WidgetRun* run = []
    {
        auto* made = new WidgetRun;
        static TempDir bundle;
        StageBundle(bundle.Path());
        // The capture has to exist before the run starts, and its lines are copied out before it
        // is destroyed at the end of the lambda.
        auto uiLog = std::make_unique<UiLogCapture>();
        ProgramRunKit::RunOnStagedBundle(bundle.Path(), &made->probe, kFrameLimit, made);
        made->uiLog = uiLog->Lines();
        return made;
    }();
    return *run;
}

// Allows 8 steps either way per channel, so a red of 230 accepts 222 to 238. Alpha is ignored, and
// a point off the screen (null) never matches.
bool Near(const uint8_t* pixel, const Rgb& colour)
{
    return pixel != nullptr && std::abs(pixel[0] - colour.r) <= 8 && std::abs(pixel[1] - colour.g) <= 8 &&
           std::abs(pixel[2] - colour.b) <= 8;
}

std::string Show(const uint8_t* pixel)
{
    return pixel == nullptr ? "off screen"
                            : std::to_string(pixel[0]) + ", " + std::to_string(pixel[1]) + ", " + std::to_string(pixel[2]);
}
} // namespace

TEST(AppWidgetsTest, TheStagedSceneIsShownWithItsItemsMadeByType)
{
    WidgetRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_TRUE(run.probe.done) << "the scene was never shown and read: frame " << run.probe.frames;
    EXPECT_TRUE(run.probe.textHasFont);
    EXPECT_NE(run.probe.shownText, "x") << "the text id was looked up at the first draw";
    // 36 is nine pieces, three by three, at four vertices each.
    EXPECT_EQ(run.probe.panelVertices, 36u);
    ASSERT_FALSE(run.probe.pixels.empty());
}

TEST(AppWidgetsTest, EachCornerColourFillsItsCornerAndTheMiddleStretchesBetween)
{
    WidgetRun& run = RunOnce();
    ASSERT_FALSE(run.probe.pixels.empty());
    const WidgetProbe& p = run.probe;
    const float left = kPanelX - kPanelW / 2.0f, right = kPanelX + kPanelW / 2.0f;
    const float top = kPanelY + kPanelH / 2.0f, bottom = kPanelY - kPanelH / 2.0f;
    // 4 and 12 units in from the edges, both within the 16-unit corner. The edge samples at 40 and
    // 50 units expect the middle colour: corners that grew with the panel would be 100 by 75 units
    // and cover them.
    const float in = kCorner * 0.25f, deep = kCorner * 0.75f;
    const struct
    {
        float x, y;
        int colour;
    } samples[] = {
        {left + in, top - in, 0},         {left + deep, top - deep, 0},  {right - in, top - in, 1},
        {right - deep, top - deep, 1},    {left + in, bottom + in, 2},   {left + deep, bottom + deep, 2},
        {right - in, bottom + in, 3},     {right - deep, bottom + deep, 3},
        {kPanelX, kPanelY, 4},            {left + 40.0f, top - in, 4},   {right - in, kPanelY + 100.0f, 4},
        {kPanelX + 150.0f, bottom + in, 4},
    };
    for (const auto& s : samples)
        EXPECT_TRUE(Near(p.At(s.x, s.y), kColours[s.colour]))
            << "at " << s.x << ", " << s.y << ": " << Show(p.At(s.x, s.y)) << ", colour " << s.colour;
}

TEST(AppWidgetsTest, TheTextsGlyphsAreDrawnInsideItsBoxOnly)
{
    WidgetRun& run = RunOnce();
    ASSERT_FALSE(run.probe.pixels.empty());
    const WidgetProbe& p = run.probe;
    // A point below both items, whose lowest edge is the panel's at y -150, so it shows the bare
    // background.
    const uint8_t* background = p.At(0.0f, -400.0f);
    ASSERT_NE(background, nullptr);
    auto differs = [&](const uint8_t* pixel) {
        return pixel != nullptr && (std::abs(pixel[0] - background[0]) > 40 || std::abs(pixel[1] - background[1]) > 40 ||
                                    std::abs(pixel[2] - background[2]) > 40);
    };
    uint32_t inside = 0, around = 0;
    // Scans x 80 to 620 and y -80 to 80, a margin of 20 units at the sides and 40 above and below.
    // It counts sample points one unit apart, which equal pixels only when the frame is as wide as
    // the screen's units.
    for (float y = kTextY - kTextH; y <= kTextY + kTextH; y += 1.0f)
        for (float x = kTextX - kTextW / 2.0f - 20.0f; x <= kTextX + kTextW / 2.0f + 20.0f; x += 1.0f)
        {
            const bool inBox = std::fabs(x - kTextX) <= kTextW / 2.0f && std::fabs(y - kTextY) <= kTextH / 2.0f;
            if (differs(p.At(x, y)))
                ++(inBox ? inside : around);
        }
    EXPECT_GT(inside, 50u) << "glyph pixels in the box";
    EXPECT_EQ(around, 0u) << "nothing drawn around it";
}

TEST(AppWidgetsTest, TheRunLogsNoWarningOrMissingTexture)
{
    WidgetRun& run = RunOnce();
    for (const std::string& line : run.uiLog)
    {
        // Warnings that PlaceholderReports recognises are let through; any other fails the test
        // and prints its line.
        EXPECT_TRUE(line.find("### WARNING ###") == std::string::npos || PlaceholderReports::IsReport(line)) << line;
        EXPECT_EQ(line.find("Missing Texture"), std::string::npos) << line;
    }
    // The program's own log is separate from the captured UI lines and marks its warnings
    // differently, so it gets its own search.
    for (const std::string& line : ProgramRunKit::Lines(run.log))
        EXPECT_EQ(line.find("***Warning"), std::string::npos) << line;
}
