/*
 * Turns rope polylines into textured strips, one slot for each rope. A caller fills the record it
 * gets from GetRopeSlot; RenderUpdate builds the scene objects on first use, then UpdateSlot takes
 * each count, sets it to 0, writes the vertices and shows or hides the rope. The slot number ties
 * together m_slots, m_graphics and the row of kKinds. Initialise and ReleaseReferences drop the
 * scene objects and clear m_built, so the next enabled RenderUpdate builds them again.
 */
#include "Skurls/Render/NinjaRopeGraphicsMan.h"

#include <strings.h>

#include <cstring>

#include "Skurls/Render/RopeStrip.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "WorldSystem/Collision/WS_GpuObjects.h"
#include "XBase/XEntityClass.h"
#include "XCtr/HuxArray.h"
#include "XS/attributes/XBlendModeGL.h"
#include "XS/attributes/XCullFace.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSNew.h"
#include "XS/indexsets/XIndexSet.h"
#include "XS/programs/XPsProg.h"
#include "XS/programs/XPsProgReference.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/progeometry/XPsVertexDataSet.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsShaderPrototype.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/uniforms/XUniformInstance.h"
#include "XS/uniforms/XUniformWorldViewMatrix.h"
#include "XS/uniforms/XUniformWorldViewProjectionMatrix.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/instances/IXResourceInstance.h"
#include "Xrm/bitmaps/XBitmapDescriptor.h"

const CLSID CLSID_NinjaRopeGraphicsMan = {
    0x771BBA0E, 0xFD16, 0x4F9D, {0x99, 0x6A, 0xAA, 0x0F, 0xDD, 0xBD, 0x93, 0x99}};

HUX_GAME_CLASS_RECORD(NinjaRopeGraphicsMan, XEntityClass, BaseManager)

namespace
{
constexpr const char* kLayer = "FWDP_Transparent:WS_RenderGeometry_GameMID";
constexpr const char* kShaderLibrary = "Root|UI|UI_Trans_Emis";
constexpr const char* kVertexProgram = "Root.UI.UI_Trans_Emis.Vert";
constexpr const char* kFragmentProgram = "Root.UI.UI_Trans_Emis.Frag";
// The engine's enumerations: culling off, depth mode 7 writing, blend factors 6 and 7.
constexpr uint32_t kCullOff = 0;
constexpr uint32_t kDepthMode = 7;
constexpr uint32_t kSourceBlend = 6;
constexpr uint32_t kDestBlend = 7;

// The resource names of one kind. The rows must keep the order of the names in GetRopeKind, since
// the kind number indexes both.
struct KindResources
{
    const char* grapple;
    const char* rope;
    const char* texture;
    const char* shape;
};
constexpr KindResources kKinds[NinjaRopeGraphicsMan::kKindCount] = {
    {"NinjaropeGrapple", "NinjaRope", "WE_NinjaRope_01", "NinjaRopeShape"},
    {"NinjaropeGrapple_002", "NinjaRope_002", "WE_NinjaRope_03", "NinjaRopeShape_002"},
    {"NinjaropeGrapple_003", "NinjaRope_003", "WE_NinjaRope_05", "NinjaRopeShape_003"},
};

// Null for a null or empty name and for a failed query, whose partial result, if any, is dropped.
HuxPtr<IXResourceInstance> Instance(const char* name)
{
    HuxPtr<IXResourceInstance> made;
    if (name == nullptr || name[0] == 0 || FAILED(QueryGraphicalResource(name, made.Receive(), kLayer, 0)))
        made.Reset();
    return made;
}

XTextureMap* Texture(const char* name)
{
    IXBaseResourceDescriptor* found = FindGraphicalResource(name);
    // The type is tested before the downcast, as the name could belong to another sort of
    // resource.
    if (found == nullptr || found->GetResourceType() != kResourceType_Bitmap)
        return nullptr;
    return static_cast<XBitmapDescriptor*>(found)->GetTextureMap();
}

// Makes a zeroed float stream with room for one whole strip. The pointer handed back through data
// leads into the stream's own array, so it holds only while the stream lives and the array is not
// resized. If the stream cannot be made, data is left untouched, so the caller must start it at
// null.
HuxPtr<XPsVertexDataSet> Stream(const char* name, uint32_t usage, int32_t dimensions, float** data)
{
    HuxPtr<XPsVertexDataSet> stream = XSMakeByRecord<XPsVertexDataSet>();
    if (!stream)
        return stream;
    stream->m_psParameterName = name;
    stream->m_usageType = usage;
    stream->m_format = kGLFloat;
    stream->m_dimensions = dimensions;
    stream->m_elementCount = int32_t(RopeStrip::kVertices);
    // The array is sized in bytes, with an element size of 1: three dimensions take 12 bytes a
    // vertex, two take 8.
    const uint32_t bytes = RopeStrip::kVertices * uint32_t(dimensions) * sizeof(float);
    void* room = HuxArray::Resize(stream->m_data.GetField(), bytes, 1, 0);
    std::memset(room, 0, bytes);
    *data = static_cast<float*>(room);
    return stream;
}

// If either object cannot be made the uniform is left out and the shader is still used.
template <class U> void AddUniform(XPsShaderInstance* shader, const char* name)
{
    HuxPtr<U> matrix = XSMakeByRecord<U>();
    HuxPtr<XUniformInstance> bound = XSMakeByRecord<XUniformInstance>();
    if (!matrix || !bound)
        return;
    matrix->m_name = name;
    bound->SetContents(matrix.Get());
    WS_GpuObjects::Append(shader, XFieldOffsetOf(&XPsShaderInstance::m_uniforms), bound.Get());
}

// Builds the material of one slot: programs, matrices, texture and render states. If one of the
// five objects made first is missing the result is null, while a missing program or texture
// reference is just left out.
HuxPtr<XPsShaderInstance> Shader(const char* texture)
{
    HuxPtr<XPsShaderInstance> shader = XSMakeByRecord<XPsShaderInstance>();
    HuxPtr<XPsShaderPrototype> prototype = XSMakeByRecord<XPsShaderPrototype>();
    HuxPtr<XCullFace> cull = XSMakeByRecord<XCullFace>();
    HuxPtr<XDepthTest> depth = XSMakeByRecord<XDepthTest>();
    HuxPtr<XBlendModeGL> blend = XSMakeByRecord<XBlendModeGL>();
    if (!shader || !prototype || !cull || !depth || !blend)
        return HuxPtr<XPsShaderInstance>();
    shader->m_libraryName = kShaderLibrary;
    shader->m_name = kShaderLibrary;
    for (const auto& program : {WS_GpuObjects::Program(kFragmentProgram, kPsProgType_Frag),
                                WS_GpuObjects::Program(kVertexProgram, kPsProgType_Vert)})
        if (program)
            WS_GpuObjects::Append(prototype.Get(), XFieldOffsetOf(&XPsShaderPrototype::m_programs), program.Get());
    shader->SetPrototype(static_cast<IXSerializable*>(prototype.Get()));
    AddUniform<XUniformWorldViewMatrix>(shader.Get(), "xWorldView");
    AddUniform<XUniformWorldViewProjectionMatrix>(shader.Get(), "xWorldViewProjection");
    if (HuxPtr<XPsTextureReference> reference = WS_GpuObjects::TextureReference("Emissive1", Texture(texture)))
        WS_GpuObjects::Append(shader.Get(), XFieldOffsetOf(&XPsShaderInstance::m_textures), reference.Get());
    cull->SetCullMode(kCullOff);
    depth->SetCompareFunction(kDepthMode);
    depth->SetEnable(true);
    blend->SetSourceFactor(kSourceBlend);
    blend->SetDestFactor(kDestBlend);
    for (XAttribute* state : {static_cast<XAttribute*>(cull.Get()), static_cast<XAttribute*>(depth.Get()),
                              static_cast<XAttribute*>(blend.Get())})
    {
        XSMarkChanged(state);
        shader->AddShaderAttribute(state);
    }
    XSMarkChanged(shader.Get());
    return shader;
}

// Takes null, since a slot may have no rope or grapple instance.
void Show(IXResourceInstance* instance, bool shown)
{
    if (instance != nullptr)
        instance->SetVisible(shown);
}
} // namespace

IXUnknown* NinjaRopeGraphicsMan::Create()
{
    return static_cast<IXSerializable*>(new NinjaRopeGraphicsMan);
}

NinjaRopeGraphicsMan::NinjaRopeGraphicsMan(HuxClass* record)
    : BaseManager(record != nullptr ? record : GetStaticClass())
{
}

NinjaRopeGraphicsMan::~NinjaRopeGraphicsMan()
{
    ReleaseGraphics();
}

// The position in kNames is the kind. Case is ignored, so "KROPEGRAPHICS_NINJAROPEPRO" gives 1;
// null never enters the loop and gives 0, like an unknown name.
int32_t NinjaRopeGraphicsMan::GetRopeKind(const char* name)
{
    static const char* const kNames[kKindCount] = {"kRopeGraphics_NinjaRope", "kRopeGraphics_NinjaRopePro",
                                                   "kRopeGraphics_NinjaRopeEasy"};
    for (int32_t kind = 0; name != nullptr && kind < kKindCount; ++kind)
        if (strcasecmp(name, kNames[kind]) == 0)
            return kind;
    return 0;
}

int32_t NinjaRopeGraphicsMan::GetRopeCount(int32_t kind)
{
    return kind < 0 ? 1 : kRopesPerKind;
}

RopeLineRecord* NinjaRopeGraphicsMan::GetRopeSlot(int32_t kind, int32_t index)
{
    if (kind < 0 || index < 0)
        return nullptr;
    // The 64-bit product keeps a huge kind from overflowing before the range test. Kind 2 with
    // index 5 gives 17, the last slot.
    const int64_t slot = int64_t(kind) * kRopesPerKind + index;
    return slot < kSlotCount ? &m_slots[slot] : nullptr;
}

void NinjaRopeGraphicsMan::Initialise()
{
    BaseManager::Initialise();
    // The next enabled render update builds anew. The counts are cleared as well, so no line from
    // before the reset is drawn.
    m_built = 0;
    m_disabled = 0;
    for (RopeLineRecord& slot : m_slots)
        slot.count = 0;
    ReleaseGraphics();
}

float NinjaRopeGraphicsMan::Update(float gameTime)
{
    BaseManager::Update(gameTime);
    // The step the base returns is ignored; this task returns one logic step each time.
    return kLogicStep;
}

float NinjaRopeGraphicsMan::RenderUpdate(float renderTime)
{
    // While disabled, nothing is built and no count is consumed, and the ropes keep the visibility
    // they last had.
    if (m_built == 0 && m_disabled == 0)
        Build();
    if (m_disabled == 0)
        UpdateSlots();
    return BaseManager::RenderUpdate(renderTime);
}

void NinjaRopeGraphicsMan::ReleaseReferences()
{
    m_built = 0;
    ReleaseGraphics();
    BaseManager::ReleaseReferences();
}

void NinjaRopeGraphicsMan::PostSnapshotLoad()
{
    // Lines submitted before the load belong to the state it replaced, so they are dropped. The
    // meshes hold no saved state and stay.
    for (RopeLineRecord& slot : m_slots)
        slot.count = 0;
    BaseManager::PostSnapshotLoad();
}

void NinjaRopeGraphicsMan::ReleaseGraphics()
{
    for (Graphics& graphics : m_graphics)
    {
        // The shape is taken off the rope while both handles are still held. The assignment then
        // drops the handles together with the raw data pointers, which must not outlive their
        // streams.
        WS_GpuObjects::Unhang(graphics.rope.Get(), graphics.shape.Get());
        graphics = Graphics();
    }
}

void NinjaRopeGraphicsMan::Build()
{
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        BuildSlot(slot);
    // Set even if a slot failed, so a failed slot is not tried again every frame but only after a
    // reset.
    m_built = 1;
}

void NinjaRopeGraphicsMan::BuildSlot(int32_t slot)
{
    // Integer division finds the kind: slots 0 to 5 are kind 0, and slot 13 is kind 2.
    const KindResources& kind = kKinds[slot / kRopesPerKind];
    Graphics& graphics = m_graphics[slot];
    WS_GpuObjects::Unhang(graphics.rope.Get(), graphics.shape.Get());
    graphics = Graphics();
    // A kind whose grapple cannot be made draws its rope without one.
    graphics.grapple = Instance(kind.grapple);
    if (graphics.grapple)
    {
        graphics.grapple->SetPosition({0.0f, 0.0f, 0.0f}, 0);
        graphics.grapple->SetRotation({0.0f, 0.0f, 0.0f}, 0);
    }
    // Both instances start hidden, until UpdateSlot has a line to draw.
    Show(graphics.grapple.Get(), false);
    graphics.rope = Instance(kind.rope);
    Show(graphics.rope.Get(), false);

    graphics.shape = XSMakeByRecord<XPsShape>();
    graphics.geometry = XSMakeByRecord<XPsGeoSet>();
    HuxPtr<XIndexSet> indices = XSMakeByRecord<XIndexSet>();
    HuxPtr<XPsShaderInstance> shader = Shader(kind.texture);
    // The data pointers stay in the slot so that UpdateSlot can have the vertices rewritten in
    // place, with no new stream each frame.
    graphics.positions = Stream("INvert.Position", kPsVertexStreamUsage_Position, 3, &graphics.positionData);
    graphics.texCoords =
        Stream("INvert.TexCoord1", kPsVertexStreamUsage_TexCoord0 + 1, 2, &graphics.texCoordData);
    // One missing part empties the whole slot, raw pointers included. UpdateSlot then finds
    // positionData null and draws nothing there.
    if (!graphics.shape || !graphics.geometry || !indices || !shader || !graphics.positions || !graphics.texCoords)
    {
        graphics = Graphics();
        return;
    }
    RopeStrip::FillTexCoords(graphics.texCoordData);
    XPsGeoSet* geometry = graphics.geometry.Get();
    WS_GpuObjects::Append(geometry, XFieldOffsetOf(&XPsGeoSet::m_vertexData), graphics.positions.Get());
    WS_GpuObjects::Append(geometry, XFieldOffsetOf(&XPsGeoSet::m_vertexData), graphics.texCoords.Get());
    // The indices are 16-bit and filled once; later updates change the vertex data and the
    // primitive count but not the indices.
    RopeStrip::FillIndices(static_cast<uint16_t*>(
        HuxArray::Resize(indices->m_index.GetField(), RopeStrip::kIndices, sizeof(uint16_t), 0)));
    geometry->m_indexSet = static_cast<IXSerializable*>(indices.Get());
    geometry->m_type = kPsGeoType_IndexedTriangles;
    geometry->m_primitiveCount = 0;

    XPsShape* shape = graphics.shape.Get();
    shape->m_name = kind.shape;
    shape->m_shader = static_cast<IXSerializable*>(shader.Get());
    shape->m_geometry = static_cast<IXSerializable*>(geometry);
    XSMarkChanged(shape);
    // Hung last, when the shape already has its shader and geometry.
    WS_GpuObjects::Hang(graphics.rope.Get(), shape);
}

void NinjaRopeGraphicsMan::UpdateSlots()
{
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        UpdateSlot(slot);
}

void NinjaRopeGraphicsMan::UpdateSlot(int32_t slot)
{
    RopeLineRecord& line = m_slots[slot];
    Graphics& graphics = m_graphics[slot];
    // The count is taken and zeroed before anything else, so a rope must be submitted again for
    // the next update, or that update hides it.
    const uint64_t count = line.count;
    line.count = 0;
    graphics.quads = 0;
    // Fewer than two points make no segment: quads stays 0 and the rope is hidden below.
    if (count >= 2 && graphics.positionData != nullptr)
    {
        const RopeStrip::Result drawn =
            RopeStrip::Write(line.points, count, {graphics.positionData, graphics.texCoordData});
        graphics.quads = drawn.quads;
        if (drawn.quads > 0)
        {
            XSMarkChanged(graphics.positions.Get());
            XSMarkChanged(graphics.texCoords.Get());
        }
        // When the strip reports no grapple, the instance keeps its last position and angle.
        if (drawn.grapple && graphics.grapple)
        {
            graphics.grapple->SetPosition({drawn.grappleX, drawn.grappleY, 0.0f}, 0);
            graphics.grapple->SetRotation({0.0f, 0.0f, drawn.grappleAngle}, 0);
        }
    }
    // Each quad is two triangles, so 5 quads give a primitive count of 10.
    if (graphics.geometry)
    {
        // Only the quads made are drawn: a skipped point leaves no stale quad of an older frame.
        graphics.geometry->m_primitiveCount = graphics.quads * 2;
        XSMarkChanged(graphics.geometry.Get());
    }
    graphics.shown = graphics.quads > 0;
    Show(graphics.rope.Get(), graphics.shown);
    Show(graphics.grapple.Get(), graphics.shown);
}
