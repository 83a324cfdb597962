// The transparency actions: the render bin the update action derives from colours, vertices,
// blend modes and images (as a table), the shader variants it gives shapes, and the states the
// init action puts into shaders of each bin (as a table), shared through the pool.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "XBase/Huxmo.h"
#include "XMath/XColor.h"
#include "XS/actions/optimise/XOptimizeAttributesAction.h"
#include "XS/attributes/XCullFace.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/attributes/XLightingEnable.h"
#include "XS/geometry/XScreenText.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/textures/XOglTextureMap.h"
#include "XS/actions/transparency/XInitTransparencyAction.h"
#include "XS/actions/transparency/XSRenderBin.h"
#include "XS/actions/transparency/XUpdateTransparencyAction.h"
#include "XS/attributes/XAlphaTest.h"
#include "XS/attributes/XBlendModeGL.h"
#include "XS/attributes/XZBufferWriteEnable.h"
#include "XS/environment/XEnvironmentMapShader.h"
#include "XS/geometry/XGeoSet.h"
#include "XS/geometry/XInterleavedGeoSet.h"
#include "XS/images/XImage.h"
#include "XS/nodes/XShape.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaders/XSimpleShader.h"
#include "XS/shaders/XTexFont.h"
#include "XS/textures/XTextureMap.h"
#include "XS/vertexsets/XColor4fSet.h"
#include "XS/vertexsets/XColor4ubSet.h"
#include "HUX/src/XS/XSPsTestSupport.h"
#include "HUX/src/XS/actions/XSActionTestSupport.h"
#include "HUX/src/XS/actions/states/XSTestPool.h"

namespace
{
using namespace XSTest;

// Creates the action through the Huxmo factory by class and interface ID. The failure check is an
// EXPECT because gtest's ASSERT macros need a function returning void. A failed creation therefore
// returns null, and the tests below call Apply on the result without checking it.
HuxPtr<IXUpdateTransparencyAction> NewUpdate(uint32_t force = 0)
{
    HuxPtr<IXUpdateTransparencyAction> action;
    EXPECT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XUpdateTransparencyAction,
                                                     &IID_IXUpdateTransparencyAction, action.ReceiveVoid()),
              S_OK);
    if (action != nullptr)
        action->SetForceBlended(force);
    return action;
}

HuxPtr<IXInitTransparencyAction> NewInit()
{
    HuxPtr<IXInitTransparencyAction> action;
    EXPECT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XInitTransparencyAction,
                                                     &IID_IXInitTransparencyAction, action.ReceiveVoid()),
              S_OK);
    return action;
}

// The set carries nothing but its colours, so a bin derived from it can only come from their
// alpha.
HuxPtr<XGeoSet> WithColorSet(XContainer* colors)
{
    HuxPtr<XGeoSet> set = Make<XGeoSet>();
    set->m_colorSet = Ref(colors);
    return set;
}

// One vertex colour per entry, with alpha as the fourth component. The red, green and blue values
// are arbitrary; only alpha varies between the cases.
HuxPtr<XContainer> ByteColors(std::vector<uint8_t> alphas)
{
    HuxPtr<XColor4ubSet> set = Make<XColor4ubSet>();
    std::vector<XColor4ub> colors;
    for (uint8_t a : alphas)
        colors.push_back({10, 20, 30, a});
    FillArray<XColor4ub>(set, "Color", colors);
    return HuxPtr<XContainer>(WithColorSet(set).Get());
}

// Same shape of data as ByteColors, but with float alpha, which lets a case sit directly next to
// 1.0.
HuxPtr<XContainer> FloatColors(std::vector<float> alphas)
{
    HuxPtr<XColor4fSet> set = Make<XColor4fSet>();
    std::vector<XColor4f> colors;
    for (float a : alphas)
        colors.push_back({0.5f, 0.5f, 0.5f, a});
    FillArray<XColor4f>(set, "Color", colors);
    return HuxPtr<XContainer>(WithColorSet(set).Get());
}

// Three vertices of four bytes; the colour at offset 0 of each.
HuxPtr<XContainer> Interleaved(uint32_t format, std::vector<uint8_t> bytes)
{
    HuxPtr<XInterleavedGeoSet> set = Make<XInterleavedGeoSet>();
    // The format decides which byte of each vertex is read as alpha: the cases below vary byte 1
    // for kColor4444 and byte 3 for kColor4ub.
    set->m_colorFormat = format;
    set->m_stride = 4;
    set->m_colorOffset = 0;
    // A stride of four makes the vertex nothing but its colour. Eight bytes give two vertices; the
    // integer division would drop an incomplete trailing one.
    set->m_numVertices = static_cast<uint32_t>(bytes.size() / 4);
    FillArray<uint8_t>(set, "VertexData", bytes);
    return HuxPtr<XContainer>(set.Get());
}

// Builds a one-row image with one pixel per alpha value, so a list such as {0, 128} reads directly
// as the pixels being classified.
HuxPtr<XImage> ImageOfAlpha(std::vector<uint8_t> alphas)
{
    HuxPtr<XImage> image = Make<XImage>();
    image->m_format = kImageFormat_A8R8G8B8;
    image->m_width = static_cast<uint16_t>(alphas.size());
    image->m_height = 1;
    // Format and dimensions have to be set before this call, since the layout is computed from
    // them. The loop below writes through m_data, which nothing else in this helper fills.
    EXPECT_EQ(XImage::ComputeMipLayout(image, XImage::kMipLayout_SizeData), S_OK);
    // A pixel takes four bytes with alpha in the last, so pixel 0 is written at byte 3 and pixel 1
    // at byte 7. Only alpha is written; the colour bytes stay as they were allocated.
    for (size_t i = 0; i < alphas.size(); ++i)
        image->m_data->GetElementsAs<uint8_t>()[i * 4 + 3] = alphas[i];
    return image;
}

// Attributes are appended in the order given, which the init tests depend on when they compare
// lists. Without an image the shader gets no texture stage at all, so only its attributes can
// influence the bin.
HuxPtr<XSimpleShader> Shader(std::initializer_list<XContainer*> attributes, XImage* image = nullptr)
{
    HuxPtr<XSimpleShader> shader = Make<XSimpleShader>();
    for (XContainer* attribute : attributes)
        Append(shader.Get(), &XSimpleShader::m_attributes, attribute);
    if (image != nullptr)
    {
        HuxPtr<XTextureMap> map = Make<XTextureMap>();
        map->m_texture = Ref(image);
        Append(shader.Get(), &XSimpleShader::m_textureStages, map);
    }
    return shader;
}

HuxPtr<XBlendModeGL> Blend(uint32_t source, uint32_t destination)
{
    HuxPtr<XBlendModeGL> blend = Make<XBlendModeGL>();
    blend->SetSourceFactor(source);
    blend->SetDestFactor(destination);
    return blend;
}

// Geometry and shapes keep their bin inside m_flags, while shaders report it through
// GetTransparencyKind. The last cast is unchecked: anything that is neither an XGeoSet nor an
// XShape must be a shader.
uint32_t BinOf(XContainer* node)
{
    if (XGeoSet* set = XSCast<XGeoSet>(node))
        return XSGetRenderBin(set->m_flags);
    if (XShape* shape = XSCast<XShape>(node))
        return XSGetRenderBin(shape->m_flags);
    return static_cast<XShader*>(node)->GetTransparencyKind();
}

// One row of the table. The node comes from a function, so it is built only when its row runs. In
// the bin column 0 is opaque, 1 is blended and 2 is alpha-tested.
struct UpdateCase
{
    const char* what;
    std::function<HuxPtr<XContainer>()> make;
    uint32_t force;
    uint32_t bin;
};

TEST(XSUpdateTransparency, TheBinFollowsColoursVerticesBlendModesAndImages)
{
    // The largest float below 1. It shows that float colours get no tolerance, unlike byte
    // colours, where 254 still counts as opaque.
    const float belowOne = std::nextafter(1.0f, 0.0f);
    // The opaque limit depends on where the alpha is stored: 254 for a byte colour set, exactly 1
    // for floats, 240 for 4444 vertices and 255 for 4ub vertices. One vertex below the limit is
    // enough to make the whole set blended. Each limit has a row on either side of it, so a change
    // to one comparison fails exactly there.
    const UpdateCase cases[] = {
        {"byte colours at 254 and 255",
         [] {
             return ByteColors({255, 254});
         },
         0, 0},
        {"a byte colour at 253",
         [] {
             return ByteColors({255, 253});
         },
         0, 1},
        {"float colours at exactly 1",
         [] {
             return FloatColors({1.0f, 1.0f});
         },
         0, 0},
        {"a float colour just below 1",
         [=] {
             return FloatColors({1.0f, belowOne});
         },
         0, 1},
        {"4444 vertices from 240",
         [] {
             // Bytes 1 and 5 are the alpha bytes. 240 is 0xF0, so its upper four bits are already
             // at their maximum of 15, and the zeros in the other bytes have no effect.
             return Interleaved(kColor4444, {0, 240, 0, 0, 0, 255, 0, 0});
         },
         0, 0},
        {"a 4444 vertex at 239",
         [] {
             // 239 is 0xEF: the upper four bits drop to 14, and this one vertex makes the set
             // blended.
             return Interleaved(kColor4444, {0, 240, 0, 0, 0, 239, 0, 0});
         },
         0, 1},
        {"4ub vertices at 255",
         [] {
             return Interleaved(kColor4ub, {0, 0, 0, 255, 0, 0, 0, 255});
         },
         0, 0},
        {"a 4ub vertex at 254",
         [] {
             // The same 254 that passes as opaque in a colour set counts as blended in interleaved
             // vertices.
             return Interleaved(kColor4ub, {0, 0, 0, 255, 0, 0, 0, 254});
         },
         0, 1},
        {"opaque geometry, forced", [] { return ByteColors({255}); }, 1, 1},
        {"a set without colours", [] { return HuxPtr<XContainer>(Make<XGeoSet>().Get()); }, 0, 0},
        {"an opaque image",
         [] {
             return HuxPtr<XContainer>(Shader({}, ImageOfAlpha({255, 255})).Get());
         },
         0, 0},
        {"a cut-out image",
         [] {
             // Alpha values of only 0 and 255 can be handled by an alpha test, hence bin 2 and not
             // 1.
             return HuxPtr<XContainer>(Shader({}, ImageOfAlpha({0, 255})).Get());
         },
         0, 2},
        {"a blended image",
         [] {
             // A single value between the extremes, here 128, rules out the cut-out bin even
             // though the other pixel is fully transparent.
             return HuxPtr<XContainer>(Shader({}, ImageOfAlpha({0, 128})).Get());
         },
         0, 1},
        {"an additive blend", [] { return HuxPtr<XContainer>(Shader({Blend(6, 1)}).Get()); }, 0, 1},
        {"a blend from the whole source", [] { return HuxPtr<XContainer>(Shader({Blend(1, 7)}).Get()); }, 0,
         1},
        // A blend of neither kind leaves the bin to the image.
        {"an alpha blend over a cut-out image",
         [] {
             return HuxPtr<XContainer>(Shader({Blend(6, 7)}, ImageOfAlpha({0, 255})).Get());
         },
         0, 2},
        {"a blended blend before an image",
         [] {
             // The image alone would give 2, as in the cut-out row above. The additive blend
             // settles the bin at 1 first.
             return HuxPtr<XContainer>(Shader({Blend(6, 1)}, ImageOfAlpha({0, 255})).Get());
         },
         0, 1},
        {"an opaque shader, forced", [] { return HuxPtr<XContainer>(Shader({}).Get()); }, 1, 1},
        {"only the low byte forces", [] { return HuxPtr<XContainer>(Shader({}).Get()); }, 0x100, 0},
    };
    // Each row gets a new node and a new action, so no bin or cached variant carries over. A
    // failing Apply ends the whole test, while a wrong bin is reported and the remaining rows
    // still run.
    for (const UpdateCase& c : cases)
    {
        HuxPtr<XContainer> node = c.make();
        ASSERT_EQ(NewUpdate(c.force)->Apply(node), S_OK) << c.what;
        EXPECT_EQ(BinOf(node), c.bin) << c.what;
    }
}

TEST(XSUpdateTransparency, AnImageIsNotLookedAtOnceTheBinIsBlended)
{
    // The image's stored kind says cut-out; its pixels say blended. Unread, it keeps "cut-out".
    HuxPtr<XImage> image = ImageOfAlpha({0, 128});
    image->SetAlphaKind(2);
    HuxPtr<XSimpleShader> shader = Shader({Blend(6, 1)}, image);
    ASSERT_EQ(NewUpdate()->Apply(shader), S_OK);
    EXPECT_EQ(image->GetAlphaKind(), 2u);
    // The counterpart that gives the first half its meaning: without a blend the same image is
    // examined, and its pixels 0 and 128 replace the stored 2 with 1.
    HuxPtr<XSimpleShader> plain = Shader({}, image);
    ASSERT_EQ(NewUpdate()->Apply(plain), S_OK);
    EXPECT_EQ(image->GetAlphaKind(), 1u);
}

// Either argument may belong to several shapes; the variant test passes one shader to three of
// them to see when it gets replaced.
HuxPtr<XShape> ShapeOf(XContainer* shader, XContainer* geometry)
{
    HuxPtr<XShape> shape = Make<XShape>();
    shape->m_shader = Ref(shader);
    shape->m_geometry = Ref(geometry);
    return shape;
}

TEST(XSUpdateTransparency, ShapesThatNeedAnotherBinGetAVariantOfTheirSharedShader)
{
    HuxPtr<XSimpleShader> shared = Shader({});
    shared->m_name = "shared";
    HuxPtr<XShape> blendedA = ShapeOf(shared, ByteColors({200}));
    HuxPtr<XShape> blendedB = ShapeOf(shared, ByteColors({100}));
    HuxPtr<XShape> opaque = ShapeOf(shared, ByteColors({255}));
    HuxPtr<XGroup> root = Group(nullptr, {blendedA, opaque, blendedB});
    // One Apply covers the whole group. The opaque shape stands between the two blended ones, so
    // the copy made for the first must be remembered and found again for the last.
    ASSERT_EQ(NewUpdate()->Apply(root), S_OK);

    EXPECT_EQ(BinOf(blendedA), 1u);
    EXPECT_EQ(BinOf(opaque), 0u);
    EXPECT_EQ(opaque->m_shader.Get(), Ref(shared));
    // The shared shader must keep its own bin. Marking it as blended in place would drag the
    // opaque shape, which still uses it, into the wrong bin.
    EXPECT_EQ(BinOf(shared), 0u);
    // Both blended shapes get the one blended copy, a copy of every field.
    XSimpleShader* variant = XSCast<XSimpleShader>(blendedA->m_shader.Get());
    ASSERT_NE(variant, nullptr);
    EXPECT_NE(variant, shared.Get());
    EXPECT_EQ(blendedB->m_shader.Get(), blendedA->m_shader.Get());
    EXPECT_EQ(variant->GetTransparencyKind(), 1u);
    EXPECT_STREQ(variant->m_name, "shared");
}

TEST(XSUpdateTransparency, AFontVariantKeepsItsClass)
{
    HuxPtr<XTexFont> font = Make<XTexFont>();
    // A vertex alpha of 0 takes the shape out of the opaque bin while the new font is still in it,
    // and this mismatch is what calls for a variant.
    HuxPtr<XShape> shape = ShapeOf(font, ByteColors({0}));
    ASSERT_EQ(NewUpdate()->Apply(Group(nullptr, {shape})), S_OK);
    // Without this check the class comparison would also pass on the untouched original font and
    // say nothing about the copy.
    ASSERT_NE(shape->m_shader.Get(), Ref(font));
    EXPECT_EQ(shape->m_shader->GetClass(), XTexFont::GetStaticClass());
}

TEST(XSUpdateTransparency, ShapeRulesForOtherShaderKinds)
{
    // An environment map's own bin is not consulted: the geometry decides.
    HuxPtr<XEnvironmentMapShader> environment = Make<XEnvironmentMapShader>();
    HuxPtr<XShape> mapped = ShapeOf(environment, ByteColors({10}));
    ASSERT_EQ(NewUpdate()->Apply(mapped), S_OK);
    EXPECT_EQ(BinOf(mapped), 1u);

    // Programmable shaders leave the shape's bin alone.
    HuxPtr<XPsShaderInstance> instance = Make<XPsShaderInstance>();
    HuxPtr<XShape> programmable = ShapeOf(instance, ByteColors({10}));
    // Bin 2 is neither the default 0 nor the 1 that the colours with alpha 10 would lead to, so
    // any write to the shape's bin shows up.
    XSSetRenderBin(programmable->m_flags, 2);
    ASSERT_EQ(NewUpdate()->Apply(programmable), S_OK);
    EXPECT_EQ(BinOf(programmable), 2u);
    EXPECT_EQ(programmable->m_shader.Get(), Ref(instance));

    // A shader whose bin reads "none" (an unreadable image that says so) against an opaque
    // shape cannot be given a variant.
    HuxPtr<XImage> unreadable = Make<XImage>();
    // Format and size are set but ComputeMipLayout is not called, so there are no pixels to
    // classify and the stored kind 3 stands.
    unreadable->m_format = kImageFormat_A8R8G8B8;
    unreadable->m_width = 4;
    unreadable->m_height = 4;
    unreadable->SetAlphaKind(3);
    HuxPtr<XShape> broken = ShapeOf(Shader({}, unreadable), ByteColors({255}));
    EXPECT_EQ(NewUpdate()->Apply(broken), E_FAIL);

    // A shape with neither shader nor geometry is accepted and is not an error.
    HuxPtr<XShape> bare = Make<XShape>();
    EXPECT_EQ(NewUpdate()->Apply(bare), S_OK);
}

// Turns a state into a short text, so that a table row can state the expected attributes as plain
// strings. A blend of 6 and 7 becomes "blend 6/7", with " off" added when flag bit 0x04000000 is
// set.
std::string Describe(XContainer* attribute)
{
    if (auto* blend = XSCast<XBlendModeGL>(attribute))
        return "blend " + std::to_string(blend->m_sourceFactor) + "/" + std::to_string(blend->m_destFactor) +
               ((blend->GetFlags() & 0x04000000u) != 0 ? " off" : "");
    // The reference value is compared bit for bit with 0.1f, so a merely close value prints "?". A
    // newly made test reads "alpha 7 off ?", which tells it apart from the ones the action adds.
    if (auto* test = XSCast<XAlphaTest>(attribute))
        return "alpha " + std::to_string(test->m_compareFunction) + (test->m_enable ? " on" : " off") +
               (std::bit_cast<uint32_t>(test->m_refValue) == std::bit_cast<uint32_t>(0.1f) ? " 0.1" : " ?");
    if (auto* write = XSCast<XZBufferWriteEnable>(attribute))
        return write->m_enable ? "depth writes" : "no depth writes";
    // No row expects a bare "?", so an attribute of any other class makes the comparison fail.
    return "?";
}

// Keeps the array order, so the comparison also checks where the action adds its states: after
// those the shader already had. The elements are stored as IXSerializable pointers and must go
// through FromSerializable before they can be cast by class.
std::vector<std::string> Described(const HuxArrayRef<HuxContainerArray>& attributes)
{
    std::vector<std::string> names;
    for (uint32_t i = 0; i < attributes.GetCount(); ++i)
        names.push_back(
            Describe(XContainer::FromSerializable(attributes.GetElementsAs<IXSerializable*>()[i])));
    return names;
}

// The attributes come from a function because each row needs them twice, once for a simple shader
// and once for a programmable instance. The binAfter value applies to the simple shader only.
struct InitCase
{
    const char* what;
    uint32_t bin;
    std::function<std::vector<HuxPtr<XContainer>>()> attributes;
    std::vector<std::string> after;
    uint32_t binAfter;
};

TEST(XSInitTransparency, EachBinGetsItsStates)
{
    auto none = [] { return std::vector<HuxPtr<XContainer>>{}; };
    // Returns a function that builds the blend later. It copies s and d, because it runs after the
    // outer call has ended and references to them would dangle.
    auto blend = [](uint32_t s, uint32_t d)
    { return [=] { return std::vector<HuxPtr<XContainer>>{Blend(s, d).Get()}; }; };
    auto test = [] { return std::vector<HuxPtr<XContainer>>{Make<XAlphaTest>().Get()}; };
    // A state the shader brings along is kept and not doubled. An alpha-tested shader gets compare
    // function 6, and without a blend of its own also a switched-off 1/0 blend. With an additive
    // blend it gets function 4 and no depth writes and moves to bin 1. Its own alpha test
    // suppresses both additions. An opaque shader is touched only when its blend is additive,
    // which also moves it to bin 1.
    const InitCase cases[] = {
        {"blended", 1, none, {"blend 6/7", "no depth writes"}, 1},
        {"blended with its own blend", 1, blend(1, 0), {"blend 1/0", "no depth writes"}, 1},
        {"alpha-tested", 2, none, {"alpha 6 on 0.1", "blend 1/0 off"}, 2},
        {"alpha-tested, additive", 2, blend(6, 1), {"blend 6/1", "alpha 4 on 0.1", "no depth writes"}, 1},
        {"alpha-tested, alpha blend", 2, blend(6, 7), {"blend 6/7", "alpha 6 on 0.1"}, 2},
        {"alpha-tested with its own test", 2, test, {"alpha 7 off ?"}, 2},
        {"opaque, additive", 0, blend(6, 1), {"blend 6/1", "no depth writes"}, 1},
        {"opaque", 0, none, {}, 0},
    };
    for (const InitCase& c : cases)
    {
        std::vector<HuxPtr<XContainer>> attributes = c.attributes();
        HuxPtr<XSimpleShader> shader = Make<XSimpleShader>();
        for (const HuxPtr<XContainer>& attribute : attributes)
            Append(shader.Get(), &XSimpleShader::m_attributes, attribute);
        // The bin is set directly, so the table tests the init action without depending on what
        // the update action would derive.
        shader->SetTransparencyKind(c.bin);
        ASSERT_EQ(NewInit()->Apply(shader), S_OK) << c.what;
        EXPECT_EQ(Described(shader->m_attributes), c.after) << c.what;
        EXPECT_EQ(shader->GetTransparencyKind(), c.binAfter) << c.what;

        // A programmable instance gets the same states but keeps its bin.
        HuxPtr<XPsShaderInstance> instance = Make<XPsShaderInstance>();
        // Calling the function again gives the instance its own attribute objects, separate from
        // those the shader above has already been through the action with.
        for (const HuxPtr<XContainer>& attribute : c.attributes())
            ASSERT_TRUE(!instance->AddShaderAttribute(static_cast<XAttribute*>(attribute.Get())));
        instance->SetTransparencyKind(c.bin);
        ASSERT_EQ(NewInit()->Apply(instance), S_OK) << c.what;
        EXPECT_EQ(Described(instance->m_shaderAttributes), c.after) << c.what << " (instance)";
        // Compared with the starting bin, not binAfter: in the "alpha-tested, additive" row the
        // shader goes from 2 to 1 while the instance stays at 2.
        EXPECT_EQ(instance->GetTransparencyKind(), c.bin) << c.what << " (instance)";
    }
}

TEST(XSInitTransparency, ActionsShareTheirStatesThroughThePool)
{
    // The pool has to exist before the actions do. Their states are read below without any Apply,
    // so they are already obtained when the action is created.
    ScopedTestPool pool(
        {XBlendModeGL::GetStaticClass(), XAlphaTest::GetStaticClass(), XZBufferWriteEnable::GetStaticClass()});
    HuxPtr<IXInitTransparencyAction> first = NewInit();
    HuxPtr<IXInitTransparencyAction> second = NewInit();
    // The getters are called on the concrete class, so the interface pointers are cast down. The
    // HuxPtrs above keep ownership.
    auto* a = static_cast<XInitTransparencyAction*>(first.Get());
    auto* b = static_cast<XInitTransparencyAction*>(second.Get());
    EXPECT_EQ(a->GetBlend(), b->GetBlend());
    EXPECT_EQ(a->GetGreaterTest(), b->GetGreaterTest());
    EXPECT_EQ(a->GetNoDepthWrite(), b->GetNoDepthWrite());
    // Both are alpha tests but differ in compare function, so the pool must not merge them merely
    // because they share a class.
    EXPECT_NE(a->GetGreaterTest(), a->GetGreaterEqualTest());
    // Five distinct states appear in the table above: blends 6/7 and 1/0 off, alpha tests 4 and 6,
    // and no depth writes. Two actions without sharing would need ten.
    EXPECT_EQ(pool->GetStoredCount(), 5u);
    EXPECT_TRUE(XSIsChanged(a->GetBlend()));
}

// The debug text's shape as the render manager builds it: the font, its texture map over the
// font image and its five states, four of them marked shared.
HuxPtr<XPsShape> DebugTextShape(XImage* fontImage)
{
    HuxPtr<XOglTextureMap> map = Make<XOglTextureMap>();
    map->m_texture = Ref(fontImage);
    map->m_blend = kOglBlendModulate;
    HuxPtr<XTexFont> font = Make<XTexFont>();
    Append(font.Get(), &XSimpleShader::m_textureStages, map);
    HuxPtr<XDepthTest> depth = Make<XDepthTest>();
    depth->SetCompareFunction(kCompareFunctionAlways);
    depth->SetEnable(true);
    HuxPtr<XLightingEnable> lighting = Make<XLightingEnable>();
    lighting->SetEnable(false);
    HuxPtr<XAlphaTest> alpha = Make<XAlphaTest>();
    alpha->SetCompareFunction(kCompareFunctionGreater);
    alpha->SetRefValue(0.05f);
    alpha->SetEnable(true);
    HuxPtr<XBlendModeGL> blend = Blend(kBlendFactorSrcAlpha, kBlendFactorOneMinusSrcAlpha);
    HuxPtr<XCullFace> cull = Make<XCullFace>();
    cull->SetCullMode(0);
    // The order matters: the last loop of the debug text test identifies the blend mode by its
    // index 3. The casts give the braced list a single element type.
    for (XContainer* state : {static_cast<XContainer*>(depth.Get()), static_cast<XContainer*>(lighting.Get()),
                              static_cast<XContainer*>(alpha.Get()), static_cast<XContainer*>(blend.Get()),
                              static_cast<XContainer*>(cull.Get())})
    {
        // The blend mode is the one state left without the mark, which makes it the control for
        // the sharing check.
        const bool shared = state != blend.Get();
        // The flags are combined with OR so that those already set on the state survive.
        state->SetFlags(state->GetFlags() | 0x2000000u | (shared ? XAttribute::kDefaultMark : 0u));
        Append(font.Get(), &XSimpleShader::m_attributes, state);
    }
    HuxPtr<XPsShape> shape = Make<XPsShape>();
    shape->m_name = "Debug Text";
    shape->m_geometry = Ref(Make<XScreenText>());
    shape->m_shader = Ref(font);
    return shape;
}

// Update-transparency then optimise-attributes, as the debug text applies them: the font's
// cut-out image files text and font as alpha-tested, and the marked states of two texts are
// one shared set.
TEST(XSUpdateTransparency, TheDebugTextShapeTakesItsBinThenItsSharedStates)
{
    ScopedTestPool pool({XDepthTest::GetStaticClass(), XLightingEnable::GetStaticClass(),
                         XAlphaTest::GetStaticClass(), XBlendModeGL::GetStaticClass(),
                         XCullFace::GetStaticClass()});
    HuxPtr<XImage> image = Make<XImage>();
    image->m_format = kImageFormat_A8R8G8B8;
    image->m_width = 2;
    image->m_height = 1;
    ASSERT_EQ(XImage::ComputeMipLayout(image, XImage::kMipLayout_SizeData), S_OK);
    uint8_t* pixels = image->m_data->GetElementsAs<uint8_t>();
    // Two pixels of four bytes: byte 7 is the alpha of the second and becomes 255, while byte 3,
    // the alpha of the first, becomes 0. These two extremes make the image a cut-out, bin 2.
    for (uint32_t i = 0; i < 8; ++i)
        pixels[i] = i == 7 ? 255 : 0;

    // The texts share the image but have separate fonts and states, so a state found in both
    // afterwards can only have come through the pool.
    HuxPtr<XPsShape> texts[2] = {DebugTextShape(image), DebugTextShape(image)};
    for (const HuxPtr<XPsShape>& text : texts)
    {
        // The address is noted before either action runs, so that a font replaced by a variant or
        // a copy can be detected afterwards.
        XContainer* font = XContainer::FromSerializable(text->m_shader.Get());
        ASSERT_EQ(NewUpdate()->Apply(text), S_OK);
        HuxPtr<IXOptimizeAttributesAction> optimise;
        ASSERT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XOptimizeAttributesAction,
                                                         &IID_IXOptimizeAttributesAction,
                                                         optimise.ReceiveVoid()),
                  S_OK);
        ASSERT_EQ(optimise->Apply(text), S_OK);
        EXPECT_EQ(XContainer::FromSerializable(text->m_shader.Get()), font) << "the font is not copied";
        EXPECT_EQ(BinOf(font), 2u);
        EXPECT_EQ(BinOf(text), 2u);
    }
    // Collects the state pointers without taking references; they stay usable because the texts
    // array outlives both lists.
    auto states = [](XPsShape* text)
    {
        const auto* font = static_cast<XSimpleShader*>(XContainer::FromSerializable(text->m_shader.Get()));
        std::vector<IXSerializable*> list(font->m_attributes.GetElementsAs<IXSerializable*>(),
                                          font->m_attributes.GetElementsAs<IXSerializable*>() +
                                              font->m_attributes.GetCount());
        return list;
    };
    const std::vector<IXSerializable*> first = states(texts[0]);
    const std::vector<IXSerializable*> second = states(texts[1]);
    // The sizes must be certain before the loop below indexes both lists up to 4.
    ASSERT_EQ(first.size(), 5u);
    ASSERT_EQ(second.size(), 5u);
    // States 0, 1, 2 and 4 must be the same object in both texts, and state 3 must differ.
    // XBlendModeGL is among the pool's classes, so it is the missing mark, not the class, that
    // keeps the blend modes apart.
    for (uint32_t i = 0; i < 5; ++i)
        EXPECT_EQ(first[i] == second[i], i != 3) << "state " << i << " (the blend mode carries no mark)";
}
} // namespace
