#include "Skurls/Gui/Gui.h"
#include "Skurls/Gui/GuiDetail.h"
#include "Skurls/Gui/Items/GuiFlowItem.h"
#include "Skurls/Gui/Items/GuiFormItem.h"
#include "Skurls/Gui/Items/GuiIconItem.h"
#include "Skurls/Gui/Items/GuiMeshItem.h"
#include "Skurls/Gui/Items/GuiTestItem.h"
#include "Skurls/Gui/Items/GuiTextItem.h"
#include "Skurls/Gui/Items/GuiVideoItem.h"
#include "Skurls/Gui/Items/GuiWebcamItem.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <cstring>
#include <memory>

namespace Gui
{
namespace
{
struct Framework
{
    std::unique_ptr<GuiConfig> config;
    uint32_t cameraPreset = 0;
    int32_t navigation[6] = {-1, -1, -1, -1, -1, -1};
    uint8_t scratch[kScratchTableSize] = {};
    uint32_t scratchCounters[2] = {};
    XString statusText;
    uint32_t statusFlags = 0;
};

Framework& GetFramework()
{
    // Never destroyed: the exit may still mark the framework after the statics are gone.
    static Framework* framework = new Framework;
    return *framework;
}

constinit std::atomic<bool> s_exiting{false};
} // namespace

HRESULT Initialise(const GuiConfig& config)
{
    GetFramework().config = std::make_unique<GuiConfig>(config);
    Detail::ResetUsers();
    const Vector2 layerSize{float(config.screens[0].width), float(config.screens[0].height)};
    const Vector2 screenSize{float(config.screens[1].width), float(config.screens[1].height)};
    // A tree made before the start (the routing's nodes may be built first) is kept: its items
    // hang in it.
    GetRoot()->SetSize(screenSize);
    GetMain()->SetSize(screenSize);
    ResetBlob();
    ResetFactories();
    RegisterFactory(TypeHash(kType_BaseItemImpl), &BaseItemImpl::Create);
    RegisterFactory(TypeHash(kType_ListItemImpl), &ListItemImpl::Create);
    RegisterFactory(TypeHash(kType_FlowItemImpl), &FlowItemImpl::Create);
    RegisterFactory(TypeHash(kType_GridItemImpl), &GridItemImpl::Create);
    RegisterFactory(TypeHash(kType_FormItemImpl), &FormItemImpl::Create);
    RegisterFactory(TypeHash(kType_TestItemImpl), &TestItemImpl::Create);
    RegisterFactory(TypeHash(kType_IconItemImpl), &IconItemImpl::Create);
    RegisterFactory(TypeHash(kType_MeshItemImpl), &MeshItemImpl::Create);
    RegisterFactory(TypeHash(kType_TextItemImpl), &TextItemImpl::Create);
    RegisterFactory(TypeHash(kType_VideoItemImpl), &VideoItemImpl::Create);
    RegisterFactory(TypeHash(kType_WebcamItemImpl), &WebcamItemImpl::Create);
    InitRenderContext(layerSize, screenSize);
    // A game started after another in the same process is not exiting.
    s_exiting.store(false, std::memory_order_release);
    return S_OK;
}

const GuiConfig* GetConfig()
{
    return GetFramework().config.get();
}

void SetStatusText(const char* text)
{
    GetFramework().statusText = text != nullptr ? text : "";
}

XString GetStatusText()
{
    return GetFramework().statusText;
}

void SetStatusFlags(uint32_t set, uint32_t clear)
{
    uint32_t& flags = GetFramework().statusFlags;
    flags = (flags & ~clear) | set;
}

uint32_t GetStatusFlags()
{
    return GetFramework().statusFlags;
}

void SetFrontEndNavigation(int32_t up, int32_t down, int32_t left, int32_t right, int32_t select,
                           int32_t cancel)
{
    const int32_t actions[6] = {up, down, left, right, select, cancel};
    std::memcpy(GetFramework().navigation, actions, sizeof(actions));
}

void SetFrontEndCameraPreset(uint32_t preset)
{
    GetFramework().cameraPreset = preset;
}

uint32_t GetFrontEndCameraPreset()
{
    return GetFramework().cameraPreset;
}

void ResetFrontEndItems() {}

void ClearScratchTable()
{
    Framework& framework = GetFramework();
    std::memset(framework.scratch, 0, sizeof(framework.scratch));
    framework.scratchCounters[0] = 0;
    framework.scratchCounters[1] = 0;
}

void LoadHowToPlayPages() {}

void Render()
{
    if (!IsRenderContextActive())
        return;
    Detail::StepTicksAndReleases();
    CollectHitAreasOf(GetRoot().Get());
}

void SetExiting(bool exiting)
{
    s_exiting.store(exiting, std::memory_order_release);
}

bool IsExiting()
{
    return s_exiting.load(std::memory_order_acquire);
}

void Shutdown()
{
    Framework& framework = GetFramework();
    framework.config.reset();
    Detail::ResetGlobalLocks();
    framework.cameraPreset = 0;
    ShutdownRenderContext();
    Detail::DropPendingLists();
    Detail::DropRootTree();
    ResetFactories();
    TestItemImpl::SetMenuInputs(-1, -1, -1, -1, -1);
    UnloadBlob();
    UnloadLanguages();
}
} // namespace Gui
