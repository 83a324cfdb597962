// The Metal draw action as its handlers drive it: the walk (null nodes, groups, pass codes),
// the texture stages and scratch block PreApply prepares, the render-state handlers' writes into
// the encoder's descriptions and calls, texture slots found once per shape, programs and light
// scopes.
#include <gtest/gtest.h>

#include <string>

#include "HUX/src/XRender/draw/DrawTestKit.h"
#include "XRender/draw/XMetalDrawAction.h"
#include "XRender/metal/HMetalCommandBuffer.h"
#include "XRender/metal/HMetalRenderEncoder.h"
#include "XRender/metal/HMetalRenderPass.h"
#include "XS/actions/cullsort/XLightRecordList.h"
#include "XS/actions/states/XStateManager.h"
#include "XS/actions/states/XStateManagerSingleton.h"
#include "XS/attributes/XBlendModeGL.h"
#include "XS/attributes/XCullFace.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/attributes/XFillMode.h"
#include "XS/attributes/XPolygonOffset.h"
#include "XS/attributes/XStencilTest.h"
#include "XS/attributes/XZBufferWriteEnable.h"
#include "XS/lights/XLightScope.h"
#include "XS/lights/XPsLight.h"
#include "XS/nodes/XGroup.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/programs/XPsProgReference.h"
#include "XS/shaderinstances/XPsProxyTexture.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsShaderPrototype.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/textures/XTextureStage.h"
#include "metal/MTLCommandBuffer.h"
#include "metal/MTLRenderCommandEncoder.h"

using namespace DrawTest;

namespace
{
// Runs the action against a recording device: state can be checked in the encoder's descriptions
// right after a walk, or in the log of calls once the pass has been committed.
class XMetalDrawActionTest : public MetalDeviceTest::RecordingDeviceTest
{
protected:
    void SetUp() override
    {
        // The base sets up first and tears down last, so the action and the context are made and
        // released while the device fixture is still in place.
        RecordingDeviceTest::SetUp();
        action = NewMetalDrawAction();
        ASSERT_TRUE(action);
        context = NewRenderContext();
        ASSERT_EQ(action->SetRenderContext(context.Get()), S_OK);
    }

    void TearDown() override
    {
        // The action holds a reference to the context, so it goes first and the context's own
        // Reset can then drop the last one held here.
        action.Reset();
        context.Reset();
        RecordingDeviceTest::TearDown();
    }

    XMetalDrawAction* Metal() const { return static_cast<XMetalDrawAction*>(action.Get()); }

    // A pass of colourAttachments attachments (the first a texture) with its encoder, handed to
    // the action.
    HMetalRenderEncoder* OpenPass(uint32_t colourAttachments = 1)
    {
        pass = device->CreateRenderPass("Pass");
        EXPECT_EQ(device->BindDrawable(pass), 0);
        pass->SetColourAttachmentCount(colourAttachments);
        commandBuffer = device->CreateCommandBuffer(false);
        encoder = device->CreateRenderEncoder(commandBuffer, pass);
        EXPECT_NE(encoder, nullptr);
        action->SetRenderEncoder(encoder);
        return encoder;
    }

    // The calls the pass recorded, once it has run.
    std::string Commit()
    {
        action->SetRenderEncoder(nullptr);
        encoder->GetMTLEncoder()->endEncoding();
        // Clearing here drops what was logged while the pass was set up and encoded, so the
        // returned text covers just what the commit plays back.
        hostDevice->ClearRecordingLog();
        commandBuffer->GetMTLCommandBuffer()->commit();
        commandBuffer->GetMTLCommandBuffer()->waitUntilCompleted();
        return hostDevice->GetRecordingLog();
    }

    // A shape whose shader carries the attributes.
    HuxPtr<XPsShape> ShapeWith(std::initializer_list<XContainer*> attributes)
    {
        HuxPtr<XPsShaderInstance> instance = ShaderInstance("Root|UI|UI_Trans_Emis", "Root.UI.UI_Trans_Emis");
        // The array takes its own reference, so callers may pass temporaries: they live until the
        // full ShapeWith expression ends, by which time the array holds them.
        for (XContainer* attribute : attributes)
            Append(instance.Get(), &XPsShaderInstance::m_shaderAttributes, attribute);
        return Shape(instance, nullptr);
    }

    HuxPtr<IXMetalDrawAction> action;
    HuxPtr<IXMetalRenderContext> context;
    HMetalRenderPass* pass = nullptr;
    HMetalCommandBuffer* commandBuffer = nullptr;
    HMetalRenderEncoder* encoder = nullptr;
};

template <class T> HuxPtr<T> Attribute()
{
    return Make<T>();
}
} // namespace

// The null check comes ahead of PreApply. The scratch block serves as the witness: still missing
// after the null node, present after an empty group, with a size of 128 x 1024 = 131072.
TEST_F(XMetalDrawActionTest, ANullNodeRunsNeitherPreApplyNorAHandler)
{
    EXPECT_EQ(action->Apply(nullptr), E_FAIL);
    EXPECT_EQ(Metal()->GetScratch(), nullptr) << "PreApply makes the scratch block";
    HuxPtr<XGroup> group = Make<XGroup>();
    EXPECT_EQ(action->Apply(group), S_OK);
    EXPECT_NE(Metal()->GetScratch(), nullptr);
    EXPECT_EQ(Metal()->GetScratchSize(), 131072u);
}

TEST_F(XMetalDrawActionTest, PreApplyLeavesEightTextureStagesRequestingTheDefault)
{
    // The default stage is made once the stage class is in use.
    Make<XTextureStage>();
    XStateManager* manager = action->GetStateManager();
    ASSERT_NE(manager, nullptr);
    // Both lists start at a wrong length and filled with nulls, so the test sees them cut to eight
    // and the requested entries filled in, not merely left as they were.
    manager->m_requestedStages.assign(11, nullptr);
    manager->m_appliedStages.assign(11, nullptr);
    // Binding the dispatch table is enough to prepare the stages; no node is walked here.
    ASSERT_EQ(action->BindDispatchTable(), S_OK);
    ASSERT_EQ(manager->m_requestedStages.size(), 8u);
    ASSERT_EQ(manager->m_appliedStages.size(), 8u);
    XTextureStage* stage = XStateManagerSingleton::GetInstance()->GetDefaultTextureStage();
    // Without this check a missing default would compare equal to stages left null and the loop
    // would pass for the wrong reason.
    ASSERT_NE(stage, nullptr);
    for (XTextureStage* requested : manager->m_requestedStages)
        EXPECT_EQ(requested, stage);
}

// A walk with no encoder still succeeds; the handlers simply write nothing. The encoder exists but
// is detached, so its descriptions can be compared before and after.
TEST_F(XMetalDrawActionTest, WithoutAnEncoderTheStateHandlersLeaveEveryDescriptionAlone)
{
    OpenPass();
    action->SetRenderEncoder(nullptr);
    const DepthStencilKey depth = encoder->GetState().depthStencilKey;
    // The chained assignment clears the encoder's flag and keeps that zero as the expected value,
    // so a handler that marked the description changed would be noticed.
    const uint8_t depthChanged = encoder->GetState().depthStencilChanged = 0;
    const uint8_t pipelineChanged = encoder->GetState().pipelineChanged = 0;

    // Each attribute gets a setting that would leave a trace if its handler wrote: an enabled
    // stencil test, depth writes off, a source-alpha blend and a nonzero offset.
    HuxPtr<XStencilTest> stencil = Attribute<XStencilTest>();
    stencil->m_enable = true;
    HuxPtr<XDepthTest> test = Attribute<XDepthTest>();
    HuxPtr<XZBufferWriteEnable> write = Attribute<XZBufferWriteEnable>();
    write->m_enable = false;
    HuxPtr<XBlendModeGL> blend = Attribute<XBlendModeGL>();
    blend->m_sourceFactor = kBlendFactorSrcAlpha;
    HuxPtr<XPolygonOffset> offset = Attribute<XPolygonOffset>();
    offset->m_zOffset = 1.0f;
    EXPECT_EQ(action->Apply(ShapeWith({stencil, test, write, blend, offset})), S_OK);

    EXPECT_TRUE(encoder->GetState().depthStencilKey == depth);
    EXPECT_EQ(encoder->GetState().depthStencilChanged, depthChanged);
    EXPECT_EQ(encoder->GetState().pipelineChanged, pipelineChanged);
    action->SetRenderEncoder(encoder);
    const std::string log = Commit();
    EXPECT_EQ(log.find("setDepthBias"), std::string::npos) << log;
    EXPECT_EQ(log.find("setStencilReferenceValue"), std::string::npos) << log;
}

// One pair of factors drives both colour and alpha, and the handler writes the translated pair
// into the pass's pipeline description.
TEST_F(XMetalDrawActionTest, BlendFactorsMapToTheAttachmentsOfThePass)
{
    // The expected numbers are Metal's enum values. Metal has no factor of minus one, so the sign
    // moves into the operation: a negative source uses reverse subtract (2), giving destination
    // minus source, and a negative destination uses subtract (1). With MinusOne and SrcColor the
    // result is destination x source colour - source x 1. One with Zero just copies the source, so
    // it does not count as blending.
    const struct
    {
        uint32_t source, destination;
        uint32_t operation, sourceMetal, destinationMetal;
        bool blending;
    } cases[] = {
        {kBlendFactorOne, kBlendFactorZero, 0, 1, 1, false},
        {kBlendFactorSrcAlpha, kBlendFactorOneMinusSrcAlpha, 0, 4, 5, true},
        {kBlendFactorMinusOne, kBlendFactorMinusOne, 2, 1, 0, true},
        {kBlendFactorMinusOne, kBlendFactorSrcColor, 2, 1, 2, true},
        {kBlendFactorDestColor, kBlendFactorMinusOne, 1, 6, 1, true},
        {kBlendFactorOneMinusDestColor, kBlendFactorDestAlpha, 0, 7, 8, true},
        {kBlendFactorOneMinusSrcColor, kBlendFactorOneMinusDestAlpha, 0, 3, 9, true},
        {kBlendFactorSrcAlphaSaturate, kBlendFactorOne, 0, 10, 1, true},
    };
    OpenPass();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "factors " << c.source << ", " << c.destination);
        HuxPtr<XBlendModeGL> blend = Attribute<XBlendModeGL>();
        blend->m_sourceFactor = c.source;
        blend->m_destFactor = c.destination;
        // Reset for each case, so the 1 expected below belongs to this walk. It is expected for
        // the first row too, even though that row does not blend.
        encoder->GetState().pipelineChanged = 0;
        EXPECT_EQ(action->Apply(ShapeWith({blend})), S_OK);
        const HMetalColourAttachmentKey& key = encoder->GetState().pipelineKey.colourAttachments[0];
        EXPECT_EQ(key.rgbBlendOperation, c.operation);
        EXPECT_EQ(key.alphaBlendOperation, c.operation);
        EXPECT_EQ(key.sourceRGBFactor, c.sourceMetal);
        EXPECT_EQ(key.sourceAlphaFactor, c.sourceMetal);
        EXPECT_EQ(key.destinationRGBFactor, c.destinationMetal);
        EXPECT_EQ(key.destinationAlphaFactor, c.destinationMetal);
        EXPECT_EQ(key.IsBlending(), c.blending);
        EXPECT_EQ(encoder->GetState().pipelineChanged, 1);
    }
    Commit();
}

TEST_F(XMetalDrawActionTest, BlendingReachesAtMostFourAttachments)
{
    OpenPass(6);
    // The description starts at 2 while the pass has 6 attachments. Ending at 4 shows that the
    // count is taken from the pass and capped, min(6, 4), rather than left at its earlier value.
    encoder->GetState().pipelineKey.colourAttachmentCount = 2;
    HuxPtr<XBlendModeGL> blend = Attribute<XBlendModeGL>();
    blend->m_sourceFactor = kBlendFactorSrcAlpha;
    blend->m_destFactor = kBlendFactorOneMinusSrcAlpha;
    EXPECT_EQ(action->Apply(ShapeWith({blend})), S_OK);
    const PipelineKey& key = encoder->GetState().pipelineKey;
    EXPECT_EQ(key.colourAttachmentCount, 4u);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_TRUE(key.colourAttachments[i].IsBlending()) << i;
    Commit();

    // No colour attachment: nothing changes.
    OpenPass(0);
    // With the flag cleared first, a zero afterwards shows that the handler returned without
    // marking the pipeline for a new lookup.
    encoder->GetState().pipelineChanged = 0;
    EXPECT_EQ(action->Apply(ShapeWith({blend})), S_OK);
    EXPECT_EQ(encoder->GetState().pipelineKey.colourAttachmentCount, 0u);
    EXPECT_EQ(encoder->GetState().pipelineChanged, 0);
    Commit();
}

TEST_F(XMetalDrawActionTest, DepthTestsTakeTheirCompareFunctionAndDepthRange)
{
    OpenPass();
    // The rectangle uses four different numbers so that the check below can tell that the handler
    // replaces just the depth range and keeps x, y, width and height.
    encoder->SetViewport(2, 3, 40, 50, 0, 1);
    HuxPtr<XDepthTest> test = Attribute<XDepthTest>();
    test->m_compareFunction = kCompareFunctionGreater;
    test->m_nearZ = 0.25f;
    test->m_farZ = 0.75f;
    EXPECT_EQ(action->Apply(ShapeWith({test})), S_OK);
    EXPECT_EQ(encoder->GetState().depthStencilKey.depthCompareFunction, uint32_t(kCompareFunctionGreater));
    // 0.25 and 0.75 are exact in binary, so the float attributes can be compared with the
    // encoder's doubles without a tolerance.
    const double expected[6] = {2, 3, 40, 50, 0.25, 0.75};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(encoder->GetState().viewport[i], expected[i]) << i;

    // Off: compare Always, the viewport as it was.
    HuxPtr<XDepthTest> off = Attribute<XDepthTest>();
    off->m_enable = false;
    // A near value that differs from the current 0.25 would show up in the viewport if a disabled
    // test still applied its range.
    off->m_nearZ = 0.5f;
    EXPECT_EQ(action->Apply(ShapeWith({off})), S_OK);
    EXPECT_EQ(encoder->GetState().depthStencilKey.depthCompareFunction, uint32_t(kCompareFunctionAlways));
    EXPECT_EQ(encoder->GetState().viewport[4], 0.25);
    const std::string log = Commit();
    EXPECT_NE(log.find("setViewport 2 3 40 50 0.25 0.75"), std::string::npos) << log;
}

// The three logged numbers are bias, slope scale and clamp. The clamp follows the sign of the
// offset: 1 for a positive one, 0 for a negative one.
TEST_F(XMetalDrawActionTest, PolygonOffsetsSendADepthBiasUnlessZero)
{
    // The first row has a slope of 3 but still sends nothing: the offset alone decides whether a
    // bias is sent.
    const struct
    {
        float offset, slope;
        const char* sent; // null: nothing
    } cases[] = {
        {0.0f, 3.0f, nullptr},
        {2.0f, 0.5f, "setDepthBias 2 0.5 1"},
        {-2.0f, 0.5f, "setDepthBias -2 0.5 0"},
    };
    for (const auto& c : cases)
    {
        // A pass for each case gives it an encoder with no bias set earlier and a log of its own.
        OpenPass();
        HuxPtr<XPolygonOffset> offset = Attribute<XPolygonOffset>();
        offset->m_zOffset = c.offset;
        offset->m_zSlopeScale = c.slope;
        EXPECT_EQ(action->Apply(ShapeWith({offset})), S_OK);
        const std::string log = Commit();
        if (c.sent == nullptr)
            EXPECT_EQ(log.find("setDepthBias"), std::string::npos) << log;
        else
            EXPECT_NE(log.find(c.sent), std::string::npos) << log;
    }
}

// A zero offset normally sends nothing, but it must be sent when a bias is in force, because the
// encoder keeps its bias until told otherwise. The first plain shape clears it; the second finds
// nothing left to clear.
TEST_F(XMetalDrawActionTest, ABiasIsTakenBackFromTheShapesAfterIt)
{
    OpenPass();
    HuxPtr<XPolygonOffset> offset = Attribute<XPolygonOffset>();
    offset->m_zOffset = 2.0f;
    EXPECT_EQ(action->Apply(ShapeWith({offset})), S_OK);
    EXPECT_EQ(action->Apply(ShapeWith({})), S_OK);
    EXPECT_EQ(action->Apply(ShapeWith({})), S_OK);
    const std::string log = Commit();
    const size_t biased = log.find("setDepthBias 2 0 1");
    const size_t cleared = log.find("setDepthBias 0 0 0");
    ASSERT_NE(biased, std::string::npos) << log;
    ASSERT_NE(cleared, std::string::npos) << "the next shape's default offset takes it back: " << log;
    EXPECT_LT(biased, cleared);
    // The search starts just past the clearing call, so any further bias call, whatever its
    // values, fails the test.
    EXPECT_EQ(log.find("setDepthBias", cleared + 1), std::string::npos) << "and only once: " << log;
}

// The action's two switches win over the attributes: the last row asks for back-face culling and
// solid fill but gets no culling and lines.
TEST_F(XMetalDrawActionTest, CullAndFillModesFollowTheOverrides)
{
    // Expected numbers are Metal's: culling 0 none, 1 front, 2 back; fill 0 solid, 1 lines. Metal
    // has no point fill, so the point mode becomes lines, as does the invalid one, and ForceBack
    // is sent like Back.
    const struct
    {
        uint32_t cull;
        uint8_t cullDisabled;
        uint32_t fill;
        uint8_t wireframe;
        const char* cullSent;
        const char* fillSent;
    } cases[] = {
        {kCullModeOff, 0, kFillModeSolid, 0, "setCullMode 0", "setTriangleFillMode 0"},
        {kCullModeFront, 0, kFillModeWireFrame, 0, "setCullMode 1", "setTriangleFillMode 1"},
        {kCullModeBack, 0, kFillModePoint, 0, "setCullMode 2", "setTriangleFillMode 1"},
        {kCullModeForceBack, 0, kFillModeInvalid, 0, "setCullMode 2", "setTriangleFillMode 1"},
        {kCullModeBack, 1, kFillModeSolid, 1, "setCullMode 0", "setTriangleFillMode 1"},
    };
    for (const auto& c : cases)
    {
        OpenPass();
        // Both switches are set before the walk because the handlers take them into account at the
        // time they send the modes.
        action->SetCullDisabled(c.cullDisabled);
        action->SetWireframe(c.wireframe);
        HuxPtr<XCullFace> cull = Attribute<XCullFace>();
        cull->m_cullMode = c.cull;
        HuxPtr<XFillMode> fill = Attribute<XFillMode>();
        fill->m_fillMode = c.fill;
        EXPECT_EQ(action->Apply(ShapeWith({cull, fill})), S_OK);
        const std::string log = Commit();
        EXPECT_NE(log.find(c.cullSent), std::string::npos) << log;
        EXPECT_NE(log.find(c.fillSent), std::string::npos) << log;
    }
}

// The same shape, with the same fill attribute object, is walked three times. Nothing in the scene
// changes before the third walk, so the new mode reaches the encoder because of SetWireframe
// alone.
TEST_F(XMetalDrawActionTest, SettingWireframeSendsTheFillModeAgain)
{
    OpenPass();
    HuxPtr<XPsShape> shape = ShapeWith({Attribute<XFillMode>()});
    EXPECT_EQ(action->Apply(shape), S_OK);
    EXPECT_EQ(action->Apply(shape), S_OK);
    action->SetWireframe(1);
    EXPECT_EQ(action->Apply(shape), S_OK);
    const std::string log = Commit();
    EXPECT_NE(log.find("setTriangleFillMode 0"), std::string::npos) << log;
    EXPECT_NE(log.find("setTriangleFillMode 1"), std::string::npos) << "sent again as lines: " << log;
}

// The attribute's one mask fills both the read and the write mask, and the reference value goes
// out as an encoder call instead of into the description.
TEST_F(XMetalDrawActionTest, StencilTestsSetTheReferenceAndTheirOperations)
{
    OpenPass();
    HuxPtr<XStencilTest> stencil = Attribute<XStencilTest>();
    stencil->m_enable = true;
    stencil->m_compareFunction = kCompareFunctionEqual;
    stencil->m_failOp = kStencilOpZero;
    stencil->m_depthFailOp = kStencilOpInvert;
    stencil->m_depthPassOp = kStencilOpIncrWrap;
    stencil->m_refValue = 9;
    stencil->m_testMask = 0x0F;
    EXPECT_EQ(action->Apply(ShapeWith({stencil})), S_OK);
    // Held by reference, so after the second walk the same name reads the values for the disabled
    // test.
    DepthStencilKey& key = encoder->GetState().depthStencilKey;
    EXPECT_EQ(key.stencilCompareFunction, 2u);
    EXPECT_EQ(key.stencilFailureOperation, 1u);
    EXPECT_EQ(key.depthFailureOperation, 5u);
    EXPECT_EQ(key.depthStencilPassOperation, 6u);
    EXPECT_EQ(key.readMask, 0x0Fu);
    EXPECT_EQ(key.writeMask, 0x0Fu);

    HuxPtr<XStencilTest> off = Attribute<XStencilTest>();
    EXPECT_EQ(action->Apply(ShapeWith({off})), S_OK);
    // Off is expressed as Metal values that let everything through: compare Always (7), Keep (0)
    // on both failures. The pass operation is Replace (2), but with a write mask of 0 it changes
    // no stencil bits.
    EXPECT_EQ(key.stencilCompareFunction, 7u);
    EXPECT_EQ(key.stencilFailureOperation, 0u);
    EXPECT_EQ(key.depthFailureOperation, 0u);
    EXPECT_EQ(key.depthStencilPassOperation, 2u);
    EXPECT_EQ(key.readMask | key.writeMask, 0u);
    const std::string log = Commit();
    EXPECT_NE(log.find("setStencilReferenceValue 9"), std::string::npos) << log;
}

// A shape is skipped when its code and the pass index are both nonzero and differ. Zero on either
// side acts as a wildcard: code 3 is drawn in pass 0, and code 0 in pass 5.
TEST_F(XMetalDrawActionTest, ShapesOfAnotherPassCodeAreSkipped)
{
    const struct
    {
        uint32_t shapeCode, passIndex;
        bool drawn;
    } cases[] = {
        {3, 5, false}, {3, 0, true}, {3, 3, true}, {0, 5, true}, {0, 0, true},
    };
    for (const auto& c : cases)
    {
        HuxPtr<XPsShape> shape = ShapeWith({});
        shape->m_passTag = c.shapeCode;
        // The current shape serves as the sign that a shape was taken, so it is cleared before
        // each case; otherwise the shape of the previous case would remain.
        Metal()->SetCurrentShape(nullptr);
        action->SetPassIndex(&c.passIndex);
        // Skipping answers S_OK too, so a group would go on to its next child.
        EXPECT_EQ(action->Apply(shape), S_OK);
        EXPECT_EQ(Metal()->GetCurrentShape() == shape.Get(), c.drawn)
            << "shape code " << c.shapeCode << ", pass " << c.passIndex;
    }
}

// Slots are looked up by parameter name once and kept on the shape, one entry per texture in
// order. A name the program lacks gets kNoSlot and does not make the walk fail.
TEST_F(XMetalDrawActionTest, TextureSlotsAreFoundOnAShapesFirstVisitOnly)
{
    HuxPtr<XPsShape> shape = ShapeWith({});
    XPsShaderInstance* instance = shape->GetShaderInstance();
    const uint8_t white[4] = {255, 255, 255, 255};
    AddTexture(instance, "Emissive1", TextureMap(SolidImage(4, 4, white)));
    AddTexture(instance, "NoSuchTexture", TextureMap(SolidImage(4, 4, white)));
    EXPECT_EQ(action->Apply(shape), S_OK);
    ASSERT_TRUE(shape->m_textureParameterHandlesValid);
    ASSERT_EQ(shape->m_textureParameterHandles.GetCount(), 2u);
    EXPECT_EQ(shape->m_textureParameterHandles.GetElementsAs<uint32_t>()[0], 0u);
    EXPECT_EQ(shape->m_textureParameterHandles.GetElementsAs<uint32_t>()[1], XPsShape::kNoSlot);

    // A new name is not looked up again until the handles are no longer valid.
    instance->GetTexture(1)->m_psParameterName = "Emissive1";
    EXPECT_EQ(action->Apply(shape), S_OK);
    EXPECT_EQ(shape->m_textureParameterHandles.GetElementsAs<uint32_t>()[1], XPsShape::kNoSlot);
    shape->m_textureParameterHandlesValid = false;
    EXPECT_EQ(action->Apply(shape), S_OK);
    EXPECT_EQ(shape->m_textureParameterHandles.GetElementsAs<uint32_t>()[1], 0u);
}

// Children are visited in order and the first failure ends the visit and becomes the group's
// result. The failing node stands between two shapes so that the current shape tells how far the
// walk got.
TEST_F(XMetalDrawActionTest, AGroupVisitsItsCoreOrItsChildrenUpToAFailure)
{
    HuxPtr<XPsShape> first = ShapeWith({});
    HuxPtr<XPsShape> last = ShapeWith({});
    // Without a render context a proxy texture finds nothing and fails.
    HuxPtr<XPsProxyTexture> failing = Make<XPsProxyTexture>();
    HuxPtr<XGroup> group = Make<XGroup>();
    Append(group.Get(), &XGroup::m_children, first.Get());
    Append(group.Get(), &XGroup::m_children, failing.Get());
    Append(group.Get(), &XGroup::m_children, last.Get());
    action->SetRenderContext(nullptr);
    EXPECT_EQ(action->Apply(group), E_FAIL);
    EXPECT_EQ(Metal()->GetCurrentShape(), first.Get()) << "the third child is not visited";

    // With a core only the core is visited.
    Metal()->SetCurrentShape(nullptr);
    // The children are still in place, the failing one included, so S_OK shows that a core
    // replaces them rather than being visited in addition.
    group->m_core = Ref(Make<XLightScope>());
    EXPECT_EQ(action->Apply(group), S_OK);
    EXPECT_EQ(Metal()->GetCurrentShape(), nullptr);
}

// Both references name the same program and differ just in type, so the type alone decides which
// one gets its device function.
TEST_F(XMetalDrawActionTest, APrototypeVisitsOnlyItsSkinnedVertexReferences)
{
    HuxPtr<XPsShaderPrototype> prototype = Make<XPsShaderPrototype>();
    HuxPtr<XPsProgReference> vertex = Make<XPsProgReference>();
    vertex->m_name = "Root.UI.UI_Trans_Emis.Vert";
    vertex->m_type = kPsProgType_Vert;
    HuxPtr<XPsProgReference> skinned = Make<XPsProgReference>();
    skinned->m_name = "Root.UI.UI_Trans_Emis.Vert";
    skinned->m_type = kPsProgType_SkinnedVert;
    Append(prototype.Get(), &XPsShaderPrototype::m_programs, vertex.Get());
    Append(prototype.Get(), &XPsShaderPrototype::m_programs, skinned.Get());
    EXPECT_EQ(action->Apply(prototype), S_OK);
    EXPECT_EQ(vertex->m_deviceFunction, nullptr);
    EXPECT_EQ(skinned->m_deviceFunction, device->GetFunction("UI_Trans_Emis_vs"));
    // The visit also clears the prototype's changed mark.
    EXPECT_FALSE(XSIsChanged(prototype.Get()));
}

// With the flag set, visiting a scope takes the recorded lights out of scope and brings the
// scope's own lights in. With the flag at 0 both keep the state they had.
TEST_F(XMetalDrawActionTest, LightScopesMoveLightsInScopeWhileTheContextAllowsIt)
{
    HuxPtr<XPsLight> recorded = Make<XPsLight>();
    recorded->m_inScope = true;
    HuxPtr<XPsLight> scoped = Make<XPsLight>();
    XLightRecordList records;
    // The matrix plays no part here; the record merely makes the light known to the action.
    ASSERT_TRUE(records.Append(recorded.Get(), XMatrix4f{}));
    action->SetLightRecords(&records);
    HuxPtr<XLightScope> scope = Make<XLightScope>();
    Append(scope.Get(), &XLightScope::m_lights, scoped.Get());

    context->SetLightScopeFlag(0);
    EXPECT_EQ(action->Apply(scope), S_OK);
    EXPECT_TRUE(recorded->m_inScope);
    EXPECT_FALSE(scoped->m_inScope);

    // The same scope is visited again with just the context's flag changed, so the different
    // outcome comes from the flag.
    context->SetLightScopeFlag(1);
    EXPECT_EQ(action->Apply(scope), S_OK);
    EXPECT_FALSE(recorded->m_inScope);
    EXPECT_TRUE(scoped->m_inScope);
    // The records are local to this test and the action lives until TearDown, so the pointer is
    // withdrawn before the list is destroyed.
    action->SetLightRecords(nullptr);
}

// A geometry set is drawn for the shape being visited, so one applied by itself fails, and it does
// so before any vertex buffer is made for it.
TEST_F(XMetalDrawActionTest, AGeometrySetWithoutACurrentShapeFails)
{
    HuxPtr<XPsGeoSet> quad = Quad(0, 0, 1, 1, 0);
    EXPECT_EQ(action->Apply(quad), E_FAIL);
    EXPECT_EQ(quad->m_renderCache.vertexBuffer, nullptr);
}

// Both actions share one state manager, which serves the action attached last. When that action
// goes, the manager is left with none; it does not return to the earlier one.
TEST_F(XMetalDrawActionTest, AnActionGoneNoLongerServesTheStateManager)
{
    XStateManager* manager = action->GetStateManager();
    HuxPtr<IXMetalDrawAction> later = NewMetalDrawAction();
    EXPECT_EQ(manager->GetAction(), static_cast<IXAction*>(later.Get())) << "the one attached last";
    // This pointer holds the only reference, so the later action is destroyed here and has to
    // detach itself; otherwise the manager would keep a dangling pointer.
    later.Reset();
    EXPECT_EQ(manager->GetAction(), nullptr);
    // The earlier action walks on; the manager has no action to send through.
    OpenPass();
    EXPECT_EQ(action->Apply(ShapeWith({Attribute<XCullFace>()})), S_OK);
    Commit();
}
