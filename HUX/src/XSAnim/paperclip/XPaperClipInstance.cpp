/*
 * Plays a cut-out animation by rewriting the vertices of one shape that holds the triangles of all
 * nodes. Build comes first, as it supplies the library, the shape and the three vertex sets that
 * the frame writing relies on. Play then chooses a clip, and Update turns the local time into a
 * frame, writes it and moves the time on. Node overrides are kept apart from the clip state and
 * are read while a frame is written, so a change to them shows with the next one written.
 */
#include "XSAnim/paperclip/XPaperClipInstance.h"

#include <cmath>
#include <cstring>
#include <new>

#include "XBase/HuxClass.h"
#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"
#include "XMath/XCoord.h"
#include "XMath/XMathFunctions.h"
#include "XMath/XVector.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSNew.h"
#include "XS/geometry/XTriangleSet.h"
#include "XS/nodes/XInteriorNode.h"
#include "XS/nodes/XShape.h"
#include "XS/shaders/XSimpleShader.h"
#include "XS/shaders/XSlShaderInstance.h"
#include "XS/textures/XTextureMap.h"
#include "XS/vertexsets/XColor4ubSet.h"
#include "XS/vertexsets/XCoord3fSet.h"
#include "XS/vertexsets/XTexCoord2fSet.h"
#include "XSAnim/XSAnimModule.h"
#include "XSAnim/paperclip/XPaperClip.h"
#include "XSAnim/paperclip/XPaperNode.h"

const CLSID CLSID_XPaperClipInstance = {
    0x7F13C4A8, 0x2D96, 0x4E57, {0xA0, 0x3B, 0xE6, 0x81, 0x5C, 0x2F, 0x94, 0x0D}};

namespace
{
IXUnknown* Factory()
{
    // The cast makes the factory hand out the interface pointer, and it keeps a null from a failed
    // allocation null.
    return static_cast<IXPaperClipInstance*>(XPaperClipInstance::Create());
}

constexpr HuxClassDescriptor kDescriptor = {"XPaperClipInstance",
                                            0,
                                            sizeof(XPaperClipInstance),
                                            &CLSID_XPaperClipInstance,
                                            &g_XSAnimModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
HuxClass g_record(&kDescriptor, &g_record, &Factory);
const HuxClassRegistrar g_registrar(&g_record);

// The largest float a 32-bit frame number can hold: later times show that frame.
constexpr float kLastFrameNumber = 4294967040.0f;

// The array of a vertex-data set made writable with count elements (copied when it was
// shared), its change counter advanced.
template <class E> E* Writable(HuxArrayRef<HuxArray>& array, uint32_t count)
{
    return static_cast<E*>(HuxArray::Resize(array.GetField(), count, sizeof(E), 0));
}

// The texture stages of the shader kinds that have them, or null.
HuxArrayRef<HuxContainerArray>* StagesOf(IXSerializable* shader)
{
    if (XSimpleShader* simple = XSCast<XSimpleShader>(shader))
        return &simple->m_textureStages;
    if (XSlShaderInstance* sl = XSCast<XSlShaderInstance>(shader))
        return &sl->m_textureStages;
    return nullptr;
}
} // namespace

XPaperClipInstance::XPaperClipInstance()
{
    HuxClass::AddInstance(&g_record, this);
}

XPaperClipInstance::~XPaperClipInstance() = default;

XPaperClipInstance* XPaperClipInstance::Create()
{
    return new (std::nothrow) XPaperClipInstance;
}

HuxClass* XPaperClipInstance::GetStaticClass()
{
    return &g_record;
}

HuxClass* XPaperClipInstance::GetClass()
{
    return &g_record;
}

// ---- building ------------------------------------------------------------------------------------

HRESULT XPaperClipInstance::Build(XPaperClipLibrary* library, XInteriorNode* parent)
{
    // Checked before anything is touched, so a refused library leaves an earlier build as it was.
    if (library == nullptr || parent == nullptr || FAILED(library->CheckPlayable()))
        return E_FAIL;
    // The parts are held in locals until their arrays have been sized, and only then replace the
    // members.
    HuxPtr<XShape> shape;
    shape.Attach(XSNew<XShape>());
    HuxPtr<XTriangleSet> triangles;
    triangles.Attach(XSNew<XTriangleSet>());
    HuxPtr<XCoord3fSet> coords;
    coords.Attach(XSNew<XCoord3fSet>());
    HuxPtr<XTexCoord2fSet> texCoords;
    texCoords.Attach(XSNew<XTexCoord2fSet>());
    HuxPtr<XColor4ubSet> colours;
    colours.Attach(XSNew<XColor4ubSet>());
    if (shape == nullptr || triangles == nullptr || coords == nullptr || texCoords == nullptr ||
        colours == nullptr)
        return E_OUTOFMEMORY;

    // Overrides are forgotten; their count is not.
    std::memset(m_overrideRecords, 0, sizeof(m_overrideRecords));
    for (const OverrideRecord*& entry : m_nodeOverrides)
        entry = nullptr;
    m_library = library;
    shape->m_shader = library->m_shader;
    // The playing, running and loop flags are not reset, so an instance that was playing goes on
    // with clip 0 of the new library.
    m_currentClip = 0;
    m_currentFrame = 0;
    m_time = 0.0f;
    m_localTime = 0.0f;
    m_speed = 1.0f;

    // The arrays hold the vertices of all nodes, three to a triangle without sharing: two nodes of
    // 6 vertices make 12 vertices and 4 triangles.
    uint32_t vertices = 0;
    for (uint32_t n = 0; n < library->GetNodeCount(); ++n)
        vertices += library->GetNode(n)->m_positions.GetCount();
    if (Writable<XCoord3f>(coords->m_coord, vertices) == nullptr ||
        Writable<XCoord2f>(texCoords->m_texCoord, vertices) == nullptr ||
        Writable<XColor4ub>(colours->m_color, vertices) == nullptr)
        return E_OUTOFMEMORY;
    triangles->m_coordSet = static_cast<IXSerializable*>(coords.Get());
    triangles->m_colorSet = static_cast<IXSerializable*>(colours.Get());
    triangles->m_texCoordSet = static_cast<IXSerializable*>(texCoords.Get());
    triangles->m_primitiveCount = vertices / 3;

    shape->m_geometry = static_cast<IXSerializable*>(triangles.Get());
    // The bound is a fixed sphere about the origin, not measured from the vertices, so writing a
    // frame has no need to update it.
    shape->m_bounds = {{0.0f, 0.0f, 0.0f}, kShapeRadius};
    shape->m_boundMode = kUpdateModeStatic;
    m_shape = shape;
    m_triangleSet = triangles;
    m_coordSet = coords;
    m_texCoordSet = texCoords;
    m_colorSet = colours;

    // Has to follow the assignments above, because it reads the library and the vertex sets from
    // the members.
    WriteFrame(0);
    return parent->AddChild(static_cast<IXSerializable*>(shape.Get()));
}

// ---- playing --------------------------------------------------------------------------------------

uint32_t XPaperClipInstance::ChooseFrame()
{
    // Finds the frame for the local time and handles the end of the clip by restarting or
    // stopping. Update calls it only after checking that the library is there and the clip number
    // is valid.
    const XPaperClip* clip = m_library->GetClip(m_currentClip);
    const uint32_t frames = clip->m_numFrames;
    // A clip without frames is always past its end and shows the base frame.
    if (frames == 0)
    {
        if (m_loop != 0)
            m_localTime = 0.0f;
        else
            Stop();
        return 0;
    }
    float position = m_localTime / m_library->m_frameTimeLength;
    // Written as a negation so that NaN becomes 0 along with negative times. With a frame length
    // of 0.25, a local time of 0.6 gives position 2.4 and so frame 2.
    if (!(position >= 0.0f))
        position = 0.0f;
    // The limit comes before the cast, since converting a float beyond the integer's range is
    // undefined.
    const uint32_t reached = static_cast<uint32_t>(position < kLastFrameNumber ? position : kLastFrameNumber);
    if (reached < frames)
        return reached;
    if (m_loop != 0)
    {
        // Arriving exactly at the end gives frame 0; with 10 frames, a step that reaches frame 23
        // shows frame 3.
        m_localTime = 0.0f;
        // One subtraction can leave a frame past the end when a long step skipped clip lengths.
        return reached % frames;
    }
    Stop();
    return frames - 1;
}

// The frame is written before the time moves on, so the first update after Play or SetLocalTime
// shows the local time as it was left.
HRESULT XPaperClipInstance::Update(float time)
{
    // A rebuild onto a library without clips leaves no clip to show, though one was playing.
    if (m_playing != 0 && m_library != nullptr && m_shape != nullptr &&
        m_currentClip < m_library->GetClipCount())
    {
        const uint32_t frame = ChooseFrame();
        WriteFrame(frame);
        // Stored after ChooseFrame because a clip that ends there calls Stop, which sets the
        // current frame to 0. This puts the last frame back, so GetNodeTransform agrees with what
        // was written.
        m_currentFrame = frame;
    }
    // Depends on the running flag alone, so the local time also advances while no clip is playing.
    // With the last time 10, a new time of 10.5 and speed 2 it grows by 1.
    if (m_running != 0)
        m_localTime += (time - m_time) * m_speed;
    // Kept up to date while paused as well, so that the pause is not added as one large step on
    // resuming.
    m_time = time;
    return S_OK;
}

uint32_t XPaperClipInstance::FindClip(const char* name)
{
    // The value answered without a library is one that Play refuses.
    return m_library != nullptr ? m_library->FindClip(name) : 0xFFFFFFFFu;
}

HRESULT XPaperClipInstance::Play(uint32_t clip, uint32_t loop)
{
    if (m_library == nullptr || clip >= m_library->GetClipCount())
        return E_INVALIDARG;
    // The local time is not reset: the new clip starts from where the clock stands unless
    // SetLocalTime is called too.
    m_currentClip = clip;
    m_loop = loop != 0 ? 1 : 0;
    m_playing = 1;
    m_running = 1;
    return S_OK;
}

HRESULT XPaperClipInstance::Stop()
{
    // The shape keeps the vertices last written, and the running flag is left alone. Looping is
    // cleared, so it has to be asked for again.
    m_playing = 0;
    m_loop = 0;
    m_currentFrame = 0;
    return S_OK;
}

HRESULT XPaperClipInstance::SetLocalTime(float seconds)
{
    m_localTime = seconds;
    return S_OK;
}

HRESULT XPaperClipInstance::SetSpeed(float speed)
{
    m_speed = speed;
    return S_OK;
}

HRESULT XPaperClipInstance::SetRunning(uint32_t running)
{
    m_running = running != 0 ? 1 : 0;
    return S_OK;
}

HRESULT XPaperClipInstance::SetLoop(uint32_t loop)
{
    m_loop = loop != 0 ? 1 : 0;
    return S_OK;
}

HRESULT XPaperClipInstance::IsPlaying(uint8_t* playing)
{
    if (playing != nullptr)
        *playing = m_playing;
    return S_OK;
}

// ---- the frame ------------------------------------------------------------------------------------

const XPaperClipInstance::OverrideRecord* XPaperClipInstance::OverrideOf(uint32_t node) const
{
    // Nodes numbered beyond the table have no override, and the test keeps the lookup inside the
    // array.
    return node < kMaxOverrideNodes ? m_nodeOverrides[node] : nullptr;
}

void XPaperClipInstance::WriteFrame(uint32_t frame)
{
    // The count is the one fixed by Build; the arrays are asked for again at that size to make
    // them writable before they are filled.
    const uint32_t vertices = m_coordSet->m_coord.GetCount();
    XCoord3f* positions = Writable<XCoord3f>(m_coordSet->m_coord, vertices);
    XCoord2f* uvs = Writable<XCoord2f>(m_texCoordSet->m_texCoord, vertices);
    XColor4ub* colours = Writable<XColor4ub>(m_colorSet->m_color, vertices);
    const XPaperClipLibrary* library = m_library;
    if (positions == nullptr || uvs == nullptr || colours == nullptr || library->GetNodeCount() == 0)
        return;
    const XPaperClip* clip = library->GetClip(m_currentClip);
    const uint8_t* order = clip->m_nodeOrder.GetElementsAs<uint8_t>();
    const XCoord4f* frameUVs = library->m_frameUVs.GetElementsAs<XCoord4f>();
    const bool axisX = library->m_axis == kPaperAxis_X;
    // Runs on across the nodes, which puts their vertices in the clip's drawing order: a node
    // listed later is later in the triangle set.
    uint32_t out = 0;
    for (uint32_t i = 0; i < clip->m_nodeOrder.GetCount(); ++i)
    {
        const uint32_t n = order[i];
        const XPaperNode* node = library->GetNode(n);
        // A node without texture coordinates is skipped and takes up no room in the output.
        const uint32_t count = node->m_uvs.GetCount();
        if (count == 0)
            continue;
        XPaperPose pose;
        library->GetPose(clip, n, frame, &pose);
        const OverrideRecord* over = OverrideOf(n);
        const XVector3f* from = node->m_positions.GetElementsAs<XVector3f>();
        const XCoord2f* fromUV = node->m_uvs.GetElementsAs<XCoord2f>();
        const XCoord4f& atlas = frameUVs[pose.textureFrame];
        const uint32_t colour = over != nullptr ? over->Colour : kOpaqueWhite;
        for (uint32_t v = 0; v < count; ++v, ++out)
        {
            const XVector3f& p = from[v];
            float x = 0.0f;
            float y = 0.0f;
            float z = 0.0f;
            // The 2 x 2 pose matrix acts in the paper's plane, which is y and z for the X axis and
            // otherwise x and y. The remaining coordinate passes through as depth.
            if (axisX)
            {
                x = p.x;
                y = pose.m[0] * p.y + pose.m[1] * p.z;
                z = pose.m[2] * p.y + pose.m[3] * p.z;
            }
            else
            {
                x = pose.m[0] * p.x + pose.m[1] * p.y;
                y = pose.m[2] * p.x + pose.m[3] * p.y;
                z = p.z;
            }
            if (over != nullptr)
            {
                // The two coordinates of the paper's plane turn with the override.
                float& a = axisX ? y : x;
                float& b = axisX ? z : y;
                // Both old values are needed for both results, so they are copied before a is
                // overwritten. A quarter turn with Cos 0 and Sin 1 takes (1, 0) to (0, -1).
                const float a0 = a;
                const float b0 = b;
                a = a0 * over->Cos + b0 * over->Sin;
                b = b0 * over->Cos - a0 * over->Sin;
            }
            // Added after the turn, so an override rotates a node about its own origin and not
            // about the shape's.
            x += pose.t[0];
            y += pose.t[1];
            z += pose.t[2];
            if (over != nullptr)
            {
                x += over->OffsetX;
                y += over->OffsetY;
            }
            positions[out] = {x, y, z};
            // The four bytes are copied as they lie in memory, without converting or reordering
            // channels.
            std::memcpy(&colours[out], &colour, sizeof(colour));
            // The atlas entry holds an origin in x and y and a size in z and w. For (0.5, 0, 0.25,
            // 0.5) the node's corner (1, 1) maps to (0.75, 0.5).
            uvs[out] = {atlas.x + fromUV[v].x * atlas.z, atlas.y + fromUV[v].y * atlas.w};
        }
    }
}

HRESULT XPaperClipInstance::GetNodeTransform(uint32_t node, XMatrix43f* out)
{
    if (out == nullptr)
        return E_POINTER;
    if (m_library == nullptr)
        return E_FAIL;
    if (node >= m_library->GetNodeCount())
        return E_INVALIDARG;
    XPaperPose pose;
    // This is the clip's own pose at the current frame; a node override is not included.
    m_library->GetPose(m_library->GetClip(m_currentClip), node, m_currentFrame, &pose);
    *out = {{{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}}};
    // The pose matrix goes in transposed. WriteFrame computes x as m[0] * x + m[1] * y, and for a
    // row vector those two factors belong in the first column, so m[1] lands in row 1.
    if (m_library->m_axis == kPaperAxis_Z)
    {
        out->m[0][0] = pose.m[0];
        out->m[0][1] = pose.m[2];
        out->m[0][2] = 0.0f;
        out->m[1][0] = pose.m[1];
        out->m[1][1] = pose.m[3];
        out->m[1][2] = 0.0f;
    }
    else
    {
        out->m[1][0] = 0.0f;
        out->m[1][1] = pose.m[0];
        out->m[1][2] = pose.m[2];
        out->m[2][0] = 0.0f;
        out->m[2][1] = pose.m[1];
        out->m[2][2] = pose.m[3];
    }
    out->m[3][0] = pose.t[0];
    out->m[3][1] = pose.t[1];
    out->m[3][2] = pose.t[2];
    return S_OK;
}

// ---- overrides ------------------------------------------------------------------------------------

HRESULT XPaperClipInstance::SetNodeOverride(uint32_t node, uint32_t record, uint32_t colour, float offsetX,
                                            float offsetY, float angle)
{
    if (node >= kMaxOverrideNodes || record >= kOverrideRecords)
        return E_INVALIDARG;
    // A record can serve several nodes: filling it again changes each node that already points to
    // it.
    OverrideRecord& r = m_overrideRecords[record];
    r = {1.0f, 0.0f, offsetX, offsetY, colour};
    // For an angle this close to zero the values set above stand, and no sine or cosine is
    // computed.
    if (std::fabs(angle) > 1e-9f)
        XMath::SinCos(&r.Sin, &r.Cos, angle);
    m_nodeOverrides[node] = &r;
    // Counts calls, not nodes: overriding the same node twice gives 2. ClearOverrides only asks
    // whether it is zero.
    m_overrideCount += 1;
    return S_OK;
}

HRESULT XPaperClipInstance::ClearOverrides()
{
    if (m_overrideCount != 0)
    {
        // Only the links from nodes are dropped; the records keep their contents until they are
        // next filled or Build clears them.
        for (const OverrideRecord*& entry : m_nodeOverrides)
            entry = nullptr;
    }
    m_overrideCount = 0;
    return S_OK;
}

// ---- the shape's parts ----------------------------------------------------------------------------

IXSerializable* XPaperClipInstance::GetCoordSet()
{
    // Like the other getters of the shape's parts, this answers null before Build has succeeded
    // and otherwise the pointer held here.
    return m_coordSet != nullptr ? static_cast<IXSerializable*>(m_coordSet.Get()) : nullptr;
}

IXSerializable* XPaperClipInstance::GetTexCoordSet()
{
    return m_texCoordSet != nullptr ? static_cast<IXSerializable*>(m_texCoordSet.Get()) : nullptr;
}

IXSerializable* XPaperClipInstance::GetColorSet()
{
    return m_colorSet != nullptr ? static_cast<IXSerializable*>(m_colorSet.Get()) : nullptr;
}

IXSerializable* XPaperClipInstance::GetShader()
{
    return m_shape != nullptr ? m_shape->m_shader.Get() : nullptr;
}

HRESULT XPaperClipInstance::SetShader(IXSerializable* shader)
{
    if (m_shape == nullptr)
        return E_FAIL;
    // Replaces the shader on this shape only; the library's own shader reference stays as it is.
    m_shape->m_shader = shader;
    return S_OK;
}

HRESULT XPaperClipInstance::SetTexture(IXSerializable* texture)
{
    // Every step may come out null: no shape yet, a shader kind without stages, an empty stage
    // list, or a first stage that is not a texture map. All of them end in E_FAIL with nothing
    // changed.
    HuxArrayRef<HuxContainerArray>* stages = m_shape != nullptr ? StagesOf(m_shape->m_shader.Get()) : nullptr;
    XTextureMap* map = stages != nullptr && stages->GetCount() != 0
                           ? XSCast<XTextureMap>(stages->GetElementsAs<IXSerializable*>()[0])
                           : nullptr;
    if (map == nullptr)
        return E_FAIL;
    // The texture is set on the map object inside the shader, so anything else that uses the same
    // map sees it too.
    map->m_texture = texture;
    return S_OK;
}
