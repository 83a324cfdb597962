// A list and its scroll bar as the player meets them: a bundle whose flow starts at a scene of
// the test's own (a list bound to a test field of ten entries, rows cloned from a menu template
// holding a colour swatch and a text bound through the row, and the bar that drives the list)
// runs as the shell runs it, and the frame the scene shows is read back from the device: each
// row's swatch in its entry's colour where the row stands, before and after a page down on the
// bar. Then, once the front end has signed the device's holder in, the host's touches: a press,
// move and release heard by an item over the scene, a finger dragging the bar's slider (the
// frame read back after it), and a tap on a row that chooses its entry. The run is made twice
// in the process: both give the same frames and choices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Skurls/App/GameApp.h"
#include "Skurls/App/GameShell.h"
#include "Skurls/Input/UserMan.h"
#include "XMath/XMatrix4.h"
#include "XRender/metal/HMetalDevice.h"
#include "host/DisplayLink.h"
#include "host/UITouch.h"
#include "host/UIView.h"
#include "host/NSBundle.h"
#include "ios/ViewController.h"
#include "metal/HostScreen.h"
#include "platform/ios/TempDir.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/TitlePressKit.h"
#include "platform/ios/skurls/StagingKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_Store.h"
#include "ui/DataBinding/cNDS_System.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Flow/cIP2_RFlowTracker.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Widgets/cIP2_2DList.h"
#include "ui/Widgets/cIP2_2DMenu.h"
#include "ui/Widgets/cIP2_2DPoly.h"
#include "ui/Widgets/cIP2_2DScrollBar.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace
{
namespace fs = std::filesystem;

constexpr int kFrameLimit = 2400;
constexpr int32_t kEntries = 10;
// Field indices no shipped field uses.
constexpr uint32_t kRowsField = 9990, kRowField = 9991, kChoiceField = 9992;
constexpr uint32_t kTemplate = 2, kSwatch = 3, kText = 4, kList = 5, kBar = 6;
// The list and the bar, in the scene's centred units (y up).
constexpr float kListX = -300.0f, kListW = 400.0f, kListH = 300.0f, kRowH = 60.0f;
constexpr float kBarX = 0.0f, kBarW = 40.0f, kBarH = 300.0f;
constexpr float kSwatchX = -150.0f;
// The drag on the bar's slider, in centred units (up).
constexpr float kDrag = 20.0f;

constexpr uint32_t Id(uint32_t type, uint32_t index)
{
    return type << 16 | index;
}

// Entry i's swatch colour: distinct and far from the background.
struct Rgb
{
    uint8_t r, g, b;
};
Rgb EntryColour(int32_t i)
{
    return Rgb{uint8_t(40 + 20 * i), uint8_t(230 - 15 * i), uint8_t(i % 2 == 0 ? 40 : 200)};
}

// The list's entry a row's item shows: the row (the item below the list bound to it) gives its
// place in the window.
int32_t EntryOf(const cIP2_2DP* item)
{
    for (const cIP2_2DP* up = item; up != nullptr; up = up->GetParent())
        if (const auto* list = dynamic_cast<const cIP2_2DList*>(up->GetParent()))
            if (up->GetBinding().m_DataParentID == list->GetFullID())
                return list->GetTopIndex() + up->GetBinding().m_OffsetIndex;
    return -1;
}

uint32_t RowsField(cNDS_CallbackData* record)
{
    if (record->m_pStore == nullptr || !record->m_pStore->Create(cNDS_Store::kType_ID))
        return 0;
    auto* ids = static_cast<cNDS_ID_Store*>(record->m_pStore->GetTyped());
    uint32_t* values = ids->Allocate(kEntries);
    for (int32_t i = 0; i < kEntries; ++i)
        values[i] = Id(13003, uint32_t(i + 1));
    ids->SetCount(kEntries);
    return 1;
}

uint32_t RowField(cNDS_CallbackData* record)
{
    const int32_t entry = EntryOf(record->m_pItem);
    if (entry < 0)
        return 1;
    const std::string text = "Row " + std::to_string(entry);
    record->m_Text.Set(text.c_str());
    const Rgb c = EntryColour(entry);
    record->SetPackedColour(cIP2_PackColour(c.r, c.g, c.b, 255));
    return 1;
}

// The indices the list's choices set through the field, in order.
std::vector<int32_t>* s_choices = nullptr;

uint32_t ChoiceField(cNDS_CallbackData* record)
{
    if (s_choices != nullptr && record->m_bSet)
        s_choices->push_back(record->m_ItemNumber);
    record->m_OutID = record->m_InID;
    return 1;
}

std::string Colours()
{
    std::string corners = "{";
    for (int c = 0; c < 4; ++c)
        corners += (c > 0 ? ", " : "") + std::string("\"") + std::to_string(c) + "\": {\"r\": 1, \"g\": 1, \"b\": 1, \"a\": 1}";
    return corners + "}";
}

std::string Item(uint32_t type, uint32_t index, uint32_t parent, float x, float y, float w, float h,
                 const std::string& flags, const std::string& nds, const std::string& own)
{
    return "{\"general\": {\"m_id\": " + std::to_string(Id(type, index)) + ", \"m_Name\": \"Item" +
           std::to_string(index) + "\", \"m_ParentID\": " + std::to_string(parent) + ", \"m_Rect\": {\"x\": " +
           std::to_string(x) + ", \"y\": " + std::to_string(y) + ", \"w\": " + std::to_string(w) + ", \"h\": " +
           std::to_string(h) + "}, \"m_Scale\": {\"x\": 1, \"y\": 1, \"z\": 1}, \"m_Layer\": 10, \"m_Colours\": " +
           Colours() + "}, \"flags\": {\"m_bActive\": true, \"m_bParentActive\": true, \"m_bInheritPos\": true, " +
           "\"m_bInheritColour\": true" + flags + "}, \"nds\": {\"m_NDSID\": {" + nds + "}}" + own + "}";
}

std::string WhiteStates()
{
    std::string keys;
    for (const char* state : {"Default", "Selected", "Focused"})
        for (const char* channel : {"a", "r", "g", "b"})
            keys += ", \"m_" + std::string(state) + "StateColour_" + channel + "\": 1";
    return keys;
}

void StageBundle(const fs::path& bundle)
{
    using namespace StagingKit;
    const fs::path shipped = host::NSBundle::mainBundle().bundlePath();
    const fs::path ui = bundle / "uidata";
    Write(ui / "system/ui_system_mobile.flw", OneSceneFlow("Lists", "menus/lists.json", true));
    const uint32_t templateId = Id(cIP2_2DMenu::kType, kTemplate);
    const uint32_t listId = Id(cIP2_2DList::kType, kList);
    const std::string row = "\"m_FieldID\": " + std::to_string(Id(12002, kRowField));
    const std::string scene =
        "{\"system\": {\"version\": 1.0}, \"scene\": {\"m_filename\": \"lists.json\", \"loopMax\": 7, \"list\": {"
        "\"1\": " + Item(cIP2_2DMenu::kType, kTemplate, 0, 0, 0, kListW, kRowH, "", row, "") +
        ", \"2\": " + Item(cIP2_2DPoly::kType, kSwatch, templateId, kSwatchX, 0, 60, 40, "",
                           row + ", \"m_bAllowColourCoding\": 1, \"m_DataParentID\": " + std::to_string(templateId), "") +
        ", \"3\": " + Item(cIP2_2DTxt::kType, kText, templateId, 50, 0, 250, kRowH, "",
                           row + ", \"m_DataParentID\": " + std::to_string(templateId),
                           ", \"txt\": {\"m_FontID\": 0, \"m_string\": \"\", \"m_Align\": 1, \"m_bVerticalAlignment\": true}") +
        ", \"4\": " + Item(cIP2_2DList::kType, kList, 0, kListX, 0, kListW, kListH,
                           ", \"m_bClickable\": true, \"m_bFocusable\": true",
                           "\"m_FieldID\": " + std::to_string(Id(12002, kRowsField)) + ", \"m_OffsetIndex\": -1",
                           ", \"List\": {\"m_TemplateID\": " + std::to_string(templateId) + ", \"m_NDSLocalFieldID\": " +
                               std::to_string(Id(12002, kChoiceField)) + WhiteStates() + "}") +
        ", \"5\": " + Item(cIP2_2DScrollBar::kType, kBar, 0, kBarX, 0, kBarW, kBarH,
                           ", \"m_bClickable\": true, \"m_bFocusable\": true", "",
                           ", \"ScrollBar\": {\"m_ControlledItemID\": " + std::to_string(listId) +
                               ", \"m_SliderColour_a\": 1, \"m_SliderColour_r\": 1, \"m_SliderColour_g\": 1, "
                               "\"m_SliderColour_b\": 1}") +
        "}}}";
    Write(ui / "menus/lists.json", scene);
    for (const char* folder : {"system", "menus"})
        LinkEntries(shipped / "uidata" / folder, ui / folder);
    LinkEntries(shipped / "uidata", ui);
    for (const char* entry : {"CommonData", "DataIOS"})
        fs::create_directory_symlink(fs::canonical(shipped / entry), bundle / entry);
    fs::create_symlink(fs::canonical(shipped / "Default.cfg"), bundle / "Default.cfg");
}

// An item over the whole scene that notes the pointer events the scene's routing hands it.
class Cover : public cIP2_2DP
{
public:
    void OnPress() override { Note("press"); }
    void OnDrag(float, float) override { Note("drag"); }
    void OnRelease() override { Note("release"); }
    std::vector<std::pair<std::string, uint32_t>>* heard = nullptr;
    const uint32_t* frame = nullptr;

private:
    void Note(const char* what)
    {
        if (heard != nullptr)
            heard->emplace_back(what, *frame);
    }
};

// Adds the test's fields once the database stands; once the rows stand, reads a frame, pages
// the bar down and reads another; after the sign-in, touches.
class ListProbe : public host::FrameSource
{
public:
    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        ++SteppedClockKit::DisplayFrames();
        ++frames;
        press.Frame();
        AddFields();
        if (done)
            return;
        cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
        scene = flow != nullptr ? flow->GetCurrentScene2D() : nullptr;
        list = scene != nullptr ? dynamic_cast<cIP2_2DList*>(scene->GetItemByXID(Id(cIP2_2DList::kType, kList)))
                                : nullptr;
        if (list == nullptr || !list->AreRowsBuilt())
            return;
        if (shownAt == 0)
            shownAt = frames;
        if (frames < shownAt + 10)
            return;
        Step();
    }

    uint32_t frames = 0, shownAt = 0;
    bool done = false;
    // The player's press of start, which signs the player in.
    TitlePressKit::StartPress press;
    // The UI's own size, in which the pointer tracker and the scenes take a touch and the frame
    // shows the scene.
    float uiWidth = 1920.0f, uiHeight = 1080.0f;

    // One look: the rows, the bar and the next frame.
    struct Look
    {
        int32_t rowCount = 0, topIndex = -1;
        uint32_t barID = 0;
        float sliderLength = 0.0f, sliderPos = 0.0f;
        // The window's rows: 300 / 60.
        static constexpr int32_t kRows = 5;
        float rowY[kRows] = {};
        std::string rowText[kRows];
        std::vector<uint8_t> pixels;
        uint32_t width = 0, height = 0;
    };
    // Before and after the page, and after the drag on the bar.
    Look looks[3];
    // The frame each host touch went in: the press, move and release, then the drag's, then the
    // tap's.
    std::vector<uint32_t> touchFrames;
    // The bar's slider where the drag took hold of it.
    float sliderAtPress = -1.0f;
    bool signedIn = false, cursorEnabled = false;
    // What the item over the whole scene heard, with the frame of each.
    std::vector<std::pair<std::string, uint32_t>> heard;
    std::vector<int32_t> choices;
    int32_t tappedEntry = -1;
    std::string trace;

    // The pixel of a look under a point of the scene's centred units.
    const uint8_t* At(const Look& look, float x, float y) const
    {
        const float scale = float(look.width) / uiWidth;
        const int32_t px = int32_t(std::lround(float(look.width) / 2.0f + x * scale));
        const int32_t py = int32_t(std::lround(float(look.height) / 2.0f - y * scale));
        if (px < 0 || py < 0 || px >= int32_t(look.width) || py >= int32_t(look.height))
            return nullptr;
        return &look.pixels[(size_t(py) * look.width + size_t(px)) * 4];
    }

private:
    void AddFields()
    {
        s_choices = &m_choices;
        cNDS_System* nds = cNDS_System::GetInstance();
        if (fieldsAdded || nds == nullptr || !nds->IsInitialised())
            return;
        cNDS_Field* rows = nds->AddField(kRowsField);
        cNDS_Field* row = nds->AddField(kRowField);
        cNDS_Field* choice = nds->AddField(kChoiceField);
        if (rows == nullptr || row == nullptr || choice == nullptr)
            return;
        rows->m_bTable = true;
        row->m_bString = true;
        nds->GetCallbacks().RegisterCallback(Id(12002, kRowsField), reinterpret_cast<cIP2_CallbackFunc>(&RowsField));
        nds->GetCallbacks().RegisterCallback(Id(12002, kRowField), reinterpret_cast<cIP2_CallbackFunc>(&RowField));
        nds->GetCallbacks().RegisterCallback(Id(12002, kChoiceField),
                                             reinterpret_cast<cIP2_CallbackFunc>(&ChoiceField));
        fieldsAdded = true;
    }
    void Take(Look& look)
    {
        look.rowCount = list->GetRowCount();
        look.topIndex = list->GetTopIndex();
        look.barID = list->GetScrollBarID();
        if (cIP2_2DScrollBar* bar = Bar())
            look.sliderLength = bar->GetSliderLength(), look.sliderPos = bar->GetSliderPos();
        for (int32_t row = 0; row < Look::kRows; ++row)
            if (cIP2_2DP* item = list->GetRowItem(row))
            {
                look.rowY[row] = item->GetFinalPos()[1];
                for (cIP2_2DP* child = item->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
                    if (auto* text = dynamic_cast<cIP2_2DTxt*>(child))
                        look.rowText[row] = text->GetText();
            }
        host::HostScreen::Main().CaptureNextFrame();
    }
    void Read(Look& look)
    {
        HMetalDevice::GetInstance()->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs);
        host::HostScreen::Main().TakeCapturedFrame(&look.pixels, &look.width, &look.height, 2000);
    }
    cIP2_2DScrollBar* Bar() const
    {
        return dynamic_cast<cIP2_2DScrollBar*>(scene->GetItemByXID(Id(cIP2_2DScrollBar::kType, kBar)));
    }

    void Step()
    {
        if (const cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance())
            uiWidth = ui->GetScreenSize().width, uiHeight = ui->GetScreenSize().height;
        switch (phase++)
        {
        case 0:
            Take(looks[0]);
            return;
        case 1:
            Read(looks[0]);
            // A page down on the bar, as the 2D input system hands the bar its page input.
            if (cIP2_2DScrollBar* bar = Bar())
                bar->OnInputPageDown(false);
            return;
        case 2:
        case 3:
        case 4:
            return;
        case 5:
            Take(looks[1]);
            return;
        case 6:
            Read(looks[1]);
            return;
        default:
            Touch();
        }
    }

    // After the front end's sign-in, as the player does it: a finger pressed beside the list,
    // moved and lifted (heard by an item over the whole scene, which then goes), a finger that
    // takes the bar's slider by its middle and drags it up by kDrag, then a tap on the list's
    // middle row.
    void Touch()
    {
        ViewController* controller = ViewController::GetPublished();
        if (controller == nullptr)
            return;
        if (!signedIn)
        {
            if (!UserMan::IsUserActive(UserMan::GetPrimaryUser()))
                return;
            signedIn = true;
            cursorEnabled = cIP2_2DSystem::GetInstance()->GetPointerCursor().m_bEnabled;
            touchAt = frames;
            cover = CoverScene(scene);
            cover->heard = &heard;
            cover->frame = &frames;
        }
        const uint32_t since = frames - touchAt;
        constexpr float kBesideX = -800.0f;
        switch (since)
        {
        case 2:
            Begin(controller, kBesideX, 0.0f);
            break;
        case 5:
            Move(controller, kBesideX + 20.0f, 0.0f);
            break;
        case 8:
            End(controller);
            break;
        case 9:
            // Gone before the list and the bar are touched: the scene picks among what is left.
            scene->RemoveItem(cover.get());
            break;
        case 11:
            if (cIP2_2DScrollBar* bar = Bar())
            {
                // The slider's middle, in centred units: the bar's top less the slider's place
                // and half its length.
                sliderAtPress = bar->GetSliderPos();
                pressY = kBarH / 2.0f - sliderAtPress - bar->GetSliderLength() / 2.0f;
                Begin(controller, kBarX, pressY);
            }
            break;
        case 14:
            Move(controller, kBarX, pressY + kDrag);
            break;
        case 17:
            End(controller);
            break;
        case 21:
            Take(looks[2]);
            break;
        case 22:
            Read(looks[2]);
            break;
        case 25:
            tappedEntry = list->GetTopIndex() + 2;
            Begin(controller, kListX, 0.0f);
            break;
        case 27:
            // The finger settles a little: the list's highlight follows it once the press's
            // frame is past.
            Move(controller, kListX, 2.0f);
            break;
        case 30:
            End(controller);
            break;
        case 36:
            choices = *s_choices;
            done = true;
            if (GameApp* app = GameShell::Process().GetApplication())
                app->RequestQuit();
            break;
        default:
            break;
        }
        Trace(since);
    }
    static std::unique_ptr<Cover> CoverScene(cIP2_2DScene* shown)
    {
        const cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
        auto item = std::make_unique<Cover>();
        item->SetID((7001u << 16) | 900u);
        item->SetFlagBits(cIP2_2DP::kFlag_Clickable, true);
        shown->AddItem(item.get());
        item->SetParent(shown->GetRoot());
        item->SetRectXYWH(0.0f, 0.0f, 4.0f * ui->GetScreenSize().width, 4.0f * ui->GetScreenSize().height);
        item->Update(0u, true, XMatrix4::Identity(), cIP2_ColourQuad{}, false, 0.0, 1.0f / 60.0f);
        return item;
    }
    // A point of the scene's centred units (y up) on the host's view. A touch is read against
    // the view's own width and height, whatever the shape of the drawable inside it.
    host::CGPoint OnView(ViewController* controller, float x, float y) const
    {
        const host::CGRect bounds = controller->view()->bounds();
        const double sx = bounds.size.width / double(uiWidth), sy = bounds.size.height / double(uiHeight);
        return host::CGPoint{bounds.size.width / 2.0 + double(x) * sx, bounds.size.height / 2.0 - double(y) * sy};
    }
    void Begin(ViewController* controller, float x, float y)
    {
        finger = std::make_unique<host::UITouch>(controller->view(), OnView(controller, x, y));
        controller->touchesBegan({finger.get()}, nullptr);
        touchFrames.push_back(frames);
    }
    void Move(ViewController* controller, float x, float y)
    {
        finger->SetLocation(OnView(controller, x, y));
        controller->touchesMoved({finger.get()}, nullptr);
        touchFrames.push_back(frames);
    }
    void End(ViewController* controller)
    {
        controller->touchesEnded({finger.get()}, nullptr);
        touchFrames.push_back(frames);
    }
    // What a failure prints: each frame's tracker and list since the sign-in.
    void Trace(uint32_t since)
    {
        const cIP2_RFlowTracker& t = cIP2_RFlowSystem::GetInstance()->GetTracker();
        const cIP2_2DScrollBar* bar = Bar();
        char line[200];
        std::snprintf(line, sizeof(line), "%u: held=%u at=%g,%g delta=%g top=%d scroll=%g slider=%g choices=%zu\n",
                      since, unsigned(t.m_held), double(t.m_current.x), double(t.m_current.y),
                      double(t.m_lastDelta.y), int(list->GetTopIndex()), double(list->GetScrollPosition()),
                      bar != nullptr ? double(bar->GetSliderPos()) : -1.0, s_choices->size());
        trace += line;
    }

    bool fieldsAdded = false;
    int phase = 0;
    uint32_t touchAt = 0;
    float pressY = 0.0f;
    std::unique_ptr<host::UITouch> finger;
    std::unique_ptr<Cover> cover;
    cIP2_2DScene* scene = nullptr;
    cIP2_2DList* list = nullptr;
    std::vector<int32_t> m_choices;
};

struct ListRun : ProgramRunKit::StagedRun
{
    ListProbe probe;
};

ListRun& RunOf(int which)
{
    return SteppedClockKit::OneOfTwoRunsOnBundle<ListRun>(which, [] {
        static TempDir bundle;
        StageBundle(bundle.Path());
        return bundle.Path();
    }, kFrameLimit);
}

bool Near(const uint8_t* pixel, const Rgb& colour)
{
    return pixel != nullptr && std::abs(pixel[0] - colour.r) <= 8 && std::abs(pixel[1] - colour.g) <= 8 &&
           std::abs(pixel[2] - colour.b) <= 8;
}
} // namespace

// Each row of the window shows its entry: the text inside the row and the swatch on the screen.
void ExpectSwatches(const ListProbe& probe, const ListProbe::Look& look, int32_t first)
{
    for (int32_t row = 0; row < ListProbe::Look::kRows; ++row)
    {
        EXPECT_EQ(look.rowText[row], "Row " + std::to_string(first + row)) << "row " << row;
        const uint8_t* swatch = probe.At(look, kListX + kSwatchX, look.rowY[row]);
        EXPECT_TRUE(Near(swatch, EntryColour(first + row)))
            << "row " << row << ": "
            << (swatch != nullptr ? std::to_string(swatch[0]) + ", " + std::to_string(swatch[1]) + ", " +
                                        std::to_string(swatch[2])
                                  : std::string("off screen"));
    }
}

TEST(AppListTest, TheStagedListShowsItsFieldsEntriesInRowsClonedFromItsTemplate)
{
    ListRun& run = RunOf(0);
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_TRUE(run.probe.done) << "never shown and read: frame " << run.probe.frames;
    const ListProbe::Look& look = run.probe.looks[0];
    EXPECT_EQ(look.rowCount, 7); // 300 / 60 shown, and two more
    EXPECT_EQ(look.topIndex, 0);
    EXPECT_EQ(look.rowText[0], "Row 0");
    EXPECT_EQ(look.rowText[1], "Row 1");
    // The bar found its list at its update and measures it: half the entries fit the window.
    EXPECT_EQ(look.barID, Id(cIP2_2DScrollBar::kType, kBar));
    EXPECT_EQ(look.sliderLength, 150.0f);
    ASSERT_FALSE(look.pixels.empty());
    ExpectSwatches(run.probe, look, 0);
}

TEST(AppListTest, APageOnTheBarBringsTheNextWindowsEntriesIntoTheRows)
{
    ListRun& run = RunOf(0);
    ASSERT_TRUE(run.probe.done);
    const ListProbe::Look& look = run.probe.looks[1];
    EXPECT_EQ(look.topIndex, 5);
    EXPECT_EQ(look.sliderPos, 150.0f); // the end of its travel
    EXPECT_EQ(look.rowText[0], "Row 5");
    EXPECT_EQ(look.rowText[1], "Row 6");
    ASSERT_FALSE(look.pixels.empty());
    ExpectSwatches(run.probe, look, 5);
}

// The staged scene is not the legal screen and raises no signal to end the boot's loading
// screen: the boot goes on all the same, to the front end's sign-in, and from then on a host
// touch's press, move and release reach an item of the scene in the frames they came in (a
// held finger's move a frame later, at the next pointer flush).
TEST(AppListTest, AfterTheSignInAHostTouchReachesAnItemOfTheStagedScene)
{
    ListRun& run = RunOf(0);
    ASSERT_TRUE(run.probe.signedIn) << "nobody signed in by frame " << run.probe.frames;
    EXPECT_TRUE(run.probe.cursorEnabled);
    ASSERT_TRUE(run.probe.done) << run.probe.trace;
    ASSERT_EQ(run.probe.touchFrames.size(), 9u);
    std::vector<std::pair<std::string, uint32_t>> touch;
    for (const auto& h : run.probe.heard)
        if (h.second <= run.probe.touchFrames[2])
            touch.push_back(h);
    using Heard = std::pair<std::string, uint32_t>;
    ASSERT_GE(touch.size(), 3u) << run.probe.trace;
    // The press also moves the cursor from where it stood, which is a drag too.
    EXPECT_EQ(touch.front(), Heard("press", run.probe.touchFrames[0])) << run.probe.trace;
    EXPECT_NE(std::find(touch.begin(), touch.end(), Heard("drag", run.probe.touchFrames[1] + 1)), touch.end())
        << run.probe.trace;
    const auto release = std::find(touch.begin(), touch.end(), Heard("release", run.probe.touchFrames[2]));
    ASSERT_NE(release, touch.end()) << run.probe.trace;
    // The release puts the cursor on the finger itself, where the moves carried it in steps: a
    // rounding apart, which is a drag too, in the same frame.
    for (auto after = release + 1; after != touch.end(); ++after)
        EXPECT_EQ(*after, Heard("drag", run.probe.touchFrames[2])) << run.probe.trace;
    EXPECT_EQ(std::count(touch.begin(), touch.end(), touch.front()), 1);
}

// After the drag the window starts at entry 4, 20 units into it: the rows stand 20 units higher,
// and the finger on the view's middle line falls in the third row, (150 + 20 - 2) / 60 rows
// below the list's top.
TEST(AppListTest, AHostTapOnARowChoosesItsEntryOnce)
{
    ListRun& run = RunOf(0);
    ASSERT_TRUE(run.probe.done) << run.probe.trace;
    ASSERT_EQ(run.probe.tappedEntry, 6);
    EXPECT_EQ(run.probe.choices, std::vector<int32_t>{6}) << run.probe.trace;
}

// The finger takes the slider where the page left it, at the end of its travel (150 of
// 300 - 150), and drags it 20 units up: the slider at 130 puts the list at 130 x 300 / 150 = 260
// units of its 600, and 260 / 60 makes entry 4 the top row's; the slider is then set back from
// the list, 260 / 300 x 150 = 130.
TEST(AppListTest, AHostDragOnTheBarsSliderBringsRowFourToTheTop)
{
    ListRun& run = RunOf(0);
    ASSERT_TRUE(run.probe.done) << run.probe.trace;
    EXPECT_EQ(run.probe.sliderAtPress, 150.0f) << run.probe.trace;
    const ListProbe::Look& look = run.probe.looks[2];
    EXPECT_EQ(look.topIndex, 4) << run.probe.trace;
    EXPECT_EQ(look.sliderPos, 130.0f);
    EXPECT_EQ(look.rowText[0], "Row 4");
    EXPECT_EQ(look.rowText[1], "Row 5");
    ASSERT_FALSE(look.pixels.empty());
    ExpectSwatches(run.probe, look, 4);
}

TEST(AppListTest, TwoRunsGiveTheSameFrames)
{
    ListRun& first = RunOf(0);
    ListRun& second = RunOf(1);
    ASSERT_TRUE(first.probe.done && second.probe.done);
    EXPECT_EQ(first.probe.choices, second.probe.choices);
    for (int look = 0; look < 3; ++look)
    {
        ASSERT_FALSE(first.probe.looks[look].pixels.empty());
        EXPECT_EQ(first.probe.looks[look].width, second.probe.looks[look].width);
        EXPECT_TRUE(first.probe.looks[look].pixels == second.probe.looks[look].pixels) << look;
    }
}
