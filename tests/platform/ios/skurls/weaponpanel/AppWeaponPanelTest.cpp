// The weapon panel as the player sees it: a bundle whose flow starts at a scene of the test's own
// holding the panel in the shipped "WeaponPanel" style runs as the shell runs it. Standing in for
// the in-match HUD scene, the probe re-anchors and opens the panel for team 0 and asks for its
// data each frame; the game's hooks (installed by the UI's start-up) fill it from a stand-in for
// the match: three weapons with an icon of the test's own, the first selected and named. Once
// the panel is open the frame the screen is shown is read back: the empty cells' backgrounds,
// the icons of the filled cells, the highlight on the selected one and the name's glyphs in the
// name panel. A second run of the program in the same process shows the same frame (but for the
// program's status line, which counts the application's frames).
#include <gtest/gtest.h>

#include <lodepng.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Resources/cRM_System.h"
#include "ui/WeaponPanel/cIP2_2DWeaponPanel.h"
#include "ui/WeaponPanel/cIP2_WP_GameLink.h"

namespace
{
namespace fs = std::filesystem;
using Panel = cIP2_2DWeaponPanel;

constexpr int kFrameLimit = 500;
constexpr uint32_t kIconIndex = 942;
constexpr uint32_t kPanelIndex = 2;
// The panel, in the scene's centred units: closed, only its open button shows at the right edge;
// open, it spans -240 .. 960 with a grid of 1065 x 500 (pitch 100, cells of 85).
constexpr float kPanelW = 1200.0f, kPanelH = 640.0f;
constexpr float kPanelHomeX = 960.0f + kPanelW / 2.0f - 100.0f;
// The equipment the stand-in's team holds, in the panel's order (sort key = equipment).
constexpr uint32_t kEquips[3] = {4, 9, 17};
constexpr const char* kNameToken = "WeaponPanelProbe";
// The top of the screen the program's status line is written in, in the scene's units.
constexpr float kStatusBand = 30.0f;

struct Rgb
{
    uint8_t r, g, b;
};
constexpr Rgb kIcon = {220, 40, 200};
// The shipped style's one-colour textures.
constexpr Rgb kCellBack = {70, 90, 120};
constexpr Rgb kHighlight = {250, 200, 40};
constexpr Rgb kNamePanel = {40, 44, 64};
constexpr Rgb kNameText = {255, 220, 64};

uint32_t IconId()
{
    return uint32_t(cRM_System::kType_Texture) << 16 | kIconIndex;
}

// The match around the panel: team 0's turn under way, its three weapons, one icon for all.
struct MatchStandIn : cIP2_WP_GameLink
{
    uint32_t GetManagers() override { return kMan_Teams; }
    int32_t GetPanelTeam() override { return 0; }
    int32_t GetCurrentTeam() override { return 0; }
    uint8_t GetAmmo(uint32_t team, uint32_t equip) override
    {
        if (team != 0)
            return 0;
        for (uint32_t i = 0; i < 3; ++i)
            if (equip == kEquips[i])
                return uint8_t(i + 1);
        return 0;
    }
    uint16_t GetSortKey(uint32_t equip) override { return uint16_t(equip); }
    uint32_t GetIcon(uint32_t equip, Icon which) override { return (void)equip, (void)which, IconId(); }
    uint32_t GetCellIdType() override { return Panel::kType; }
    std::string GetPromptKey(uint32_t equip) override { return (void)equip, kNameToken; }
    bool HasTurnStatistics() override { return true; }
    bool IsTurnUnderway() override { return true; }
};

std::string OneColourPng(const Rgb& colour)
{
    constexpr uint32_t size = 16;
    std::vector<uint8_t> rgba(size * size * 4);
    for (size_t i = 0; i < rgba.size(); i += 4)
        rgba[i] = colour.r, rgba[i + 1] = colour.g, rgba[i + 2] = colour.b, rgba[i + 3] = 255;
    std::vector<uint8_t> png;
    lodepng::encode(png, rgba, size, size);
    return std::string(png.begin(), png.end());
}

std::string PanelRecord()
{
    const std::string white = "{\"r\": 1, \"g\": 1, \"b\": 1, \"a\": 1}";
    return "{\"general\": {\"m_id\": " + std::to_string(uint32_t(Panel::kType) << 16 | kPanelIndex) +
           ", \"m_Name\": \"WeaponPanel\", \"m_ParentID\": 0, \"m_Style\": \"WeaponPanel\", \"m_Rect\": {\"x\": " +
           std::to_string(kPanelHomeX) + ", \"y\": 0, \"w\": " + std::to_string(kPanelW) +
           ", \"h\": " + std::to_string(kPanelH) +
           "}, \"m_Scale\": {\"x\": 1, \"y\": 1, \"z\": 1}, \"m_Layer\": 10, \"m_Colours\": {\"0\": " + white +
           ", \"1\": " + white + ", \"2\": " + white + ", \"3\": " + white +
           "}}, \"flags\": {\"m_bActive\": true, \"m_bParentActive\": true, \"m_bInheritPos\": true, "
           "\"m_bInheritColour\": true, \"m_bFocusable\": true, \"m_bClickable\": true}, "
           "\"WeaponPanel\": {\"FontID\": 0, \"EquipFontID\": 0, \"m_OpenSpeed\": 0.45, \"m_OpenButtonSizeX\": 100, "
           "\"m_OpenButtonSizeY\": 200, \"m_NamePanelHeight\": 65, \"m_NamePanelTextLMargin\": 10, "
           "\"m_CellGridMarginL\": 25, \"m_CellGridMarginR\": 10, \"m_CellGridMarginT\": 100, "
           "\"m_CellGridMarginB\": 40, \"m_CellInnerPadding\": 0, \"m_CellAmmoPosX\": 5, \"m_CellAmmoPosY\": 5, "
           "\"m_CellDelayPosX\": 10, \"m_CellDelayPosY\": 50}}";
}

void StageBundle(const fs::path& bundle)
{
    using namespace StagingKit;
    const fs::path shipped = host::NSBundle::mainBundle().bundlePath();
    const fs::path ui = bundle / "uidata";
    std::string list = ReadText(shipped / "uidata/system/ui_reslist_mobile.txt");
    // The list ends at its [END] line: the probe's icon goes before it.
    const size_t end = list.rfind("[END]");
    list.insert(end == std::string::npos ? list.size() : end,
                "[DIR] textures/panelprobe/\n[TEXTURE] " + std::to_string(kIconIndex) + " icon.png\n\n");
    Write(ui / "system/ui_reslist_mobile.txt", list);
    Write(ui / "system/ui_system_mobile.flw", OneSceneFlow("WeaponPanel", "menus/weaponpanel.json"));
    Write(ui / "textures/panelprobe/icon.png", OneColourPng(kIcon));
    Write(ui / "menus/weaponpanel.json",
          "{\"system\": {\"version\": 1.0}, \"scene\": {\"m_filename\": \"weaponpanel.json\", \"loopMax\": 2, "
          "\"list\": {\"1\": " + PanelRecord() + "}}}");
    for (const char* folder : {"system", "menus", "textures"})
        LinkEntries(shipped / "uidata" / folder, ui / folder);
    LinkEntries(shipped / "uidata", ui);
    for (const char* entry : {"CommonData", "DataIOS"})
        fs::create_directory_symlink(fs::canonical(shipped / entry), bundle / entry);
    fs::create_symlink(fs::canonical(shipped / "Default.cfg"), bundle / "Default.cfg");
}

// A point of the scene's centred units (y up).
struct Point
{
    float x, y;
};

// Waits for the staged scene, opens the panel as the HUD scene will, lets it slide out and fill,
// then keeps one frame and what the panel held then.
class PanelProbe : public host::FrameSource
{
public:
    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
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
        auto* panel = scene != nullptr
                          ? dynamic_cast<Panel*>(scene->GetItemByXID(uint32_t(Panel::kType) << 16 | kPanelIndex))
                          : nullptr;
        if (panel == nullptr)
            return;
        if (shownAt == 0)
            shownAt = frames;
        if (!opened)
        {
            if (frames < shownAt + 5)
                return;
            before = cIP2_WP_GameLink::IsInstalled() ? &cIP2_WP_GameLink::Get() : nullptr;
            cIP2_WP_GameLink::Install(&match);
            panel->ResetForMatch();
            panel->Open(0);
            opened = true;
            return;
        }
        // What the HUD scene's data field asks of the panel each frame.
        panel->UpdateData();
        if (panel->GetState() != Panel::kState_Open)
            return;
        if (openAt == 0)
            openAt = frames;
        if (frames < openAt + 10)
            return;
        Keep(*panel);
        host::HostScreen::Main().CaptureNextFrame();
        armed = true;
    }

    // The pixel under a point of the scene's centred units.
    const uint8_t* At(Point p) const
    {
        const float scale = float(width) / screenWidth;
        const int32_t px = int32_t(std::lround(float(width) / 2.0f + p.x * scale));
        const int32_t py = int32_t(std::lround(float(height) / 2.0f - p.y * scale));
        if (px < 0 || py < 0 || px >= int32_t(width) || py >= int32_t(height))
            return nullptr;
        return &pixels[(size_t(py) * width + size_t(px)) * 4];
    }
    // The centre of a cell on screen.
    Point Cell(uint32_t row, uint32_t column) const { return cells[row][column]; }

    uint32_t frames = 0, shownAt = 0, openAt = 0;
    bool opened = false, armed = false, done = false;
    uint32_t ids[Panel::kRows][Panel::kColumns] = {};
    Point cells[Panel::kRows][Panel::kColumns] = {};
    uint8_t selectedRow = Panel::kNoSelection, selectedColumn = Panel::kNoSelection;
    std::string name;
    // The name panel's box on screen: left, top, right, bottom.
    float nameBox[4] = {};
    float cellSize = 0.0f;
    float screenWidth = 1920.0f;
    std::vector<uint8_t> pixels;
    uint32_t width = 0, height = 0;

private:
    void Keep(const Panel& panel)
    {
        const float* at = panel.GetFinalPos();
        const cIP2_Rect& g = panel.GetGridRect();
        for (uint32_t row = 0; row < Panel::kRows; ++row)
            for (uint32_t column = 0; column < Panel::kColumns; ++column)
            {
                const cIP2_2DWeaponPanelCell& cell = panel.GetCell(row, column);
                ids[row][column] = cell.GetEquipmentID();
                cells[row][column] = {at[0] + g.x - g.w / 2.0f - panel.GetScroll() + cell.GetX(),
                                      at[1] + g.y + g.h / 2.0f + cell.GetY()};
            }
        cellSize = panel.GetCellSize();
        selectedRow = panel.GetSelectedRow();
        selectedColumn = panel.GetSelectedColumn();
        name = panel.GetEquipName();
        const cIP2_Rect& n = panel.GetNamePanelRect();
        nameBox[0] = at[0] + n.x - n.w / 2.0f;
        nameBox[1] = at[1] + n.y + n.h / 2.0f;
        nameBox[2] = at[0] + n.x + n.w / 2.0f;
        nameBox[3] = at[1] + n.y - n.h / 2.0f;
        if (const cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance())
            screenWidth = ui->GetScreenSize().width;
    }
    void Read()
    {
        HMetalDevice::GetInstance()->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs);
        host::HostScreen::Main().TakeCapturedFrame(&pixels, &width, &height, 2000);
        cIP2_WP_GameLink::Install(before);
        done = true;
    }

    MatchStandIn match;
    cIP2_WP_GameLink* before = nullptr;
};

struct PanelRun : ProgramRunKit::StagedRun
{
    PanelProbe probe;
};

void RunOn(PanelRun* run)
{
    TempDir bundle;
    StageBundle(bundle.Path());
    ProgramRunKit::RunOnStagedBundle(bundle.Path(), &run->probe, kFrameLimit, run);
}

// The program run twice in this process, each on a bundle of its own.
const PanelRun& ProgramRun(int which)
{
    static PanelRun* runs = []
    {
        auto* made = new PanelRun[2];
        RunOn(&made[0]);
        RunOn(&made[1]);
        return made;
    }();
    return runs[which];
}

bool Near(const uint8_t* pixel, const Rgb& colour, int tolerance = 8)
{
    return pixel != nullptr && std::abs(pixel[0] - colour.r) <= tolerance &&
           std::abs(pixel[1] - colour.g) <= tolerance && std::abs(pixel[2] - colour.b) <= tolerance;
}

std::string Show(const uint8_t* pixel)
{
    return pixel == nullptr ? "off screen"
                            : std::to_string(pixel[0]) + ", " + std::to_string(pixel[1]) + ", " +
                                  std::to_string(pixel[2]);
}
} // namespace

TEST(AppWeaponPanelTest, TheHooksFillTheOpenPanelWithTheTeamsWeaponsAndSelectTheFirst)
{
    const PanelRun& run = ProgramRun(0);
    ASSERT_EQ(run.result, 0) << run.nslog;
    const PanelProbe& p = run.probe;
    ASSERT_TRUE(p.done) << "the panel was never open and read: frame " << p.frames << ", shown at " << p.shownAt
                        << ", open at " << p.openAt;
    for (uint32_t column = 0; column < 3; ++column)
        EXPECT_EQ(p.ids[0][column], uint32_t(Panel::kType) << 16 | (kEquips[column] + 1)) << column;
    EXPECT_EQ(p.ids[0][3], 0u);
    EXPECT_EQ(p.ids[1][0], 0u);
    EXPECT_EQ(p.selectedRow, 0u);
    EXPECT_EQ(p.selectedColumn, 0u);
    EXPECT_EQ(p.name, kNameToken) << "the prompt's token, which the text table does not hold";
    ASSERT_FALSE(p.pixels.empty());
}

TEST(AppWeaponPanelTest, TheFrameShowsTheCellsTheIconsTheHighlightAndTheName)
{
    const PanelProbe& p = ProgramRun(0).probe;
    ASSERT_FALSE(p.pixels.empty());
    const struct
    {
        const char* what;
        Point at;
        Rgb colour;
    } samples[] = {
        {"the selected cell under its highlight", p.Cell(0, 0), kHighlight},
        {"an icon", p.Cell(0, 1), kIcon},
        {"the last icon", p.Cell(0, 2), kIcon},
        {"an empty cell of row 0", p.Cell(0, 3), kCellBack},
        {"an empty cell of row 1", p.Cell(1, 0), kCellBack},
        {"the last cell in view", p.Cell(4, 9), kCellBack},
        {"the name panel's right end", {p.nameBox[2] - 20.0f, (p.nameBox[1] + p.nameBox[3]) / 2.0f}, kNamePanel},
    };
    for (const auto& s : samples)
        EXPECT_TRUE(Near(p.At(s.at), s.colour))
            << s.what << " at " << s.at.x << ", " << s.at.y << ": " << Show(p.At(s.at));
    // The icon sits inside its cell: the cell's rim shows the background.
    const Point rim = {p.Cell(0, 1).x + p.cellSize / 2.0f - 2.0f, p.Cell(0, 1).y};
    EXPECT_TRUE(Near(p.At(rim), kCellBack)) << Show(p.At(rim));
    // The name's glyphs, in the name's colour, from the name panel's left.
    uint32_t glyphs = 0, glyphsRight = 0;
    const float middle = (p.nameBox[0] + p.nameBox[2]) / 2.0f;
    for (float y = p.nameBox[3]; y <= p.nameBox[1]; y += 1.0f)
        for (float x = p.nameBox[0]; x <= p.nameBox[2]; x += 1.0f)
            if (Near(p.At({x, y}), kNameText, 40))
                ++(x < middle ? glyphs : glyphsRight);
    EXPECT_GT(glyphs, 50u) << "the name is drawn, left-aligned";
    EXPECT_EQ(glyphsRight, 0u);
}

TEST(AppWeaponPanelTest, TwoRunsShowTheSameFrame)
{
    const PanelRun& first = ProgramRun(0);
    const PanelRun& second = ProgramRun(1);
    ASSERT_EQ(second.result, 0) << second.nslog;
    ASSERT_TRUE(second.probe.done) << "frame " << second.probe.frames;
    ASSERT_FALSE(first.probe.pixels.empty());
    EXPECT_EQ(first.probe.width, second.probe.width);
    EXPECT_EQ(first.probe.height, second.probe.height);
    ASSERT_EQ(first.probe.pixels.size(), second.probe.pixels.size());
    // The program's status line at the top counts the application's frames, which the load
    // of the scene takes a varying number of: the band it is written in is left out.
    const float scale = float(first.probe.width) / first.probe.screenWidth;
    const size_t band = size_t(std::lround(kStatusBand * scale)) * first.probe.width * 4;
    // The pixels that differ, and the box (in pixels) they lie in.
    size_t differing = 0;
    uint32_t box[4] = {first.probe.width, first.probe.height, 0, 0};
    for (size_t i = band; i < first.probe.pixels.size(); i += 4)
        if (std::memcmp(&first.probe.pixels[i], &second.probe.pixels[i], 4) != 0)
        {
            ++differing;
            const uint32_t x = uint32_t(i / 4 % first.probe.width), y = uint32_t(i / 4 / first.probe.width);
            box[0] = std::min(box[0], x), box[1] = std::min(box[1], y);
            box[2] = std::max(box[2], x), box[3] = std::max(box[3], y);
        }
    EXPECT_EQ(differing, 0u) << "pixels that differ between the runs' frames, from " << box[0] << ", " << box[1]
                             << " to " << box[2] << ", " << box[3] << " of " << first.probe.width << " x "
                             << first.probe.height;
}
