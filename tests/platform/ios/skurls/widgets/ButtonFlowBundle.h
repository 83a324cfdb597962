// The bundle the button-flow runs stage, and what their probes share. Its flow starts at a scene
// of the test's own: a button in the shipped "Normal" style whose exit links to a second scene,
// two tabs of one group with a page each, and a menu whose test activator decides whether its
// panel shows. A flow exception watches the first dialog request and shows a scene holding a
// dialog (the shipped "Normal" dialog style) with one button whose dialog action is 1. The
// callback database names the test's activator and dialog callback; the probes register their
// functions once the UI has started (the program registers none of its own for them).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "XRender/metal/HMetalDevice.h"
#include "host/NSBundle.h"
#include "host/UIView.h"
#include "ios/ViewController.h"
#include "metal/HostScreen.h"
#include "platform/ios/TempDir.h"
#include "platform/ios/skurls/ScreenFrameKit.h"
#include "platform/ios/skurls/StagingKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "ui/Flow/cIP2_CallbackInterface.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Resources/cRM_System.h"
#include "ui/Widgets/cIP2_2DButton.h"
#include "ui/Widgets/cIP2_2DDialog.h"
#include "ui/Widgets/cIP2_2DTex.h"

namespace ButtonFlowBundle
{
namespace fs = std::filesystem;

constexpr int kFrameLimit = 600;
constexpr uint32_t kSettleFrames = 150;
// The flow's items: the start, the button's scene, its exit link and the second scene; the
// exception watching the first dialog request and the scene it shows.
constexpr uint32_t kStartID = 10003u << 16 | 1u;
constexpr uint32_t kButtonSceneID = 10001u << 16 | 2u;
constexpr uint32_t kSecondSceneID = 10001u << 16 | 3u;
constexpr uint32_t kExceptionID = 10006u << 16 | 4u;
constexpr uint32_t kDialogSceneID = 10001u << 16 | 5u;
constexpr uint32_t kBootLinkID = 10004u << 16 | 1u;
// Each flow item numbers its links from 1, as the shown copy of a scene numbers them again.
constexpr uint32_t kExitLinkID = 10004u << 16 | 1u;
constexpr uint32_t kButtonID = uint32_t(cIP2_2DButton::kType) << 16 | 2u;
constexpr uint32_t kPanelID = uint32_t(cIP2_2DTex::kType) << 16 | 2u;
// The shipped tab texture the second scene shows (its number in the shipped resource list).
constexpr uint32_t kPanelTexture = 164;
constexpr uint32_t kTabID[2] = {uint32_t(7015) << 16 | 3u, uint32_t(7015) << 16 | 4u};
constexpr uint32_t kPageID[2] = {uint32_t(7002) << 16 | 5u, uint32_t(7002) << 16 | 6u};
constexpr uint32_t kPagePanelID[2] = {uint32_t(cIP2_2DTex::kType) << 16 | 7u,
                                      uint32_t(cIP2_2DTex::kType) << 16 | 8u};
constexpr uint32_t kPageTexture[2] = {160, 167};
// The menu the test's activator shows and hides, and the panel in it.
constexpr uint32_t kMenuID = uint32_t(7002) << 16 | 9u;
constexpr uint32_t kMenuPanelID = uint32_t(cIP2_2DTex::kType) << 16 | 10u;
// The dialog scene's dialog and its button.
constexpr uint32_t kDialogID = uint32_t(cIP2_2DDialog::kType) << 16 | 2u;
constexpr uint32_t kDialogButtonID = uint32_t(cIP2_2DButton::kType) << 16 | 3u;
// The taps stay on the screen's middle row.
constexpr float kTabX = 700.0f, kTabY = 0.0f, kTabW = 240.0f, kTabH = 72.0f;
constexpr float kPageX = 450.0f, kPageY = -300.0f, kPagePanelW = 300.0f, kPagePanelH = 150.0f;
// In the scenes' centred units (y up). The menu's panel lies clear of the middle row and of the
// rows the view's taps near its top and bottom reach.
constexpr float kButtonW = 320.0f, kButtonH = 96.0f;
constexpr float kPanelW = 600.0f, kPanelH = 200.0f;
constexpr float kMenuPanelY = 250.0f, kMenuPanelW = 200.0f, kMenuPanelH = 80.0f;
constexpr float kDialogW = 800.0f, kDialogH = 400.0f, kDialogButtonY = -100.0f;
// A small white square out near the screen's top right, clear of every other item and of the
// rows the view's taps reach: where it is drawn tells whether the screen shows the scene's units.
constexpr uint32_t kMarkerID = uint32_t(7003) << 16 | 11u;
constexpr float kMarkerX = 1000.0f, kMarkerY = 400.0f, kMarkerSize = 48.0f;

// The test's callbacks: local indices in the database, and the function table's indices.
constexpr uint32_t kActivatorIndex = 901, kDialogCallbackIndex = 902;
constexpr uint32_t kActivatorGlobal = 9001, kDialogGlobal = 9002, kExceptionGlobal = 9003;
constexpr uint32_t kActivatorID = 11005u << 16 | kActivatorIndex;
constexpr uint32_t kDialogCallbackID = 11007u << 16 | kDialogCallbackIndex;
constexpr uint32_t kExceptionCallbackID = 11006u << 16 | kExceptionGlobal;
constexpr uint32_t kFirstDialogRequest = 13024u << 16 | 1u;

// Every scene's items hang from its root, as the shipped scenes' do.
constexpr uint32_t kRootID = 7009u << 16 | 1u;

struct Place
{
    explicit Place(float atX = 0.0f, float atY = 0.0f, uint32_t parentId = kRootID, bool isActive = true,
                   std::string moreGeneral = std::string())
        : x(atX), y(atY), parent(parentId), active(isActive), general(std::move(moreGeneral))
    {
    }
    float x, y;
    uint32_t parent;
    bool active;
    // More members of the item's "general" object, each led by a comma.
    std::string general;
};

// An item at the scene's centre, or where the place puts it.
inline std::string Item(uint32_t id, float w, float h, uint32_t resId, const std::string& style,
                        bool clickable, uint32_t exitId, const std::string& own, const Place& at = Place())
{
    const std::string yes = clickable ? "true" : "false";
    return "{\"general\": {\"m_id\": " + std::to_string(id) + ", \"m_Name\": \"Item" +
           std::to_string(id & 0xFFFFu) + "\", \"m_ParentID\": " + std::to_string(at.parent) +
           ", \"m_ResID\": " + std::to_string(resId) + ", \"m_Style\": \"" + style +
           "\", \"m_Rect\": {\"x\": " + std::to_string(at.x) + ", \"y\": " + std::to_string(at.y) +
           ", \"w\": " + std::to_string(w) + ", \"h\": " + std::to_string(h) +
           "}, \"m_Scale\": {\"x\": 1, \"y\": 1, \"z\": 1}, \"m_Layer\": 10, \"m_Colours\": " + StagingKit::WhiteCorners() +
           at.general + "}, \"flags\": {\"m_bActive\": " + (at.active ? "true" : "false") +
           ", \"m_bParentActive\": true, \"m_bInheritPos\": true, "
           "\"m_bInheritColour\": true, \"m_bInheritScale\": true, \"m_bClickable\": " +
           yes + ", \"m_bFocusable\": " + yes + ", \"m_bAlwaysFocusable\": " + yes +
           "}, \"nds\": {\"m_NDSID\": {\"m_ExitID\": " + std::to_string(exitId) + "}}, " + own + "}";
}

inline std::string Scene(const std::string& file, const std::vector<std::string>& items)
{
    return StagingKit::SceneWithRoot(file, kRootID, items);
}

inline std::string FlowItem(uint32_t id, const char* name, const char* menu, const std::string& links,
                            int linkCount)
{
    return "{\"m_id\": " + std::to_string(id) + ", \"m_Name\": \"" + name + "\", \"m_MenuFilename\": \"" +
           menu +
           "\", \"m_bReturnable\": false, \"m_bAllowReentry\": true, \"m_bNeedsLoading\": true, "
           "\"m_bImmediatePreload\": true, \"m_MusicName\": \"None\", \"m_MusicSlot\": 0, \"linkLoopMax\": " +
           std::to_string(linkCount) + (linkCount > 0 ? ", \"links\": " + links : std::string()) + "}";
}

inline std::string Link(uint32_t id, const char* name, uint32_t to)
{
    return "{\"0\": {\"m_id\": " + std::to_string(id) + ", \"m_LinkID\": " + std::to_string(id) +
           ", \"m_LinkName\": \"" + name +
           "\", \"m_LinkIndex\": 0, \"m_Plug\": {\"m_ConnectedToID\": " + std::to_string(to) + "}}}";
}

inline std::string Flow()
{
    return "{\"system\": {\"version\": 1.0, \"loopMax\": 5}, \"list\": {"
           "\"0\": {\"m_id\": " +
           std::to_string(kStartID) + ", \"m_Name\": \"Start\", \"linkLoopMax\": 1, \"links\": " +
           Link(kBootLinkID, "Boot", kButtonSceneID) + "}, \"1\": " +
           FlowItem(kButtonSceneID, "Buttons", "menus/buttons.json",
                    Link(kExitLinkID, "Next", kSecondSceneID), 1) +
           ", \"2\": " + FlowItem(kSecondSceneID, "Second", "menus/second.json", "", 0) +
           ", \"3\": {\"m_id\": " + std::to_string(kExceptionID) +
           ", \"m_Name\": \"DialogRequest1\", \"m_GlobalExceptionCallbackID\": " +
           std::to_string(kExceptionCallbackID) + ", \"m_DialogIndex\": 1, \"linkLoopMax\": 1, \"links\": " +
           Link(kExitLinkID, "Show", kDialogSceneID) +
           "}, \"4\": " + FlowItem(kDialogSceneID, "Dialog", "menus/dialog.json", "", 0) + "}}";
}

// The shipped database's record, then the test's activator and dialog callback.
inline std::string Callbacks()
{
    const auto record = [](uint32_t local, uint32_t global, uint32_t kind, const char* name)
    {
        return "{\"m_ID:Index\": " + std::to_string(local) +
               ", \"m_GlobalID:Index\": " + std::to_string(global) +
               ", \"m_GlobalID:Type\": 11006, \"m_Platform\": 1, \"m_Type\": " + std::to_string(kind) +
               ", \"m_Category\": 0, \"m_Name\": \"" + name + "\", \"m_bIsGlobalActivator\": false}";
    };
    return "{\"system\": {\"version\": 1.0}, \"SCENE\": {\"count\": 1, \"CB_[0]\": " +
           record(17, 93, 3, "UICallback_LegalScreen") + "}, \"ACTIVATOR\": {\"count\": 1, \"CB_[0]\": " +
           record(kActivatorIndex, kActivatorGlobal, 5, "UIActivator_Test") +
           "}, \"DIALOG\": {\"count\": 1, \"CB_[0]\": " +
           record(kDialogCallbackIndex, kDialogGlobal, 6, "UIDialog_Test") + "}}";
}

// The timeline that ends the boot's loading screen once the first scene stands, as the shipped
// first screen's does: the game loads its boot bundles (and takes input) after it.
inline std::string LoadingDoneOnEntry()
{
    return "\"m_pEventSystem\": {\"list\": {\"2\": {\"list\": {\"0\": {\"aniType\": 8050, \"m_FlagName\": "
           "\"LoadingDone\", \"m_SetValue\": 1, \"m_editor_active\": false, \"m_length\": 1.0, "
           "\"m_time_start\": 0.0}}, \"loopMax\": 1, \"m_active\": false, \"m_event_type\": 2, "
           "\"m_last_time\": 0.0, \"m_paused\": false, \"m_scene_length\": 10, \"m_scenelength_dirty\": "
           "true, "
           "\"m_sorted\": false, \"m_time_offset\": 0.0, \"m_viewed_pos\": 0.0}}}";
}

inline uint32_t TextureID(uint32_t index)
{
    return uint32_t(cRM_System::kType_Texture) << 16 | index;
}

// The dialog scene: the dialog, hidden until the flow shows the scene, and its button.
inline std::string DialogScene()
{
    return Scene("dialog.json",
                 {Item(kDialogID, kDialogW, kDialogH, 0, "Normal", false, 0,
                       "\"dialog\": {\"m_CallbackID\": " + std::to_string(kDialogCallbackID) + "}",
                       Place{0.0f, 0.0f, kRootID, false}),
                  Item(kDialogButtonID, kButtonW, kButtonH, 0, "Normal", true, 0,
                       "\"PCListFrame\": {}, \"button\": {\"m_Title\": \"OK\", \"m_FontID\": 0}",
                       Place{0.0f, kDialogButtonY, kDialogID, true, ", \"m_DialogAction\": 1"})});
}

inline void StageBundle(const fs::path& bundle)
{
    using namespace StagingKit;
    const fs::path shipped = host::NSBundle::mainBundle().bundlePath();
    const fs::path ui = bundle / "uidata";
    Write(ui / "system/ui_system_mobile.flw", Flow());
    Write(ui / "system/callbacks.jsn", Callbacks());
    std::vector<std::string> items = {Item(
        kButtonID, kButtonW, kButtonH, 0, "Normal", true, kExitLinkID,
        "\"PCListFrame\": {}, \"button\": {\"m_Title\": \"Go\", \"m_FontID\": 0}, " + LoadingDoneOnEntry())};
    // Two tabs of one group, each naming a page (a menu) with a panel in it; the first page shows.
    for (int t = 0; t < 2; ++t)
    {
        const float side = t == 0 ? -1.0f : 1.0f;
        items.push_back(
            Item(kTabID[t], kTabW, kTabH, 0, "Normal", true, 0,
                 "\"PCListFrame\": {}, \"TabButton\": {\"m_Title\": \"" + std::string(t == 0 ? "A" : "B") +
                     "\", \"m_TabButtonGroup\": 1, \"m_TabMenuID\": " + std::to_string(kPageID[t]) +
                     ", \"m_bFirstTab\": " + (t == 0 ? "true" : "false") + "}",
                 Place{side * kTabX, kTabY}));
        items.push_back(
            Item(kPageID[t], 10.0f, 10.0f, 0, "", false, 0, "\"mnu\": {}", Place{0.0f, 0.0f, 0, t == 0}));
        items.push_back(Item(kPagePanelID[t], kPagePanelW, kPagePanelH, TextureID(kPageTexture[t]), "", false,
                             0, "\"tex\": {}", Place{side * kPageX, kPageY, kPageID[t]}));
    }
    // The activator's menu starts shown, as its activator answers until a probe says otherwise;
    // a panel of the screen, it is no root of the screen's focus (focus order -1).
    items.push_back(Item(kMenuID, 10.0f, 10.0f, 0, "", false, 0,
                         "\"focus\": {\"m_FocusOrder\": -1}, \"mnu\": {\"m_ActivatorID\": " + std::to_string(kActivatorID) +
                             ", \"m_ActivatorState\": true}"));
    items.push_back(Item(kMenuPanelID, kMenuPanelW, kMenuPanelH, TextureID(kPanelTexture), "", false, 0,
                         "\"tex\": {}", Place{0.0f, kMenuPanelY, kMenuID}));
    items.push_back(Item(kMarkerID, kMarkerSize, kMarkerSize, 0, "", false, 0, "\"focus\": {\"m_FocusOrder\": -1}",
                         Place{kMarkerX, kMarkerY}));
    Write(ui / "menus/buttons.json", Scene("buttons.json", items));
    Write(ui / "menus/second.json",
          Scene("second.json",
                {Item(kPanelID, kPanelW, kPanelH, TextureID(kPanelTexture), "", false, 0, "\"tex\": {}")}));
    Write(ui / "menus/dialog.json", DialogScene());
    StagingKit::LinkShippedRest(shipped, bundle, {"system", "menus"}, {"Audio", "CommonData", "DataIOS"});
}

// The program run for at most frames on a bundle staged afresh, on the stepped clocks, with the
// run's own probe (its member `probe`); the run is handed back.
template <class Run> Run* RunOnStagedBundle(Run* run, int frames)
{
    TempDir bundle;
    StageBundle(bundle.Path());
    SteppedClockKit::RunOnBundle(bundle.Path(), &run->probe, frames, run);
    return run;
}

struct Frame : ScreenFrameKit::Frame
{
    // How many pixels below the overlay's line differ from another frame's of the same size;
    // where the first one lies.
    size_t Differing(const Frame& other, uint32_t* firstX, uint32_t* firstY) const
    {
        size_t differing = 0, first = 0;
        const size_t band = ScreenFrameKit::OverlayRows(width, screenWidth);
        for (size_t i = band * width * 4; i + 4 <= pixels.size() && i + 4 <= other.pixels.size(); i += 4)
            if (std::memcmp(&pixels[i], &other.pixels[i], 4) != 0 && differing++ == 0)
                first = i / 4;
        *firstX = width != 0 ? uint32_t(first % width) : 0u;
        *firstY = width != 0 ? uint32_t(first / width) : 0u;
        return differing;
    }
    // Whether something is drawn at the point (it differs from the screen's corner).
    bool DrawnAt(float x, float y) const
    {
        const uint8_t* background = At(-900.0f, -500.0f);
        const uint8_t* p = At(x, y);
        return background != nullptr && p != nullptr &&
               (std::abs(p[0] - background[0]) > 24 || std::abs(p[1] - background[1]) > 24 ||
                std::abs(p[2] - background[2]) > 24);
    }
    // How far along the row through the centre, in scene units, pixels differ from the corner's
    // (the tabs at either end of the row left out).
    float DrawnWidth() const
    {
        const uint8_t* background = At(-900.0f, -500.0f);
        if (background == nullptr)
            return 0.0f;
        float left = 0.0f, right = 0.0f;
        for (float x = -500.0f; x <= 500.0f; x += 1.0f)
        {
            const uint8_t* p = At(x, 0.0f);
            const bool differs =
                p != nullptr && (std::abs(p[0] - background[0]) > 24 || std::abs(p[1] - background[1]) > 24 ||
                                 std::abs(p[2] - background[2]) > 24);
            if (!differs)
                continue;
            if (left == 0.0f && right == 0.0f)
                left = x;
            right = x;
        }
        return right > left ? right - left + 1.0f : 0.0f;
    }
};

// A frame asked of the screen now and read back at the next display frame.
class FrameTaker
{
public:
    void Capture(Frame* into)
    {
        into->Arm();
        m_pInto = into;
    }
    // Whether a frame was asked for; it is read back then.
    bool TakeIfAsked()
    {
        if (m_pInto == nullptr)
            return false;
        m_pInto->Take();
        m_pInto = nullptr;
        return true;
    }

private:
    Frame* m_pInto = nullptr;
};

// Where a point of the scene's centred units (y up) lies in the view.
inline host::CGPoint ViewPoint(ViewController* controller, float x, float y)
{
    return ScreenFrameKit::ScenePoint(controller, x, y);
}
} // namespace ButtonFlowBundle
