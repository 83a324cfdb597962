#include "Skurls/Render/CustomDraw.h"

#include "Skurls/Render/XCustomDraw.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/Huxmo.h"
#include "XBase/XEntityClass.h"
#include "XCtr/IXAction.h"
#include "XCtr/IXActionDispatchTable.h"
#include "XCtr/XActionBase.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/draw/XMetalDrawAction.h"
#include "XRender/draw/threaded/XMetalDrawAction_Threaded.h"

const CLSID CLSID_CustomDraw = {0x1C7F3E52, 0x9A40, 0x4B8D, {0xB6, 0x2E, 0x07, 0xF1, 0x5A, 0xC3, 0x69, 0x2D}};

HUX_GAME_CLASS_RECORD(CustomDraw, XEntityClass, BaseEntity)

namespace
{
// The entities that hold the handler in, and the table they put it in: one handler serves all.
constexpr uint16_t kProtectedHandler = 2;
uint32_t s_installs = 0;
IXActionDispatchTable* s_table = nullptr;
// The empty shape the handler draws in place of the node's content.
HuxPtr<XShape> s_emptyShape;

// The Metal draw action behind the action drawing the node: itself, or a layer action's
// companion; null for any other action.
HuxPtr<IXMetalDrawAction> MetalActionOf(XActionBase* action)
{
    HuxPtr<IXMetalDrawAction> metal;
    HuxClass* kind = action->GetActionClass();
    if (kind == XMetalDrawAction::GetStaticClass())
        metal = XMetalDrawAction::Of(action);
    else if (kind == XMetalDrawAction_Threaded::GetStaticClass())
        if (IXDrawAction* companion = XMetalDrawAction_Threaded::Of(action)->GetCompanionAction())
            if (FAILED(companion->QueryInterface(&IID_IXMetalDrawAction, metal.ReceiveVoid())))
                metal.Reset();
    return metal;
}

IXAction* DrawAction()
{
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    return renderer != nullptr ? renderer->GetDrawAction() : nullptr;
}
} // namespace

IXUnknown* CustomDraw::Create()
{
    return static_cast<IXSerializable*>(new CustomDraw);
}

CustomDraw::CustomDraw(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass())
{
    IXAction* action = DrawAction();
    if (FAILED(HuxClass::Initialise(XCustomDraw::GetStaticClass())))
        return;
    IXActionDispatchTable* table = action != nullptr ? action->GetDispatchTable() : nullptr;
    if (table == nullptr || (s_installs > 0 && table != s_table))
        return;
    // Protected: the draw action's own shape handling, which the node's class inherits, is
    // protected too, and only a protected entry takes its place.
    if (s_installs == 0 &&
        FAILED(table->AddHandler(XCustomDraw::GetStaticClass(), &CustomDraw::DrawNode, kProtectedHandler)))
        return;
    m_action = action;
    s_table = table;
    ++s_installs;
}

CustomDraw::~CustomDraw()
{
    Uninstall();
}

void CustomDraw::Uninstall()
{
    if (!m_action)
        return;
    m_action.Reset();
    if (--s_installs == 0 && s_table != nullptr)
    {
        s_table->RemoveHandler(XCustomDraw::GetStaticClass(), &CustomDraw::DrawNode);
        s_table = nullptr;
    }
}

void CustomDraw::OnDetached()
{
    Uninstall();
    BaseEntity::OnDetached();
}

void CustomDraw::DrawCustom(XCustomDraw*, XActionBase*) {}

uint32_t CustomDraw::GetInstallCount()
{
    return s_installs;
}

void CustomDraw::ReleaseShared()
{
    s_emptyShape.Reset();
}

HRESULT CustomDraw::DrawNode(XActionBase* action, XContainer* node)
{
    if (action == nullptr || node == nullptr)
        return E_FAIL;
    if (!s_emptyShape)
    {
        IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&CLSID_XShape);
        s_emptyShape = made != nullptr ? static_cast<XShape*>(static_cast<IXSerializable*>(made)) : nullptr;
    }
    HRESULT hr = S_OK;
    if (s_emptyShape)
    {
        const XActionHandler* handlers = action->GetHandlerArray();
        hr = handlers[XShape::GetStaticClass()->GetClassIndex() & kXActionHandlerIndexMask](action, s_emptyShape.Get());
    }
    // The pass's two overrides of the shapes' own states (wire-frame fill, no culling) go off:
    // the task draws, and the shapes after it are drawn, filled and culled as their states ask.
    if (HuxPtr<IXMetalDrawAction> metal = MetalActionOf(action))
    {
        metal->SetWireframe(0);
        metal->SetCullDisabled(0);
    }
    // The node's own content is never drawn: only the task it carries draws.
    auto* custom = static_cast<XCustomDraw*>(node);
    if (TaskObject* task = custom->GetTask())
        if (auto* entity = dynamic_cast<CustomDraw*>(task))
            entity->DrawCustom(custom, action);
    return hr;
}
