#include "XRender/draw/XMetalDrawAction.h"

#include <algorithm>

#include "XBase/HuxClassRegistrar.h"
#include "XCtr/XAction.h"
#include "XRender/XRenderModule.h"
#include "XRender/context/XMetalContext.h"
#include "XRender/draw/XDrawActionState.h"
#include "XRender/draw/XMetalShapeDraw.h"
#include "XRender/draw/handlers/XMetalHandlers.h"
#include "XS/actions/states/XStateManagerSingleton.h"
#include "XS/attributes/XCullFace.h"
#include "XS/attributes/XFillMode.h"
#include "XS/core/XSClassKind.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/progeometry/XPsSkinShape.h"
#include "XS/shaderinstances/XPsShaderInstance.h"

const IID IID_IXMetalDrawAction = {
    0xD801D717, 0x5D9E, 0x407A, {0xB6, 0x90, 0xD1, 0xA4, 0xCE, 0x70, 0x05, 0xC4}};
const CLSID CLSID_XMetalDrawAction = {
    0x44FA28D0, 0x9E17, 0x4D1C, {0xA4, 0x52, 0xEE, 0x30, 0xE4, 0xBB, 0x76, 0x5C}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"XMetalDrawAction",
                                            0,
                                            sizeof(XMetalDrawAction),
                                            &CLSID_XMetalDrawAction,
                                            &g_XRenderModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
XActionClass g_class(&kDescriptor, XAction::GetStaticClass(), &XActionFactory<XMetalDrawAction>,
                     XMetalDrawActionMethods());
HuxClassRegistrar s_registrar(&g_class);

// The render context's side of a render target change: the shared state manager forgets the
// applied attribute of a class, so the next pass sends it again.
void ForgetInSharedManager(HuxClass* attributeClass)
{
    XDrawForgetApplied(XStateManager::GetInstance(), attributeClass);
}
} // namespace

XActionClass* XMetalDrawAction::GetStaticClass()
{
    return &g_class;
}

XMetalDrawAction::XMetalDrawAction() : m_projection(kXSIdentityMatrix4f)
{
    m_stateManager = XStateManager::GetInstance();
    // The shared state manager sends through the draw action attached last.
    if (m_stateManager != nullptr)
        m_stateManager->Attach(this, this);
    XMetalContext::SetStateForgetter(&ForgetInSharedManager);
}

XMetalDrawAction::~XMetalDrawAction()
{
    // A state manager still sending through this action would call into freed memory.
    if (m_stateManager != nullptr && m_stateManager->GetAction() == static_cast<IXAction*>(this))
        m_stateManager->Attach(nullptr, nullptr);
    delete[] m_pScratch;
}

HRESULT XMetalDrawAction::PreApply(XContainer*)
{
    if (XStateManager* manager = m_stateManager.Get())
    {
        const XStateManagerSingleton* registry = XStateManagerSingleton::GetInstance();
        XTextureStage* stage = registry != nullptr ? registry->GetDefaultTextureStage() : nullptr;
        manager->m_requestedStages.assign(kTextureStages, stage);
        manager->m_appliedStages.resize(kTextureStages, nullptr);
    }
    if (m_scratchWanted && !m_scratchMade)
    {
        m_pScratch = new uint8_t[m_scratchSize];
        m_scratchMade = true;
    }
    ForgetAppliedState(XCullFace::GetStaticClass());
    return S_OK;
}

HRESULT XMetalDrawAction::SetScratchSize(uint32_t size)
{
    m_scratchSize = size;
    return S_OK;
}

HRESULT XMetalDrawAction::SetWireframe(uint8_t on)
{
    m_wireframe = on;
    ForgetAppliedState(XFillMode::GetStaticClass());
    return S_OK;
}

HRESULT XMetalDrawAction::SetCullDisabled(uint8_t on)
{
    m_cullDisabled = on;
    ForgetAppliedState(XCullFace::GetStaticClass());
    return S_OK;
}

HRESULT XMetalDrawAction::SetRenderEncoder(HMetalRenderEncoder* encoder)
{
    if (encoder == m_pEncoder)
        return S_OK;
    m_pEncoder = encoder;
    m_depthBiased = false;
    m_drawnShapes.clear();
    // A new encoder starts from Metal's defaults: every state is sent to it afresh.
    if (XStateManager* manager = m_stateManager.Get())
    {
        std::fill(manager->m_applied.begin(), manager->m_applied.end(), nullptr);
        std::fill(manager->m_appliedStages.begin(), manager->m_appliedStages.end(), nullptr);
    }
    return S_OK;
}

HRESULT XMetalDrawAction::SetProjectionMatrix(const XMatrix4f& matrix)
{
    m_projection = matrix;
    m_drawValuesValid = false;
    return S_OK;
}

void XMetalDrawAction::SetCurrentShape(XPsShape* shape)
{
    m_pShape = shape;
    m_drawValuesValid = false;
}

const char* XMetalDrawAction::GetCurrentLibrary() const
{
    return m_pShaderInstance != nullptr ? static_cast<const char*>(m_pShaderInstance->m_libraryName) : "";
}

void XMetalDrawAction::SetUniformSlot(int32_t bufferIndex, int32_t offset)
{
    m_slotBuffer = bufferIndex;
    m_slotOffset = offset;
}

const XUniformDrawValues& XMetalDrawAction::GetDrawValues()
{
    if (m_drawValuesValid)
        return m_drawValues;
    XUniformDrawValues& values = m_drawValues;
    values.worldView = *GetWorldViewMatrix();
    XMatrix4::Multiply(values.worldViewProjection, values.worldView, m_projection);
    values.view = m_view;
    values.viewInverse = *GetViewInverse();
    values.time = m_time;
    const float* dims = m_context != nullptr ? m_context->GetWorldSpaceDims() : nullptr;
    values.worldSpaceDims = dims != nullptr ? XVector4f{dims[0], dims[1], dims[2], dims[3]} : XVector4f{};
    const XPsSkinShape* skin = XSCast<XPsSkinShape>(m_pShape);
    values.boneTransforms = skin != nullptr ? skin->m_boneTransforms.GetElementsAs<uint8_t>() : nullptr;
    values.boneTransformBytes = skin != nullptr ? skin->m_boneTransforms.GetCount() : 0;
    m_drawValuesValid = true;
    return values;
}

HMetalBuffer* XMetalDrawAction::GetShapeUniformBuffer()
{
    return m_pShape != nullptr ? XMetalShapeUniformBuffer(m_pShape, GetCurrentLibrary(), m_context.Get())
                               : nullptr;
}

void XMetalDrawAction::ForgetAppliedState(HuxClass* attributeClass)
{
    XDrawForgetApplied(m_stateManager.Get(), attributeClass);
}
