#include "Skurls/Gui/Gui.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Gui/FrontEnd/FeProgressBar.h"
#include "Skurls/Gui/GuiDetail.h"
#include "Skurls/Gui/Items/GuiFlowItem.h"
#include "Skurls/Gui/Items/GuiFormItem.h"
#include "Skurls/Gui/Items/GuiGridItem.h"
#include "Skurls/Gui/Items/GuiIconItem.h"
#include "Skurls/Gui/Items/GuiMeshItem.h"
#include "Skurls/Gui/Items/GuiTestItem.h"
#include "Skurls/Gui/Items/GuiTextEditItem.h"
#include "Skurls/Gui/Items/GuiTextItem.h"
#include "Skurls/Gui/Items/GuiVideoItem.h"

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
    std::unique_ptr<InitParams> params;
    bool running = false;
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

struct FactoryRow
{
    TypeId type;
    ItemFactory factory;
};
// In registration order.
constexpr FactoryRow kFactories[] = {
    {kType_BaseItemImpl, &BaseItemImpl::Create},   {kType_TextItemImpl, &TextItemImpl::Create},
    {kType_IconItemImpl, &IconItemImpl::Create},   {kType_MeshItemImpl, &MeshItemImpl::Create},
    {kType_ListItemImpl, &ListItemImpl::Create},   {kType_GridItemImpl, &GridItemImpl::Create},
    {kType_FlowItemImpl, &FlowItemImpl::Create},   {kType_FormItemImpl, &FormItemImpl::Create},
    {kType_VideoItemImpl, &VideoItemImpl::Create}, {kType_TextEditItemImpl, &TextEditItemImpl::Create},
};
// The front end's own item, after the framework's: its records name it by its type hash.
constexpr Hash kProgressBarType = FeProgressBarImpl::kTypeHash;

bool ReadNeverLoseFocus()
{
    bool value = false;
    return SUCCEEDED(GameVars::ToBool("?GUINetworkNeverLoseFocus", &value)) && value;
}

void DropCursor(UserState& u)
{
    if (BaseItemImpl* cursor = static_cast<BaseItemImpl*>(u.cursorItem.Get()))
        cursor->Release();
    u.cursorItem.Reset();
}

// The item from the user's cursor record, and the hotspot that follows it in the record. A
// record missing, or of a type with no factory, gives none.
void MakeCursor(uint32_t user, UserState& u, const InitParams& params)
{
    if (u.cursorIndex < 0 || u.cursorIndex >= int32_t(InitParams::kCursorCount))
        return;
    const XString& name = params.cursorNames[user][u.cursorIndex];
    if (name.IsEmpty())
        return;
    BlobReader reader;
    const Hash id(name);
    if (!reader.Open(id.Value()))
        return;
    Handle cursor = CreateItemFromRecord(&reader, id.Value());
    if (!cursor.IsValid())
        return;
    u.cursorHotspot = Vector2::Read(&reader);
    u.cursorItem = cursor;
}

void DrawCursor(uint32_t user, const InitParams& params)
{
    UserState& u = Detail::MutableUserState(user);
    LayerDescription layer = *GetCurrentLayer();
    layer.pass = kCursorLayerPass;
    if (!PushLayer(&layer))
        return;
    SuspendHitAreas(true);
    const BaseItemImpl* hovered = static_cast<const BaseItemImpl*>(u.hovered.Get());
    const bool shown = u.lockCount <= 0 && u.pointerLock <= 0 && u.cursorShown == 1 && hovered != nullptr;
    const int32_t wanted = shown ? hovered->GetCursor() : -1;
    if (wanted != u.cursorIndex)
    {
        DropCursor(u);
        u.cursorIndex = wanted;
        // Made once a change: a record that gives none is not asked for again until then.
        MakeCursor(user, u, params);
    }
    if (const Handle cursor = u.cursorItem; cursor.IsValid())
    {
        Affine2D at = Affine2D::Identity();
        at.SetTranslation(u.pointer - u.cursorHotspot);
        static_cast<BaseItemImpl*>(cursor.Get())->Render(0, at);
    }
    SuspendHitAreas(false);
    PopLayer();
}
} // namespace

HRESULT Initialise(const InitParams& params)
{
    Framework& framework = GetFramework();
    framework.running = true;
    framework.params = std::make_unique<InitParams>(params);
    TestItemImpl::SetMenuInputs(params.navigateUp, params.navigateDown, params.navigateLeft, params.navigateRight,
                                params.select);
    Detail::ResetUsers(ReadNeverLoseFocus());
    Detail::CreateRootTree(params.screenSize);
    ResetBlob();
    ResetFactories();
    for (const FactoryRow& row : kFactories)
        if (row.factory != nullptr)
            RegisterFactory(TypeHash(row.type), row.factory);
    RegisterFactory(kProgressBarType, &FeProgressBarImpl::Create);
    InitRenderContext(params.layerSize, params.screenSize);
    SetupLegend(params.legend.fontSize, params.legend.width, params.legend.y);
    SetupUserName(params.userName.fontSize, params.userName.width, params.userName.y);
    // A game started after another in the same process is not exiting.
    s_exiting.store(false, std::memory_order_release);
    return S_OK;
}

const InitParams* GetParams()
{
    return GetFramework().params.get();
}

void Update()
{
    if (!GetFramework().running)
        return;
    Detail::StepRemovals();
    Detail::RunUserSteps();
}

void Render()
{
    const Framework& framework = GetFramework();
    if (!framework.running || !IsRenderContextActive())
        return;
    Detail::StepTicksAndReleases();
    // Held over the pass: an item's draw may detach anything, the root's node among them.
    const TypedHandle<ListItemImpl> root = GetRoot();
    ClearHitAreas();
    root->Render(0, Affine2D::Identity());
    root->CollectHitAreas(Affine2D::Identity());
    const InitParams& params = *framework.params;
    if (params.pointerXInput < 0 || params.pointerYInput < 0)
        return;
    for (uint32_t user = 0; user < kUserCount; ++user)
        DrawCursor(user, params);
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

void ResetFrontEndItems() {}

void ClearScratchTable()
{
    Framework& framework = GetFramework();
    std::memset(framework.scratch, 0, sizeof(framework.scratch));
    framework.scratchCounters[0] = 0;
    framework.scratchCounters[1] = 0;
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
    UnregisterFactory(kProgressBarType);
    for (size_t i = std::size(kFactories); i-- > 0;)
        if (kFactories[i].factory != nullptr)
            UnregisterFactory(TypeHash(kFactories[i].type));
    Framework& framework = GetFramework();
    // What the start made ends once: a second end (or one before any start) locks nobody again.
    if (framework.running)
    {
        ShutdownRenderContext();
        framework.running = false;
        for (uint32_t user = 0; user < kUserCount; ++user)
        {
            LockUser(user, false);
            UserState& u = Detail::MutableUserState(user);
            DropCursor(u);
            // The tree goes next: nothing of it stays held by a user that no frame will step.
            u.hovered.Reset();
            u.focused.Reset();
            u.prompt.Reset();
        }
    }
    framework.params.reset();
    Detail::DropRootTree();
    Detail::DropPendingLists();
    ResetFactories();
    TestItemImpl::SetMenuInputs(-1, -1, -1, -1, -1);
    UnloadBlob();
    UnloadLanguages();
}
} // namespace Gui
