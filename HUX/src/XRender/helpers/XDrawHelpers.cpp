/*
 * Turns immediate drawing requests into primitive records, and also builds a full-screen quad
 * shape, sets up an orthographic camera and captures a window's pixels. Most drawing helpers
 * obtain a record through Begin, which fills the fields they share, then add texture coordinates,
 * colours or effect values; the two depth variants hand everything to the primitive system
 * instead. CreateFullScreenQuad keeps its fixed render states in a struct the caller owns, so
 * later quads built with that struct reuse them. CaptureScreen stands apart and depends only on
 * the window offering IXScreenReader.
 */
#include "XRender/helpers/XDrawHelpers.h"

#include <cstring>

#include "XBase/HuxPtr.h"
#include "XCtr/XFieldRecord.h"
#include "XMath/XMathFunctions.h"
#include "XRender/helpers/IXScreenReader.h"
#include "XRender/primitives/XPrimitiveSystem.h"
#include "XS/actions/camera/IXCamera.h"
#include "XRender/draw/XDrawProgramLookup.h"
#include "XS/attributes/XBlendModeGL.h"
#include "XS/attributes/XCullFace.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/attributes/XSRenderStateEnums.h"
#include "XS/attributes/XZBufferWriteEnable.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/geometry/XFullScreenQuad.h"
#include "XS/images/XImage.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/programs/XPsProg.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsShaderPrototype.h"
#include "XS/core/XSNew.h"

// The header only declares this id; this is its one definition. CaptureScreen passes its address
// to QueryInterface, so a window that offers the reader must answer to exactly this value.
const IID IID_IXScreenReader = {0x1C5C6772, 0xF3C3, 0x419F, {0xBC, 0x51, 0x03, 0xC4, 0x55, 0xA6, 0xFA, 0x09}};

namespace
{
constexpr float kPi = 3.1415927f;
// Marks a render state shared among scene graphs.
constexpr uint32_t kSharedStateFlag = 0x01000000u;

// Adds bits without clearing those already set. A null state is skipped, which lets
// CreateFullScreenQuad mark a state straight after trying to make it and leave the check for
// failure until later.
template <class T> void MarkState(const HuxPtr<T>& state, uint32_t flags)
{
    if (state)
        state->SetFlags(state->GetFlags() | flags);
}

// A record of the layer with the fields every immediate primitive sets; null when none.
XPrimitive* Begin(XPrimitiveSystem* system, uint32_t layer, uint32_t type, HMetalTexture* texture, float x, float y,
                  float width, float height, float depth, int32_t key, float degrees, uint32_t flags)
{
    // A null system and a system that gives no record end the same way, in a null return, so
    // callers have one case to handle.
    if (system == nullptr)
        return nullptr;
    XPrimitive* p = system->NewPrimitive(layer, 0);
    if (p == nullptr)
        return nullptr;
    p->type = type;
    p->x = x;
    p->y = y;
    p->width = width;
    p->height = height;
    p->depth = depth;
    p->key = key;
    // Callers give degrees, the record holds radians: 90 becomes 90 * 3.1415927 / 180, about
    // 1.5708.
    p->rotation = degrees * kPi / 180.0f;
    p->flags = flags;
    p->texture0 = texture;
    return p;
}

// The four floats are read in the order left, top, right, bottom. With no coordinates given, the
// record keeps what NewPrimitive put there. A null record is accepted because DrawTexturedRectUV
// passes on the result of Begin unchecked.
void CopyUV(XPrimitive* p, const float* uv)
{
    if (p == nullptr || uv == nullptr)
        return;
    p->uLeft = uv[0];
    p->vTop = uv[1];
    p->uRight = uv[2];
    p->vBottom = uv[3];
}
} // namespace

namespace XDrawHelpers
{
void DrawRect(XPrimitiveSystem* system, uint32_t layer, float x, float y, float width, float height, int32_t key,
              float degrees, const float* colours, uint32_t flags)
{
    // The result of Begin goes straight in, null included, so SetColours has to accept a null
    // record. The flags are passed twice: once to be stored in the record, once for SetColours
    // itself.
    XPrimitiveSystem::SetColours(
        Begin(system, layer, kPrimitive_Quad, nullptr, x, y, width, height, 0.0f, key, degrees, flags), flags,
        colours);
}

void DrawRectAtDepth(XPrimitiveSystem* system, uint32_t layer, float x, float y, float depth, float width,
                     float height, float degrees, const float* colours, uint32_t flags)
{
    // This variant takes a depth and no key, the reverse of DrawRect, which records depth 0 and
    // the caller's key. The system builds the whole record itself, so changes to Begin do not
    // reach it.
    if (system != nullptr)
        system->AddQuad(layer, colours, flags, x, y, depth, width, height, degrees);
}

void DrawTexturedRect(XPrimitiveSystem* system, uint32_t layer, HMetalTexture* texture, float x, float y,
                      float width, float height, int32_t key, float degrees, const float* colours, uint32_t flags)
{
    XPrimitiveSystem::SetColours(
        Begin(system, layer, kPrimitive_Quad, texture, x, y, width, height, 0.0f, key, degrees, flags), flags,
        colours);
}

void DrawTexturedRectAtDepth(XPrimitiveSystem* system, uint32_t layer, HMetalTexture* texture, float x, float y,
                             float depth, float width, float height, float degrees, const float* colours,
                             uint32_t flags)
{
    if (system != nullptr)
        system->AddTexturedQuad(layer, texture, colours, flags, x, y, depth, width, height, degrees);
}

void DrawTexturedRectUV(XPrimitiveSystem* system, uint32_t layer, HMetalTexture* texture, const float* uv, float x,
                        float y, float width, float height, int32_t key, float degrees, const float* colours,
                        uint32_t flags)
{
    XPrimitive* p = Begin(system, layer, kPrimitive_Quad, texture, x, y, width, height, 0.0f, key, degrees, flags);
    // Neither this call nor the next is guarded, so both must go on accepting a null record.
    CopyUV(p, uv);
    XPrimitiveSystem::SetColours(p, flags, colours);
}

void DrawGlyph(XPrimitiveSystem* system, uint32_t layer, HMetalTexture* texture, const float* uv, float x, float y,
               float width, float height, int32_t key, float degrees, const float* colours, uint32_t flags,
               const float* scissor)
{
    XPrimitive* p = Begin(system, layer, kPrimitive_Glyph, texture, x, y, width, height, 0.0f, key, degrees, flags);
    if (p == nullptr)
        return;
    CopyUV(p, uv);
    XPrimitiveSystem::SetColours(p, flags, colours);
    // The rectangle is copied only when the flag asks for it and the caller supplies one; a
    // rectangle passed without the flag is ignored. Its order is x, y, width, height.
    if ((flags & kPrimitiveFlag_Scissor) != 0 && scissor != nullptr)
    {
        p->scissorX = scissor[0];
        p->scissorY = scissor[1];
        p->scissorWidth = scissor[2];
        p->scissorHeight = scissor[3];
    }
}

void DrawLine(XPrimitiveSystem* system, uint32_t layer, const float* from, const float* to, float width,
              int32_t key, const float* colours, uint32_t flags)
{
    // A line has no position or size of its own: x and y stay 0, the width field carries the
    // thickness and the height is a fixed 1. The end points travel separately, the start in param0
    // to param2 and the end in lineEnd.
    XPrimitive* p = Begin(system, layer, kPrimitive_Line, nullptr, 0.0f, 0.0f, width, 1.0f, 0.0f, key, 0.0f, flags);
    if (p == nullptr)
        return;
    p->param0 = from[0];
    p->param1 = from[1];
    p->param2 = from[2];
    // The size comes from the record's field, so the caller's array must be at least as long as
    // lineEnd. Neither end point is checked for null.
    std::memcpy(p->lineEnd, to, sizeof(p->lineEnd));
    XPrimitiveSystem::SetColours(p, flags, colours);
}

// Approximates the circle with one DrawLine record per segment, each 2 wide with key 0, all at the
// centre's z. Zero segments draw nothing, since the loop never runs and the division by segments
// is never reached.
void DrawCircle(XPrimitiveSystem* system, uint32_t layer, const float* centre, uint32_t segments, float radius,
                const float* colours, uint32_t flags)
{
    // Sine to x and cosine to y: the first point is straight above the centre.
    auto point = [&](uint32_t k, float* out)
    {
        // With 4 segments and radius 10, k = 0 gives (0, 10) from the centre and k = 1 gives a
        // quarter turn, (10, 0). At k = 4 the angle is a full turn, which closes the ring to
        // within rounding.
        const float a = static_cast<float>(k) / static_cast<float>(segments) * 6.2831855f;
        out[0] = centre[0] + XMath::Sin(a) * radius;
        out[1] = centre[1] + XMath::Cos(a) * radius;
        out[2] = centre[2];
    };
    float from[3];
    float to[3];
    for (uint32_t i = 0; i < segments; ++i)
    {
        // Each segment's end is worked out again as the next one's start from the same k, so
        // neighbouring segments meet exactly.
        point(i, from);
        point(i + 1, to);
        DrawLine(system, layer, from, to, 2.0f, 0, colours, flags);
    }
}

void DrawSilhouette(XPrimitiveSystem* system, uint32_t layer, HMetalTexture* texture, const float* effect, float x,
                    float y, float width, float height, int32_t key, float degrees, uint32_t flags,
                    const float* uv)
{
    XPrimitive* p =
        Begin(system, layer, kPrimitive_Silhouette, texture, x, y, width, height, 0.0f, key, degrees, flags);
    if (p == nullptr)
        return;
    // The effect values take the place of colours here; SetColours is not called for a silhouette.
    // When given, the array must fill the whole effect field.
    if (effect != nullptr)
        std::memcpy(p->effect, effect, sizeof(p->effect));
    CopyUV(p, uv);
}

void DrawEffectQuad(XPrimitiveSystem* system, uint32_t layer, HMetalTexture* texture, const float* uv,
                    const float* colourA, const float* colourB, int32_t key, const float* colours, uint32_t flags,
                    float x, float y, float width, float height, float degrees, float scalar0, float scalar1)
{
    XPrimitive* p = Begin(system, layer, kPrimitive_Quad, texture, x, y, width, height, 0.0f, key, degrees, flags);
    if (p == nullptr)
        return;
    CopyUV(p, uv);
    if (colourA != nullptr)
        std::memcpy(p->fxColourA, colourA, sizeof(p->fxColourA));
    if (colourB != nullptr)
        std::memcpy(p->fxColourB, colourB, sizeof(p->fxColourB));
    p->fxScalar0 = scalar0;
    p->fxScalar1 = scalar1;
    // The record is still an ordinary quad by type; this field is what sets it apart as one
    // carrying the effect colours and scalars. It is set even when both colours are null.
    p->useFx = 1;
    XPrimitiveSystem::SetColours(p, flags, colours);
}

void SetUpOrthographicCamera(XPrimitiveSystem* system, IXCamera* camera, float width, float height)
{
    if (system == nullptr || camera == nullptr)
        return;
    // The view is centred on the origin, one unit per unit of width and height: 1920 by 1080 spans
    // -960 to 960 across and -540 to 540 up. The position and target below make the camera look
    // along positive z.
    camera->SetProjection({-width / 2.0f, width / 2.0f, -height / 2.0f, height / 2.0f, -1.0f, 1.0f, 0, 1});
    camera->SetPosition({0.0f, 0.0f, 0.0f});
    camera->SetTarget({0.0f, 0.0f, 1.0f});
}

// Defaulted here, where the state classes that the HuxPtr members refer to are complete types, as
// releasing them may require.
XFullScreenQuadStates::XFullScreenQuadStates() = default;
XFullScreenQuadStates::~XFullScreenQuadStates() = default;

// Builds a shape from a new shader instance, prototype, blend state and quad geometry, plus the
// three states in shared. Those three are made only when absent, so a second call with the same
// struct attaches the same objects, and changing one would affect each quad that uses it.
HuxPtr<XPsShape> CreateFullScreenQuad(XFullScreenQuadStates& shared, const char* vertexProgram,
                                      const char* fragmentProgram)
{
    HuxPtr<XPsShaderPrototype> prototype = XSMakeByRecord<XPsShaderPrototype>();
    if (!shared.cullFace)
    {
        shared.cullFace = XSMakeByRecord<XCullFace>();
        if (shared.cullFace)
            shared.cullFace->SetCullMode(kCullModeOff);
        MarkState(shared.cullFace, kXSChangedFlag | kSharedStateFlag);
    }
    if (!shared.depthTest)
    {
        shared.depthTest = XSMakeByRecord<XDepthTest>();
        if (shared.depthTest)
        {
            shared.depthTest->SetCompareFunction(kCompareFunctionNever);
            // A compare function of Never rejects every fragment while the test is on, so the quad
            // relies on the test being disabled.
            shared.depthTest->SetEnable(false);
        }
        MarkState(shared.depthTest, kXSChangedFlag | kSharedStateFlag);
    }
    if (!shared.depthWrite)
    {
        shared.depthWrite = XSMakeByRecord<XZBufferWriteEnable>();
        if (shared.depthWrite)
            shared.depthWrite->SetEnable(false);
        MarkState(shared.depthWrite, kXSChangedFlag | kSharedStateFlag);
    }
    HuxPtr<XPsProg> vertex(XDrawFindProgram(vertexProgram != nullptr ? vertexProgram : "", 0));
    HuxPtr<XPsProg> fragment(XDrawFindProgram(fragmentProgram != nullptr ? fragmentProgram : "", 0));
    HuxPtr<XPsShaderInstance> instance = XSMakeByRecord<XPsShaderInstance>();
    HuxPtr<XBlendModeGL> blend = XSMakeByRecord<XBlendModeGL>();
    HuxPtr<XPsShape> shape = XSMakeByRecord<XPsShape>();
    HuxPtr<XFullScreenQuad> quad = XSMakeByRecord<XFullScreenQuad>();
    // The checks for failed creation are gathered here, before the first unguarded use. The two
    // programs are left out on purpose: a lookup that finds nothing does not stop the shape from
    // being built. States already stored in shared stay there for the next call.
    if (!prototype || !instance || !blend || !shape || !quad || !shared.cullFace || !shared.depthTest ||
        !shared.depthWrite)
        return nullptr;
    // Appends the vertex program before the fragment program and skips one that was not found, so
    // the prototype may end up with fewer than two.
    for (XPsProg* program : {vertex.Get(), fragment.Get()})
        if (program != nullptr)
            XContainer::AppendToArrayField(prototype, XFieldOffsetOf(&XPsShaderPrototype::m_programs),
                                           static_cast<IXSerializable*>(program));
    instance->SetPrototype(static_cast<IXSerializable*>(prototype.Get()));

    // Ordinary alpha blending: a source alpha of 0.25 gives a quarter of the quad's colour plus
    // three quarters of what the target held.
    blend->SetSourceFactor(kBlendFactorSrcAlpha);
    blend->SetDestFactor(kBlendFactorOneMinusSrcAlpha);
    MarkState(blend, kXSChangedFlag | kSharedStateFlag);
    // Each marks the instance changed and lets its cached pipeline go.
    instance->AddShaderAttribute(blend.Get());
    instance->AddShaderAttribute(shared.cullFace.Get());
    instance->AddShaderAttribute(shared.depthTest.Get());
    instance->AddShaderAttribute(shared.depthWrite.Get());

    shape->m_shader = static_cast<IXSerializable*>(instance.Get());
    shape->m_name = "Full-screen quad";
    shape->m_geometry = static_cast<IXSerializable*>(quad.Get());
    return shape;
}

// On success the caller receives the image and the duty to release it. The output is cleared
// first, so on every later failure it reads null, and the HuxPtr lets the unfinished image go.
HRESULT CaptureScreen(IXUnknown* window, XImage** out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = nullptr;
    HuxPtr<XImage> image = XSMakeByRecord<XImage>();
    if (!image)
        return E_FAIL;
    HuxPtr<IXScreenReader> reader;
    // No window, a window without the interface and a query that succeeds but yields nothing all
    // give the same answer, E_NOTIMPL.
    if (window == nullptr || FAILED(window->QueryInterface(&IID_IXScreenReader, reader.ReceiveVoid())) || !reader)
        return E_NOTIMPL;
    uint32_t width = 0;
    uint32_t height = 0;
    HRESULT hr = reader->GetSize(&width, &height);
    if (FAILED(hr))
        return hr;
    // An image of nothing is no picture of the screen.
    if (width == 0 || height == 0 || width > 0xFFFF || height > 0xFFFF)
        return E_FAIL;
    // The image keeps its size in 16 bits, which is why larger sizes were refused above: 65536
    // would be cut to 0 here.
    image->m_width = static_cast<uint16_t>(width);
    image->m_height = static_cast<uint16_t>(height);
    // The layout is computed from the width and height just set, and must be ready before
    // ReadPixels, which writes into an image already laid out.
    hr = XImage::ComputeMipLayout(image.Get(), XImage::kMipLayout_SizeData);
    if (FAILED(hr))
        return hr;
    hr = reader->ReadPixels(0, 0, width, height, image.Get());
    if (FAILED(hr))
        return hr;
    *out = image.Detach();
    return S_OK;
}
} // namespace XDrawHelpers
