// The Metal draw action's handlers of the walk: display-list matrices, groups and shapes (a
// programmable shape is drawn once its states, textures, uniforms and geometry are in place),
// shader instances and their programs, fonts, light scopes and texture placements.
#include "XCtr/IXActionDispatchTable.h"
#include "XRender/draw/XDrawActionHandlers.h"
#include "XRender/draw/XDrawProgramLookup.h"
#include "XRender/draw/XMetalDrawAction.h"
#include "XRender/draw/XMetalShapeDraw.h"
#include "XRender/draw/handlers/XMetalHandlers.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalTexture.h"
#include "XS/actions/cullsort/XLightRecordList.h"
#include "XS/core/XSClassKind.h"
#include "XS/images/XImage.h"
#include "XS/lights/XLightScope.h"
#include "XS/lights/XPsLight.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XShape.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsMultiShape.h"
#include "XS/progeometry/XPsMultiTexFont.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/programs/XPsProgReference.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsShaderPrototype.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/shaders/XMultiTexFont.h"
#include "XS/shaders/XMultiTexFontPage.h"
#include "XS/textures/XTexturePlacement2D.h"
#include "XS/transforms/XMatrixEntry.h"
#include "metal/MetalShaderSlots.h"

namespace
{
// A programmable shape's geometry set drawn on the pass's encoder with the shape's shader.
void DrawGeometry(XMetalDrawAction* self, XPsShape* shape, IXSerializable* geometry)
{
    // The cast gives null for geometry of another class, so such geometry is passed over here just
    // like a missing encoder or shader instance.
    HMetalRenderEncoder* encoder = self->GetRenderEncoder();
    const XPsGeoSet* set = XSCast<XPsGeoSet>(geometry);
    XPsShaderInstance* instance = shape->GetShaderInstance();
    if (encoder == nullptr || set == nullptr || instance == nullptr)
        return;
    XPsShaderPrototype* prototype = instance->GetPrototypeObject();
    // The pipeline below needs both functions from the prototype, so a prototype whose functions
    // cannot be resolved draws nothing.
    if (!XMetalResolvePrototypeFunctions(prototype))
        return;
    XMetalPreparePipeline(encoder, static_cast<HMetalFunction*>(prototype->m_vertexFunction),
                          static_cast<HMetalFunction*>(prototype->m_fragmentFunction), *set,
                          instance->m_libraryName);
    if (shape->m_uniformBuffer != nullptr)
        XMetalBindUniformBuffer(encoder, XMetalWholeBuffer(static_cast<HMetalBuffer*>(shape->m_uniformBuffer)),
                                instance->m_libraryName);
    // Only a draw that went through is noted. The shape handler asks for this note on the next
    // visit and renews the uniform buffer then, so that the earlier draw keeps the values it was
    // encoded with.
    if (XMetalDrawGeoSet(encoder, *set))
        self->NoteDrawnOnEncoder(shape);
}

// The buffer index of a name among the library's uniforms, else its texture index; -1 for none.
int32_t UniformOrTextureIndex(void* library, const char* name)
{
    const HMetalDevice* device = HMetalDevice::GetInstance();
    const char* shader = static_cast<const char*>(library);
    int32_t index = -1;
    // The index stays at -1 when no uniform has this name, and that is what sends the search on to
    // the textures. A name found in both therefore gets its uniform index.
    device->FindUniform(shader, name, &index, nullptr);
    return index != -1 ? index : device->FindTextureIndex(shader, name);
}

// Gives null when the reference has no map, the map holds no image, or the image has no texture
// yet, so the reference has to be visited first.
HMetalTexture* TextureOf(const XPsTextureReference* reference)
{
    const XTextureMap* map = reference->GetTextureMap();
    const XImage* image = map != nullptr ? XSCast<XImage>(map->m_texture.Get()) : nullptr;
    return image != nullptr ? static_cast<HMetalTexture*>(image->m_texture) : nullptr;
}

// The textures the shape's shader reads, made and uploaded when needed, bound at their slots.
void BindTextures(XMetalDrawAction* self, XActionBase* action, XPsShape* shape, XPsShaderInstance* instance)
{
    // Slots are known only once the device is up, so none is fixed at -1 before.
    if (!shape->m_textureParameterHandlesValid && HMetalDevice::GetInstance()->IsInitialised())
        shape->ResolveTextureSlots(&UniformOrTextureIndex,
                                   const_cast<char*>(static_cast<const char*>(instance->m_libraryName)));
    // The handles run parallel to the instance's textures: entry i is the slot for texture i. An
    // entry without a slot, or without a reference, is passed over and its texture is not even
    // prepared.
    const uint32_t* handles = shape->m_textureParameterHandles.GetElementsAs<uint32_t>();
    for (uint32_t i = 0, n = shape->m_textureParameterHandles.GetCount(); i < n; ++i)
    {
        XPsTextureReference* reference = instance->GetTexture(i);
        if (handles[i] == XPsShape::kNoSlot || reference == nullptr)
            continue;
        // Visited before the bind because the visit leads through the reference to its map, where
        // the Metal texture is created and filled; TextureOf then reads that texture from the
        // image.
        XSVisit(action, reference);
        // The slot limit guards the bind alone: a texture whose slot is too high is still made and
        // uploaded, but not bound.
        if (HMetalRenderEncoder* encoder = self->GetRenderEncoder();
            encoder != nullptr && handles[i] < host::kMetalSlotsPerStage)
            XMetalBindFragmentTexture(encoder, TextureOf(reference), handles[i]);
    }
}

// The state manager's action handles the stage as ApplyTextureStage would.
HRESULT SendTextureStage(XStateManager* manager, XContainer* stage)
{
    // Each link may be missing: no action, no table or no handlers means the stage is not sent,
    // and that counts as success.
    IXAction* action = manager->GetAction();
    IXActionDispatchTable* table = action != nullptr ? action->GetDispatchTable() : nullptr;
    const XActionHandler* handlers = table != nullptr ? table->GetHandlers() : nullptr;
    if (handlers == nullptr)
        return S_OK;
    // Picks the handler by the stage's class index, masked to the table's range, and calls it
    // directly on the manager's target.
    return handlers[stage->GetClassIndex() & kXActionHandlerIndexMask](manager->GetHandlerTarget(), stage);
}
} // namespace

HRESULT XMetalHandleWorldEntry(XActionBase* action, XContainer* node)
{
    XMetalDrawAction::Of(action)->SetWorldMatrix(static_cast<XMatrixEntry*>(node)->m_matrix);
    return S_OK;
}

HRESULT XMetalHandleViewEntry(XActionBase* action, XContainer* node)
{
    XMetalDrawAction::Of(action)->SetViewMatrix(static_cast<XMatrixEntry*>(node)->m_matrix);
    return S_OK;
}

HRESULT XMetalHandleProjectionEntry(XActionBase* action, XContainer* node)
{
    XMetalDrawAction* self = XMetalDrawAction::Of(action);
    const XMatrix4f& matrix = static_cast<XMatrixEntry*>(node)->m_matrix;
    self->SetProjectionMatrix(matrix);
    // The context gets its own copy of the projection, which the world and view handlers do not
    // do; the action's matrix is set even when there is no context.
    if (IXMetalRenderContext* context = self->GetContext())
        context->SetProjectionMatrix(matrix);
    return S_OK;
}

HRESULT XMetalHandleShape(XActionBase* action, XContainer* node)
{
    auto* shape = static_cast<XShape*>(node);
    const HRESULT shader = XSVisit(action, shape->m_shader);
    // A failed shader visit does not keep the geometry from being visited. With geometry present
    // its result is the answer and the shader's is dropped.
    return shape->m_geometry != nullptr ? XSVisit(action, shape->m_geometry) : shader;
}

HRESULT XMetalHandleGroup(XActionBase* action, XContainer* node)
{
    auto* group = static_cast<XGroup*>(node);
    // A group with a core is walked through the core instead of its children. The group is made
    // current first, so the core's handler can find the group it was reached from.
    if (group->m_core != nullptr)
    {
        action->SetCurrentGroup(group);
        return XSVisit(action, group->m_core);
    }
    return XSVisitEach(action, group->m_children);
}

HRESULT XMetalHandlePsShape(XActionBase* action, XContainer* node)
{
    XMetalDrawAction* self = XMetalDrawAction::Of(action);
    auto* shape = static_cast<XPsShape*>(node);
    const uint32_t pass = *self->GetPassIndex();
    // A tag of 0 takes part in each pass, and pass 0 takes each shape. Otherwise the two must
    // match: a shape tagged 2 is handled in passes 0 and 2 and skipped in pass 1, before any state
    // is touched.
    if (shape->m_passTag != 0 && pass != 0 && pass != shape->m_passTag)
        return S_OK;
    self->UpdateDerived();
    // A shape met again on this encoder (one node placed twice) writes its uniforms for this
    // draw into a buffer of their own.
    if (self->WasDrawnOnEncoder(shape))
        XMetalRenewShapeUniformBuffer(shape, self->GetContext());
    // Set before the visits below, which depend on it: the shader instance handler binds textures
    // for the current shape, and the geometry set handler fails without one.
    self->SetCurrentShape(shape);
    HRESULT hr = XSVisit(action, shape->m_shader);
    // The shape's uniforms follow the shader visit and come before the draw, so their values are
    // in place when the geometry is encoded. A failure among them does not stop the shape.
    XSVisitEachIgnoring(action, shape->m_uniforms);
    if (shape->m_geometry != nullptr)
    {
        // The visit builds the vertex and index buffers and the descriptor that DrawGeometry then
        // uses, so it has to come first. Its result replaces the shader's, but the draw is tried
        // whatever it is.
        hr = XSVisit(action, shape->m_geometry);
        DrawGeometry(self, shape, shape->m_geometry);
    }
    // A multi-shape's batches get their Metal objects; the attribute handles a shape keeps are
    // those of its own geometry, so only that is drawn.
    if (auto* multi = XSCast<XPsMultiShape>(shape))
        XSVisitEachIgnoring(action, multi->m_batches);
    // The geometry's result, or the shader's for a shape without geometry; what the uniforms and
    // batches return is not reflected here.
    return hr;
}

HRESULT XMetalHandleShaderInstance(XActionBase* action, XContainer* node)
{
    XMetalDrawAction* self = XMetalDrawAction::Of(action);
    auto* instance = static_cast<XPsShaderInstance*>(node);
    XPsShaderPrototype* prototype = instance->GetPrototypeObject();
    // The context is told the mode only while the prototype has no API handle, and before the
    // prototype is visited further down. Transparency kind 1 is passed as 1 and any other kind as
    // 0.
    if (prototype != nullptr && prototype->m_apiHandle == 0)
        if (IXMetalRenderContext* context = self->GetContext())
            context->NotifyShaderMode(instance->GetTransparencyKind() == 1 ? 1 : 0,
                                      instance->m_isDeferredShader ? 1 : 0);
    if (XStateManager* manager = self->GetStateManager())
        manager->ApplyAttributes(instance->m_shaderAttributes);
    // Made current before the prototype and the uniforms are visited, so that their handlers can
    // ask the action which instance they belong to.
    self->SetCurrentShaderInstance(instance);
    XSVisit(action, instance->m_prototype);
    // An instance visited outside a programmable shape has no slots to bind to, so its textures
    // are left alone while its attributes and uniforms are still handled.
    if (XPsShape* shape = self->GetCurrentShape())
        BindTextures(self, action, shape, instance);
    XSVisitEachIgnoring(action, instance->m_uniforms);
    return S_OK;
}

HRESULT XMetalHandlePrototype(XActionBase* action, XContainer* node)
{
    auto* prototype = static_cast<XPsShaderPrototype*>(node);
    // Only skinned vertex programs are looked at here; the draw finds the others' functions.
    for (uint32_t i = 0, n = prototype->GetProgramCount(); i < n; ++i)
        if (XPsProgReference* reference = XSCast<XPsProgReference>(prototype->GetProgram(i));
            reference != nullptr && reference->m_type == kPsProgType_SkinnedVert)
            XSVisit(action, reference);
    // Clears the mark even when no skinned vertex program was found, since this handler has
    // nothing further to do for the prototype.
    XSClearChanged(prototype);
    return S_OK;
}

HRESULT XMetalHandleProgramReference(XActionBase* action, XContainer* node)
{
    auto* reference = static_cast<XPsProgReference*>(node);
    // The short path: once the program holds a device function, neither the library nor the device
    // is searched again. A program without one goes through the full lookup below on each visit.
    if (XPsProg* program = reference->GetProg(); program != nullptr && program->m_deviceFunction != nullptr)
    {
        XSVisit(action, program);
        return S_OK;
    }
    XPsProg* program = XDrawFindProgram(reference->m_name, 0);
    // Stored even when the lookup found nothing, so the reference does not keep an earlier program
    // that has no function.
    reference->SetProg(program);
    HMetalDevice* device = HMetalDevice::GetInstance();
    if (program == nullptr)
    {
        // Without a program in the library the reference keeps the function of its name.
        if (reference->m_deviceFunction == nullptr)
            reference->m_deviceFunction = device->GetFunction(reference->m_name);
        return S_OK;
    }
    // The function is set before the program is visited, so the program's handler already sees it,
    // and later visits take the short path above.
    program->m_deviceFunction = device->GetFunction(reference->m_name);
    XSVisit(action, program);
    XSClearChanged(program);
    // Copied after the visit, so that a handle the visit gives the program reaches the reference
    // too.
    reference->m_apiHandle = program->m_apiHandle;
    return S_OK;
}

HRESULT XMetalHandleFont(XActionBase* action, XContainer* node)
{
    return XDrawHandleFont<XMetalDrawAction>(action, node);
}

HRESULT XMetalHandlePsMultiTexFont(XActionBase* action, XContainer* node)
{
    // The font is left with the action before its page is visited, so that handlers further down
    // can get at it.
    XMetalDrawAction::Of(action)->SetUserPointer(node);
    const HRESULT page = XSVisitFirst(action, static_cast<XPsMultiTexFont*>(node)->m_fontPages);
    if (FAILED(page))
        return page;
    // Runs the parent class's handler on this same node once the first page has succeeded; a
    // failed page ends the font before that.
    return XSHandleAs(action, node->GetClass()->GetParent(), node);
}

HRESULT XMetalHandleMultiTexFont(XActionBase* action, XContainer* node)
{
    XMetalDrawAction* self = XMetalDrawAction::Of(action);
    auto* font = static_cast<XMultiTexFont*>(node);
    self->SetUserPointer(font);
    XStateManager* manager = self->GetStateManager();
    if (manager == nullptr)
        return S_OK;
    manager->ApplyAttributes(font->m_attributes);
    // With no stage requested there is nothing for the font to replace, so only its attributes are
    // applied.
    if (manager->m_requestedStages.empty())
        return S_OK;
    const XMultiTexFontPage* page =
        font->m_fontPages.GetCount() != 0
            ? XSCast<XMultiTexFontPage>(font->m_fontPages.GetElementsAs<IXSerializable*>()[0])
            : nullptr;
    XTextureStage* stage = page != nullptr ? XSCast<XTextureStage>(page->m_texture.Get()) : nullptr;
    // The first page's stage has priority. Without pages, or when the page's texture is not a
    // stage, the first requested stage is used, and the check above ensures that it exists.
    if (stage == nullptr)
        stage = manager->m_requestedStages[0];
    // Compares pointers: a stage that is already applied in the first place is not sent again,
    // which spares the work for successive fonts that share a page.
    if (stage == nullptr || manager->m_appliedStages.empty() || stage == manager->m_appliedStages[0])
        return S_OK;
    // Recorded before it is sent, so the manager's list names the new stage while the handler
    // runs. Only entry 0 changes; further applied stages stay as they are.
    manager->m_appliedStages[0] = stage;
    SendTextureStage(manager, stage);
    return S_OK;
}

HRESULT XMetalHandleLightScope(XActionBase* action, XContainer* node)
{
    XMetalDrawAction* self = XMetalDrawAction::Of(action);
    IXMetalRenderContext* context = self->GetContext();
    if (context == nullptr || context->GetLightScopeFlag() == 0)
        return S_OK;
    // All recorded lights are taken out of scope first and the scope's own are put in after. The
    // order matters for a light in both lists: with records A and B and a scope of B and C, A ends
    // up false, B and C true.
    if (XLightRecordList* records = self->GetLightRecords())
        for (uint32_t i = 0; i < records->GetCount(); ++i)
            if (XPsLight* light = (*records)[i].light)
                light->m_inScope = false;
    // Entries that are not programmable lights are skipped. Lights of the scope are marked even if
    // the record list is missing or does not hold them.
    const auto& lights = static_cast<XLightScope*>(node)->m_lights;
    for (uint32_t i = 0; i < lights.GetCount(); ++i)
        if (XPsLight* light = XSCast<XPsLight>(lights.GetElementsAs<IXSerializable*>()[i]))
            light->m_inScope = true;
    return S_OK;
}

HRESULT XMetalHandleTexturePlacement(XActionBase*, XContainer* node)
{
    static_cast<XTexturePlacement2D*>(node)->UpdateMatrix();
    return S_OK;
}
