// A left-right selector, a tick box and a dynamic scroll zone as the player meets them: a bundle
// whose flow starts at a scene of the test's own (the selector bound to a test field of four
// values, the box ticked, the zone over a text taller than itself, all in styles of pictures of
// one colour each) runs as the shell runs it, and the frames the screen shows are read back from
// the device. Once the front end has signed the device's holder in: a host tap on the selector's
// right arrow steps it, the pad's left then its accept step it again, a tap unticks the box and a
// finger drags the zone's text up. The run is made twice in the process: both give the same
// frames and choices.
#include <gtest/gtest.h>

#include <lodepng.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Skurls/App/GameApp.h"
#include "Skurls/App/GameShell.h"
#include "Skurls/Input/UserMan.h"
#include "XRender/metal/HMetalDevice.h"
#include "host/DisplayLink.h"
#include "host/GCController.h"
#include "host/NSBundle.h"
#include "host/UITouch.h"
#include "host/UIView.h"
#include "ios/ViewController.h"
#include "metal/HostScreen.h"
#include "platform/ios/TempDir.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/TitlePressKit.h"
#include "platform/ios/skurls/ScreenFrameKit.h"
#include "platform/ios/skurls/StagingKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_System.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Flow/cIP2_RFlowTracker.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Widgets/cIP2_2DDynamicScrollZone.h"
#include "ui/Widgets/cIP2_2DLeftRightSelector.h"
#include "ui/Widgets/cIP2_2DTickBox.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace
{
namespace fs = std::filesystem;

constexpr int kFrameLimit = 2400;
// A field index no shipped field uses.
constexpr uint32_t kValuesField = 9993;
constexpr const char* kValues[] = {"Low", "Medium", "Very High", "Off"};

constexpr uint32_t Id(uint32_t type, uint32_t index)
{
    return type << 16 | index;
}
constexpr uint32_t kRootID = Id(7009, 1);
constexpr uint32_t kSelectorID = Id(cIP2_2DLeftRightSelector::kType, 2);
constexpr uint32_t kBoxID = Id(cIP2_2DTickBox::kType, 3);
constexpr uint32_t kZoneID = Id(cIP2_2DDynamicScrollZone::kType, 4);
constexpr uint32_t kTextID = Id(cIP2_2DTxt::kType, 5);

// In the scene's centred units (y up).
constexpr float kSelectorX = 0.0f, kSelectorY = 250.0f, kSelectorW = 600.0f, kSelectorH = 80.0f;
constexpr float kArrowW = 80.0f;
constexpr float kRightArrowX = kSelectorX + kSelectorW / 2.0f - kArrowW / 2.0f;
constexpr float kLeftArrowX = -kRightArrowX;
constexpr float kBoxX = -600.0f, kBoxY = -150.0f, kBoxSize = 96.0f;
constexpr float kZoneX = 450.0f, kZoneY = -150.0f, kZoneW = 500.0f, kZoneH = 400.0f;
constexpr float kTextW = 480.0f, kTextH = 40.0f;

struct Rgb
{
    uint8_t r, g, b;
};
// The pictures of the styles, one colour each.
struct Picture
{
    uint32_t index;
    const char* name;
    Rgb colour;
};
constexpr Picture kUnticked{951, "probe_unticked.png", {40, 200, 60}};
constexpr Picture kTicked{952, "probe_ticked.png", {220, 40, 40}};
constexpr Picture kBoxFocused{953, "probe_boxfocused.png", {40, 60, 220}};
constexpr Picture kArrow{954, "probe_arrow.png", {230, 210, 30}};
constexpr Picture kArrowLit{955, "probe_arrowlit.png", {200, 40, 200}};
constexpr Picture kPictures[] = {kUnticked, kTicked, kBoxFocused, kArrow, kArrowLit};

std::string Png(const Rgb& c)
{
    constexpr uint32_t kSize = 32;
    std::vector<uint8_t> rgba(kSize * kSize * 4);
    for (size_t i = 0; i < rgba.size(); i += 4)
        rgba[i] = c.r, rgba[i + 1] = c.g, rgba[i + 2] = c.b, rgba[i + 3] = 255;
    std::vector<uint8_t> png;
    lodepng::encode(png, rgba, kSize, kSize);
    return std::string(png.begin(), png.end());
}

// The zone's text: short lines, then long ones only a scroll brings into view.
std::string ZoneText()
{
    std::string text;
    for (int line = 0; line < 32; ++line)
        text += (line > 0 ? "\\n" : "") + std::string(line < 16 ? "ab" : "WWWWWWWWWWWW");
    return text;
}

// The values field heard with its run flag, in order.
struct Heard
{
    int32_t index;
    bool run;
};
std::vector<Heard>* s_heard = nullptr;

uint32_t ValuesField(cNDS_CallbackData* record)
{
    const int32_t row = std::clamp(record->m_Index, 0, 3);
    if (s_heard != nullptr && record->m_bSet)
        s_heard->push_back(Heard{record->m_Index, true});
    record->m_Text.Set(kValues[row]);
    record->m_Value = row;
    return 4;
}

// A binding's keys with no hinge, as the shipped scenes write them: a binding that lacks the
// keys reads hinge 0 for both, and a selector publishing its choice to the hinge it reads would
// pull itself again after every step.
std::string Binding(const std::string& nds)
{
    return "\"m_HingeGet\": 255, \"m_HingeSet\": 255" + (nds.empty() ? std::string() : ", " + nds);
}

// An item of the scene; general and flags add to the members of those objects.
std::string Item(uint32_t id, uint32_t parent, float x, float y, float w, float h, const std::string& style,
                 const std::string& flags, const std::string& nds, const std::string& own,
                 const std::string& general = "")
{
    return "{\"general\": {\"m_id\": " + std::to_string(id) + general + ", \"m_Name\": \"Item" + std::to_string(id & 0xFFFFu) +
           "\", \"m_ParentID\": " + std::to_string(parent) + ", \"m_Style\": \"" + style +
           "\", \"m_Rect\": {\"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) + ", \"w\": " +
           std::to_string(w) + ", \"h\": " + std::to_string(h) +
           "}, \"m_Scale\": {\"x\": 1, \"y\": 1, \"z\": 1}, \"m_Layer\": 10, \"m_Colours\": " + StagingKit::WhiteCorners() +
           "}, \"flags\": {\"m_bActive\": true, \"m_bParentActive\": true, \"m_bInheritPos\": true, "
           "\"m_bInheritColour\": true, \"m_bInheritScale\": true" +
           flags + "}, \"nds\": {\"m_NDSID\": {" + Binding(nds) + "}}, " + own + "}";
}

std::string SceneFile()
{
    const std::string touchable = ", \"m_bClickable\": true, \"m_bFocusable\": true, \"m_bAlwaysFocusable\": true";
    const std::vector<std::string> items = {
        Item(kSelectorID, kRootID, kSelectorX, kSelectorY, kSelectorW, kSelectorH, "Normal", touchable,
             "\"m_FieldID\": " + std::to_string(Id(12002, kValuesField)),
             "\"PCListFrame\": {}, \"selbox\": {\"m_FontID\": 0, \"m_OriginalTexWidth\": " + std::to_string(kArrowW) +
                 "}"),
        Item(kBoxID, kRootID, kBoxX, kBoxY, kBoxSize, kBoxSize, "Normal", touchable, "",
             "\"PCListFrame\": {}, \"tickbox\": {\"m_Title\": \"Sound\", \"m_FontID\": 0, \"m_TitlePos\": 1, "
             "\"m_TextColourR\": 1, \"m_TextColourG\": 1, \"m_TextColourB\": 1, \"m_TextColourA\": 1}"),
        Item(kZoneID, kRootID, kZoneX, kZoneY, kZoneW, kZoneH, "", "", "",
             "\"DynamicScrollZone\": {\"m_ScrollViewPadding\": 0, \"m_ScrollBarWidth\": 6, \"m_ScrollBarSpacing\": 4, "
             "\"m_ScrollBarColourR\": 1, \"m_ScrollBarColourG\": 1, \"m_ScrollBarColourB\": 1, "
             "\"m_ScrollBarColourA\": 1}",
             ", \"m_bScissorable\": true"),
        Item(kTextID, kZoneID, 0.0f, kZoneH / 2.0f - kTextH / 2.0f, kTextW, kTextH, "",
             ", \"m_bFocusable\": true, \"m_bInheritScissor\": true", "",
             "\"txt\": {\"m_FontID\": 0, \"m_string\": \"" + ZoneText() +
                 "\", \"m_Align\": 0, \"m_wrappable\": true, \"m_bDynamicSize\": true}"),
    };
    return StagingKit::SceneWithRoot("selectors.json", kRootID, items);
}

// The shipped styles, and the box's and the selector's in the probe's pictures.
std::string StyleGuide(const fs::path& shipped)
{
    const auto state = [](const char* name, const Picture& picture, const std::string& more) {
        return std::string("[state] \"") + name + "\"\n[texture] \"" + picture.name + "\"\n" + more;
    };
    return StagingKit::ReadText(shipped / "uidata/system/styleguide.txt") + "\n[tickbox]\n[style] \"Normal\"\n" +
           state("Unticked", kUnticked, "[showtitle] true\n") + state("Ticked", kTicked, "[showtitle] true\n") +
           state("Focused", kBoxFocused, "") + "\n[leftrightselector]\n[style] \"Normal\"\n" +
           state("Unfocused", kArrow, "[fontcolour] 0 0 0 255\n[align] centre\n") + state("Focused", kArrowLit, "") +
           "\n";
}

void StageBundle(const fs::path& bundle)
{
    using namespace StagingKit;
    const fs::path shipped = host::NSBundle::mainBundle().bundlePath();
    const fs::path ui = bundle / "uidata";
    std::string list = ReadText(shipped / "uidata/system/ui_reslist_mobile.txt");
    std::string pictures = "[DIR] textures/selectorprobe/\n";
    for (const Picture& picture : kPictures)
    {
        pictures += "[TEXTURE] " + std::to_string(picture.index) + " " + picture.name + "\n";
        Write(ui / "textures/selectorprobe" / picture.name, Png(picture.colour));
    }
    // The list ends at its [END] line: the probe's pictures go before it.
    const size_t end = list.rfind("[END]");
    list.insert(end == std::string::npos ? list.size() : end, pictures + "\n");
    Write(ui / "system/ui_reslist_mobile.txt", list);
    Write(ui / "system/styleguide.txt", StyleGuide(shipped));
    Write(ui / "system/ui_system_mobile.flw", OneSceneFlow("Selectors", "menus/selectors.json", true));
    Write(ui / "menus/selectors.json", SceneFile());
    LinkShippedRest(shipped, bundle, {"system", "menus", "textures"}, {"Audio", "CommonData", "DataIOS"});
}

// A frame read back, with what the items said when it was asked for.
struct Look : ScreenFrameKit::Frame
{
    std::string selectorText;
    float selectorTextWidth = 0.0f;
    int32_t litArrow = -1;
    bool selectorFocused = false, ticked = false;
    float zoneOffsetY = 0.0f, textY = 0.0f;

    // How far across the box (x0 .. x1, y0 .. y1 in centred units) pixels pass the test: the
    // leftmost and rightmost such x (both 0 for none).
    template <class Test> std::pair<float, float> Extent(float x0, float x1, float y0, float y1, Test test) const
    {
        float left = 0.0f, right = 0.0f;
        bool any = false;
        for (float y = y0; y <= y1; y += 1.0f)
            for (float x = x0; x <= x1; x += 1.0f)
                if (const uint8_t* p = At(x, y); p != nullptr && test(p))
                {
                    left = any ? std::min(left, x) : x;
                    right = any ? std::max(right, x) : x;
                    any = true;
                }
        return {left, right};
    }
};

bool Near(const uint8_t* pixel, const Rgb& colour)
{
    return pixel != nullptr && std::abs(pixel[0] - colour.r) <= 10 && std::abs(pixel[1] - colour.g) <= 10 &&
           std::abs(pixel[2] - colour.b) <= 10;
}

std::string Describe(const uint8_t* pixel)
{
    return pixel == nullptr ? std::string("off screen")
                            : std::to_string(pixel[0]) + ", " + std::to_string(pixel[1]) + ", " +
                                  std::to_string(pixel[2]);
}

// Adds the test's field once the database stands; after the sign-in, reads the screen, then
// taps, presses the pad, taps again and drags, reading the screen between.
class SelectorProbe : public host::FrameSource
{
public:
    enum LookIndex
    {
        kLook_First,
        kLook_Refocused,
        kLook_Last,
        kLookCount,
    };
    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        ++SteppedClockKit::DisplayFrames();
        ++frames;
        press.Frame();
        AddField();
        if (done)
            return;
        if (reading != nullptr)
        {
            Read();
            return;
        }
        cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
        scene = flow != nullptr ? flow->GetCurrentScene2D() : nullptr;
        selector = scene != nullptr ? dynamic_cast<cIP2_2DLeftRightSelector*>(scene->GetItemByXID(kSelectorID))
                                    : nullptr;
        ViewController* controller = ViewController::GetPublished();
        if (selector == nullptr || controller == nullptr)
            return;
        if (!signedIn)
        {
            if (!UserMan::IsUserActive(UserMan::GetPrimaryUser()))
                return;
            signedIn = true;
            startAt = frames;
            pad = host::GCController::Make("SelectorPad", false, false, true);
            host::GCController::Connect(pad);
        }
        Step(controller, frames - startAt);
    }

    uint32_t frames = 0, startAt = 0;
    bool signedIn = false, done = false;
    // The player's press of start, which signs the player in.
    TitlePressKit::StartPress press;
    Look looks[kLookCount];
    std::vector<Heard> heard;
    std::vector<std::string> texts; // the selector's text after each step
    std::string trace;

private:
    void AddField()
    {
        s_heard = &heard;
        cNDS_System* nds = cNDS_System::GetInstance();
        if (fieldAdded || nds == nullptr || !nds->IsInitialised())
            return;
        cNDS_Field* field = nds->AddField(kValuesField);
        if (field == nullptr)
            return;
        field->m_bCustom = true;
        nds->GetCallbacks().RegisterCallback(Id(12002, kValuesField), reinterpret_cast<cIP2_CallbackFunc>(&ValuesField));
        fieldAdded = true;
    }

    // The steps, by frames since the sign-in.
    void Step(ViewController* controller, uint32_t since)
    {
        Trace(since);
        switch (since)
        {
        case 10:
            return Ask(kLook_First);
        case 12: // a tap on the right arrow
            return Begin(controller, kRightArrowX, kSelectorY);
        case 15:
            return End(controller);
        case 20:
            texts.push_back(selector->GetDataText());
            // The pad's turn: the selector takes the focus as the scene hands it on.
            cIP2_FocusSystem::HandGlobalFocus(selector);
            return;
        case 26:
            return Ask(kLook_Refocused);
        case 28: // the left's press lights the left arrow; its release, the first since the focus
                 // came, the side the focus came from
            return pad->extendedGamepad()->dpad()->SetValues(-1.0f, 0.0f);
        case 31:
            return pad->extendedGamepad()->dpad()->SetValues(0.0f, 0.0f);
        case 34: // the accept steps by the lit arrow
            return pad->extendedGamepad()->buttonA()->setValue(1.0f);
        case 37:
            return pad->extendedGamepad()->buttonA()->setValue(0.0f);
        case 40:
            texts.push_back(selector->GetDataText());
            return Begin(controller, kBoxX, kBoxY);
        case 43:
            return End(controller);
        case 48: // the zone's text dragged up the screen, then let go
            return Begin(controller, kZoneX, kZoneY - 100.0f);
        case 50:
        case 52:
        case 54:
        case 56:
            return Move(controller, kZoneX, kZoneY - 100.0f + 50.0f * float((since - 48) / 2));
        case 60:
            return End(controller);
        case 100:
            return Ask(kLook_Last);
        case 102:
            host::GCController::Disconnect(pad.get());
            done = true;
            if (GameApp* app = GameShell::Process().GetApplication())
                app->RequestQuit();
            return;
        default:
            return;
        }
    }

    void Ask(LookIndex index)
    {
        Look& look = looks[index];
        look.selectorText = selector->GetDataText();
        look.selectorTextWidth = selector->GetTextWidth();
        look.litArrow = selector->GetLitArrow();
        look.selectorFocused = selector->IsFocused();
        if (auto* box = dynamic_cast<cIP2_2DTickBox*>(scene->GetItemByXID(kBoxID)))
            look.ticked = box->IsTicked();
        if (auto* zone = dynamic_cast<cIP2_2DDynamicScrollZone*>(scene->GetItemByXID(kZoneID)))
            look.zoneOffsetY = zone->GetScrollOffset()[1];
        if (const cIP2_2DP* text = scene->GetItemByXID(kTextID))
            look.textY = text->GetFinalPos()[1];
        look.Arm();
        reading = &look;
    }
    void Read()
    {
        reading->Take();
        reading = nullptr;
    }

    // A point of the scene's centred units (y up) on the host's view, which spans the screen.
    static host::CGPoint OnView(ViewController* controller, float x, float y)
    {
        return ScreenFrameKit::ScenePoint(controller, x, y);
    }
    void Begin(ViewController* controller, float x, float y)
    {
        finger = std::make_unique<host::UITouch>(controller->view(), OnView(controller, x, y));
        controller->touchesBegan({finger.get()}, nullptr);
    }
    void Move(ViewController* controller, float x, float y)
    {
        finger->SetLocation(OnView(controller, x, y));
        controller->touchesMoved({finger.get()}, nullptr);
    }
    void End(ViewController* controller) { controller->touchesEnded({finger.get()}, nullptr); }

    // What a failure prints: each frame's tracker and the items since the sign-in.
    void Trace(uint32_t since)
    {
        const cIP2_RFlowTracker& t = cIP2_RFlowSystem::GetInstance()->GetTracker();
        const auto* zone = dynamic_cast<cIP2_2DDynamicScrollZone*>(scene->GetItemByXID(kZoneID));
        char line[200];
        std::snprintf(line, sizeof(line), "%u: held=%u at=%g,%g index=%d lit=%d focused=%d offset=%g heard=%zu\n",
                      since, unsigned(t.m_held), double(t.m_current.x), double(t.m_current.y),
                      int(selector->GetNDSDataIndex()), int(selector->GetLitArrow()), int(selector->IsFocused()),
                      zone != nullptr ? double(zone->GetScrollOffset()[1]) : -1.0, heard.size());
        trace += line;
    }

    bool fieldAdded = false;
    Look* reading = nullptr;
    cIP2_2DScene* scene = nullptr;
    cIP2_2DLeftRightSelector* selector = nullptr;
    std::unique_ptr<host::UITouch> finger;
    std::shared_ptr<host::GCController> pad;
};

struct SelectorRun : ProgramRunKit::StagedRun
{
    SelectorProbe probe;
};

SelectorRun& RunOf(int which)
{
    return SteppedClockKit::OneOfTwoRunsOnBundle<SelectorRun>(which, [] {
        static TempDir bundle;
        StageBundle(bundle.Path());
        return bundle.Path();
    }, kFrameLimit);
}

// The selector's text: dark pixels on its bar, between the arrows.
std::pair<float, float> SelectorTextExtent(const Look& look)
{
    constexpr float half = kSelectorW / 2.0f - kArrowW - 2.0f;
    return look.Extent(kSelectorX - half, kSelectorX + half, kSelectorY - kSelectorH / 2.0f + 2.0f,
                       kSelectorY + kSelectorH / 2.0f - 2.0f,
                       [](const uint8_t* p) { return p[0] < 96 && p[1] < 96 && p[2] < 96; });
}

// Rows of the zone's text column, between top and bottom, with bright pixels further right
// than a short line reaches.
int WideRows(const Look& look, float top, float bottom)
{
    const float left = kZoneX - kTextW / 2.0f;
    int rows = 0;
    for (float y = top; y >= bottom; y -= 1.0f)
        for (float x = left + 100.0f; x < left + kTextW; x += 1.0f)
            if (const uint8_t* p = look.At(x, y); p != nullptr && p[0] > 160 && p[1] > 160 && p[2] > 160)
            {
                ++rows;
                break;
            }
    return rows;
}

void WritePng(const Look& look, const char* name)
{
    if (const char* folder = std::getenv("SELECTOR_FRAMES"))
        lodepng::encode(std::string(folder) + "/" + name + ".png", look.pixels, look.width, look.height);
}
} // namespace

TEST(AppSelectorsTest, TheStagedSceneShowsTheFirstValueTheTickedBoxAndTheTextsTop)
{
    SelectorRun& run = RunOf(0);
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_TRUE(run.probe.signedIn) << "nobody signed in by frame " << run.probe.frames;
    ASSERT_TRUE(run.probe.done) << run.probe.trace;
    const Look& look = run.probe.looks[SelectorProbe::kLook_First];
    ASSERT_FALSE(look.pixels.empty());
    WritePng(look, "first");
    EXPECT_EQ(look.selectorText, kValues[0]) << "the field's first value, fetched by the data pass";
    // The bar between the arrows, where the item stands.
    const auto [barLeft, barRight] = look.Extent(kSelectorX - kSelectorW / 2.0f, kSelectorX + kSelectorW / 2.0f,
                                                 kSelectorY, kSelectorY, [](const uint8_t* p) {
                                                     return p[0] > 240 && p[1] > 240 && p[2] > 240;
                                                 });
    EXPECT_NEAR(barLeft, kSelectorX - kSelectorW / 2.0f + kArrowW, 2.0f);
    EXPECT_NEAR(barRight, kSelectorX + kSelectorW / 2.0f - kArrowW, 2.0f);
    const auto [barBottom, barTop] = [&look] {
        float low = 0.0f, high = 0.0f;
        bool any = false;
        for (float y = kSelectorY - kSelectorH; y <= kSelectorY + kSelectorH; y += 1.0f)
            if (const uint8_t* p = look.At(kSelectorX - kSelectorW / 4.0f, y); p != nullptr && p[0] > 240 && p[1] > 240)
            {
                low = any ? std::min(low, y) : y;
                high = any ? std::max(high, y) : y;
                any = true;
            }
        return std::pair<float, float>{low, high};
    }();
    EXPECT_NEAR((barBottom + barTop) / 2.0f, kSelectorY, 1.5f) << barBottom << " .. " << barTop;
    EXPECT_TRUE(Near(look.At(kRightArrowX, kSelectorY), kArrow.colour)) << Describe(look.At(kRightArrowX, kSelectorY));
    EXPECT_TRUE(Near(look.At(kLeftArrowX, kSelectorY), kArrow.colour)) << Describe(look.At(kLeftArrowX, kSelectorY));
    const auto [left, right] = SelectorTextExtent(look);
    EXPECT_NEAR(right - left, look.selectorTextWidth, 8.0f) << left << " .. " << right;
    EXPECT_NEAR((left + right) / 2.0f, kSelectorX, 8.0f) << "centred on the bar";
    EXPECT_TRUE(look.ticked);
    EXPECT_TRUE(Near(look.At(kBoxX, kBoxY), kTicked.colour)) << "the mark over the box: " << Describe(look.At(kBoxX, kBoxY));
}

TEST(AppSelectorsTest, ATapOnTheRightArrowAndThePadsAcceptStepTheSelectorAndTheFieldTakesEachChoice)
{
    SelectorRun& run = RunOf(0);
    ASSERT_TRUE(run.probe.done) << run.probe.trace;
    const SelectorProbe& p = run.probe;
    ASSERT_EQ(p.heard.size(), 2u) << p.trace;
    EXPECT_EQ(p.heard[0].index, 1);
    EXPECT_EQ(p.heard[1].index, 2);
    EXPECT_EQ(p.texts, (std::vector<std::string>{kValues[1], kValues[2]}));

    // Handed the focus again, it shows the arrow the tap lit in its focused picture.
    const Look& refocused = p.looks[SelectorProbe::kLook_Refocused];
    ASSERT_FALSE(refocused.pixels.empty());
    WritePng(refocused, "refocused");
    EXPECT_TRUE(refocused.selectorFocused);
    EXPECT_EQ(refocused.litArrow, cIP2_2DLeftRightSelector::kArrow_Right);
    EXPECT_TRUE(Near(refocused.At(kRightArrowX, kSelectorY), kArrowLit.colour))
        << Describe(refocused.At(kRightArrowX, kSelectorY)) << "\n" << p.trace;
    EXPECT_TRUE(Near(refocused.At(kLeftArrowX, kSelectorY), kArrow.colour));

    const Look& last = p.looks[SelectorProbe::kLook_Last];
    ASSERT_FALSE(last.pixels.empty());
    WritePng(last, "last");
    EXPECT_EQ(last.selectorText, kValues[2]);
    const auto [left, right] = SelectorTextExtent(last);
    EXPECT_NEAR(right - left, last.selectorTextWidth, 8.0f) << "the new value's text: " << left << " .. " << right;
    const auto [firstLeft, firstRight] = SelectorTextExtent(p.looks[SelectorProbe::kLook_First]);
    EXPECT_GT(right - left, firstRight - firstLeft + 40.0f) << "\"Very High\" is wider than \"Low\"";
}

TEST(AppSelectorsTest, ATapUnticksTheBoxAndItsMarkIsGone)
{
    SelectorRun& run = RunOf(0);
    ASSERT_TRUE(run.probe.done) << run.probe.trace;
    const Look& last = run.probe.looks[SelectorProbe::kLook_Last];
    EXPECT_FALSE(last.ticked);
    EXPECT_TRUE(Near(last.At(kBoxX, kBoxY), kUnticked.colour)) << Describe(last.At(kBoxX, kBoxY));
}

TEST(AppSelectorsTest, ADragUpTheZoneBringsItsLowerTextIntoView)
{
    SelectorRun& run = RunOf(0);
    ASSERT_TRUE(run.probe.done) << run.probe.trace;
    const Look& first = run.probe.looks[SelectorProbe::kLook_First];
    const Look& last = run.probe.looks[SelectorProbe::kLook_Last];
    EXPECT_EQ(first.zoneOffsetY, 0.0f);
    EXPECT_GT(last.zoneOffsetY, 150.0f) << run.probe.trace;
    EXPECT_EQ(last.textY - first.textY, std::trunc(last.zoneOffsetY));
    // The zone shows its text's long lower lines once dragged, and nothing of the text outside
    // itself before or after.
    constexpr float top = kZoneY + kZoneH / 2.0f - 1.0f, bottom = kZoneY - kZoneH / 2.0f + 1.0f;
    const int before = WideRows(first, top, bottom), after = WideRows(last, top, bottom);
    EXPECT_GT(before, 0) << "the first long lines at the zone's foot";
    EXPECT_GT(after, 3 * before) << "the long lower lines in view";
    for (const Look* look : {&first, &last})
    {
        EXPECT_EQ(WideRows(*look, bottom - 2.0f, bottom - 150.0f), 0) << "nothing below the zone";
        EXPECT_EQ(WideRows(*look, top + 150.0f, top + 2.0f), 0) << "nothing above it";
    }
}

TEST(AppSelectorsTest, TwoRunsGiveTheSameFramesAndChoices)
{
    SelectorRun& first = RunOf(0);
    SelectorRun& second = RunOf(1);
    ASSERT_TRUE(first.probe.done && second.probe.done) << second.probe.trace;
    ASSERT_EQ(first.probe.heard.size(), second.probe.heard.size());
    for (size_t i = 0; i < first.probe.heard.size(); ++i)
        EXPECT_EQ(first.probe.heard[i].index, second.probe.heard[i].index);
    for (int look = 0; look < SelectorProbe::kLookCount; ++look)
    {
        ASSERT_FALSE(first.probe.looks[look].pixels.empty()) << look;
        EXPECT_EQ(first.probe.looks[look].width, second.probe.looks[look].width);
        EXPECT_TRUE(first.probe.looks[look].pixels == second.probe.looks[look].pixels) << look;
    }
}
