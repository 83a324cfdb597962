// The draw path: a layer culled and sorted into a display list, walked by the Metal draw action on
// a pass's encoder. Every shape binds its pipeline, depth-stencil state, uniforms, textures and
// buffers and draws; the recording back end's log of a few shapes of different states is held
// to a golden file, and on the Vulkan back end the frame is read back at chosen pixels.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "HUX/src/XRender/draw/DrawTestKit.h"
#include "XRender/draw/XMetalDrawAction.h"
#include "XRender/metal/HMetalBuffer.h"
#include "XRender/metal/HMetalCommandBuffer.h"
#include "XRender/metal/HMetalRenderEncoder.h"
#include "XRender/metal/HMetalRenderPass.h"
#include "XS/actions/IXCullSortAction.h"
#include "XS/attributes/XBlendModeGL.h"
#include "XS/attributes/XCullFace.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/attributes/XFillMode.h"
#include "XS/attributes/XPolygonOffset.h"
#include "XS/attributes/XStencilTest.h"
#include "XS/attributes/XZBufferWriteEnable.h"
#include "XS/indexsets/XIndexSet.h"
#include "XS/core/XSClassKind.h"
#include "XS/nodes/XGroup.h"
#include "XS/transforms/XMatrix.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/progeometry/XPsVertexDataSet.h"
#include "XS/selectors/XDisplayList.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/textures/XTextureMap.h"
#include "XS/uniforms/XUniform.h"
#include "metal/MTLCommandBuffer.h"
#include "metal/MTLRenderCommandEncoder.h"

using namespace DrawTest;

namespace
{
const uint8_t kWhite[4] = {255, 255, 255, 255};
const uint8_t kRed[4] = {255, 0, 0, 255};
const uint8_t kBlack[4] = {0, 0, 0, 255};

template <class T> T* Add(XPsShaderInstance* instance, HuxPtr<T> attribute)
{
    Append(instance, &XPsShaderInstance::m_shaderAttributes, attribute.Get());
    return attribute.Get();
}

// A full-bright tinted quad of the core shader at depth z.
HuxPtr<XPsShape> TintedQuad(float x0, float x1, float z, float r, float g, float b)
{
    HuxPtr<XPsShaderInstance> instance =
        ShaderInstance("Root|CoreShaders|Trans_Emis", "Root.CoreShaders.Trans_Emis");
    AddTexture(instance, "Emissive1", TextureMap(SolidImage(4, 4, kWhite)));
    AddUniform(instance, Vector4("TintcolourColor", r, g, b, 1.0f));
    AddUniform(instance, Vector4("OpacitycolourColor", 1.0f, 1.0f, 1.0f, 1.0f));
    return Shape(instance, Quad(x0, -1.0f, x1, 1.0f, z), z);
}

HuxPtr<XGroup> Layer(std::initializer_list<XPsShape*> shapes)
{
    HuxPtr<XGroup> root = Make<XGroup>();
    for (XPsShape* shape : shapes)
        Append(root.Get(), &XGroup::m_children, shape);
    return root;
}

class DrawPathFixture
{
protected:
    void Start()
    {
        action = NewMetalDrawAction();
        context = NewRenderContext();
        ASSERT_EQ(action->SetRenderContext(context.Get()), S_OK);
    }

    // Culls the layer, then draws it into the pass.
    HRESULT Draw(XGroup* root, HMetalRenderEncoder* encoder)
    {
        CulledLayer layer = CullLayer(root);
        EXPECT_NE(layer.list, nullptr);
        action->SetRenderEncoder(encoder);
        const HRESULT hr = action->Apply(layer.list);
        action->SetRenderEncoder(nullptr);
        return hr;
    }

    HuxPtr<IXMetalDrawAction> action;
    HuxPtr<IXMetalRenderContext> context;
};

class RecordedDrawPath : public MetalDeviceTest::RecordingDeviceTest, public DrawPathFixture
{
protected:
    void SetUp() override
    {
        RecordingDeviceTest::SetUp();
        Start();
    }
    void TearDown() override
    {
        action.Reset();
        context.Reset();
        RecordingDeviceTest::TearDown();
    }
};

class VulkanDrawPath : public MetalDeviceTest::VulkanDeviceTest, public DrawPathFixture
{
protected:
    void SetUp() override
    {
        VulkanDeviceTest::SetUp();
        if (IsSkipped())
            return;
        Start();
    }
    void TearDown() override
    {
        action.Reset();
        context.Reset();
        RecordingDeviceTest::TearDown();
    }
};

std::vector<uint8_t> Colour(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255)
{
    return {r, g, b, a};
}
} // namespace

TEST_F(RecordedDrawPath, EachShapeSendsItsStatesBindingsAndDraw)
{
    // Nearest first: a blended interface quad without depth test and culling front faces ...
    HuxPtr<XPsShaderInstance> ui = ShaderInstance("Root|UI|UI_Trans_Emis", "Root.UI.UI_Trans_Emis");
    AddTexture(ui, "Emissive1", TextureMap(SolidImage(4, 4, kWhite)));
    XBlendModeGL* alpha = Add(ui.Get(), Make<XBlendModeGL>());
    alpha->m_sourceFactor = kBlendFactorSrcAlpha;
    alpha->m_destFactor = kBlendFactorOneMinusSrcAlpha;
    Add(ui.Get(), Make<XDepthTest>())->m_enable = false;
    Add(ui.Get(), Make<XCullFace>())->m_cullMode = kCullModeFront;
    HuxPtr<XPsShape> first = Shape(ui, Quad(-1, -1, 0, 0, 0.1f), 0.1f);

    // ... a tinted quad with a depth range, a stencil test and a depth bias, whose texture
    // coordinate is attribute 4 ...
    HuxPtr<XPsShape> second = TintedQuad(-0.5f, 0.5f, 0.5f, 0.0f, 1.0f, 0.0f);
    XPsShaderInstance* tinted = second->GetShaderInstance();
    XDepthTest* range = Add(tinted, Make<XDepthTest>());
    range->m_compareFunction = kCompareFunctionLess;
    range->m_nearZ = 0.25f;
    range->m_farZ = 0.75f;
    XStencilTest* stencil = Add(tinted, Make<XStencilTest>());
    stencil->m_enable = true;
    stencil->m_refValue = 3;
    stencil->m_depthPassOp = kStencilOpReplace;
    Add(tinted, Make<XPolygonOffset>())->m_zOffset = 1.5f;

    // ... and a creature quad of two textures, subtracted, without depth writes, in lines.
    HuxPtr<XPsShaderInstance> skurl =
        ShaderInstance("Root|SecondaryShaders|Trans_QyvSkurl", "Root.SecondaryShaders.Trans_QyvSkurl");
    AddTexture(skurl, "Emissive1", TextureMap(SolidImage(4, 4, kWhite)));
    AddTexture(skurl, "Texture0", TextureMap(SplitImage(4, 4, kRed, kBlack)));
    AddUniform(skurl, Vector4("SkurltintopacityColor", 0, 0, 0, 1));
    AddUniform(skurl, Vector4("SkurltintColor", 0, 0, 1, 1));
    XBlendModeGL* subtract = Add(skurl.Get(), Make<XBlendModeGL>());
    subtract->m_sourceFactor = kBlendFactorMinusOne;
    subtract->m_destFactor = kBlendFactorOne;
    Add(skurl.Get(), Make<XZBufferWriteEnable>())->m_enable = false;
    Add(skurl.Get(), Make<XFillMode>())->m_fillMode = kFillModeWireFrame;
    HuxPtr<XPsShape> third = Shape(skurl, Quad(0, 0, 1, 1, 0.9f), 0.9f);

    OffscreenPass pass(true);
    hostDevice->ClearRecordingLog();
    EXPECT_EQ(Draw(Layer({third, first, second}), pass.GetEncoder()), S_OK);
    EXPECT_EQ(pass.Finish(), 0u);
    MetalDeviceTest::ExpectGolden(StatesAtDraws(hostDevice->GetRecordingLog()), "draw/data/three_shapes.txt");

    // The next frame of the pass makes nothing again and sends the same calls.
    pass.Begin();
    hostDevice->ClearRecordingLog();
    EXPECT_EQ(Draw(Layer({third, first, second}), pass.GetEncoder()), S_OK);
    EXPECT_EQ(pass.Finish(), 0u);
    MetalDeviceTest::ExpectGolden(StatesAtDraws(hostDevice->GetRecordingLog()),
                                  "draw/data/three_shapes_again.txt");
}

TEST_F(RecordedDrawPath, UniformsGoWhereTheirLayoutPlacesThem)
{
    HuxPtr<XPsShape> shape = TintedQuad(-1, 1, 0.5f, 0.25f, 0.5f, 0.75f);
    OffscreenPass pass(true);
    CulledLayer layer = CullLayer(Layer({shape}));
    action->SetRenderEncoder(pass.GetEncoder());
    ASSERT_EQ(action->Apply(layer.list), S_OK);
    action->SetRenderEncoder(nullptr);
    pass.Finish();

    auto* buffer = static_cast<HMetalBuffer*>(shape->m_uniformBuffer);
    ASSERT_NE(buffer, nullptr);
    // The layout's 96 bytes, rounded up past the next multiple of 16.
    EXPECT_EQ(buffer->GetLength(), 112u);
    const float* values = static_cast<const float*>(buffer->GetContents());
    // World and view are the identity and the screen camera's projection maps depth [0, 1] onto
    // itself: the product is the identity.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(values[i], i % 5 == 0 ? 1.0f : 0.0f) << i;
    const float tint[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    EXPECT_EQ(0, std::memcmp(values + 16, tint, sizeof(tint))) << "TintcolourColor at 64";
    const float opacity[4] = {1, 1, 1, 1};
    EXPECT_EQ(0, std::memcmp(values + 20, opacity, sizeof(opacity))) << "OpacitycolourColor at 80";
}

TEST_F(VulkanDrawPath, AShapeWithTwoTextureStagesAppearsInTheFrame)
{
    // The creature shader tints where its mask texture is red: the left half here.
    HuxPtr<XPsShaderInstance> skurl =
        ShaderInstance("Root|SecondaryShaders|Trans_QyvSkurl", "Root.SecondaryShaders.Trans_QyvSkurl");
    AddTexture(skurl, "Emissive1", TextureMap(SolidImage(4, 4, kWhite)));
    AddTexture(skurl, "Texture0", TextureMap(SplitImage(4, 4, kRed, kBlack)));
    AddUniform(skurl, Vector4("SkurltintopacityColor", 0, 0, 0, 1));
    AddUniform(skurl, Vector4("SkurltintColor", 0, 0, 1, 1));
    HuxPtr<XPsShape> shape = Shape(skurl, Quad(-1, -1, 1, 0, 0.5f), 0.5f);

    const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    OffscreenPass pass(true, grey);
    EXPECT_EQ(Draw(Layer({shape}), pass.GetEncoder()), S_OK);
    EXPECT_EQ(pass.Finish(), 0u);
    // The quad covers the lower half (y up in the pass, rows down in the texture).
    EXPECT_EQ(pass.Pixel(16, 48), Colour(0, 0, 255)) << "tinted by the mask";
    EXPECT_EQ(pass.Pixel(48, 48), Colour(255, 255, 255)) << "untinted";
    EXPECT_EQ(pass.Pixel(16, 16), Colour(128, 128, 128)) << "outside the quad";
}

TEST_F(VulkanDrawPath, TheDepthTestKeepsTheNearerOfTwoOverlappingShapes)
{
    const struct
    {
        bool depthTest;
        std::vector<uint8_t> overlap;
    } cases[] = {
        // The nearer (red) shape is drawn first; the farther one is drawn over it only without
        // the depth test.
        {true, Colour(255, 0, 0)},
        {false, Colour(0, 255, 0)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.depthTest ? "depth test" : "no depth test");
        HuxPtr<XPsShape> nearer = TintedQuad(-1.0f, 0.5f, 0.2f, 1, 0, 0);
        HuxPtr<XPsShape> farther = TintedQuad(-0.5f, 1.0f, 0.8f, 0, 1, 0);
        // The attribute's defaults: less or equal, over the whole depth range.
        for (XPsShape* shape : {nearer.Get(), farther.Get()})
            Add(shape->GetShaderInstance(), Make<XDepthTest>())->m_enable = c.depthTest;
        OffscreenPass pass(true);
        EXPECT_EQ(Draw(Layer({farther, nearer}), pass.GetEncoder()), S_OK);
        EXPECT_EQ(pass.Finish(), 0u);
        EXPECT_EQ(pass.Pixel(4, 32), Colour(255, 0, 0));
        EXPECT_EQ(pass.Pixel(32, 32), c.overlap);
        EXPECT_EQ(pass.Pixel(60, 32), Colour(0, 255, 0));
    }
}

TEST_F(VulkanDrawPath, OneShapeUnderTwoTransformsIsDrawnAtBoth)
{
    // The same shape node placed twice in the layer: each draw takes its own world matrix.
    HuxPtr<XPsShape> shape = TintedQuad(-1.0f, -0.5f, 0.5f, 1, 0, 0);
    HuxPtr<XGroup> root = Make<XGroup>();
    for (float x : {0.0f, 1.5f})
    {
        HuxPtr<XGroup> placed = Make<XGroup>();
        HuxPtr<XMatrix> move = Make<XMatrix>();
        move->m_matrix = XMatrix::kIdentity;
        move->m_matrix.m[3][0] = x;
        placed->m_core = Ref(move.Get());
        Append(placed.Get(), &XGroup::m_children, shape.Get());
        Append(root.Get(), &XGroup::m_children, placed.Get());
    }
    OffscreenPass pass(false);
    EXPECT_EQ(Draw(root.Get(), pass.GetEncoder()), S_OK);
    EXPECT_EQ(pass.Finish(), 0u);
    EXPECT_EQ(pass.Pixel(8, 32), Colour(255, 0, 0)) << "first place";
    EXPECT_EQ(pass.Pixel(56, 32), Colour(255, 0, 0)) << "second place";
    EXPECT_EQ(pass.Pixel(32, 32), Colour(0, 0, 0)) << "between them";
}

TEST_F(VulkanDrawPath, AnIndexPastTheVerticesIsNotDrawn)
{
    // Indices come from the file: one that names a vertex the set does not hold must not send
    // the GPU past the vertex buffer.
    HuxPtr<XPsShape> shape = TintedQuad(-1.0f, 1.0f, 0.5f, 1, 0, 0);
    auto* set = XSCast<XPsGeoSet>(shape->m_geometry.Get());
    auto* indices = XSCast<XIndexSet>(set->m_indexSet.Get());
    const_cast<uint16_t*>(indices->m_index.GetElementsAs<uint16_t>())[4] = 60000;
    OffscreenPass pass(false);
    EXPECT_EQ(Draw(Layer({shape}), pass.GetEncoder()), S_OK);
    EXPECT_EQ(pass.Finish(), 0u);
    EXPECT_EQ(pass.Pixel(32, 32), Colour(0, 0, 0)) << "nothing drawn";
}

TEST_F(VulkanDrawPath, AStripSetDrawsItsPrimitivesFromPrimitiveCountPlusTwoIndices)
{
    // Type 1: two triangles from the four indices 0, 3, 1, 2 cover the whole quad.
    HuxPtr<XPsShape> shape = TintedQuad(-1.0f, 1.0f, 0.5f, 0, 0, 1);
    auto* set = XSCast<XPsGeoSet>(shape->m_geometry.Get());
    auto* indices = XSCast<XIndexSet>(set->m_indexSet.Get());
    auto* strip =
        static_cast<uint16_t*>(HuxArray::Resize(indices->m_index.GetField(), 4, sizeof(uint16_t), 0));
    const uint16_t order[4] = {0, 3, 1, 2};
    std::memcpy(strip, order, sizeof(order));
    set->m_type = kPsGeoType_IndexedTriangleStrip;
    set->m_primitiveCount = 2;
    OffscreenPass pass(false);
    EXPECT_EQ(Draw(Layer({shape}), pass.GetEncoder()), S_OK);
    EXPECT_EQ(pass.Finish(), 0u);
    for (const auto& [x, y] :
         {std::pair{4u, 4u}, std::pair{60u, 4u}, std::pair{4u, 60u}, std::pair{60u, 60u}})
        EXPECT_EQ(pass.Pixel(x, y), Colour(0, 0, 255)) << x << ", " << y;
}
