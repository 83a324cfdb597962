// Scene passes: what a new pass holds, the colour and code texts, the layer list and the
// references the pass keeps.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "XBase/HuxObject.h"
#include "XRender/scenescript/ScenePass.h"

namespace
{
// Checks scene passes made on their own, without a script: what a new one holds, how its colour
// and code turn into text, how its layer list shrinks and when it lets go of its render target.
// This minimal target offers a name and its interface table, which is enough to be held and
// counted. Each test makes its own passes on the stack, so the end of a scope runs the destructor
// that one of the tests depends on.
class FakeRenderTarget final : public HuxObject<IXRenderTarget, HUX::OnHeap>
{
public:
    const char* GetName() override { return "Target"; }
    HUX_BEGIN_INTERFACE_TABLE(FakeRenderTarget)
    HUX_INTERFACE_ENTRY(IXRenderTarget)
    HUX_END_INTERFACE_TABLE()
};

// Gives the total, the caller's own reference included, so 2 means the test and one other holder.
// The caller must hold one, or the Release here would destroy the object.
uint32_t References(IXUnknown* object)
{
    object->AddRef();
    return object->Release();
}

TEST(ScenePass, ANewPassHoldsItsDefaults)
{
    ScenePass pass;
    EXPECT_STREQ(pass.GetName(), "UNDEFINED");
    EXPECT_EQ(pass.GetCanvasIndex(), -1);
    EXPECT_EQ(pass.GetDisplayId(), -1);
    EXPECT_EQ(pass.GetTransparencyMode(), 0u);
    EXPECT_TRUE(pass.IsEnabled());
    EXPECT_EQ(pass.GetLayerCount(), 0u);
    EXPECT_EQ(pass.GetClearColourFlag(), 1);
    EXPECT_EQ(pass.GetClearDepthFlag(), 1);
    EXPECT_EQ(pass.GetUserValue(), -1);
    EXPECT_EQ(*pass.GetCode(), 0u);
    EXPECT_EQ(pass.GetRenderTarget(), nullptr);
    EXPECT_EQ(pass.GetCamera(), nullptr);
    EXPECT_EQ(pass.GetShadowPass(), nullptr);
    EXPECT_EQ(pass.GetRenderEncoder(), nullptr);
    const RenderTargetDesc& desc = *pass.GetRenderTargetDesc();
    EXPECT_EQ(desc.ColourAttachmentCount, 0u);
    // The attachment count is 0, yet all four slots already carry their defaults, so a slot
    // brought into use later starts from known values.
    for (uint32_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(desc.ColourStoreActions[i], 1u);
        EXPECT_EQ(desc.ColourLoadActions[i], 0u);
        EXPECT_EQ(desc.ColourTextures[i], nullptr);
    }
    EXPECT_EQ(desc.DepthStoreAction, 1u);
    EXPECT_EQ(desc.StencilStoreAction, 0u);
    EXPECT_EQ(desc.ClearDepth, 1.0);
    EXPECT_EQ(desc.UseDrawable, 0);
}

TEST(ScenePass, FormatsTheClearColourAsBytesAndWithTwoDecimals)
{
    ScenePass pass;
    const SceneColour colour = {1.0f, 0.5f, 0.0f, 1.0f};
    pass.SetClearColour(&colour);
    // Bytes are cut off, not rounded: 0.5 * 255 is 127.5 and gives 127.
    EXPECT_STREQ(pass.FormatClearColour(), "255,127,0,255");
    EXPECT_STREQ(pass.FormatClearColourFloat(), "1.00,0.50,0.00,1.00");

    // A host may store anything; the texts stay defined.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Converting such values straight to an integer is undefined in C++. The expected text shows
    // NaN taken as 0 and results out of range held at the ends of a 32-bit int, not at 0 and 255;
    // 0.999 * 255 is 254.745 and gives 254.
    const SceneColour odd = {nan, 1e30f, -1e30f, 0.999f};
    pass.SetClearColour(&odd);
    EXPECT_STREQ(pass.FormatClearColour(), "0,2147483647,-2147483648,254");
}

TEST(ScenePass, SetClearColourWithoutAColourClearsOnlyTheFlag)
{
    ScenePass pass;
    const SceneColour colour = {0.25f, 0.5f, 0.75f, 1.0f};
    pass.SetClearColour(&colour);
    EXPECT_EQ(pass.GetClearColourFlag(), 1);
    pass.SetClearColour(nullptr);
    EXPECT_EQ(pass.GetClearColourFlag(), 0);
    // The old colour stays byte for byte, so only the flag tells whether the pass clears its
    // colour.
    EXPECT_EQ(std::memcmp(pass.GetClearColour(), &colour, sizeof(colour)), 0);
}

TEST(ScenePass, CodeTextReadsTheLowByteFirstUpToAZero)
{
    // Reading stops at the first zero byte, whatever lies above it: 0x00420041 has 'A', then zero,
    // so the 'B' in its third byte is not reached.
    const struct
    {
        uint32_t code;
        const char* text;
    } kCases[] = {
        {'D' | ('E' << 8) | ('F' << 16) | (uint32_t{'R'} << 24), "DEFR"},
        {0x4241, "AB"},
        {0x41004200, ""}, // low byte zero
        {0, ""},
        {0x00420041, "A"},
    };
    ScenePass pass;
    for (const auto& c : kCases)
    {
        pass.SetCode(c.code);
        EXPECT_STREQ(pass.GetCodeText(), c.text) << std::hex << c.code;
    }
    EXPECT_EQ(MakeSceneCode("AB"), 0x4241u);
    // 'D' (0x44) goes into the lowest byte and 'R' (0x52) into the highest; the "AG" that follows
    // is dropped.
    EXPECT_EQ(MakeSceneCode("DEFRAG"), 0x52464544u) << "four bytes at most";
    EXPECT_EQ(MakeSceneCode(""), 0u);
    // A signed char would be widened to 0xFFFFFFFF here.
    EXPECT_EQ(MakeSceneCode("\xFF"), 0xFFu) << "bytes are unsigned";
}

TEST(ScenePass, RemoveLayerTakesOnlyAMatchingFirstEntry)
{
    // Only the front of the list is compared. With 3, 5 the call for 5 changes nothing, while with
    // 5, 3 it leaves 3.
    ScenePass tail;
    tail.AddLayer(3);
    tail.AddLayer(5);
    tail.RemoveLayer(5);
    ASSERT_EQ(tail.GetLayerCount(), 2u);
    EXPECT_EQ(tail.GetLayerIndex(1), 5u);

    ScenePass head;
    head.AddLayer(5);
    head.AddLayer(3);
    head.RemoveLayer(5);
    ASSERT_EQ(head.GetLayerCount(), 1u);
    EXPECT_EQ(head.GetLayerIndex(0), 3u);
    head.RemoveLayer(3);
    // The list is empty by now, so the call has no first entry to compare and must do nothing.
    head.RemoveLayer(3);
    EXPECT_EQ(head.GetLayerCount(), 0u);
}

TEST(ScenePass, HoldsOneReferenceOnItsRenderTargetUntilTheCanvasIsSetAgain)
{
    HuxPtr<FakeRenderTarget> target(new FakeRenderTarget);
    {
        ScenePass pass;
        pass.SetRenderTarget(target);
        EXPECT_EQ(References(target), 2u);
        // Choosing a canvas also drops the target and its reference, so a target has to be set
        // after the canvas, not before it.
        pass.SetCanvas(4);
        EXPECT_EQ(pass.GetCanvasIndex(), 4);
        EXPECT_EQ(pass.GetRenderTarget(), nullptr);
        EXPECT_EQ(References(target), 1u);
        // Set again so that the destructor has a reference to release; otherwise the count after
        // the block would be 1 either way.
        pass.SetRenderTarget(target);
    }
    EXPECT_EQ(References(target), 1u) << "the pass's destructor released it";
}

TEST(ScenePass, ShadowFromForgetsTheResolvedPass)
{
    ScenePass source;
    ScenePass pass;
    pass.SetShadowPass(&source);
    // Storing a name clears the pointer resolved earlier, so the name has to be set before the
    // resolved pass.
    pass.SetShadowFrom("Sun");
    EXPECT_STREQ(pass.GetShadowFrom(), "Sun");
    EXPECT_EQ(pass.GetShadowPass(), nullptr);
}

TEST(ScenePass, TheRenderTargetDescriptionIsCopiedWhole)
{
    // ClearDepth is left alone, so the 1.0 expected at the end is the description's own default
    // carried across with the fields set here.
    RenderTargetDesc desc;
    desc.ColourAttachmentCount = 2;
    desc.ClearColours[1][2] = 0.5;
    desc.ClearStencil = 7;
    desc.UseDrawable = 1;
    ScenePass pass;
    pass.SetRenderTargetDesc(desc);
    const RenderTargetDesc& copy = *pass.GetRenderTargetDesc();
    EXPECT_EQ(copy.ColourAttachmentCount, 2u);
    EXPECT_EQ(copy.ClearColours[1][2], 0.5);
    EXPECT_EQ(copy.ClearStencil, 7u);
    EXPECT_EQ(copy.UseDrawable, 1);
    EXPECT_EQ(copy.ClearDepth, 1.0);
}
} // namespace
