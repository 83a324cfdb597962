// Pass canvases: the engine image format to Metal pixel-format map, and a pass's render target
// made from its canvas's surfaces (sampling set up from the surface, image flags, the Metal
// textures and their usages), shared by a second pass of the same canvas.
#include <gtest/gtest.h>

#include <string>

#include "HUX/src/XRender/draw/DrawTestKit.h"
#include "HUX/src/XRender/metal/MetalDeviceTestKit.h"
#include "HUX/src/XRender/scenescript/SceneScriptTestKit.h"
#include "XRender/passes/XPassCanvas.h"
#include "XRender/passes/XPassRenderTarget.h"
#include "XS/core/XSClassKind.h"
#include "XS/images/XImage.h"
#include "XS/nodes/XRenderCanvas.h"
#include "metal/MTLDevice.h"

namespace
{
// One row of the map: an engine image format and the pixel format expected for it.
struct FormatCase
{
    uint32_t imageFormat;
    uint32_t pixelFormat;
};

class PassPixelFormat : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(PassPixelFormat, MapsTheImageFormat)
{
    EXPECT_EQ(XPassPixelFormatOf(GetParam().imageFormat), GetParam().pixelFormat);
}

// Several image formats share a result: 0, 5, 29, 37 and 47 all give 29, while 32 and 35 both give
// 103.
INSTANTIATE_TEST_SUITE_P(Table, PassPixelFormat,
                         ::testing::Values(FormatCase{0, 29}, FormatCase{5, 29}, FormatCase{6, 1},
                                           FormatCase{28, 49}, FormatCase{29, 29}, FormatCase{30, 54},
                                           FormatCase{31, 28}, FormatCase{32, 103}, FormatCase{35, 103},
                                           FormatCase{36, 105}, FormatCase{37, 29}, FormatCase{39, 2},
                                           FormatCase{40, 12}, FormatCase{41, 69}, FormatCase{42, 70},
                                           FormatCase{43, 67}, FormatCase{44, 71}, FormatCase{45, 63},
                                           FormatCase{46, 65}, FormatCase{47, 29}));

// Each surface leaves something out, so the tests see defaults beside requested values: Col names
// no MagFilter and Dep no Clamp. Passes A and B name the same canvas, which the sharing test
// needs.
const char* const kCanvasScript = R"(
Define Surface 'Col' Format 'ARGB8' Width 32 Height 16 MinFilter 'Nearest' Clamp 'False' Linear CPUAlloc
Define Surface 'Dep' Format 'DEPTH24' Width 32 Height 16 MinFilter 'Linear' MagFilter 'Nearest'
Define Canvas 'C' Colour 'Col' Depth 'Dep'
Define Pass 'A' Using Canvas 'C'
{
}
Define Pass 'B' Using Canvas 'C'
{
}
)";

// Adds a render context and the parsed script to the recording device, so each test starts with no
// pass canvas created by an earlier one.
class PassCanvas : public MetalDeviceTest::RecordingDeviceTest
{
protected:
    void SetUp() override
    {
        // The base brings the device up before the context is made; TearDown undoes this in
        // reverse.
        RecordingDeviceTest::SetUp();
        context = DrawTest::NewRenderContext();
        HRESULT parsed = E_FAIL;
        script = SceneScriptTest::ParseScript(kCanvasScript, &parsed, 64, 64);
        // A fatal failure in SetUp keeps the test body from running, so the tests use script
        // without checking it.
        ASSERT_EQ(parsed, S_OK);
    }
    void TearDown() override
    {
        // The script and the context let go of their objects while the device is still
        // initialised.
        script.Reset();
        context.Reset();
        RecordingDeviceTest::TearDown();
    }

    XTextureMap* Texture(const char* name) const { return context->FindRenderTexture(name); }
    // The found map is dereferenced directly, so the context must already know the name.
    XImage* Image(const char* name) const { return XSCast<XImage>(Texture(name)->m_texture.Get()); }

    HuxPtr<IXMetalRenderContext> context;
    HuxPtr<SceneScript> script;
};
} // namespace

TEST_F(PassCanvas, TheSurfacesBecomeRenderTexturesWithMetalTexturesOfTheirUsage)
{
    // Drops what the device logged during set-up, so the searches below see only this canvas's
    // textures.
    hostDevice->ClearRecordingLog();
    ScenePass* pass = script->FindPass("A");
    XRenderCanvas* made = nullptr;
    ASSERT_EQ(XCreatePassCanvas(context.Get(), *script, pass, &made), S_OK);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(XPassRenderTarget::CanvasOf(pass->GetRenderTarget()), made);
    EXPECT_STREQ(pass->GetRenderTarget()->GetName(), "C");
    // The cast makes both sides pointers to the same interface of the texture map, so the
    // comparison is one of identity.
    EXPECT_EQ(made->m_colorBuffer.Get(), static_cast<IXSerializable*>(Texture("Col")));
    EXPECT_EQ(made->m_depthBuffer.Get(), static_cast<IXSerializable*>(Texture("Dep")));

    // Colour: repeats (clamping off), nearest minification, linear magnification kept; linear
    // colour space and CPU allocation in the image's flags.
    EXPECT_EQ(Texture("Col")->m_addressModeS, kAddressModeRepeat);
    EXPECT_EQ(Texture("Col")->m_addressModeT, kAddressModeRepeat);
    EXPECT_EQ(Texture("Col")->m_minFilter, kFilterModeNearest);
    EXPECT_EQ(Texture("Col")->m_magFilter, kFilterModeLinear);
    // The mask covers two bits, 0x400 and 0x800. Both must be set here and neither for the depth
    // image below; other flags are ignored.
    EXPECT_EQ(Image("Col")->m_flags & 0xC00, 0xC00);
    // Depth: clamped; a linear minification asked for is linear, the nearest magnification
    // keeps the context's own (nearest for depth); no image flags.
    EXPECT_EQ(Texture("Dep")->m_addressModeS, kAddressModeClamp);
    EXPECT_EQ(Texture("Dep")->m_minFilter, kFilterModeLinear);
    EXPECT_EQ(Texture("Dep")->m_magFilter, kFilterModeNearest);
    EXPECT_EQ(Image("Dep")->m_flags & 0xC00, 0);

    EXPECT_NE(Image("Col")->m_texture, nullptr);
    EXPECT_NE(Image("Dep")->m_texture, nullptr);
    const std::string log = hostDevice->GetRecordingLog();
    // Usage is a sum of Metal's bits: 5 is render target (4) plus shader read (1), so the colour
    // texture can be sampled later. The depth texture below has 4 alone and is only a render
    // target.
    EXPECT_NE(log.find("newTextureWithDescriptor format=70 32x16 levels=1 usage=5 storage=0"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("newTextureWithDescriptor format=252 32x16 levels=1 usage=4 storage=0"),
              std::string::npos)
        << log;
}

TEST_F(PassCanvas, ASecondPassOfTheCanvasSharesItsTargetAndMakesNoTexture)
{
    ScenePass* first = script->FindPass("A");
    ScenePass* second = script->FindPass("B");
    XRenderCanvas* made = nullptr;
    ASSERT_EQ(XCreatePassCanvas(context.Get(), *script, first, &made), S_OK);
    // Another canvas's change to the shared texture is kept.
    Texture("Col")->m_addressModeS = kAddressModeMirror;
    // Cleared after the first canvas is made, so the empty log below speaks for the second call
    // alone.
    hostDevice->ClearRecordingLog();
    XRenderCanvas* shared = nullptr;
    ASSERT_EQ(XCreatePassCanvas(context.Get(), *script, second, &shared), S_OK);
    EXPECT_EQ(shared, made);
    EXPECT_EQ(hostDevice->GetRecordingLog(), "");
    // Setting the sampling up again from the surface would have put Repeat back, as the script
    // turns clamping off.
    EXPECT_EQ(Texture("Col")->m_addressModeS, kAddressModeMirror);
}

TEST_F(PassCanvas, APassWithoutACanvasIsRefused)
{
    // A default-constructed pass, not one from the script, so it names no canvas.
    ScenePass pass;
    // Starts as a non-null marker, never dereferenced, so the null check below proves that the
    // refused call cleared the output.
    XRenderCanvas* made = reinterpret_cast<XRenderCanvas*>(1);
    EXPECT_EQ(XCreatePassCanvas(context.Get(), *script, &pass, &made), E_INVALIDARG);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(pass.GetRenderTarget(), nullptr);
}
