// The render manager's drawing helpers: immediate primitives drawn into a frame of its own
// script under the screen camera it sets up, full-screen quads sharing the states it keeps, the
// screen capture of its Metal window, and nothing at all before it has a primitive system.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "HUX/src/XRender/frame/FrameTestKit.h"
#include "HUX/src/XRender/metal/MetalDeviceTestKit.h"
#include "XBase/Huxmo.h"
#include "XRender/draw/XDrawProgramLookup.h"
#include "XS/actions/camera/XCamera.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSNew.h"
#include "XS/images/XImage.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/programs/XPsFragProg.h"
#include "XS/programs/XPsProg.h"
#include "XS/programs/XPsVertProg.h"
#include "XS/shaderinstances/XPsShaderInstance.h"

using namespace FrameTest;

namespace
{
// One pass of one layer into a 64 x 64 canvas without depth, cleared to black.
const char* const kHudScript = R"(
Define Surface 'S_Colour' Format 'ARGB8' Width 64 Height 64
Define Canvas 'C_Hud' Colour 'S_Colour' Depth None
Define Pass 'Hud' Using Canvas 'C_Hud' Clear Colour(0,0,0,255)
{
    'Overlay'
}
)";

using VulkanHelpers = MetalDeviceTest::VulkanDeviceTest;
using RecordedHelpers = MetalDeviceTest::RecordingDeviceTest;

// The factory hands back an interface pointer, and the unchecked downcast holds because
// CLSID_XCamera is the class that was asked for. The result is checked with EXPECT, since gtest's
// ASSERT macros return without a value and so cannot be used in a function that returns one.
HuxPtr<XCamera> MakeCamera()
{
    HuxPtr<IXCamera> camera;
    EXPECT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XCamera, &IID_IXCamera, camera.ReceiveVoid()), S_OK);
    return HuxPtr<XCamera>(static_cast<XCamera*>(camera.Get()));
}

// Alpha is fixed at 255, which is also the alpha the script clears to, so an untouched pixel
// compares equal to Rgba(0, 0, 0).
std::vector<uint8_t> Rgba(uint8_t r, uint8_t g, uint8_t b)
{
    return {r, g, b, 255};
}
} // namespace

TEST_F(VulkanHelpers, ImmediatePrimitivesAreDrawnInTheFrameUnderTheScreenCameraTheManagerSetsUp)
{
    FrameRig rig(kHudScript);
    XMetalRenderManager* manager = rig.Manager();
    HuxPtr<XCamera> camera = MakeCamera();
    // One unit per pixel of the 64 x 64 canvas: the draw calls below and the pixel positions
    // checked at the end both rest on this size matching the script's surface.
    manager->SetUpOrthographicCamera(camera.Get(), 64, 64);
    ASSERT_EQ(manager->SetLayerCamera("Hud:Overlay", camera.Get()), S_OK);
    // The drawing helpers take a layer's index, while the camera is set by its "Pass:Layer" name;
    // both must mean the same layer or the primitives would be drawn without this camera.
    const uint32_t layer = manager->GetSceneScript()->FindLayer("Hud:Overlay")->GetIndex();

    // Layer units are pixels about the centre, y up: a red rectangle near the top, a green one
    // at depth below it on the other side, a blue line across the bottom and a white circle
    // round the centre.
    const float red[4] = {1, 0, 0, 1};
    const float green[4] = {0, 1, 0, 1};
    const float blue[4] = {0, 0, 1, 1};
    const float white[4] = {1, 1, 1, 1};
    // The corner given is the top left and the rectangle hangs down from it: x -30 to -10 and y 30
    // to 18 land on columns 42 to 62 and rows 2 to 14, whose middle is the pixel (52, 8) read
    // below.
    manager->DrawRect(layer, -30, 30, 20, 12, 0, 0, red, 0);
    // By the same rule x 10 to 26 and y -10 to -26 land on columns 6 to 22 and rows 42 to 58, with
    // (14, 50) in the middle.
    manager->DrawRectAtDepth(layer, 10, -10, 0.5f, 16, 16, 0, green, 0);
    const float from[3] = {-30, -28, 0};
    const float to[3] = {30, -28, 0};
    manager->DrawLine(layer, from, to, 2, 0, blue, 0);
    const float centre[3] = {0, 0, 0};
    // The ring has a radius of 8 pixels, drawn in 32 steps.
    manager->DrawCircle(layer, centre, 32, 8, white, 0);
    ASSERT_EQ(manager->RenderFrame(-1, -1, 1.0f / 60), S_OK);

    const std::vector<uint8_t> pixels = rig.SurfacePixels("S_Colour");
    // The camera looks down +z from the origin, so layer x runs right to left on the target:
    // column = 32 - x, row = 32 - y.
    EXPECT_EQ(At(pixels, 52, 8), Rgba(255, 0, 0)) << "the rectangle";
    EXPECT_EQ(At(pixels, 14, 50), Rgba(0, 255, 0)) << "the rectangle at depth";
    // The line at y -28 falls about row 60. One blue pixel anywhere in rows 56 to 61 of the middle
    // column is enough, so the exact rows that a line of width 2 covers do not matter.
    uint32_t line = 0;
    for (uint32_t y = 56; y < 62; ++y)
        line += At(pixels, 32, y) == Rgba(0, 0, 255) ? 1 : 0;
    EXPECT_GE(line, 1u) << "the line";
    // The window reaches 10 pixels to each side of the centre, room for the whole ring. Its
    // circumference is about 50 pixels, so more than 30 white ones show a nearly closed outline
    // without depending on exact rasterisation.
    uint32_t circle = 0;
    for (uint32_t y = 22; y < 42; ++y)
        for (uint32_t x = 22; x < 42; ++x)
            circle += At(pixels, x, y) == Rgba(255, 255, 255) ? 1 : 0;
    EXPECT_GT(circle, 30u) << "the circle";
    EXPECT_EQ(At(pixels, 32, 32), Rgba(0, 0, 0)) << "the circle is a ring";
    EXPECT_EQ(manager->GetPrimitiveSystem()->GetLayer(layer)->count, 0u) << "flushed with its layer";
}

TEST_F(RecordedHelpers, TheManagersFullScreenQuadsShareItsStatesAndItsCaptureReadsNothingFromTheMetalWindow)
{
    // Static because the lookup below is a lambda without captures, which can still name static
    // locals.
    static HuxPtr<XPsProg> vertex;
    static HuxPtr<XPsProg> fragment;
    vertex.Attach(XSNew<XPsVertProg>());
    fragment.Attach(XSNew<XPsFragProg>());
    // The lookup is shared by the whole process, so the former one is kept and put back at the end
    // for the tests that follow.
    const XDrawProgramLookup before = XDrawGetProgramLookup();
    XDrawSetProgramLookup(
        [](const char* name, uint32_t) -> XPsProg*
        {
            const std::string wanted = name;
            return wanted == "Quad_vs" ? vertex.Get() : wanted == "Quad_fs" ? fragment.Get() : nullptr;
        });
    {
        // The rig and the quads live in an inner block so that they are gone before the lookup is
        // restored and the two programs are released.
        FrameRig rig(kHudScript);
        HuxPtr<XPsShape> first = rig.Manager()->CreateFullScreenQuad("Quad_vs", "Quad_fs");
        HuxPtr<XPsShape> second = rig.Manager()->CreateFullScreenQuad("Quad_vs", "Quad_fs");
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->GetRefCount(), 1u) << "the caller's is the first reference";
        // Lists the attributes of a quad's shader instance. Slot 0 is the blend state that belongs
        // to the quad; slots 1 to 3 are the states shared between quads, which is why the loop
        // below starts at 1.
        auto attributes = [](XPsShape* shape)
        {
            auto* instance = XSCast<XPsShaderInstance>(shape->m_shader.Get());
            return instance->m_shaderAttributes.GetElementsAs<IXSerializable*>();
        };
        for (uint32_t i = 1; i < 4; ++i)
            EXPECT_EQ(attributes(first.Get())[i], attributes(second.Get())[i]) << "shared state " << i;
        EXPECT_NE(attributes(first.Get())[0], attributes(second.Get())[0]) << "each its own blend";
        // The shared states outlive the quads: the manager keeps them.
        IXSerializable* cull = attributes(first.Get())[1];
        // Both quads must be gone before the third is made, otherwise one of them could be what
        // keeps the shared state alive.
        first.Reset();
        second.Reset();
        HuxPtr<XPsShape> third = rig.Manager()->CreateFullScreenQuad("Quad_vs", "Quad_fs");
        EXPECT_EQ(attributes(third.Get())[1], cull);

        EXPECT_EQ(rig.Manager()->CaptureScreen(), nullptr) << "the Metal window reads no pixels";
    }
    XDrawSetProgramLookup(before);
    vertex.Reset();
    fragment.Reset();
}

// A plain TEST without a device fixture: the manager is created but given no device or script,
// which leaves its primitive system pointer null.
TEST(XMetalRenderManagerHelpersTest, BeforeThePrimitiveSystemExistsTheHelpersChangeNothing)
{
    ASSERT_EQ(XMetalRenderManager::GetInstance(), nullptr) << "a manager of another test is still alive";
    HuxPtr<XMetalRenderManager> manager(
        static_cast<XMetalRenderManager*>(static_cast<IXTypedObject*>(XMetalRenderManager::Create())));
    ASSERT_EQ(manager->GetPrimitiveSystem(), nullptr);
    const float red[4] = {1, 0, 0, 1};
    manager->DrawRect(0, 0, 0, 1, 1, 0, 0, red, 0);
    const float centre[3] = {0, 0, 0};
    manager->DrawCircle(0, centre, 8, 4, red, 0);
    HuxPtr<XCamera> camera = MakeCamera();
    // Copied by value before the call, so that the byte comparison below sees a change made in the
    // camera's own matrix.
    const XMatrix4f projection = *camera->GetProjectionMatrix();
    manager->SetUpOrthographicCamera(camera.Get(), 64, 64);
    EXPECT_EQ(std::memcmp(&projection, camera->GetProjectionMatrix(), sizeof(projection)), 0);
    // GetPrimitiveSystem answers null here, but the manager's own system can still be reached by
    // reference, which lets its layers be counted.
    EXPECT_EQ(manager->GetOwnPrimitiveSystem().GetLayerCount(), 0u) << "nothing was drawn anywhere";
}

TEST_F(RecordedHelpers, ADebugLineGoesOnTheLayerItsNameFindsAndNowhereForANameTheScriptLacks)
{
    FrameRig rig(kHudScript);
    XMetalRenderManager* manager = rig.Manager();
    const uint32_t layer = manager->GetSceneScript()->FindLayer("Hud:Overlay")->GetIndex();
    const float red[4] = {1, 0, 0, 1};
    const float from[3] = {-5, 0, 0};
    const float to[3] = {5, 0, 0};
    manager->DrawDebugLine("Hud:Overlay", from, to, red, 2.0f);
    // The same line with its ends swapped counts as a second primitive; equal geometry is not
    // merged.
    manager->DrawDebugLine("Hud:Overlay", to, from, red, 2.0f);
    manager->DrawDebugLine("FWDP_Transparent:WS_LandscapeFG", from, to, red, 2.0f);
    manager->DrawDebugLine(nullptr, from, to, red, 2.0f);
    // The count is read without rendering a frame, because rendering flushes the layer and sets
    // its count back to 0.
    const XPrimitiveLayer* drawn = manager->GetPrimitiveSystem()->GetLayer(layer);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->count, 2u) << "both lines on the named layer, nothing for the others";
}
