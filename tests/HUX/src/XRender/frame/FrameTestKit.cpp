/*
 * Builds a small scene around a real render manager, so that a test can draw frames and read the
 * pixels back. The rig's constructor makes the manager, hands it a parsed script and prepares one
 * camera; the Add methods then look up a layer by name, build shapes and append them to that
 * layer's group. The rig also keeps a reference to each shape, and its destructor lets everything
 * go in a fixed order once the GPU is idle. The free functions build shaders and particles, and
 * check logs, pixels and uniform buffers.
 */
#include "HUX/src/XRender/frame/FrameTestKit.h"

#include <gtest/gtest.h>

#include <cstring>

#include "HUX/src/XRender/draw/DrawTestKit.h"
#include "HUX/src/XRender/scenescript/SceneScriptTestKit.h"
#include "XBase/Huxmo.h"
#include "XRender/display/XDisplayManager.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalTexture.h"
#include "HUX/src/XRender/world/WorldSetTestKit.h"
#include "XMath/XColor.h"
#include "HUX/src/XRender/debugtext/DebugFontTestKit.h"
#include "XMath/XCoord.h"
#include "XS/attributes/XBlendModeGL.h"
#include "XS/attributes/XZBufferWriteEnable.h"
#include "XS/core/XSClassKind.h"
#include "XS/images/XImage.h"
#include "XS/nodes/XGroup.h"
#include "XS/programs/XPsProgReference.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsShaderPrototype.h"
#include "XS/transforms/XMatrix.h"
#include "XS/transforms/XTransform.h"
#include "XS/uniforms/XUniformInstance.h"
#include "XS/uniforms/XUniformWorldViewMatrix.h"
#include "XRender/metal/HMetalBuffer.h"

using namespace DrawTest;

namespace FrameTest
{
namespace
{
// Bins of the main cull-sort: two a layer for 80 layers and a closed last one.
constexpr uint32_t kMainBins = 161;
// Display, script targets and read-back share this one size, and At takes its row length from it;
// a surface of another size would not fit SurfacePixels.
constexpr uint32_t kSize = 64;
} // namespace

FrameRig::FrameRig(const std::string& scriptText)
{
    // The window registers the display the frames are for; none is left from earlier tests.
    XDisplayManager::GetInstance()->Reset();
    // Create answers the base interface, so the pointer is cast down in two steps, through
    // IXTypedObject, to the concrete manager.
    IXUnknown* made = XMetalRenderManager::Create();
    m_pManager = static_cast<XMetalRenderManager*>(static_cast<IXTypedObject*>(made));
    DisplayModeRecord mode;
    mode.Width = kSize;
    mode.Height = kSize;
    // The mode is handed over before Initialise, so the 64 x 64 size is already pending when the
    // manager starts.
    m_pManager->SetPendingDisplayMode(mode);
    EXPECT_EQ(m_pManager->Initialise(nullptr, nullptr, nullptr), S_OK);
    IXCullSortAction* main = m_pManager->GetCullSortAction();
    EXPECT_NE(main, nullptr);
    if (main != nullptr)
    {
        main->SetBinCount(kMainBins);
        main->SetRenderBinTarget(0, 0);
        main->SetRenderBinTarget(1, 1);
    }
    // Starts as a failure, so a parse that never reports a result also fails the expectation.
    HRESULT parsed = E_FAIL;
    m_pScript = SceneScriptTest::ParseScript(scriptText, &parsed, kSize, kSize);
    EXPECT_EQ(parsed, S_OK);
    m_pManager->SetSceneScript(m_pScript.Get());

    HuxPtr<IXCamera> camera;
    EXPECT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XCamera, &IID_IXCamera, camera.ReceiveVoid()),
              S_OK);
    m_pCamera = static_cast<XCamera*>(camera.Get());
    m_pCamera->SetProjection({-1.0f, 1.0f, -1.0f, 1.0f, 0.0f, 1.0f, 0, 1});
    m_pCamera->SetViewMatrix({{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}});
}

// Shapes go first, then the manager shuts down and is released while the script reference is still
// held, then the script. The camera is released last, as a member, after this body has run.
FrameRig::~FrameRig()
{
    // The GPU is done with the frames before their objects go.
    HMetalDevice::GetInstance()->WaitUntilQueueIdle(HMetalDevice::kReadBackWaitMs);
    m_shapes.clear();
    m_pManager->Shutdown();
    m_pManager.Reset();
    m_pScript.Reset();
    XDisplayManager::GetInstance()->Reset();
}

// The layers share the rig's one camera, so a later change through Camera() moves the view of all
// of them.
void FrameRig::UseCamera(const char* layers)
{
    EXPECT_EQ(m_pManager->SetLayerCamera(layers, m_pCamera.Get()), S_OK) << layers;
}

namespace
{
// Tint and opacity are all ones, so the quad's colour is carried by its 4 x 4 texture alone.
HuxPtr<XPsShape> QuadShape(const QuadSpec& quad)
{
    HuxPtr<XPsShaderInstance> shader = ShaderInstance("Root|CoreShaders|Trans_Emis", "Root.CoreShaders.Trans_Emis");
    AddTexture(shader, "Emissive1", TextureMap(SolidImage(4, 4, quad.rgba)));
    AddUniform(shader, Vector4("TintcolourColor", 1.0f, 1.0f, 1.0f, 1.0f));
    AddUniform(shader, Vector4("OpacitycolourColor", 1.0f, 1.0f, 1.0f, 1.0f));
    if (quad.blended)
    {
        // Source alpha over one minus source alpha: a quad with alpha 51 (0.2) adds a fifth of its
        // colour to four fifths of what is beneath. Depth writes are turned off with it, so the
        // quad does not hide what is drawn behind it later.
        HuxPtr<XBlendModeGL> blend = Make<XBlendModeGL>();
        blend->m_sourceFactor = kBlendFactorSrcAlpha;
        blend->m_destFactor = kBlendFactorOneMinusSrcAlpha;
        Append(shader.Get(), &XPsShaderInstance::m_shaderAttributes, blend.Get());
        HuxPtr<XZBufferWriteEnable> writes = Make<XZBufferWriteEnable>();
        writes->m_enable = false;
        Append(shader.Get(), &XPsShaderInstance::m_shaderAttributes, writes.Get());
        shader->SetTransparencyKind(1);
    }
    // Mirrored, so its triangles wind counter-clockwise: the front faces of a scene pass.
    return Shape(shader, Quad(quad.x1, quad.y0, quad.x0, quad.y1, quad.z), quad.z);
}

HuxPtr<XPsProgReference> Program(const char* name, uint32_t type)
{
    HuxPtr<XPsProgReference> program = Make<XPsProgReference>();
    program->m_name = name;
    program->m_type = type;
    return program;
}
} // namespace

// The programs come from the prototype's two references, vertex then fragment, which is why the
// instance gets a placeholder name. The instance must already have a uniform at index 0: its
// contents are renamed to transformName, which ties the transform to the name the program uses.
HuxPtr<XPsShaderInstance> WorldShader(const char* library, const char* vertex, const char* fragment,
                                      const char* transformName)
{
    HuxPtr<XPsShaderInstance> instance = ShaderInstance(library, "Unused");
    HuxPtr<XPsShaderPrototype> prototype = Make<XPsShaderPrototype>();
    Append(prototype.Get(), &XPsShaderPrototype::m_programs, Program(vertex, kPsProgType_Vert).Get());
    Append(prototype.Get(), &XPsShaderPrototype::m_programs, Program(fragment, kPsProgType_Frag).Get());
    instance->SetPrototype(Ref(prototype));
    instance->GetUniform(0)->GetContents()->m_name = transformName;
    instance->SetTransparencyKind(1);
    return instance;
}

HuxPtr<XPsParticleSet> OneParticle(float x, float y, float half, const float rgba[4])
{
    HuxPtr<XPsParticleSet> set = Make<XPsParticleSet>();
    // The half-size travels in the fourth component of the position. Positions and colours are
    // separate arrays, both resized to one entry so that they describe the same particle.
    WorldSetTest::Resize<XCoord4f>(set->m_positionSize, 1)[0] = {x, y, 0.5f, half};
    WorldSetTest::Resize<XColor4f>(set->m_color, 1)[0] = {rgba[0], rgba[1], rgba[2], rgba[3]};
    set->m_stretchMul = 1;
    set->m_frameWidth = set->m_frameHeight = 1;
    set->m_pageFrameWidth = 1;
    return set;
}

// Not added to calls, so that list holds lock traffic only.
HRESULT RecordingImageResources::GetResource(const char* name, XImage** out)
{
    return DebugFontTest::LoadBundledFont(name, out);
}

void RecordingImageResources::Unlock()
{
    calls.push_back("unlock");
    released = true;
}

void RecordingImageResources::Lock()
{
    calls.push_back("lock");
    released = false;
}

bool RecordingImageResources::IsReleased()
{
    // The question itself is recorded too, so a test that calls this directly adds an entry to the
    // order it checks.
    calls.push_back("released?");
    return released;
}

XPsShape* FrameRig::AddParticle(const char* layer, float x, float y, float half, const uint8_t rgba[4])
{
    SceneLayer* target = m_pScript->FindLayer(layer);
    EXPECT_NE(target, nullptr) << layer;
    if (target == nullptr)
        return nullptr;
    // A white texture leaves the particle's own colour to decide what is seen.
    static const uint8_t kWhite[4] = {255, 255, 255, 255};
    HuxPtr<XPsShaderInstance> shader =
        WorldShader("Root|SecondaryShaders|Trans_PFX", "Root.SecondaryShaders.Trans_PFX.Vert",
                    "Root.SecondaryShaders.Trans_PFX.Frag", "xWorldViewProjection");
    AddTexture(shader, "Diffuse1", TextureMap(SolidImage(4, 4, kWhite)));
    // The shape is made without geometry; the particle set takes that place two lines down.
    HuxPtr<XPsShape> shape = Shape(shader, nullptr, 0.5f);
    // Bytes become the 0 to 1 range of the particle set: 255 gives 1.0 and 51 gives 0.2.
    const float colour[4] = {rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, rgba[3] / 255.0f};
    shape->m_geometry = Ref(OneParticle(x, y, half, colour));
    Append(target->GetGroup(), &XGroup::m_children, shape.Get());
    m_shapes.push_back(shape);
    return shape.Get();
}

// Each move gets its own group and matrix, but all groups hold the same shape, so one shape is
// drawn at several places. Moves of -0.5 and 0.5 put it 16 pixels left and right of where it was,
// as 2 clip units span 64 pixels. With no moves the shape is kept and answered but stands in no
// layer.
XPsShape* FrameRig::AddPlacedQuad(const char* layer, const QuadSpec& quad, const std::vector<float>& moves)
{
    SceneLayer* target = m_pScript->FindLayer(layer);
    EXPECT_NE(target, nullptr) << layer;
    if (target == nullptr)
        return nullptr;
    HuxPtr<XPsShape> shape = QuadShape(quad);
    for (float dx : moves)
    {
        HuxPtr<XGroup> placed = Make<XGroup>();
        HuxPtr<XMatrix> move = Make<XMatrix>();
        move->m_matrix = XMatrix::kIdentity;
        // Row vectors keep the translation in the last row, so this element is the move along x.
        move->m_matrix.m[3][0] = dx;
        placed->m_core = Ref(move.Get());
        Append(placed.Get(), &XGroup::m_children, shape.Get());
        Append(target->GetGroup(), &XGroup::m_children, placed.Get());
    }
    m_shapes.push_back(shape);
    return shape.Get();
}

// The rig keeps the shape but not the transform; the answered pointer is good only while the group
// placed in the layer lives.
XTransform* FrameRig::AddQuadUnderTransform(const char* layer, const QuadSpec& quad)
{
    SceneLayer* target = m_pScript->FindLayer(layer);
    EXPECT_NE(target, nullptr) << layer;
    if (target == nullptr)
        return nullptr;
    HuxPtr<XPsShape> shape = QuadShape(quad);
    HuxPtr<XGroup> placed = Make<XGroup>();
    HuxPtr<XTransform> move = Make<XTransform>();
    placed->m_core = Ref(move.Get());
    Append(placed.Get(), &XGroup::m_children, shape.Get());
    Append(target->GetGroup(), &XGroup::m_children, placed.Get());
    m_shapes.push_back(shape);
    return move.Get();
}

HuxPtr<XCamera> FrameRig::ScreenCamera(float dx)
{
    HuxPtr<IXCamera> made;
    EXPECT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XCamera, &IID_IXCamera, made.ReceiveVoid()), S_OK);
    HuxPtr<XCamera> camera = static_cast<XCamera*>(made.Get());
    camera->SetProjection({-1.0f, 1.0f, -1.0f, 1.0f, 0.0f, 1.0f, 0, 1});
    // dx sits in the last row of the view: 0.5 shifts the picture 16 pixels to the right.
    camera->SetViewMatrix({{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {dx, 0, 0, 1}}});
    return camera;
}

XPsShape* FrameRig::AddQuads(const char* layer, std::initializer_list<QuadSpec> quads)
{
    SceneLayer* target = m_pScript->FindLayer(layer);
    EXPECT_NE(target, nullptr) << layer;
    if (target == nullptr)
        return nullptr;
    for (const QuadSpec& quad : quads)
    {
        HuxPtr<XPsShape> shape = QuadShape(quad);
        Append(target->GetGroup(), &XGroup::m_children, shape.Get());
        m_shapes.push_back(shape);
    }
    // With an empty list this is the last shape kept from an earlier call, or null if there is
    // none.
    return m_shapes.empty() ? nullptr : m_shapes.back().Get();
}

std::vector<uint8_t> FrameRig::SurfacePixels(const char* surface) const
{
    // Commands still in the queue may be drawing into the texture, so the read waits for them.
    HMetalDevice::GetInstance()->WaitUntilQueueIdle(HMetalDevice::kReadBackWaitMs);
    std::vector<uint8_t> rgba(kSize * kSize * 4, 0);
    XTextureMap* map = m_pManager->GetRenderContext()->FindRenderTexture(surface);
    const XImage* image = map != nullptr ? XSCast<XImage>(map->m_texture.Get()) : nullptr;
    // A missing surface, image or texture ends as null here: the expectation fails and the pixels
    // stay all zero, so callers can still index the result.
    const auto* texture = image != nullptr ? static_cast<const HMetalTexture*>(image->m_texture) : nullptr;
    EXPECT_NE(texture, nullptr) << surface;
    if (texture != nullptr)
        texture->GetBytes(rgba.data(), kSize * 4, {0, 0, kSize, kSize}, 0);
    return rgba;
}

uint32_t FrameRig::LiveMetalObjects() const
{
    const HMetalDevice* device = HMetalDevice::GetInstance();
    return device->GetListCount(false) + device->GetListCount(true);
}

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    // The search resumes one character on, so overlapping matches count: "aa" occurs twice in
    // "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

std::vector<uint8_t> At(const std::vector<uint8_t>& pixels, uint32_t x, uint32_t y)
{
    // Four bytes a pixel, rows from the first: (16, 32) starts at (32 * 64 + 16) * 4 = 8256. Both
    // coordinates must be below 64, as nothing checks them.
    const size_t at = (static_cast<size_t>(y) * kSize + x) * 4;
    return std::vector<uint8_t>(pixels.begin() + at, pixels.begin() + at + 4);
}
// The offsets are exact in binary floating point, so multiplying by an identity world keeps their
// bits and a bytewise comparison works.
const XMatrix4f kMovedView = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {-0.25f, 0.5f, 0, 1}}};

XPsShape* FrameRig::AddWorldViewQuadUnderMovedCamera(const char* layer)
{
    UseCamera(layer);
    Camera()->SetViewMatrix(kMovedView);
    XPsShape* shape = AddQuads(layer, {{-0.5f, -0.5f, 0.5f, 0.5f, 0.5f, {255, 255, 255, 255}}});
    if (shape == nullptr)
        return nullptr;
    HuxPtr<XUniformWorldViewMatrix> worldView = DrawTest::Make<XUniformWorldViewMatrix>();
    worldView->m_name = "xWorldViewProjection";
    // Replaces the contents of slot 0 but keeps the name the program looks up, so the world-view
    // matrix arrives where the full transform would be.
    XSCast<XPsShaderInstance>(shape->m_shader.Get())->GetUniform(0)->SetContents(worldView.Get());
    return shape;
}

// Compares only the first matrix in the buffer, and a shape with no buffer or no contents answers
// false. The buffer must hold at least one whole matrix.
bool UniformsHoldMovedView(const XPsShape* shape)
{
    const auto* buffer = static_cast<const HMetalBuffer*>(shape->m_uniformBuffer);
    const void* values = buffer != nullptr ? buffer->GetContents() : nullptr;
    return values != nullptr && std::memcmp(values, &kMovedView, sizeof(kMovedView)) == 0;
}
} // namespace FrameTest
