// The Metal draw action's uniform handlers: a uniform instance finds its uniform's place in the
// current shader's uniform layout once, and the uniform's value (stored, or supplied by the draw:
// matrices, time, world dimensions, bones) goes into the current shape's uniform buffer there.
// Proxies, shadow matrices and texture sizes bring their value up to date first.
#include "XRender/draw/XDrawActionHandlers.h"
#include "XRender/draw/XMetalDrawAction.h"
#include "XRender/draw/XMetalShapeDraw.h"
#include "XRender/draw/handlers/XMetalHandlers.h"
#include "XRender/metal/HMetalDevice.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/uniforms/XUniform.h"
#include "XS/uniforms/XUniformInstance.h"
#include "XS/uniforms/XUniformVector2f.h"

namespace
{
// The uniform's place in the library's layout, kept on the uniform; the buffer index, else the
// texture index of its name, is the instance's handle (-1 for neither).
int32_t ResolveUniform(const char* library, XUniform* uniform)
{
    const int32_t bufferIndex = XMetalResolveUniform(library, uniform);
    return bufferIndex != -1 ? bufferIndex
                             : HMetalDevice::GetInstance()->FindTextureIndex(library, uniform->m_name);
}
} // namespace

HRESULT XMetalHandleUniformInstance(XActionBase* action, XContainer* node)
{
    XMetalDrawAction* self = XMetalDrawAction::Of(action);
    auto* instance = static_cast<XUniformInstance*>(node);
    if (instance->m_parameterHandle == XUniformInstance::kHandle_Absent)
        return S_OK;
    XUniform* uniform = instance->GetContents();
    const XPsShaderInstance* shader = self->GetCurrentShaderInstance();
    if (instance->m_parameterHandle == XUniformInstance::kHandle_NotLookedUp)
    {
        // Looked up once the layout can be read: a shader to name it and a device to hold it.
        if (shader == nullptr || !HMetalDevice::GetInstance()->IsInitialised())
            return S_OK;
        const int32_t handle = uniform != nullptr ? ResolveUniform(shader->m_libraryName, uniform) : -1;
        instance->m_parameterHandle = XUniformInstance::HandleForSlot(handle);
        if (handle < 0)
            return S_OK;
    }
    else if (uniform != nullptr && uniform->m_bufferIndex < 0 && shader != nullptr)
        ResolveUniform(shader->m_libraryName, uniform); // a uniform put in after the lookup
    if (uniform == nullptr)
        return S_OK;
    self->SetUniformSlot(uniform->m_bufferIndex, uniform->m_byteOffset);
    XSVisit(action, uniform);
    self->SetUniformSlot(-1, -1);
    return S_OK;
}

HRESULT XMetalHandleUniformProxy(XActionBase* action, XContainer* node)
{
    return XDrawHandleUniformProxy<XMetalDrawAction>(action, node);
}

HRESULT XMetalHandleShadowMatrix(XActionBase* action, XContainer* node)
{
    return XDrawHandleShadowMatrix<XMetalDrawAction>(action, node);
}

HRESULT XMetalHandleTextureSize(XActionBase* action, XContainer* node)
{
    XDrawUpdateTextureSize<XMetalDrawAction>(action, node);
    return XSHandleAs(action, XUniformVector2f::GetStaticClass(), node);
}

HRESULT XMetalHandleUniformValue(XActionBase* action, XContainer* node)
{
    XMetalDrawAction* self = XMetalDrawAction::Of(action);
    auto* uniform = static_cast<XUniform*>(node);
    // Inside a uniform instance the value goes where the instance's uniform lies (a proxy's
    // uniform to the proxy's place); met on its own, to its own place.
    const bool inInstance = self->GetUniformSlotBuffer() >= 0;
    const int32_t bufferIndex = inInstance ? self->GetUniformSlotBuffer() : uniform->m_bufferIndex;
    const int32_t offset = inInstance ? self->GetUniformSlotOffset() : uniform->m_byteOffset;
    if (bufferIndex < 0)
        return S_OK;
    HMetalBuffer* buffer = self->GetShapeUniformBuffer();
    if (buffer == nullptr)
        return S_FALSE;
    XMetalWriteUniform(XMetalWholeBuffer(buffer), uniform, bufferIndex, offset, self->GetDrawValues());
    return S_OK;
}
