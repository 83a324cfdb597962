/*
 * Plays one video or a list of them through a backend, on a quad it assembles from scene
 * containers. A start resets the time and the last failure, builds the scene under the target's
 * root node, then creates and starts the backend, so target and backend have to be set beforehand;
 * a default backend fills in for a missing one. From then on Update drives everything: it lets the
 * backend advance, and when that reports the end it either opens the next entry or closes the
 * backend and lets go of it.
 */
#include "XMovie/XMoviePlayer.h"

#include <cstring>
#include <string>

#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/XBaseLog.h"
#include "XMovie/IXMovieBackend.h"
#include "XMovie/IXMovieTarget.h"
#include "XMovie/XMovieModule.h"
#include "XMovie/XMovieSceneParts.h"
#include "XS/attributes/XBlendModeGL.h"
#include "XS/attributes/XCullFace.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/attributes/XZBufferWriteEnable.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/images/XImage.h"
#include "XS/indexsets/XIndexSet.h"
#include "XS/nodes/XInteriorNode.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/progeometry/XPsVertexDataSet.h"
#include "XS/programs/XPsProgReference.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsShaderPrototype.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/textures/XTextureMap.h"
#include "XS/uniforms/XUniformInstance.h"
#include "XS/uniforms/XUniformWorldViewProjectionMatrix.h"

const CLSID CLSID_XMoviePlayer = {
    0x443A6B6E, 0x0F1B, 0x4D0E, {0x8A, 0xF6, 0xB7, 0xDA, 0xAA, 0x50, 0x2F, 0x1A}};

namespace
{
constexpr HuxClassDescriptor kPlayerDescriptor = {
    "XMoviePlayer", 0, sizeof(XMoviePlayer), &CLSID_XMoviePlayer, &g_XMovieModule, 0, 0, 0, nullptr};
HuxSingletonClass g_playerRecord(&kPlayerDescriptor, &g_playerRecord,
                                 &HuxSingletonFactory<XMoviePlayer>::Create);
IXMovieBackend* g_defaultBackend = nullptr;
// Objects in one file are initialised in order of definition, so the record above is complete when
// it is registered here.
const HuxClassRegistrar g_playerRegistrar(&g_playerRecord);

using XMovieScene::Append;
using XMovieScene::Fill;

// A sequence entry as text: entries fill their 64 characters without a terminator at most.
std::string EntryName(const char (*names)[XMoviePlayer::kSequenceNameSize], int32_t index)
{
    // The bound keeps the read inside the entry when all 64 characters are used, and the string
    // adds the terminator that Play's text needs.
    return std::string(names[index], strnlen(names[index], XMoviePlayer::kSequenceNameSize));
}

// A unit square centred on the origin; the image's first row is at the top.
constexpr float kQuadPositions[12] = {0.5f,  0.5f,  0.0f, -0.5f, 0.5f,  0.0f,
                                      -0.5f, -0.5f, 0.0f, 0.5f,  -0.5f, 0.0f};
// Pair n belongs to corner n above: top right (1,0), top left (0,0), bottom left (0,1), bottom
// right (1,1).
constexpr float kQuadTexCoords[8] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
// Two triangles sharing the diagonal from corner 0 to corner 2, both counterclockwise seen from
// +z.
constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// Here count is the number of floats, not of vertices. Returns null when the container can't be
// made.
HuxPtr<XPsVertexDataSet> MakeStream(const char* name, uint32_t usage, int32_t dimensions, const float* values,
                                    uint32_t count)
{
    HuxPtr<XPsVertexDataSet> stream = XSMakeByRecord<XPsVertexDataSet>();
    if (!stream)
        return stream;
    stream->m_psParameterName = name;
    stream->m_usageType = usage;
    stream->m_format = kGLFloat;
    stream->m_dimensions = dimensions;
    // 12 floats of 3 dimensions and 8 floats of 2 both give 4 elements, one for each corner.
    stream->m_elementCount = static_cast<int32_t>(count / static_cast<uint32_t>(dimensions));
    // The data is stored as bytes, so the count is scaled: 12 floats become 48 bytes.
    Fill(stream->m_data.GetField(), reinterpret_cast<const uint8_t*>(values),
         static_cast<uint32_t>(count * sizeof(float)));
    return stream;
}

// Gives null as soon as one part can't be made, so a caller gets a fully assembled shader or none.
HuxPtr<XPsShaderInstance> MakeShader(XTextureMap* textureMap)
{
    HuxPtr<XPsShaderInstance> shader = XSMakeByRecord<XPsShaderInstance>();
    HuxPtr<XPsShaderPrototype> prototype = XSMakeByRecord<XPsShaderPrototype>();
    if (!shader || !prototype)
        return nullptr;
    prototype->m_type = kPsShaderPrototypeType_Vert_Frag;
    for (const char* name : {"Root.Effects.MovieF.Frag", "Root.Effects.MovieV.Vert"})
    {
        HuxPtr<XPsProgReference> program = XSMakeByRecord<XPsProgReference>();
        if (!program)
            return nullptr;
        program->m_name = name;
        Append(prototype.Get(), &XPsShaderPrototype::m_programs, program.Get());
    }
    shader->m_name = "MoviePlayer:Shader";
    shader->SetPrototype(prototype.Get());
    XSMarkChanged(shader.Get());

    HuxPtr<XDepthTest> depth = XSMakeByRecord<XDepthTest>();
    HuxPtr<XZBufferWriteEnable> depthWrite = XSMakeByRecord<XZBufferWriteEnable>();
    HuxPtr<XBlendModeGL> blend = XSMakeByRecord<XBlendModeGL>();
    HuxPtr<XCullFace> cull = XSMakeByRecord<XCullFace>();
    HuxPtr<XPsTextureReference> texture = XSMakeByRecord<XPsTextureReference>();
    HuxPtr<XUniformInstance> uniform = XSMakeByRecord<XUniformInstance>();
    HuxPtr<XUniformWorldViewProjectionMatrix> matrix = XSMakeByRecord<XUniformWorldViewProjectionMatrix>();
    if (!depth || !depthWrite || !blend || !cull || !texture || !uniform || !matrix)
        return nullptr;
    // The quad simply overwrites what is behind it: no depth test or depth write, source times one
    // plus destination times zero, and visible from both sides.
    depth->m_compareFunction = kCompareFunctionAlways;
    depth->m_enable = false;
    depthWrite->m_enable = false;
    blend->m_sourceFactor = kBlendFactorOne;
    blend->m_destFactor = kBlendFactorZero;
    cull->m_cullMode = kCullModeOff;
    // The casts give the braced list a single element type; without them the differing pointer
    // types would not deduce.
    for (XContainer* attribute :
         {static_cast<XContainer*>(depth.Get()), static_cast<XContainer*>(depthWrite.Get()),
          static_cast<XContainer*>(blend.Get()), static_cast<XContainer*>(cull.Get())})
        Append(shader.Get(), &XPsShaderInstance::m_shaderAttributes, attribute);

    texture->m_psParameterName.Format("VideoTexture%d", 0);
    texture->SetTextureMap(textureMap);
    Append(shader.Get(), &XPsShaderInstance::m_textures, texture.Get());

    matrix->m_name = "ModelViewProj";
    uniform->SetContents(matrix.Get());
    Append(shader.Get(), &XPsShaderInstance::m_uniforms, uniform.Get());
    return shader;
}

HuxPtr<XPsGeoSet> MakeQuad()
{
    HuxPtr<XPsGeoSet> geometry = XSMakeByRecord<XPsGeoSet>();
    HuxPtr<XIndexSet> indices = XSMakeByRecord<XIndexSet>();
    HuxPtr<XPsVertexDataSet> positions =
        MakeStream("INvert.position", kPsVertexStreamUsage_Position, 3, kQuadPositions, 12);
    HuxPtr<XPsVertexDataSet> texCoords =
        MakeStream("INvert.texCoord", kPsVertexStreamUsage_TexCoord0, 2, kQuadTexCoords, 8);
    if (!geometry || !indices || !positions || !texCoords)
        return nullptr;
    Append(geometry.Get(), &XPsGeoSet::m_vertexData, positions.Get());
    Append(geometry.Get(), &XPsGeoSet::m_vertexData, texCoords.Get());
    // Fill takes its element size from the uint16_t values, so this count is in indices, not
    // bytes.
    Fill(indices->m_index.GetField(), kQuadIndices, 6);
    geometry->m_indexSet = static_cast<IXSerializable*>(indices.Get());
    geometry->m_type = kPsGeoType_IndexedTriangles;
    // Six indices at three to a triangle.
    geometry->m_primitiveCount = 2;
    return geometry;
}
} // namespace

XMoviePlayer::~XMoviePlayer()
{
    HuxSingletonFactory<XMoviePlayer>::Forget(this);
}

XMoviePlayer* XMoviePlayer::GetInstance()
{
    return HuxSingletonFactory<XMoviePlayer>::GetInstance();
}

XMoviePlayer* XMoviePlayer::PeekInstance()
{
    return HuxSingletonFactory<XMoviePlayer>::PeekInstance();
}

HuxClass* XMoviePlayer::GetStaticClass()
{
    return &g_playerRecord;
}

HuxClass* XMoviePlayer::GetClass()
{
    return &g_playerRecord;
}

// Null is accepted and drops the target; a movie started then gets an image but no quad in a
// scene.
void XMoviePlayer::SetTarget(IXMovieTarget* target)
{
    m_target = target;
    if (target != nullptr)
        target->SetStateFlag(false);
}

// The texture map and image are replaced at each start. They are made before the target is looked
// at, so GetImage has one to give even without a target.
void XMoviePlayer::BuildScene(uint32_t width, uint32_t height)
{
    m_textureMap = XSMakeByRecord<XTextureMap>();
    m_image = XSMakeByRecord<XImage>();
    if (!m_textureMap || !m_image)
        return;
    m_textureMap->m_addressModeS = kAddressModeClamp;
    m_textureMap->m_addressModeT = kAddressModeClamp;
    // The image stores its size in 16 bits, so width and height must not exceed 65535.
    m_image->m_width = static_cast<uint16_t>(width);
    m_image->m_height = static_cast<uint16_t>(height);
    m_image->m_format = kImageFormat_A8R8G8B8;
    m_image->m_name.Format("VideoImage%d", 0);
    XSMarkChanged(m_image.Get());
    m_textureMap->m_texture = static_cast<IXSerializable*>(m_image.Get());

    XInteriorNode* root = m_target ? m_target->GetRootNode() : nullptr;
    if (root == nullptr)
        return;
    HuxPtr<XPsShape> shape = XSMakeByRecord<XPsShape>();
    HuxPtr<XPsGeoSet> geometry = MakeQuad();
    HuxPtr<XPsShaderInstance> shader = MakeShader(m_textureMap.Get());
    // Checked before anything is attached, so the root receives a complete shape or nothing.
    if (!shape || !geometry || !shader)
        return;
    shape->m_name = "MoviePlayer";
    shape->m_geometry = static_cast<IXSerializable*>(geometry.Get());
    shape->m_shader = static_cast<IXSerializable*>(shader.Get());
    root->AddChild(static_cast<IXSerializable*>(shape.Get()));
}

void XMoviePlayer::ReportFailure(const XString& text)
{
    m_lastFailure = text;
    XBaseLogError("%s", static_cast<const char*>(text));
}

// The scene comes before the backend because Create is handed this player, whose image has to
// exist by then. A failed Create or Play leaves its text in m_lastFailure and stops the backend,
// which stays attached.
void XMoviePlayer::PlayVideo(const char* path, uint32_t width, uint32_t height, uint8_t looped, float volume)
{
    // The player outlives its movies: a new one starts at time 0, not where the last one ended.
    m_time = 0.0f;
    m_sequence = 0;
    m_lastFailure = "";
    BuildScene(width, height);
    if (!HasBackend())
        return;
    const int32_t created = m_backend->Create(this);
    m_backend->SetName(m_backendName);
    XString text;
    if (created != 0)
    {
        text.Format("Create failed. Video: '%s'", path);
        ReportFailure(text);
        Stop();
        return;
    }
    m_backend->SetVolume(volume);
    if (m_backend->Play(path, looped) != 0)
    {
        text.Format("Play failed. Video: '%s' Looped: %d", path, looped != 0 ? 1 : 0);
        ReportFailure(text);
        Stop();
    }
}

// The loop choice stays with the player and each entry is played with looping off; a looping entry
// would not end, and the list would not advance.
void XMoviePlayer::PlaySequence(int32_t count, const char (*names)[kSequenceNameSize], uint32_t width,
                                uint32_t height, uint8_t looped, float volume)
{
    m_time = 0.0f;
    m_sequenceIndex = 0;
    m_sequenceCount = count;
    m_sequenceNames = names;
    m_sequence = 1;
    m_loopSequence = looped;
    m_lastFailure = "";
    BuildScene(width, height);
    if (!HasBackend())
        return;
    // An empty list has no first entry to start.
    if (count <= 0 || names == nullptr || m_backend->Create(this) != 0)
    {
        Stop();
        return;
    }
    m_backend->SetVolume(volume);
    if (m_backend->Play(EntryName(names, 0).c_str(), 0) != 0)
        Stop();
}

void XMoviePlayer::SetDefaultBackend(IXMovieBackend* backend)
{
    // A player still playing on the one replaced lets go of it before its owner deletes it.
    XMoviePlayer* player = PeekInstance();
    // PeekInstance is used so that changing the default does not create a player. A backend
    // attached through SetBackend that is not the default is left alone.
    if (player != nullptr && g_defaultBackend != nullptr && player->m_backend == g_defaultBackend)
    {
        player->m_backend->Stop();
        player->m_backend = nullptr;
    }
    g_defaultBackend = backend;
}

IXMovieBackend* XMoviePlayer::GetDefaultBackend()
{
    return g_defaultBackend;
}

// An attached backend takes precedence; the default is adopted only when there is none, and then
// stays until FinishMovie or a setter replaces it.
bool XMoviePlayer::HasBackend()
{
    if (m_backend == nullptr)
        m_backend = g_defaultBackend;
    return m_backend != nullptr;
}

// Zero means closed, which also holds when there is no backend. The backend stays attached, so it
// can play again.
int32_t XMoviePlayer::Stop()
{
    return m_backend != nullptr ? m_backend->Stop() : 0;
}

// A nonzero result from Stop means the backend is not closed yet: it is kept and the movie still
// counts as playing, so a later Update can try again.
bool XMoviePlayer::FinishMovie()
{
    if (Stop() != 0)
        return true;
    m_backend = nullptr;
    return false;
}

bool XMoviePlayer::AdvanceSequence()
{
    ++m_sequenceIndex;
    // With 3 entries, the end of entry 2 makes the index 3: a looping list returns to 0, any other
    // finishes.
    if (m_sequenceIndex >= m_sequenceCount)
    {
        if (m_loopSequence == 0)
            return FinishMovie();
        m_sequenceIndex = 0;
    }
    // The entry that ended is closed before the next one opens.
    Stop();
    const std::string entry = EntryName(m_sequenceNames, m_sequenceIndex);
    if (m_backend->Play(entry.c_str(), 0) == 0)
        return true;
    // A failed entry leads to FinishMovie instead of to the next entry.
    XString text;
    text.Format("Play failed. Video: '%s' Looped: %d", entry.c_str(), 0);
    ReportFailure(text);
    return FinishMovie();
}

bool XMoviePlayer::Update(float dt)
{
    if (m_backend == nullptr)
        return false;
    // The backend receives the address of m_time and so can move the playback time itself; true
    // means the movie goes on.
    if (m_backend->Update(&m_time, dt))
        return true;
    if (m_sequence == 0 || m_sequenceNames == nullptr)
        return FinishMovie();
    return AdvanceSequence();
}
