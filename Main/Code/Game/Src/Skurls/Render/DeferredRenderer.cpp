/*
 * Keeps a single lazily made renderer that mirrors the render manager's display and lighting mode,
 * and builds quads for full-screen passes. Initialise has to come first: without it
 * SetDeferredMode and Update return at once, and Update also waits for the deferred mode. A
 * rebuild travels through two flags: m_needsRebuild makes ReleaseResources drop the held objects
 * and raise m_resourcesDirty, which makes Reactivate read the display, apply the mode and find the
 * camera again. A display change stays flagged until a working Update ends, so readers have to
 * look before that step.
 */
#include "Skurls/Render/DeferredRenderer.h"

#include <cstring>

#include "WorldSystem/Collision/WS_GpuObjects.h"
#include "XCtr/HuxArray.h"
#include "XRender/XMetalRenderManager.h"
#include "XS/attributes/XAlphaTest.h"
#include "XS/attributes/XBlendModeGL.h"
#include "XS/attributes/XCullFace.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/attributes/XSRenderStateEnums.h"
#include "XS/attributes/XZBufferWriteEnable.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSNew.h"
#include "XS/indexsets/XIndexSet.h"
#include "XS/nodes/XGroup.h"
#include "XS/programs/XPsProg.h"
#include "XS/programs/XPsProgReference.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/progeometry/XPsVertexDataSet.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsShaderPrototype.h"

namespace
{
DeferredRenderer* s_instance = nullptr;

// The quad over the whole target: positions in clip space, texture coordinates with v down.
constexpr float kPositions[12] = {-1.0f, -1.0f, 0.0f, 1.0f, -1.0f, 0.0f, 1.0f, 1.0f, 0.0f, -1.0f, 1.0f, 0.0f};
// Pairs with kPositions corner by corner: the bottom left (-1, -1) takes (0, 1) and the top left
// (-1, 1) takes (0, 0). Reordering one table without the other turns or mirrors the image.
constexpr float kUVs[8] = {0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f};
// Two triangles that share the diagonal from corner 0 to corner 2.
constexpr uint16_t kIndices[6] = {0, 1, 2, 0, 2, 3};

// count is the number of floats, not of vertices, and has to be a multiple of dimensions: 12
// floats by 3 and 8 floats by 2 both give 4 elements, one per corner. A null result tells the
// caller that the stream could not be made.
HuxPtr<XPsVertexDataSet> Stream(const char* name, uint32_t usage, const float* values, uint32_t count,
                                int32_t dimensions)
{
    HuxPtr<XPsVertexDataSet> stream = XSMakeByRecord<XPsVertexDataSet>();
    if (!stream)
        return stream;
    stream->m_psParameterName = name;
    stream->m_usageType = usage;
    stream->m_format = kGLFloat;
    stream->m_dimensions = dimensions;
    stream->m_elementCount = int32_t(count / uint32_t(dimensions));
    // The data field is sized in bytes (element size 1), so 12 floats ask for 48 bytes, exactly
    // what the copy fills.
    std::memcpy(HuxArray::Resize(stream->m_data.GetField(), count * sizeof(float), 1, 0), values,
                count * sizeof(float));
    return stream;
}

XMetalRenderManager* Renderer()
{
    return XMetalRenderManager::GetInstance();
}
} // namespace

DeferredRenderer* DeferredRenderer::GetInstance()
{
    if (s_instance == nullptr)
    {
        s_instance = new DeferredRenderer;
        // Reset leaves both rebuild flags up, so the first working Update of a new renderer goes
        // through the whole release and reactivation.
        s_instance->Reset();
    }
    return s_instance;
}

DeferredRenderer* DeferredRenderer::PeekInstance()
{
    return s_instance;
}

void DeferredRenderer::DestroyInstance()
{
    // Clearing the pointer lets a later GetInstance make a fresh renderer. Deleting null does
    // nothing, so a second destroy has no effect.
    delete s_instance;
    s_instance = nullptr;
}

DeferredRenderer::DeferredRenderer() = default;

DeferredRenderer::~DeferredRenderer()
{
    ReleaseHeld();
}

// m_width, m_height, m_flag and m_state keep their values here. Since m_initialised goes down, the
// next Initialise runs in full and reads the display anew.
void DeferredRenderer::Reset()
{
    const float ambient[4] = {0.01f, 0.01f, 0.01f, 0.0f};
    std::memcpy(m_ambient, ambient, sizeof(m_ambient));
    for (float& extent : m_extents)
        extent = -9999.0f;
    m_scale = 1.125f;
    m_floats[0] = 0.0f;
    m_floats[1] = 1.0f;
    ReleaseHeld();
    m_initialised = false;
    m_resourcesDirty = true;
    m_needsRebuild = true;
    m_deferredMode = false;
}

void DeferredRenderer::ReleaseHeld()
{
    m_pMidCamera.Reset();
    for (FullScreenPass& pass : m_passes)
        pass.Release();
}

// Without a render manager the last known display stays as it is.
void DeferredRenderer::ReadDisplay()
{
    XMetalRenderManager* renderer = Renderer();
    if (renderer == nullptr)
        return;
    DisplayModeRecord mode;
    renderer->GetDisplayMode(&mode);
    // A non-zero window mode becomes 1, so going from one non-zero mode to another does not count
    // as a display change.
    OnDisplayChanged(int32_t(mode.Width), int32_t(mode.Height), mode.WindowMode != 0 ? 1 : 0);
}

void DeferredRenderer::OnDisplayChanged(int32_t width, int32_t height, int32_t flag)
{
    // Repeated reports of the same display stop here: 1280 by 720 with flag 0, told twice in a
    // row, raises the flag at the first call alone.
    if (width == m_width && height == m_height && flag == m_flag)
        return;
    m_width = width;
    m_height = height;
    m_flag = flag;
    m_displayChanged = true;
}

void DeferredRenderer::FindMidLayerCamera()
{
    XMetalRenderManager* renderer = Renderer();
    m_pMidCamera = renderer != nullptr ? renderer->GetLayerCamera(kMidLayer) : nullptr;
}

int32_t DeferredRenderer::Initialise()
{
    if (m_initialised)
        return 1;
    ReadDisplay();
    FindMidLayerCamera();
    if (m_overdrawSwitch)
    {
        // The switch is spent whether or not the pass is found, so an Initialise after a Reset
        // leaves the pass alone unless the switch is set again.
        m_overdrawSwitch = false;
        if (ScenePass* pass = QueryRenderPass(kOverdrawPass))
            pass->SetEnabled(0);
    }
    m_state = kState_Initialised;
    m_initialised = true;
    return 1;
}

void DeferredRenderer::SetDeferredMode(bool on)
{
    if (!m_initialised || m_deferredMode == on)
        return;
    if (XMetalRenderManager* renderer = Renderer())
    {
        XDeferredModeController* controller = renderer->GetDeferredController();
        if (controller->GetMode() != on)
            controller->SetMode(on);
        // Runs even when the controller already had the mode and SetMode was left out.
        controller->SwitchOffOther(on);
    }
    // Recorded even when there is no render manager. Update goes by this record, not by the
    // controller.
    m_deferredMode = on;
}

void DeferredRenderer::Update()
{
    if (!m_initialised || !m_deferredMode)
        return;
    // The order matters: ReleaseResources raises the flag that Reactivate tests, so a due rebuild
    // is done within one call. Swapped, the released objects would stay away until the next
    // Update.
    ReleaseResources(false);
    Reactivate();
    m_displayChanged = false;
}

void DeferredRenderer::ReleaseResources(bool force)
{
    if (!force && !(m_initialised && m_needsRebuild))
        return;
    m_needsRebuild = false;
    ReleaseHeld();
    m_state = kState_Released;
    // No real display matches -1, so the next ReadDisplay gets past the comparison in
    // OnDisplayChanged and stores the size anew.
    m_width = m_height = -1;
    m_flag = -1;
    m_displayChanged = true;
    m_resourcesDirty = true;
}

void DeferredRenderer::Reactivate()
{
    if (!m_initialised || !m_resourcesDirty)
        return;
    m_resourcesDirty = false;
    ReadDisplay();
    // The record has to be off before the mode is asked for: SetDeferredMode(true) returns early
    // while the record says on, and the controller would not be told again.
    m_deferredMode = false;
    SetDeferredMode(false);
    SetDeferredMode(true);
    FindMidLayerCamera();
}

ScenePass* DeferredRenderer::QueryRenderPass(const char* name)
{
    XMetalRenderManager* renderer = Renderer();
    SceneScript* script = renderer != nullptr ? renderer->GetSceneScript() : nullptr;
    return script != nullptr && name != nullptr ? script->FindPass(name) : nullptr;
}

bool DeferredRenderer::BuildFullScreenPass(XGroup* parent, FullScreenPass* pass, const char* description,
                                           const char* name, const char* vertexProgram, const char* fragmentProgram,
                                           bool depthWrite, bool depthTest, const char* tag)
{
    (void)tag;
    if (pass == nullptr)
        return false;
    // A built pass is kept as it is. The other arguments, parent included, have no effect on it,
    // so a repeated call hangs no second shape.
    if (pass->IsBuilt())
        return true;
    pass->shader = XSMakeByRecord<XPsShaderInstance>();
    pass->prototype = XSMakeByRecord<XPsShaderPrototype>();
    pass->programs[0] = WS_GpuObjects::Program(vertexProgram, kPsProgType_Vert);
    pass->programs[1] = WS_GpuObjects::Program(fragmentProgram, kPsProgType_Frag);
    pass->cullFace = XSMakeByRecord<XCullFace>();
    pass->depthTest = XSMakeByRecord<XDepthTest>();
    pass->depthWrite = XSMakeByRecord<XZBufferWriteEnable>();
    pass->alphaTest = XSMakeByRecord<XAlphaTest>();
    pass->blend = XSMakeByRecord<XBlendModeGL>();
    pass->vertices[0] = Stream("INvert.Position", kPsVertexStreamUsage_Position, kPositions, 12, 3);
    pass->vertices[1] = Stream("INvert.UV", kPsVertexStreamUsage_TexCoord0, kUVs, 8, 2);
    pass->indices = XSMakeByRecord<XIndexSet>();
    pass->geometry = XSMakeByRecord<XPsGeoSet>();
    pass->shape = XSMakeByRecord<XPsShape>();
    // The objects are made before any wiring starts, so one test covers them. Nothing hangs under
    // parent yet, and the release leaves the scene as it was.
    if (!pass->shader || !pass->prototype || !pass->programs[0] || !pass->programs[1] || !pass->cullFace ||
        !pass->depthTest || !pass->depthWrite || !pass->alphaTest || !pass->blend || !pass->vertices[0] ||
        !pass->vertices[1] || !pass->indices || !pass->geometry || !pass->shape)
    {
        pass->Release();
        return false;
    }
    XPsShaderInstance* shader = pass->shader.Get();
    shader->m_libraryName = name;
    shader->m_name = name;
    for (HuxPtr<XPsProgReference>& program : pass->programs)
        WS_GpuObjects::Append(pass->prototype.Get(), XFieldOffsetOf(&XPsShaderPrototype::m_programs), program.Get());
    shader->SetPrototype(static_cast<IXSerializable*>(pass->prototype.Get()));

    // With these states the quad replaces what the target holds: winding does not matter without
    // culling, the depth and alpha comparisons pass for every pixel, and the blend is source times
    // one plus target times zero.
    pass->cullFace->SetCullMode(kCullModeOff);
    pass->depthTest->SetCompareFunction(kCompareFunctionAlways);
    pass->depthTest->SetEnable(depthTest);
    pass->depthWrite->SetEnable(depthWrite);
    pass->alphaTest->SetEnable(true);
    pass->alphaTest->SetCompareFunction(kCompareFunctionAlways);
    pass->blend->SetSourceFactor(kBlendFactorOne);
    pass->blend->SetDestFactor(kBlendFactorZero);
    for (XAttribute* state :
         {static_cast<XAttribute*>(pass->cullFace.Get()), static_cast<XAttribute*>(pass->depthTest.Get()),
          static_cast<XAttribute*>(pass->depthWrite.Get()), static_cast<XAttribute*>(pass->alphaTest.Get()),
          static_cast<XAttribute*>(pass->blend.Get())})
    {
        XSMarkChanged(state);
        shader->AddShaderAttribute(state);
    }

    XPsGeoSet* geometry = pass->geometry.Get();
    for (HuxPtr<XPsVertexDataSet>& stream : pass->vertices)
        WS_GpuObjects::Append(geometry, XFieldOffsetOf(&XPsGeoSet::m_vertexData), stream.Get());
    // Six indices of two bytes make 12 bytes, the size of kIndices. The element size given to
    // Resize has to follow the table's type.
    std::memcpy(HuxArray::Resize(pass->indices->m_index.GetField(), 6, sizeof(uint16_t), 0), kIndices,
                sizeof(kIndices));
    geometry->m_indexSet = static_cast<IXSerializable*>(pass->indices.Get());
    geometry->m_type = kPsGeoType_IndexedTriangles;
    geometry->m_primitiveCount = 2;

    XPsShape* shape = pass->shape.Get();
    shape->m_name = description;
    shape->m_shader = static_cast<IXSerializable*>(shader);
    shape->m_geometry = static_cast<IXSerializable*>(geometry);
    // The corners lie about 1.41 from the centre (the square root of 1 + 1), inside the radius of
    // 2.
    shape->m_bounds = {{0.0f, 0.0f, 0.0f}, 2.0f};
    XSMarkChanged(shape);
    if (parent != nullptr)
    {
        // Hung last, so the parent does not get a half-made shape. With a null parent the pass is
        // still built and the result is still true.
        WS_GpuObjects::Append(parent, XFieldOffsetOf(&XGroup::m_children), shape);
        pass->parent = parent;
    }
    return true;
}
