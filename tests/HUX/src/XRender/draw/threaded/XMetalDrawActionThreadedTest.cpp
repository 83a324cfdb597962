// The threaded Metal draw action: what preparation makes of a record (state word, functions,
// buffers), the calls of a two-bin frame on the recording back end, a girder set drawn by its own
// handler, the camera the bins carry, the draws it refuses, and on the Vulkan back end the pixels
// of its shapes, the same as the Metal draw action gives, also when texture ids collide or move
// between preparation and draw.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "HUX/src/XRender/draw/threaded/ThreadedDrawTestKit.h"
#include "HUX/src/XRender/metal/MetalDeviceTestKit.h"
#include "HUX/src/XRender/scenescript/SceneScriptTestKit.h"
#include "HUX/src/XRender/world/WorldSetTestKit.h"
#include "XRender/draw/XMetalShapeDraw.h"
#include "XRender/draw/XMetalVertexData.h"
#include "XRender/draw/threaded/XMetalDrawAction_Threaded.h"
#include "XRender/metal/HMetalBuffer.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalRenderEncoder.h"
#include "XRender/metal/HMetalTexture.h"
#include "XS/attributes/XBlendModeGL.h"
#include "XS/attributes/XCullFace.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/attributes/XStencilTest.h"
#include "XS/attributes/XZBufferWriteEnable.h"
#include "XS/actions/cullsort/XCullSortActionBase.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassKind.h"
#include "XS/gamegeometry/XGirderGeomSet.h"
#include "XS/geometry/XFullScreenQuad.h"
#include "XS/images/XImage.h"
#include "XS/indexsets/XIndexSet.h"
#include "XS/nodes/XGroup.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/programs/XPsProgReference.h"
#include "XS/selectors/XDisplayList.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsShaderPrototype.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/uniforms/XUniformInstance.h"
#include "XS/uniforms/XUniformMatrixArray.h"
#include "XS/uniforms/XUniformWorldViewMatrix.h"

using namespace DrawTest;

namespace
{
const uint8_t kWhite[4] = {255, 255, 255, 255};
const uint8_t kRed[4] = {255, 0, 0, 255};
const uint8_t kGreen[4] = {0, 255, 0, 255};

// The attribute is appended first and changed afterwards through the pointer returned. Once this
// returns, the instance's attribute list is what keeps the attribute alive, so the pointer is good
// for as long as the instance holds it.
template <class T> T* Add(XPsShaderInstance* instance, HuxPtr<T> attribute)
{
    Append(instance, &XPsShaderInstance::m_shaderAttributes, attribute.Get());
    return attribute.Get();
}

// The map goes in as the first texture, which is why a test can compare GetTexture(0) with a
// record's textures[0]. r, g and b tint the texture: with b at 0.5 a pure red texel stays 255, 0,
// 0 while a blue one is dimmed.
HuxPtr<XPsShaderInstance> EmissiveShader(XTextureMap* map, float r = 1, float g = 1, float b = 1)
{
    HuxPtr<XPsShaderInstance> instance =
        ShaderInstance("Root|CoreShaders|Trans_Emis", "Root.CoreShaders.Trans_Emis");
    AddTexture(instance, "Emissive1", map);
    AddUniform(instance, Vector4("TintcolourColor", r, g, b, 1.0f));
    AddUniform(instance, Vector4("OpacitycolourColor", 1.0f, 1.0f, 1.0f, 1.0f));
    return instance;
}

// The full-screen sepia effect, its programs named as the function table knows them.
HuxPtr<XPsShaderInstance> SepiaShader()
{
    HuxPtr<XPsShaderInstance> instance = Make<XPsShaderInstance>();
    instance->m_libraryName = "PP_Sepia";
    HuxPtr<XPsShaderPrototype> prototype = Make<XPsShaderPrototype>();
    for (auto [name, type] : {std::pair{"Root.Effects.PP_SepiaV.Vert", kPsProgType_Vert},
                              std::pair{"Root.Effects.PP_SepiaF.Frag", kPsProgType_Frag}})
    {
        // The vertex program is appended before the fragment program, each with its own type
        // beside its name.
        HuxPtr<XPsProgReference> program = Make<XPsProgReference>();
        program->m_name = name;
        program->m_type = type;
        Append(prototype.Get(), &XPsShaderPrototype::m_programs, program.Get());
    }
    instance->SetPrototype(Ref(prototype));
    return instance;
}

// Children keep the order of the list, which is the order the cull walk meets them in. Tests that
// check sorting therefore hand the shapes over in an order other than the one they expect to be
// drawn.
HuxPtr<XGroup> Layer(std::initializer_list<XPsShape*> shapes)
{
    HuxPtr<XGroup> root = Make<XGroup>();
    for (XPsShape* shape : shapes)
        Append(root.Get(), &XGroup::m_children, shape);
    return root;
}

std::vector<uint8_t> Colour(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255)
{
    return {r, g, b, a};
}

// Counts occurrences of a plain substring, moving on one character after each hit, so overlapping
// ones count too ("aa" is in "aaa" twice). Searching for "draw" also finds "drawPrimitives" and
// "drawIndexedPrimitives", so a count of 0 rules out both kinds of draw call, whereas a full call
// name picks out one kind.
size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The render context is made after the base class has set up and given up before the base class
// tears down, so it doesn't outlive what the base set up. Keep that order when adding members that
// hold device objects.
class RecordedThreadedDraw : public MetalDeviceTest::RecordingDeviceTest
{
protected:
    void SetUp() override
    {
        RecordingDeviceTest::SetUp();
        context = NewRenderContext();
    }
    void TearDown() override
    {
        context.Reset();
        RecordingDeviceTest::TearDown();
    }

    HuxPtr<IXMetalRenderContext> context;
};

class VulkanThreadedDraw : public MetalDeviceTest::VulkanDeviceTest
{
protected:
    void SetUp() override
    {
        VulkanDeviceTest::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so it has to be asked
        // for here before a context is made. GoogleTest still runs TearDown for a skipped test,
        // and then Reset meets an empty pointer.
        if (IsSkipped())
            return;
        context = NewRenderContext();
    }
    void TearDown() override
    {
        context.Reset();
        RecordingDeviceTest::TearDown();
    }

    HuxPtr<IXMetalRenderContext> context;
};
} // namespace

// Each row adds attributes to the same shader and gives the word expected after one frame. Rows
// can be read as differences from the first: the stencil test turns 0xA6 into 0xA7, which is bit 0
// alone, while a blend of One and Zero leaves the word as if there were no blend attribute.
TEST_F(RecordedThreadedDraw, PreparationWritesTheStateWordFromTheShadersAttributes)
{
    const struct
    {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing. One
        // that captured a local would not convert.
        void (*attributes)(XPsShaderInstance*);
        uint32_t stateBits;
    } cases[] = {
        // Depth test and write on, blending off, back faces culled, One and Zero.
        {"none", [](XPsShaderInstance*) {}, 0xA6},
        {"One, Zero stays unblended",
         [](XPsShaderInstance* i)
         {
             XBlendModeGL* blend = Add(i, Make<XBlendModeGL>());
             blend->m_sourceFactor = kBlendFactorOne;
             blend->m_destFactor = kBlendFactorZero;
         },
         0xA6},
        {"alpha blending",
         [](XPsShaderInstance* i)
         {
             XBlendModeGL* blend = Add(i, Make<XBlendModeGL>());
             blend->m_sourceFactor = kBlendFactorSrcAlpha;
             blend->m_destFactor = kBlendFactorOneMinusSrcAlpha;
         },
         0x732E},
        {"front faces culled, no depth test, no depth write",
         [](XPsShaderInstance* i)
         {
             Add(i, Make<XCullFace>())->m_cullMode = kCullModeFront;
             Add(i, Make<XDepthTest>())->m_enable = false;
             Add(i, Make<XZBufferWriteEnable>())->m_enable = false;
         },
         0x90},
        {"stencil", [](XPsShaderInstance* i) { Add(i, Make<XStencilTest>())->m_enable = true; }, 0xA7},
        {"a disabled attribute is passed over",
         [](XPsShaderInstance* i)
         {
             // Culling off differs from the back-face culling of the first row, so the attribute
             // would show in the word if it were read. The expected 0xA6 means kHiddenFlag keeps
             // it out.
             XCullFace* cull = Add(i, Make<XCullFace>());
             cull->m_cullMode = kCullModeOff;
             cull->SetFlags(cull->GetFlags() | XCullSortActionBase::kHiddenFlag);
         },
         0xA6},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        HuxPtr<XPsShaderInstance> instance = EmissiveShader(TextureMap(SolidImage(4, 4, kWhite)));
        c.attributes(instance.Get());
        HuxPtr<XPsShape> shape = Shape(instance, Quad(-1, -1, 1, 1, 0.5f), 0.5f);
        // The constructor's word, then the prepared one; bits above 16 kept.
        EXPECT_EQ(shape->m_drawRecord.stateBits, 0x7320u);
        // Bit 20 is a marker outside the part preparation owns. It must survive, while the lower
        // bits must be replaced and not merged: or-ing 0xA6 into the constructor's 0x7320 would
        // give 0x73A6, and the check below wants 0xA6 with bit 20.
        shape->m_drawRecord.stateBits |= 1u << 20;
        ThreadedLayer layer(context);
        // There is no encoder here, so nothing can be drawn. The record is expected to come out
        // prepared and drawable all the same, which lets the state word be tested without a render
        // pass.
        layer.CullAndDraw(Layer({shape}), nullptr);
        const XDrawRecord& record = shape->m_drawRecord;
        EXPECT_EQ(record.prepared, 1);
        EXPECT_EQ(record.drawable, 1);
        EXPECT_EQ(record.stateBits, c.stateBits | (1u << 20));
        EXPECT_EQ(record.keyA, ~0ull);
        EXPECT_NE(record.vertexBuffer, nullptr);
        EXPECT_NE(record.indexBuffer, nullptr);
        EXPECT_NE(record.vertexFunction, nullptr);
        EXPECT_NE(record.fragmentFunction, nullptr);
        EXPECT_EQ(record.textures[0], instance->GetTexture(0)->GetTextureMap());
        ASSERT_NE(shape->m_uniformBuffer, nullptr);
        // The layout's 96 bytes, rounded up past the next multiple of 16.
        EXPECT_EQ(static_cast<HMetalBuffer*>(shape->m_uniformBuffer)->GetLength(), 112u);
    }
}

TEST_F(RecordedThreadedDraw, ATwoBinFrameSendsEachStateOnlyWhenItChanges)
{
    // Bin 0: two quads of one shader and texture, then one of another texture; bin 1: a blended
    // quad without depth writes.
    HuxPtr<XTextureMap> white = TextureMap(SolidImage(4, 4, kWhite));
    HuxPtr<XPsShaderInstance> shared = EmissiveShader(white);
    HuxPtr<XPsShape> first = Shape(shared, Quad(-1, -1, 0, 0, 0.2f), 0.2f);
    HuxPtr<XPsShape> second = Shape(shared, Quad(0, 0, 1, 1, 0.3f), 0.3f);
    HuxPtr<XPsShape> third =
        Shape(EmissiveShader(TextureMap(SolidImage(4, 4, kRed))), Quad(-1, 0, 0, 1, 0.4f), 0.4f);
    HuxPtr<XPsShaderInstance> glass = EmissiveShader(white, 0, 0, 1);
    XBlendModeGL* alpha = Add(glass.Get(), Make<XBlendModeGL>());
    alpha->m_sourceFactor = kBlendFactorSrcAlpha;
    alpha->m_destFactor = kBlendFactorOneMinusSrcAlpha;
    Add(glass.Get(), Make<XZBufferWriteEnable>())->m_enable = false;
    glass->SetTransparencyKind(1);
    HuxPtr<XPsShape> fourth = Shape(glass, Quad(0, -1, 1, 0, 0.1f), 0.1f);

    // Bin 0 sorts nearest first (mode 1) and bin 1 farthest first (mode 2). The layer lists the
    // shapes in reverse, so the order first, second, third at depths 0.2, 0.3 and 0.4 has to come
    // from the sort. The fourth is nearest of all, yet its render bin 1 puts it in the later bin.
    ThreadedLayer layer(context, 1, 2);
    OffscreenPass pass(true);
    // Cleared after the layer and the pass are made, so the golden file starts with the calls of
    // culling and drawing and doesn't depend on how the test kit sets up a pass.
    hostDevice->ClearRecordingLog();
    EXPECT_EQ(layer.CullAndDraw(Layer({fourth, third, second, first}), pass.GetEncoder()), S_OK);
    EXPECT_EQ(pass.Finish(), 0u);
    MetalDeviceTest::ExpectGolden(hostDevice->GetRecordingLog(), "draw/data/threaded_two_bins.txt");

    // The next frame makes nothing, and a shader instance binds the pipeline it kept.
    pass.Begin();
    hostDevice->ClearRecordingLog();
    EXPECT_EQ(layer.CullAndDraw(Layer({fourth, third, second, first}), pass.GetEncoder()), S_OK);
    EXPECT_EQ(pass.Finish(), 0u);
    MetalDeviceTest::ExpectGolden(hostDevice->GetRecordingLog(), "draw/data/threaded_two_bins_again.txt");
}

TEST_F(RecordedThreadedDraw, TheBinsCarryTheCameraTheLayerWasCulledWith)
{
    // The world-view uniform in the slot of the world-view-projection matrix.
    HuxPtr<XPsShaderInstance> instance = EmissiveShader(TextureMap(SolidImage(4, 4, kWhite)));
    HuxPtr<XUniformWorldViewMatrix> worldView = Make<XUniformWorldViewMatrix>();
    worldView->m_name = "xWorldViewProjection";
    // The new uniform keeps the name of the one it replaces, so its value lands where the shader's
    // layout puts that matrix, at the start of the uniform buffer. World-view leaves out the
    // projection, so with an identity world the bytes are the camera's view matrix itself and can
    // be compared without a tolerance.
    instance->GetUniform(0)->SetContents(worldView.Get());
    HuxPtr<XPsShape> shape = Shape(instance, Quad(-0.5f, -0.5f, 0.5f, 0.5f, 0.5f), 0.5f);

    ThreadedLayer layer(context);
    // The translation sits in the last row. Any view other than the identity would do, since the
    // identity is what the bins hold after a reset and could not show that the camera was carried
    // over.
    const XMatrix4f moved = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {-0.25f, 0.5f, 0, 1}}};
    layer.Camera()->SetViewMatrix(moved);
    OffscreenPass pass(true);
    EXPECT_EQ(layer.CullAndDraw(Layer({shape}), pass.GetEncoder()), S_OK);
    pass.Finish();
    const auto* values =
        static_cast<const uint8_t*>(static_cast<HMetalBuffer*>(shape->m_uniformBuffer)->GetContents());
    // World is the identity: world x view is the camera's view, bit for bit.
    EXPECT_EQ(std::memcmp(values, &moved, sizeof(moved)), 0);
    // ResetBins takes the camera back to the identity for the next frame's culling.
    layer.Action()->ResetBins();
    EXPECT_EQ(std::memcmp(&layer.Bins()->view, &kXSIdentityMatrix4f, sizeof(XMatrix4f)), 0);
}

TEST_F(RecordedThreadedDraw, ARecordWhoseFunctionIsMissingIsNeverDrawn)
{
    HuxPtr<XPsShaderInstance> missing = ShaderInstance("Root|CoreShaders|Trans_Emis", "Root.NoSuchShader");
    HuxPtr<XPsShape> shape = Shape(missing, Quad(-1, -1, 1, 1, 0.5f), 0.5f);
    ThreadedLayer layer(context);
    // The first frame tries to prepare the record and fails to find its functions. The second
    // meets a record already marked prepared, so this frame shows that drawable stays 0 and that
    // being prepared is not taken as leave to draw.
    for (int frame = 0; frame < 2; ++frame)
    {
        OffscreenPass pass(true);
        hostDevice->ClearRecordingLog();
        EXPECT_EQ(layer.CullAndDraw(Layer({shape}), pass.GetEncoder()), S_OK);
        pass.Finish();
        EXPECT_EQ(Count(hostDevice->GetRecordingLog(), "draw"), 0u) << frame;
        EXPECT_EQ(shape->m_drawRecord.prepared, 1);
        EXPECT_EQ(shape->m_drawRecord.drawable, 0);
    }
}

TEST_F(RecordedThreadedDraw, AnIndexSetShorterThanTheDrawIsRefusedWithAnError)
{
    const struct
    {
        uint32_t type;
        uint32_t primitives;
        // A triangle list needs three indices a primitive and a strip needs two more than its
        // primitives. Against the quad's six, 2 triangles need 6 and 3 need 9; a strip of 4 needs
        // 6 and one of 5 needs 7. The limit itself is drawn and one primitive more is refused.
        bool drawn;
    } cases[] = {
        // Six indices: two triangles, or a strip of four.
        {kPsGeoType_IndexedTriangles, 2, true},
        {kPsGeoType_IndexedTriangles, 3, false},
        {kPsGeoType_IndexedTriangleStrip, 4, true},
        {kPsGeoType_IndexedTriangleStrip, 5, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", " << c.primitives << " primitives");
        HuxPtr<XPsGeoSet> quad = Quad(-1, -1, 1, 1, 0.5f);
        // The type and count are changed on a finished quad, so its index set keeps six indices
        // and only the amount the draw asks for varies.
        quad->m_type = c.type;
        quad->m_primitiveCount = c.primitives;
        HuxPtr<XPsShape> shape = Shape(EmissiveShader(TextureMap(SolidImage(4, 4, kWhite))), quad, 0.5f);
        // The error text begins with the shape's name, and the count of "Short needs" below relies
        // on it. One error is expected for a refused draw, which also leaves the record not
        // drawable but doesn't make the pass itself fail.
        shape->m_name = "Short";
        ThreadedLayer layer(context);
        SceneScriptTest::RenderLogCapture log;
        OffscreenPass pass(true);
        hostDevice->ClearRecordingLog();
        layer.CullAndDraw(Layer({shape}), pass.GetEncoder());
        EXPECT_EQ(pass.Finish(), 0u);
        EXPECT_EQ(Count(hostDevice->GetRecordingLog(), "drawIndexedPrimitives"), c.drawn ? 1u : 0u);
        EXPECT_EQ(Count(log.Errors(), "Short needs"), c.drawn ? 0u : 1u);
        EXPECT_EQ(shape->m_drawRecord.drawable, c.drawn ? 1 : 0);
    }
}

TEST_F(RecordedThreadedDraw, ARenderPassWithoutDepthGetsNoDepthTestAndNoDepthWrites)
{
    // The shader has no depth attributes, so its own state asks for depth test and depth writes.
    // The pass made with false has no depth attachment, and that has to win: the one state made
    // compares with 7, Always in Metal's compare functions, and writes nothing.
    HuxPtr<XPsShape> shape =
        Shape(EmissiveShader(TextureMap(SolidImage(4, 4, kWhite))), Quad(-1, -1, 1, 1, 0.5f));
    ThreadedLayer layer(context);
    OffscreenPass pass(false);
    hostDevice->ClearRecordingLog();
    layer.CullAndDraw(Layer({shape}), pass.GetEncoder());
    pass.Finish();
    EXPECT_EQ(Count(hostDevice->GetRecordingLog(), "newDepthStencilStateWithDescriptor depth=7 write=0"), 1u);
}

TEST_F(RecordedThreadedDraw, AShapeThatDrawsItselfMakesTheNextShapeBindItsStatesAgain)
{
    HuxPtr<XTextureMap> white = TextureMap(SolidImage(4, 4, kWhite));
    HuxPtr<XPsShaderInstance> shared = EmissiveShader(white);
    HuxPtr<XPsShape> before = Shape(shared, Quad(-1, -1, 0, 0, 0.2f), 0.2f);
    HuxPtr<XPsShape> after = Shape(shared, Quad(0, 0, 1, 1, 0.6f), 0.6f);
    HuxPtr<XPsShaderInstance> sepia = SepiaShader();
    AddTexture(sepia, "sScreen", white);
    HuxPtr<XPsShape> quad = Make<XPsShape>();
    quad->m_shader = Ref(sepia);
    quad->m_geometry = Ref(Make<XFullScreenQuad>());
    // The centre's depth of 0.4 lies between the 0.2 and 0.6 of the two quads, so a depth sort in
    // either direction keeps this shape between them. The test needs that, because the two quads
    // share a shader and a texture and would have little to bind again if they were drawn one
    // after the other.
    quad->m_bounds = {{0.0f, 0.0f, 0.4f}, 2.0f};

    ThreadedLayer layer(context);
    OffscreenPass pass(true);
    // This frame prepares the records. The log is cleared after it, so the counts below cover the
    // calls of a settled frame alone.
    layer.CullAndDraw(Layer({before, quad, after}), pass.GetEncoder());
    pass.Finish();
    pass.Begin();
    hostDevice->ClearRecordingLog();
    layer.CullAndDraw(Layer({before, quad, after}), pass.GetEncoder());
    EXPECT_EQ(pass.Finish(), 0u);
    // Three shapes use the white texture, so three bindings mean the last one bound it again. Two
    // would mean the action still relied on what it had bound before the full-screen quad issued
    // calls of its own.
    const std::string log = hostDevice->GetRecordingLog();
    // The quad draws its six vertices without indices between the two shapes.
    EXPECT_EQ(Count(log, "drawPrimitives type=3 start=0 count=6"), 1u);
    // Shared texture and shader, yet each shape binds its texture and vertex buffer.
    EXPECT_EQ(Count(log, "setFragmentTexture texture#3 index=0"), 3u);
    EXPECT_EQ(Count(log, "offset=0 index=0"), 3u);
}

TEST_F(RecordedThreadedDraw, ABoneBlockIsCutToTheRoomItsUniformHas)
{
    HMetalBuffer* buffer = device->CreateBuffer(nullptr, 128, 0);
    ASSERT_NE(buffer, nullptr);
    // The fill makes any byte written outside the uniform visible. The uniform covers bytes 16 to
    // 63 (offset 16, size 48) but the bones supply 96 bytes: an uncut copy would run to byte 111,
    // over whatever follows in the buffer. Byte 63 must be 0x11 and byte 64 still 0xEE.
    std::memset(buffer->GetContents(), 0xEE, 128);
    HuxPtr<XUniformMatrixArray> bones = Make<XUniformMatrixArray>();
    bones->m_bufferIndex = 1;
    bones->m_byteOffset = 16;
    bones->m_byteSize = 48;
    std::vector<uint8_t> transforms(96, 0x11);
    XUniformDrawValues values;
    values.boneTransforms = transforms.data();
    values.boneTransformBytes = 96;
    EXPECT_TRUE(XMetalWriteUniform(XMetalWholeBuffer(buffer), bones.Get(), 1, 16, values));
    const auto* bytes = static_cast<const uint8_t*>(buffer->GetContents());
    for (uint32_t i = 0; i < 128; ++i)
        EXPECT_EQ(bytes[i], i >= 16 && i < 64 ? 0x11 : 0xEE) << i;
}

TEST_F(VulkanThreadedDraw, AShapeGivesTheSamePixelsAsTheMetalDrawAction)
{
    const uint8_t left[4] = {255, 0, 0, 255};
    const uint8_t right[4] = {0, 0, 255, 255};
    // Renders one frame by either action and returns its pixels row by row, four bytes each. The
    // shape and its shader are made anew on each call, so the second frame can't lean on buffers
    // or a prepared record left by the first.
    auto frame = [&](bool threaded)
    {
        HuxPtr<XPsShape> shape = Shape(EmissiveShader(TextureMap(SplitImage(4, 4, left, right)), 1, 1, 0.5f),
                                       Quad(-0.75f, -0.5f, 0.5f, 0.75f, 0.5f), 0.5f);
        const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
        OffscreenPass pass(true, grey);
        if (threaded)
        {
            ThreadedLayer layer(context);
            EXPECT_EQ(layer.CullAndDraw(Layer({shape}), pass.GetEncoder()), S_OK);
        }
        else
        {
            HuxPtr<IXMetalDrawAction> action = NewMetalDrawAction();
            EXPECT_EQ(action->SetRenderContext(context.Get()), S_OK);
            CulledLayer layer = CullLayer(Layer({shape}));
            action->SetRenderEncoder(pass.GetEncoder());
            EXPECT_EQ(action->Apply(layer.list), S_OK);
            action->SetRenderEncoder(nullptr);
        }
        EXPECT_EQ(pass.Finish(), 0u);
        std::vector<uint8_t> pixels;
        for (uint32_t y = 0; y < OffscreenPass::kSize; ++y)
            for (uint32_t x = 0; x < OffscreenPass::kSize; ++x)
            {
                const std::vector<uint8_t> p = pass.Pixel(x, y);
                pixels.insert(pixels.end(), p.begin(), p.end());
            }
        return pixels;
    };
    const std::vector<uint8_t> plain = frame(false);
    const std::vector<uint8_t> threaded = frame(true);
    EXPECT_TRUE(plain == threaded);
    // And the quad is there: tinted halves inside, the clear colour outside.
    const size_t row = OffscreenPass::kSize * 4;
    // The offset 24 * row + 16 * 4 is the pixel at x 16, y 24. These two checks stop the
    // comparison above from passing on two equally empty frames; a clear value of 0.5 is stored as
    // 128.
    EXPECT_EQ(
        std::vector<uint8_t>(threaded.begin() + 24 * row + 16 * 4, threaded.begin() + 24 * row + 17 * 4),
        Colour(255, 0, 0));
    EXPECT_EQ(std::vector<uint8_t>(threaded.begin() + 2 * row + 2 * 4, threaded.begin() + 2 * row + 3 * 4),
              Colour(128, 128, 128));
}

namespace
{
// Gives the device texture made for the image the map shows now, which is null until a record
// using that image has been prepared. The map must show an XImage, since the result of the cast is
// used unchecked.
HMetalTexture* TextureOf(XTextureMap* map)
{
    return static_cast<HMetalTexture*>(XSCast<XImage>(map->m_texture.Get())->m_texture);
}

// Texture ids are places in the device's list, so these tests control what is made when: each
// shape's buffers are made before its first frame, and a warm-up frame makes the sampler,
// pipeline and depth-stencil states the quads share. A shape's first frame then makes only its
// texture.
struct TextureIdScene
{
    explicit TextureIdScene(IXMetalRenderContext* renderContext)
        : context(renderContext), layer(context, 0, 0)
    {
        left = Prebuilt(EmissiveShader(red), Quad(-1, -1, 0, 1, 0.5f));
        right = Prebuilt(EmissiveShader(green), Quad(0, -1, 1, 1, 0.5f));
        HuxPtr<XPsShape> warmUp =
            Prebuilt(EmissiveShader(TextureMap(SolidImage(4, 4, kWhite))), Quad(-1, -1, 1, 1, 0.5f));
        // No Begin is needed because the pass was begun when it was constructed. The white map is
        // used so that the red and green textures are still unmade after this frame.
        Frame({warmUp});
    }

    // Draws into the pass, begun again first unless the caller did.
    void Frame(std::initializer_list<XPsShape*> shapes, bool begin = false)
    {
        if (begin)
            pass.Begin();
        EXPECT_EQ(layer.CullAndDraw(Layer(shapes), pass.GetEncoder()), S_OK);
        EXPECT_EQ(pass.Finish(), 0u);
    }

    HuxPtr<XPsShape> Prebuilt(HuxPtr<XPsShaderInstance> instance, HuxPtr<XPsGeoSet> quad)
    {
        HuxPtr<XPsShape> shape = Shape(instance, quad, 0.5f);
        // Uniform, vertex and index buffers each take a place in the device's list. Making them
        // here keeps them from taking an id later, between a test's FillUpTo and the texture that
        // is meant to get it.
        XMetalShapeUniformBuffer(shape, instance->m_libraryName, context);
        XMetalBuildVertexBuffer(quad, context);
        XMetalBuildIndexBuffer(XSCast<XIndexSet>(quad->m_indexSet.Get()), context);
        return shape;
    }

    // Wrappers until the next one made gets the id.
    static void FillUpTo(int32_t id)
    {
        HMetalDevice* device = HMetalDevice::GetInstance();
        // The next wrapper's id equals the list's present length, so filling until the length is
        // id leaves that id for the next one made. If the list is already longer, nothing is made
        // and the id can't be reached; the tests check the resulting texture id for that reason.
        while (int32_t(device->GetListCount(false)) < id)
            ASSERT_NE(device->CreateBuffer(nullptr, 4, 0), nullptr);
    }

    IXMetalRenderContext* context;
    ThreadedLayer layer;
    // Members are initialised in the order declared, so the layer, the pass and both maps are
    // ready when the constructor body builds shapes from them and draws the warm-up frame.
    OffscreenPass pass{true};
    HuxPtr<XTextureMap> red = TextureMap(SolidImage(4, 4, kRed));
    HuxPtr<XTextureMap> green = TextureMap(SolidImage(4, 4, kGreen));
    HuxPtr<XPsShape> left;
    HuxPtr<XPsShape> right;
};

// A wrapper made before any of the scene's: freeing it moves the wrapper made last.
struct SpareFirst
{
    HMetalBuffer* spare = HMetalDevice::GetInstance()->CreateBuffer(nullptr, 4, 0);
};

// The left quad's first frame done, which makes the red texture last in the device's list.
struct MovableRedScene : SpareFirst, TextureIdScene
{
    // Bases are built in the order they are listed, so the spare gets its place in the device's
    // list before anything of the scene. Swapping the two bases would put it after them and spoil
    // the move.
    explicit MovableRedScene(IXMetalRenderContext* renderContext) : TextureIdScene(renderContext)
    {
        Frame({left}, true);
        redId = TextureOf(red)->GetId();
    }
    // The red texture takes the spare's place and id.
    void MoveRed() { HMetalDevice::GetInstance()->ReleaseTexture(spare); }

    // The id the red texture had when its record was prepared. It isn't updated by MoveRed, so
    // tests can compare the old id with the new one and aim another texture at the old one.
    int32_t redId = -1;
};

void ExpectRedLeftGreenRight(const OffscreenPass& pass)
{
    EXPECT_EQ(pass.Pixel(16, 32), Colour(255, 0, 0));
    EXPECT_EQ(pass.Pixel(48, 32), Colour(0, 255, 0));
}
} // namespace

TEST_F(VulkanThreadedDraw, TwoTexturesWhoseIdsDifferOnlyInBitFourteenAreBothBound)
{
    TextureIdScene scene(context);
    scene.Frame({scene.left}, true);
    const int32_t redId = TextureOf(scene.red)->GetId();
    ASSERT_EQ(redId + 1, int32_t(device->GetListCount(false)));
    // The pass is begun before the list is filled. Any wrapper that Begin made after the fill
    // would take the id meant for the green texture.
    scene.pass.Begin();
    TextureIdScene::FillUpTo(redId + 16384);
    scene.Frame({scene.left, scene.right});
    // Equal texture keys, yet each quad its own texture.
    ASSERT_EQ(TextureOf(scene.green)->GetId(), redId + 16384);
    // 16384 is 2 to the 14th, and the key keeps only the low 14 bits of an id: ids 40 and 16424
    // would both give 40. Keys can therefore order records but can't tell whether a texture is
    // already bound; a draw that trusted them would paint the right quad red.
    EXPECT_EQ(scene.left->m_drawRecord.keyB, scene.right->m_drawRecord.keyB);
    ExpectRedLeftGreenRight(scene.pass);
}

TEST_F(VulkanThreadedDraw, ATextureReleasedBetweenPreparationAndDrawLeavesEachRecordItsOwn)
{
    MovableRedScene scene(context);
    ASSERT_NE(scene.spare, nullptr);
    ASSERT_EQ(scene.redId + 1, int32_t(device->GetListCount(false)));
    // The red texture moves into the place of the wrapper freed; the green one is made at an id
    // of the same low 14 bits as the one the red texture was prepared with.
    scene.MoveRed();
    // The move shortens the list by one, so its length is now the old red id. The left record was
    // prepared under that id; a draw that found its texture again by the remembered id or key, and
    // not by the texture itself, could bind the green one on the left.
    ASSERT_NE(TextureOf(scene.red)->GetId(), scene.redId);
    scene.pass.Begin();
    TextureIdScene::FillUpTo(scene.redId + 16384);
    scene.Frame({scene.left, scene.right});
    ASSERT_EQ(TextureOf(scene.green)->GetId(), scene.redId + 16384);
    ExpectRedLeftGreenRight(scene.pass);
}

TEST_F(RecordedThreadedDraw, AGirderSetDrawsEachGirderWithItsShapesUniformsAtVertexIndexOne)
{
    HuxPtr<XPsShaderInstance> shader = Make<XPsShaderInstance>();
    shader->m_libraryName = "WSGirder";
    shader->SetTransparencyKind(1);
    HuxPtr<XPsShaderPrototype> prototype = Make<XPsShaderPrototype>();
    for (auto [name, type] : {std::pair{"Root.System.WSGirderV.Vert", kPsProgType_Vert},
                              std::pair{"Root.System.WSGirderF.Frag", kPsProgType_Frag}})
    {
        HuxPtr<XPsProgReference> program = Make<XPsProgReference>();
        program->m_name = name;
        program->m_type = type;
        Append(prototype.Get(), &XPsShaderPrototype::m_programs, program.Get());
    }
    shader->SetPrototype(Ref(prototype));
    HuxPtr<XPsShape> girders = Shape(shader, nullptr, 0.5f);
    girders->m_geometry = Ref(WorldSetTest::Girders(2, WorldSetTest::SolidTexture(4, 4, kWhite)));

    ThreadedLayer layer(context, 0, 1);
    OffscreenPass pass(true);
    hostDevice->ClearRecordingLog();
    ASSERT_EQ(layer.CullAndDraw(Layer({girders}), pass.GetEncoder()), S_OK);
    EXPECT_EQ(pass.Finish(), 0u);
    EXPECT_EQ(girders->m_drawRecord.notGeoSet, 1);
    const auto* uniforms = static_cast<const HMetalBuffer*>(girders->m_uniformBuffer);
    ASSERT_NE(uniforms, nullptr);
    const std::string log = hostDevice->GetRecordingLog();
    // One six-vertex quad a girder, in place of an indexed draw of the record.
    EXPECT_EQ(Count(log, "drawPrimitives type=3 start=0 count=6"), 2u) << log;
    EXPECT_EQ(Count(log, "drawIndexedPrimitives"), 0u);
    // The last buffer at vertex index 1 before the first girder is the shape's own.
    const size_t draw = log.find("drawPrimitives type=3 start=0 count=6");
    // Searches backwards from the first girder's draw, so it finds the last binding at index 1
    // before it. The text cut out runs from its "setVertexBuffer " through the eight characters of
    // " index=1", without the line break. Had something other than a vertex buffer been bound
    // there last, the cut would span several lines and the comparison would fail.
    const size_t bound = log.rfind(" index=1\n", draw);
    ASSERT_NE(bound, std::string::npos);
    const size_t line = log.rfind("setVertexBuffer ", bound);
    EXPECT_EQ(log.substr(line, bound + 8 - line),
              "setVertexBuffer " + uniforms->GetMTLBuffer()->GetLogName() + " offset=0 index=1");
}

// ---- collection ahead, on the job's thread ----

TEST_F(RecordedThreadedDraw, AFrameCollectedAheadDrawsAsAFrameTheFlushCollects)
{
    // Two textures in walk order against their key order, so the bin's sort moves records.
    HuxPtr<XPsShaderInstance> red = EmissiveShader(TextureMap(SolidImage(4, 4, kRed)));
    HuxPtr<XPsShaderInstance> white = EmissiveShader(TextureMap(SolidImage(4, 4, kWhite)));
    // The group's references keep these shapes alive: the pointers from Shape are temporaries that
    // end with this statement.
    HuxPtr<XGroup> root = Layer({Shape(white, Quad(-1, -1, 0, 0, 0.2f), 0.2f), Shape(red, Quad(0, 0, 1, 1, 0.3f), 0.3f),
                                 Shape(white, Quad(-1, 0, 0, 1, 0.4f), 0.4f)});
    ThreadedLayer layer(context, 0, 1);
    std::string logs[2];
    OffscreenPass pass(true);
    // Frame 0 prepares the records, frame 1 is collected by the flush and logged in logs[0], and
    // frame 2 is collected ahead and logged in logs[1].
    for (int frame = 0; frame < 3; ++frame)
    {
        if (frame > 0)
            pass.Begin();
        layer.Cull(root);
        const bool ahead = frame == 2;
        if (ahead)
        {
            // Has to run after Cull has filled the bins and before Draw empties them into calls.
            // The test makes the call on its own thread, which keeps the order fixed. All three
            // records are prepared by now, so the whole bin is both collected and sorted here.
            XThreadedCollectAhead(layer.Bins());
            EXPECT_EQ(layer.Bins()->collectedAhead[0], 3u);
            EXPECT_EQ(layer.Bins()->drawCounts[0], 3u);
            EXPECT_EQ(layer.Bins()->sortedAhead[0], 1);
        }
        hostDevice->ClearRecordingLog();
        EXPECT_EQ(layer.Draw(pass.GetEncoder()), S_OK);
        EXPECT_EQ(pass.Finish(), 0u);
        // The first frame prepares; the second and third only draw. Their calls from the
        // encoder's on (each frame's command buffer and encoder have names of their own).
        const std::string log = hostDevice->GetRecordingLog();
        if (frame > 0)
            logs[ahead ? 1 : 0] = log.substr(log.find("\n    "));
    }
    // Checked first so that two logs without draws can't pass as equal.
    EXPECT_EQ(Count(logs[1], "drawIndexedPrimitives"), 3u);
    EXPECT_EQ(logs[1], logs[0]);
}

TEST_F(RecordedThreadedDraw, TheJobCollectsAheadOnlyUpToTheFirstRecordTheRenderThreadMustTake)
{
    enum Change
    {
        kNone,
        kShapeSeenFirst,
        kGeometryChanged,
        kSecondPlacement
    };
    const struct
    {
        const char* name;
        Change change;
        // The number of records collected before the first one the job must leave. The walk order
        // is a, second, third: an unprepared or changed second stops it at 1, and a repeated as
        // the third stops it at 2. The sort is done ahead only when all 3 were collected, as a
        // partly filled list can't be put in its final order.
        uint32_t ahead;
        uint32_t drawn;
    } cases[] = {
        {"every record prepared", kNone, 3, 3},
        {"a shape seen first", kShapeSeenFirst, 1, 3},
        {"a geometry set marked changed", kGeometryChanged, 1, 3},
        {"a shape placed twice", kSecondPlacement, 2, 3},
    };
    for (const auto& c : cases)
    {
        HuxPtr<XPsShaderInstance> shader = EmissiveShader(TextureMap(SolidImage(4, 4, kWhite)));
        HuxPtr<XPsShape> a = Shape(shader, Quad(-1, -1, 0, 0, 0.2f), 0.2f);
        HuxPtr<XPsShape> b = Shape(shader, Quad(0, 0, 1, 1, 0.3f), 0.3f);
        HuxPtr<XPsShape> d = Shape(shader, Quad(-1, 0, 0, 1, 0.4f), 0.4f);
        // Mode 3 has no comparison, so the records stay in walk order and the position where the
        // job stops can be told from the count.
        ThreadedLayer layer(context, 3, 3);
        {
            OffscreenPass pass(true);
            EXPECT_EQ(layer.CullAndDraw(Layer({a, b, d}), pass.GetEncoder()), S_OK);
            pass.Finish();
        }
        // Made after the frame that prepares a, b and d, so its record is still unprepared when
        // the job meets it.
        HuxPtr<XPsShape> fresh = Shape(shader, Quad(0, -1, 1, 0, 0.5f), 0.5f);
        XPsShape* second = c.change == kShapeSeenFirst ? fresh.Get() : b.Get();
        XPsShape* third = c.change == kSecondPlacement ? a.Get() : d.Get();
        // Marked after the first frame, because drawing clears the mark, as the last check of the
        // loop shows.
        if (c.change == kGeometryChanged)
            XSMarkChanged(XSCast<XPsGeoSet>(b->m_geometry.Get()));
        OffscreenPass pass(true);
        layer.Cull(Layer({a, second, third}));
        XThreadedCollectAhead(layer.Bins());
        EXPECT_EQ(layer.Bins()->collectedAhead[0], c.ahead) << c.name;
        EXPECT_EQ(layer.Bins()->sortedAhead[0], c.ahead == 3 ? 1 : 0) << c.name;
        hostDevice->ClearRecordingLog();
        EXPECT_EQ(layer.Draw(pass.GetEncoder()), S_OK);
        pass.Finish();
        // The render thread took the rest as it takes a whole bin.
        EXPECT_EQ(Count(hostDevice->GetRecordingLog(), "drawIndexedPrimitives"), c.drawn) << c.name;
        EXPECT_EQ(fresh->m_drawRecord.prepared, c.change == kShapeSeenFirst ? 1 : 0) << c.name;
        EXPECT_FALSE(XSIsChanged(XSCast<XPsGeoSet>(b->m_geometry.Get()))) << c.name;
    }
}

TEST_F(RecordedThreadedDraw, KeysTakenAheadOfATextureThatMovedAreTakenAgain)
{
    MovableRedScene scene(context);
    ASSERT_NE(scene.spare, nullptr);
    ASSERT_EQ(scene.redId + 1, int32_t(device->GetListCount(false)));
    scene.layer.Cull(Layer({scene.left}));
    XThreadedCollectAhead(scene.layer.Bins());
    ASSERT_EQ(scene.layer.Bins()->collectedAhead[0], 1u);
    const XDrawRecord& record = scene.left->m_drawRecord;
    // A copy, since record refers to the live one, whose key Draw is about to change.
    const uint64_t ahead = record.keyB;
    scene.MoveRed();
    ASSERT_NE(TextureOf(scene.red)->GetId(), scene.redId);
    scene.pass.Begin();
    EXPECT_EQ(scene.layer.Draw(scene.pass.GetEncoder()), S_OK);
    scene.pass.Finish();
    // The key was taken under the red texture's old id. Draw has to notice that the texture has
    // moved since and take the key afresh, or the bin would be sorted by an id that now belongs to
    // nothing or to another texture.
    EXPECT_NE(record.keyB, ahead);
    EXPECT_EQ(record.keyB, XThreadedTextureKey(record));
}

TEST_F(RecordedThreadedDraw, KeysTakenAheadOfATextureTheBinBeforeMadeAreTakenAgain)
{
    // Both bins by texture alone, so the blended bin's order is its keys'.
    ThreadedLayer layer(context, 0, 0);
    HuxPtr<XTextureMap> swapped = TextureMap(SolidImage(4, 4, kRed));
    HuxPtr<XPsShaderInstance> blended = EmissiveShader(swapped);
    blended->SetTransparencyKind(1);
    HuxPtr<XPsShaderInstance> other = EmissiveShader(TextureMap(SolidImage(4, 4, kGreen)));
    other->SetTransparencyKind(1);
    HuxPtr<XPsShape> first = Shape(blended, Quad(-1, -1, 0, 1, 0.5f), 0.5f);
    HuxPtr<XPsShape> second = Shape(other, Quad(0, -1, 1, 1, 0.5f), 0.5f);
    {
        OffscreenPass pass(true);
        EXPECT_EQ(layer.CullAndDraw(Layer({first, second}), pass.GetEncoder()), S_OK);
        pass.Finish();
    }
    // The map shows another image, whose texture the next record prepared with the map makes:
    // here a new opaque shape, in the bin collected before the blended one.
    swapped->m_texture = Ref(SolidImage(4, 4, kWhite));
    // Render bin 0 puts this shape in the bin handled first, and its record has never been
    // prepared, so the job can take nothing from that bin. Preparing it during Draw makes the new
    // white texture, by which time the blended bin's keys have already been taken and sorted.
    HuxPtr<XPsShape> fresh = Shape(EmissiveShader(swapped), Quad(-1, -1, 1, 1, 0.7f), 0.7f);
    OffscreenPass pass(true);
    layer.Cull(Layer({fresh, first, second}));
    XThreadedCollectAhead(layer.Bins());
    ASSERT_EQ(layer.Bins()->collectedAhead[0], 0u);
    // The blended records were prepared in the frame before, so their bin is sorted ahead although
    // the opaque one couldn't even be started: one bin stopping doesn't hold back the other.
    ASSERT_EQ(layer.Bins()->sortedAhead[1], 1);
    EXPECT_EQ(layer.Draw(pass.GetEncoder()), S_OK);
    pass.Finish();
    const XDrawRecord& record = first->m_drawRecord;
    // Shows that the white image got its texture during Draw. Without that the key comparison
    // below would not be testing a key gone out of date.
    ASSERT_NE(TextureOf(swapped), nullptr);
    EXPECT_EQ(record.keyB, XThreadedTextureKey(record)) << "the blended bin sorted by a key from before";
}
