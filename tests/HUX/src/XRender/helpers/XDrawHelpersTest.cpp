// The records the immediate-primitive helpers fill, and the screen capture's answers.
#include <gtest/gtest.h>

#include "../primitives/PrimitiveTestKit.h"
#include "XBase/HuxObject.h"
#include "XRender/helpers/IXScreenReader.h"
#include "XRender/helpers/XDrawHelpers.h"
#include "XRender/draw/XDrawProgramLookup.h"
#include "XS/attributes/XBlendModeGL.h"
#include "XS/attributes/XCullFace.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/attributes/XZBufferWriteEnable.h"
#include "XS/core/XSClassKind.h"
#include "XS/geometry/XFullScreenQuad.h"
#include "XS/images/XImage.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/programs/XPsFragProg.h"
#include "XS/programs/XPsVertProg.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsShaderPrototype.h"

using namespace PrimitiveTest;

namespace
{
// The helpers are run against a recording primitive system, so a test reads back the record each
// call filled instead of drawing anything. A fresh system is initialised for each test, so counts
// and record indices start from zero.
class XDrawHelpersTest : public ::testing::Test
{
protected:
    void SetUp() override { system.Initialise(3, 64, 0); }
    // Entries are expected in the order of the calls: the rectangle test reads its key 5 record at
    // index 0, ahead of the later ones with key 0. The reference points into the system's own
    // storage, so it must not outlive the fixture.
    XPrimitive& Record(uint32_t layer, uint32_t i) { return *system.GetLayer(layer)->order[i]; }
    RecordingPrimitiveSystem system;
};

// A window that can say its size and read its pixels, or fail at either.
class FakeReader final : public HuxObject<IXScreenReader, HUX::OnHeap>
{
public:
    // The table lists the reader interface, which is how the capture can find it on a window
    // handed over as a plain object. NoReader below leaves that entry out.
    HUX_BEGIN_INTERFACE_TABLE(FakeReader)
    HUX_INTERFACE_ENTRY(IXScreenReader)
    HUX_END_INTERFACE_TABLE()
    HRESULT GetSize(uint32_t* w, uint32_t* h) override
    {
        *w = width;
        *h = height;
        // The size is written even when the answer is a failure, so a capture that looked at the
        // numbers and ignored the result would carry on and be caught by the "size unknown" case.
        return sizeResult;
    }
    HRESULT ReadPixels(uint32_t, uint32_t, uint32_t, uint32_t, XImage* image) override
    {
        // The image must already have its pixel storage when it arrives here. The single marker
        // byte 7 is enough to show later that the image handed back is the one that was read into.
        if (SUCCEEDED(readResult))
            image->m_data->GetElementsAs<uint8_t>()[0] = 7;
        return readResult;
    }
    uint32_t width = 4, height = 2;
    HRESULT sizeResult = S_OK, readResult = S_OK;
};

class NoReader final : public HuxObject<IXUnknown, HUX::OnHeap>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(NoReader)
    HUX_INTERFACE_ENTRY(IXUnknown)
    HUX_END_INTERFACE_TABLE()
};
} // namespace

TEST_F(XDrawHelpersTest, ACircleRunsFromStraightAboveClockwiseInLinesOfWidthTwo)
{
    const float centre[3] = {0, 0, 0};
    const float white[4] = {1, 1, 1, 1};
    // Four segments give points a quarter turn apart, with x from the sine and y from the cosine:
    // (0,1), (1,0), (0,-1), (-1,0). The fifth entry in the table repeats the first because the
    // last line has to close the circle.
    XDrawHelpers::DrawCircle(&system, 1, centre, 4, 1, white, 0);
    ASSERT_EQ(system.GetLayer(1)->count, 4u);
    const float points[5][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {0, 1}};
    for (uint32_t i = 0; i < 4; ++i)
    {
        const XPrimitive& line = Record(1, i);
        EXPECT_EQ(line.type, kPrimitive_Line);
        EXPECT_SAME_FLOAT(line.width, 2.0f);
        // A line keeps its start in param0 and param1 and its end in lineEnd, so each end must
        // meet the next start. The tolerance is there because the sine and cosine of rounded
        // multiples of pi are not exactly 0 or 1.
        EXPECT_NEAR(line.param0, points[i][0], 1e-6f) << i;
        EXPECT_NEAR(line.param1, points[i][1], 1e-6f) << i;
        EXPECT_NEAR(line.lineEnd[0], points[i + 1][0], 1e-6f) << i;
        EXPECT_NEAR(line.lineEnd[1], points[i + 1][1], 1e-6f) << i;
        EXPECT_SAME_FLOAT(line.colours[3].r, 1.0f);
    }
    EXPECT_SAME_FLOAT(Record(1, 0).param0, 0.0f) << "sine of zero, exactly";
    EXPECT_SAME_FLOAT(Record(1, 0).param1, 1.0f);
    // No segments means no records, rather than a division by zero. Layer 2 is used because layer
    // 1 already holds the four lines.
    XDrawHelpers::DrawCircle(&system, 2, centre, 0, 1, white, 0);
    EXPECT_EQ(system.GetLayer(2)->count, 0u);
}

TEST_F(XDrawHelpersTest, RectanglesTakeColoursRotationAndKeysAsGiven)
{
    XDrawHelpers::DrawRect(&system, 0, 1, 2, 3, 4, 5, 90, nullptr, 0);
    // Four RGBA colours in corner order: red, green, blue, white. Corner 2 tells the two readings
    // apart: with the corner flag it is blue (b = 1), without it the first colour is spread and it
    // is red (r = 1, b = 0).
    const float corners[16] = {1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1, 1};
    XDrawHelpers::DrawRect(&system, 0, 0, 0, 1, 1, 0, 0, corners, kPrimitiveFlag_CornerColours);
    XDrawHelpers::DrawRect(&system, 0, 0, 0, 1, 1, 0, 0, corners, 0);
    XDrawHelpers::DrawRectAtDepth(&system, 0, 0, 0, 0.5f, 1, 1, 0, corners, 0);
    const XPrimitive& plain = Record(0, 0);
    EXPECT_EQ(plain.type, kPrimitive_Quad);
    EXPECT_EQ(plain.key, 5);
    // The angle is passed in degrees and recorded in radians: 90 * pi / 180 = 1.5707964.
    EXPECT_SAME_FLOAT(plain.rotation, 1.5707964f);
    EXPECT_SAME_FLOAT(plain.colours[2].g, 0.0f) << "magenta without colours";
    EXPECT_SAME_FLOAT(plain.colours[2].b, 1.0f);
    EXPECT_EQ(plain.texture0, nullptr);
    EXPECT_SAME_FLOAT(Record(0, 1).colours[2].b, 1.0f) << "four corner colours";
    EXPECT_SAME_FLOAT(Record(0, 2).colours[2].b, 0.0f) << "one colour on every corner";
    EXPECT_SAME_FLOAT(Record(0, 2).colours[2].r, 1.0f);
    EXPECT_SAME_FLOAT(Record(0, 3).depth, 0.5f);
    // The variant that takes a depth has no key argument, so the key stays 0.
    EXPECT_EQ(Record(0, 3).key, 0);
}

TEST_F(XDrawHelpersTest, SilhouettesKeepTheDefaultRectangleAndEffectQuadsUseTheEffectGroup)
{
    const float effect[4] = {1, 2, 3, 4};
    XDrawHelpers::DrawSilhouette(&system, 0, nullptr, effect, 0, 0, 1, 1, 0, 0, 0, nullptr);
    const float a[4] = {1, 0, 0, 1};
    const float b[4] = {0, 1, 0, 1};
    const float uv[4] = {0.25f, 0.5f, 0.75f, 1};
    XDrawHelpers::DrawEffectQuad(&system, 0, nullptr, uv, a, b, 3, nullptr, 0, 0, 0, 1, 1, 0, 0.5f, 0.25f);
    const XPrimitive& silhouette = Record(0, 0);
    EXPECT_EQ(silhouette.type, kPrimitive_Silhouette);
    EXPECT_SAME_FLOAT(silhouette.effect[3], 4.0f);
    EXPECT_SAME_FLOAT(silhouette.uRight, 1.0f);
    EXPECT_SAME_FLOAT(silhouette.vBottom, 1.0f);
    const XPrimitive& fx = Record(0, 1);
    EXPECT_EQ(fx.useFx, 1);
    EXPECT_SAME_FLOAT(fx.uLeft, 0.25f);
    EXPECT_SAME_FLOAT(fx.fxColourB[1], 1.0f);
    EXPECT_SAME_FLOAT(fx.fxScalar0, 0.5f);
    EXPECT_SAME_FLOAT(fx.fxScalar1, 0.25f);
    // Without a system the call must simply return; getting past this line is the whole check.
    XDrawHelpers::DrawRect(nullptr, 0, 0, 0, 1, 1, 0, 0, nullptr, 0);
}

TEST(XDrawHelpersCaptureTest, ACaptureAnswersTheWindowsFailureAndNeverAnEmptyImage)
{
    struct Case
    {
        const char* what;
        uint32_t width, height;
        HRESULT size, read, expected;
    };
    const Case cases[] = {
        {"pixels read", 4, 2, S_OK, S_OK, S_OK},
        {"size unknown", 4, 2, E_NOTIMPL, S_OK, E_NOTIMPL},
        {"pixels not read", 4, 2, S_OK, E_NOTIMPL, E_NOTIMPL},
        {"an empty screen", 0, 2, S_OK, S_OK, E_FAIL},
    };
    for (const Case& c : cases)
    {
        HuxPtr<FakeReader> reader(new FakeReader);
        reader->width = c.width;
        reader->height = c.height;
        reader->sizeResult = c.size;
        reader->readResult = c.read;
        // A junk pointer that is not null, so the failure cases prove the capture writes null
        // itself and does not just leave the caller's variable alone.
        XImage* image = reinterpret_cast<XImage*>(1);
        EXPECT_EQ(XDrawHelpers::CaptureScreen(reader.Get(), &image), c.expected) << c.what;
        if (FAILED(c.expected))
        {
            EXPECT_EQ(image, nullptr) << c.what;
            continue;
        }
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->m_width, 4);
        EXPECT_EQ(image->m_height, 2);
        EXPECT_EQ(image->m_data->GetElementsAs<uint8_t>()[0], 7);
        // The caller owns the captured image and gives its reference back here.
        static_cast<IXSerializable*>(image)->Release();
    }
    HuxPtr<NoReader> window(new NoReader);
    XImage* image = nullptr;
    EXPECT_EQ(XDrawHelpers::CaptureScreen(window.Get(), &image), E_NOTIMPL) << "the Metal window reads nothing";
    EXPECT_EQ(image, nullptr);
}

namespace
{
// Makes an object through its class record, the result being empty if the record makes none. The
// pointer is stepped from the unknown to the serializable interface and then to the container,
// since the interface address need not be the object's address.
template <class T> HuxPtr<T> MakeByRecord()
{
    HuxPtr<T> object;
    if (IXUnknown* made = T::GetStaticClass()->CreateInstance())
        object = static_cast<T*>(XContainer::FromSerializable(static_cast<IXSerializable*>(made)));
    return object;
}

// The program library the quads are built from: two programs by name.
HuxPtr<XPsProg> g_vertex;
HuxPtr<XPsProg> g_fragment;
// Stands in for the program library. An unknown name or another kind answers null, which is what
// "Missing_fs" relies on; the pointers are borrowed from the two globals.
XPsProg* FindTestProgram(const char* name, uint32_t kind)
{
    if (kind != 0)
        return nullptr;
    if (std::string(name) == "Blur_vs")
        return g_vertex.Get();
    return std::string(name) == "Blur_fs" ? g_fragment.Get() : nullptr;
}

// The shape must carry a shader instance, as the cast is used unchecked. The answer is a borrowed
// pointer, so comparing two of them compares identity, not contents.
XContainer* AttributeAt(XPsShape* shape, uint32_t index)
{
    auto* instance = XSCast<XPsShaderInstance>(shape->m_shader.Get());
    return XContainer::FromSerializable(instance->m_shaderAttributes.GetElementsAs<IXSerializable*>()[index]);
}
} // namespace

TEST(XDrawHelpersQuadTest, FullScreenQuadsShareTheirThreeStatesAndOwnTheirBlend)
{
    // The temporary lives until the end of the statement, so its raw pointer is still valid while
    // the global, of the base program type, takes it.
    g_vertex = MakeByRecord<XPsVertProg>().Get();
    g_fragment = MakeByRecord<XPsFragProg>().Get();
    // The lookup is global to the process, so the earlier one is kept and put back after the inner
    // scope has let go of the quads and their shared states.
    const XDrawProgramLookup before = XDrawGetProgramLookup();
    XDrawSetProgramLookup(&FindTestProgram);
    {
        XDrawHelpers::XFullScreenQuadStates shared;
        HuxPtr<XPsShape> first = XDrawHelpers::CreateFullScreenQuad(shared, "Blur_vs", "Blur_fs");
        HuxPtr<XPsShape> second = XDrawHelpers::CreateFullScreenQuad(shared, "Blur_vs", "Missing_fs");
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->GetRefCount(), 1u) << "the caller's is the first reference";
        EXPECT_STREQ(first->m_name, "Full-screen quad");
        EXPECT_NE(XSCast<XFullScreenQuad>(first->m_geometry.Get()), nullptr);

        auto* instance = XSCast<XPsShaderInstance>(first->m_shader.Get());
        ASSERT_NE(instance, nullptr);
        XPsShaderPrototype* prototype = instance->GetPrototypeObject();
        ASSERT_NE(prototype, nullptr);
        ASSERT_EQ(prototype->GetProgramCount(), 2u);
        EXPECT_EQ(prototype->GetProgram(0), g_vertex.Get());
        EXPECT_EQ(prototype->GetProgram(1), g_fragment.Get());
        EXPECT_EQ(XSCast<XPsShaderInstance>(second->m_shader.Get())->GetPrototypeObject()->GetProgramCount(),
                  1u)
            << "a program the library does not know is left out";

        ASSERT_EQ(instance->m_shaderAttributes.GetCount(), 4u);
        auto* blend = XSCast<XBlendModeGL>(AttributeAt(first, 0));
        ASSERT_NE(blend, nullptr);
        EXPECT_EQ(blend->GetSourceFactor(), 6u);
        EXPECT_EQ(blend->GetDestFactor(), 7u);
        // The order is fixed: the quad's own blend first, then the three shared states, cull face,
        // depth test and depth write.
        EXPECT_EQ(AttributeAt(first, 1), shared.cullFace.Get());
        EXPECT_EQ(AttributeAt(first, 2), shared.depthTest.Get());
        EXPECT_EQ(AttributeAt(first, 3), shared.depthWrite.Get());
        EXPECT_EQ(shared.cullFace->GetCullMode(), 0u);
        EXPECT_EQ(shared.depthTest->GetCompareFunction(), 0u);
        EXPECT_FALSE(shared.depthTest->GetEnable());
        EXPECT_FALSE(shared.depthWrite->GetEnable());
        for (XContainer* state :
             {AttributeAt(first, 0), AttributeAt(first, 1), AttributeAt(first, 2), AttributeAt(first, 3)})
            EXPECT_EQ(state->GetFlags() & 0x03000000u, 0x03000000u);
        // Starts at 1 to skip the blend, which must differ. The other three are the same objects,
        // so changing one through either quad changes it for both.
        for (uint32_t i = 1; i < 4; ++i)
            EXPECT_EQ(AttributeAt(second, i), AttributeAt(first, i)) << "state " << i;
        EXPECT_NE(AttributeAt(second, 0), AttributeAt(first, 0)) << "each quad its own blend";
    }
    XDrawSetProgramLookup(before);
    g_vertex.Reset();
    g_fragment.Reset();
}
