// The particle data and the code that makes its binary files: the effect list and effect files
// (text, as shipped), one emitter archive per emitter file, and the particle shader bundle: a
// group holding one model per particle set "PS_<shader>_<texture>" the emitters name, each
// drawn by an effects shader with the colour uniform the effects tint. The library born on the
// shipped folder finds every effect and logs nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "BootDataKit.h"
#include "GuiCursorArt.h"
#include "Bundler/XBundleStringTables.h"
#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "HUX/src/XRender/draw/DrawTestKit.h"
#include "HUX/src/XS/XSTestSupport.h"
#include "XS/images/XImage.h"
#include "HUX/src/Xrm/ArchiveBytes.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Render/ParticleMan.h"
#include "XApp/HuxAppCreate.h"
#include "XBase/HuxReadObject.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/XMultiStorage.h"
#include "XS/core/XSClassKind.h"
#include "XS/nodes/XGroup.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsShaderPrototype.h"
#include "XS/uniforms/XUniformInstance.h"
#include "XSPx/service/ParticleService.h"
#include "XSPx/service/XEmitterEntity.h"
#include "XS/progeometry/XPsParticleSet.h"
#include "XMath/XCoord.h"
#include "XTask/TaskBirthMessage.h"
#include "XS/uniforms/XUniformVector4f.h"
#include "XSPx/emitters/XBasicEmitter.h"
#include "HUX/src/Xrm/bitmaps/BitmapDescriptorKit.h"
#include "Xrm/bitmaps/XBitmapDescriptor.h"
#include "Xrm/custom/XCustomDescriptor.h"
#include "Xrm/descriptors/XBaseResourceDescriptor.h"
#include "ios/XDefaultIOSStorage.h"
#include "OutlineFontKit.h"
#include "XS/core/XSNew.h"
#include "XS/nodes/XShape.h"
#include "XS/progeometry/XPsTexFont.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/sprites/XPlaneAlignedSpriteSet.h"
#include "XS/textures/XOglTextureMap.h"
#include "Xrm/instances/XrmArrayFields.h"
#include "Xrm/null/XNullDescriptor.h"
#include "Xrm/sprites/XSpriteSetDescriptor.h"
#include "Xrm/text/XTextDescriptor.h"

namespace
{
constexpr const char* kShaderBundle = "DataIOS/Bundles/ParticleShaders.hux";
constexpr const char* kShader = "Trans_PFX";
constexpr const char* kStartupBundle = "DataIOS/Bundles/Startup.bdl";
constexpr const char* kMovieInstance = "MovieInstance";
// Where the particle service's hooks stand in the string tables' callback list.
constexpr int32_t kCreateParticleDesc = 4;
constexpr int32_t kCreateParticleInst = 5;
constexpr int32_t kDeleteParticleInstance = 6;
// And those of the post-processor's two passes, with the root-node maker they hang under.
constexpr int32_t kCreateRootNode = 8;
constexpr int32_t kCreatePostProcessGeometry = 17;
constexpr int32_t kCreatePPSepiaGeometry = 18;
constexpr uint16_t kVignetteSize = 64;

struct EmitterFile
{
    const char* file;
    const char* texture;
    float rate;
    float life; // seconds; -1 endless
    float energy;
    float size;
    float speed;
    // The share of its speed a particle keeps over its life: 1 keeps it all, less slows it (0
    // would stop it on its first step).
    float keep;
    XColor4f colour;
};

// Every emitter file the effect files name.
const std::vector<EmitterFile> kEmitters = {
    {"PFX_EnvJungle_Leaves.pfx", "Leaf", 6.0f, -1.0f, 8.0f, 0.3f, 1.0f, 1.0f, {0.4f, 0.7f, 0.2f, 1.0f}},
    {"PFX_Skid_Dust.pfx", "Smoke", 40.0f, 0.3f, 0.6f, 0.4f, 2.0f, 0.25f, {0.7f, 0.6f, 0.5f, 0.8f}},
    {"PFX_Bubbles_Bubble.pfx", "Bubble", 12.0f, 1.0f, 1.5f, 0.15f, 1.5f, 1.0f, {0.8f, 0.9f, 1.0f, 0.9f}},
    {"PFX_Teleport_Flash.pfx", "White", 600.0f, 0.1f, 0.4f, 1.2f, 0.0f, 1.0f, {0.6f, 0.8f, 1.0f, 1.0f}},
    {"PFX_Teleport_Sparks.pfx", "Spark", 80.0f, 0.5f, 0.8f, 0.1f, 6.0f, 0.5f, {1.0f, 1.0f, 0.6f, 1.0f}},
};

std::string MakeEmitter(const EmitterFile& e)
{
    HuxPtr<XBasicEmitter> emitter = XSTest::Make<XBasicEmitter>();
    emitter->m_name = e.file;
    emitter->m_active = true;
    emitter->m_lifeSpan = e.life;
    emitter->m_maxParticles = 64;
    emitter->m_rate = e.rate;
    emitter->m_initialEnergy = e.energy;
    emitter->m_initialSize = e.size;
    emitter->m_initialSpeed = e.speed;
    emitter->m_finalSpeedFactor = e.keep;
    emitter->m_maxSpreadAngle = 360.0f;
    emitter->m_initialAlpha = 1.0f;
    emitter->m_colourChange = kColourChangeStatic;
    emitter->m_initialColour = e.colour;
    emitter->m_shaderResource = kShader;
    emitter->m_textureResource = e.texture;
    return ArchiveBytes(static_cast<IXSerializable*>(emitter.Get()));
}

std::string SetName(const char* texture)
{
    return std::string("PS_") + kShader + "_" + texture;
}

// A particle's image, white (the emitter tints it): "White" fills its square, every other a
// disc with a one-texel soft rim.
HuxPtr<XImage> ParticleImage(const std::string& texture)
{
    constexpr uint16_t kSize = 8;
    const uint8_t clear[4] = {255, 255, 255, 0};
    HuxPtr<XImage> image = DrawTest::SolidImage(kSize, kSize, clear);
    auto* pixels =
        static_cast<uint8_t*>(HuxArray::Resize(image->m_data.GetField(), image->m_data.GetCount(), 1, 0));
    for (uint32_t y = 0; y < kSize; ++y)
        for (uint32_t x = 0; x < kSize; ++x)
        {
            const float dx = float(x) + 0.5f - kSize / 2.0f, dy = float(y) + 0.5f - kSize / 2.0f;
            const float distance = std::sqrt(dx * dx + dy * dy);
            const float alpha = texture == "White" ? 1.0f : std::clamp(kSize / 2.0f - distance, 0.0f, 1.0f);
            pixels[(y * kSize + x) * 4 + 3] = uint8_t(alpha * 255.0f + 0.5f);
        }
    return image;
}

// Each set draws with the effects programme over its image, alpha blended, its colour a uniform
// the effects set.
std::string MakeShaderBundle()
{
    HuxPtr<XGroup> root = XSTest::Make<XGroup>();
    std::set<std::string> made;
    for (const EmitterFile& e : kEmitters)
    {
        if (!made.insert(e.texture).second)
            continue;
        HuxPtr<XPsShaderInstance> shader =
            DrawTest::ShaderInstance("Root|SecondaryShaders|Trans_PFX", "Root.SecondaryShaders.Trans_PFX");
        shader->SetTransparencyKind(1);
        DrawTest::AddTexture(shader, "Diffuse1", DrawTest::TextureMap(ParticleImage(e.texture)));
        DrawTest::AddUniform(shader, DrawTest::Vector4("ParticlecolourColor", 1.0f, 1.0f, 1.0f, 1.0f));
        HuxPtr<XPsShape> model = DrawTest::Shape(shader, nullptr, 0.5f);
        model->m_name = SetName(e.texture).c_str();
        root->AddChild(static_cast<IXSerializable*>(model.Get()));
    }
    return ArchiveBytes(static_cast<IXSerializable*>(root.Get()));
}

HuxPtr<XCustomDescriptor> CustomResource(const char* name, int32_t create, int32_t instance, int32_t release)
{
    HuxPtr<XCustomDescriptor> descriptor;
    descriptor.Attach(XBaseResourceDescriptor::New<XCustomDescriptor>());
    descriptor->SetResourceId(name);
    descriptor->SetCallbackIndices(create, instance, release, -1);
    return descriptor;
}

// The vignette: white in the middle, darkening towards the rim to a quarter at the corners
// (grey, so the channel the effect reads does not matter); integers only.
std::vector<uint32_t> VignettePixels()
{
    std::vector<uint32_t> words;
    const int32_t n = kVignetteSize, corner = 2 * (n - 1) * (n - 1);
    for (int32_t y = 0; y < n; ++y)
        for (int32_t x = 0; x < n; ++x)
        {
            const int32_t dx = 2 * x + 1 - n, dy = 2 * y + 1 - n;
            const int32_t d2 = dx * dx + dy * dy;
            // Flat to half the way out, then falling with the square of the distance.
            const int32_t fall = d2 * 4 <= corner ? 0 : (d2 * 4 - corner) * 191 / (corner * 3);
            const uint32_t v = uint32_t(255 - fall);
            words.push_back(0xFF000000u | v << 16 | v << 8 | v);
        }
    return words;
}

// A sprite set of one frame over all of a small square image, whose RGBA bytes fill writes.
template <typename Fill>
HuxPtr<XSpriteSetDescriptor> OneFrameSpriteSet(const char* name, uint16_t side, Fill fill)
{
    HuxPtr<XImage> image;
    image.Attach(XSNew<XImage>());
    image->m_name = name;
    image->m_format = kImageFormat_A8R8G8B8;
    image->m_width = side;
    image->m_height = side;
    EXPECT_EQ(XImage::ComputeMipLayout(image.Get(), XImage::kMipLayout_SizeData), S_OK);
    auto* pixels =
        static_cast<uint8_t*>(HuxArray::Resize(image->m_data.GetField(), image->m_data.GetCount(), 1, 0));
    fill(pixels, image->m_data.GetCount());
    EXPECT_EQ(XImage::ClassifyAlpha(image.Get()), S_OK);

    HuxPtr<XOglTextureMap> map;
    map.Attach(XSNew<XOglTextureMap>());
    map->m_addressModeS = kAddressModeClamp;
    map->m_addressModeT = kAddressModeClamp;
    map->m_texture = static_cast<IXSerializable*>(image.Get());
    HuxPtr<XPsTextureReference> texture;
    texture.Attach(XSNew<XPsTextureReference>());
    texture->SetTextureMap(map);
    HuxPtr<XPsTexFont> atlas;
    atlas.Attach(XSNew<XPsTexFont>());
    atlas->m_name = name;
    XContainer::AppendToArrayField(atlas, XFieldOffsetOf(&XPsShaderInstance::m_textures),
                                   static_cast<IXSerializable*>(texture.Get()));
    XrmResizeArray<XCoord2f>(atlas->m_charCoords, 1, XCoord2f{0.0f, 0.0f});
    XrmResizeArray<XVector2f>(atlas->m_charSizes, 1, XVector2f{1.0f, 1.0f});

    HuxPtr<XPlaneAlignedSpriteSet> geometry;
    geometry.Attach(XSNew<XPlaneAlignedSpriteSet>());
    HuxPtr<XShape> shape;
    shape.Attach(XSNew<XShape>());
    shape->m_geometry = static_cast<IXSerializable*>(geometry.Get());
    shape->m_shader = static_cast<IXSerializable*>(atlas.Get());
    HuxPtr<XGroup> group;
    group.Attach(XSNew<XGroup>());
    group->m_name = name;
    group->AddChild(shape.Get());

    HuxPtr<XSpriteSetDescriptor> made;
    made.Attach(XBaseResourceDescriptor::New<XSpriteSetDescriptor>());
    made->SetResourceId(name);
    made->SetFrameGrid(1, 1, side, side, 1);
    made->SetSpriteSetGroup(group.Get());
    made->SetSpriteSetShape(shape.Get());
    return made;
}

// The GUI's plain sprite sets: one frame over all of a small opaque white image, tinted by the
// sprite's colour.
constexpr uint16_t kPlainSpriteSize = 4;

HuxPtr<XSpriteSetDescriptor> PlainSpriteSet(const char* name)
{
    return OneFrameSpriteSet(name, kPlainSpriteSize, [](uint8_t* pixels, uint32_t count)
                             { std::fill(pixels, pixels + count, uint8_t{0xFF}); });
}

// A pointer cursor's sprite set: its picture, row 0 at the top.
HuxPtr<XSpriteSetDescriptor> CursorSpriteSet(const GuiCursorArt::Cursor& cursor)
{
    return OneFrameSpriteSet(cursor.name, GuiCursorArt::kSize,
                             [&cursor](uint8_t* pixels, uint32_t count)
                             {
                                 for (uint32_t i = 0; i + 4 <= count; i += 4)
                                 {
                                     const char texel = cursor.rows[i / 4 / GuiCursorArt::kSize][i / 4 % GuiCursorArt::kSize];
                                     const uint8_t grey = texel == 'o' ? 0xFF : 0x00;
                                     pixels[i] = pixels[i + 1] = pixels[i + 2] = grey;
                                     pixels[i + 3] = texel == ' ' ? 0x00 : 0xFF;
                                 }
                             });
}

// The start-up bundle carries the resource every particle emitter is drawn through (its
// descriptor and instances made by the particle service's three hooks), the post-processor's
// combine and effect resources, whose instances build its two passes, the vignette image, and
// what the GUI's items draw with when a record names nothing: the plain sprite sets of icons and
// of the text cursor and the "Font" text resource; the empty anchor a video item's movie
// player hangs its quad under; and the pictures of the four pointer cursors.
std::string MakeStartupBundle()
{
    HuxPtr<XCustomDescriptor> particles = CustomResource(ParticleService::kInstanceResourceName, kCreateParticleDesc,
                                                         kCreateParticleInst, kDeleteParticleInstance);
    HuxPtr<XCustomDescriptor> combine = CustomResource("Combine", kCreateRootNode, kCreatePostProcessGeometry, -1);
    HuxPtr<XCustomDescriptor> effects = CustomResource("PP_Sepia", kCreateRootNode, kCreatePPSepiaGeometry, -1);
    HuxPtr<XBitmapDescriptor> vignette = XrmTest::MakeBitmap("Vignette", kVignetteSize, kVignetteSize, VignettePixels());
    HuxPtr<XSpriteSetDescriptor> square = PlainSpriteSet("WhiteSquare");
    HuxPtr<XSpriteSetDescriptor> cursor = PlainSpriteSet("TextCursor");
    HuxPtr<XTextDescriptor> font = OutlineFontKit::MakeText("Font");
    HuxPtr<XNullDescriptor> movie;
    movie.Attach(XBaseResourceDescriptor::New<XNullDescriptor>());
    movie->SetResourceId(kMovieInstance);
    HuxPtr<XSpriteSetDescriptor> cursors[std::size(GuiCursorArt::kCursors)];
    for (size_t i = 0; i < std::size(cursors); ++i)
        cursors[i] = CursorSpriteSet(GuiCursorArt::kCursors[i]);
    static_assert(std::size(GuiCursorArt::kCursors) == 4);
    return BootData::BundleBytes(
        {{BootData::kDescriptorGraph, static_cast<IXSerializable*>(particles.Get()), ParticleService::kInstanceResourceName},
         {BootData::kDescriptorGraph, static_cast<IXSerializable*>(combine.Get()), "Combine"},
         {BootData::kDescriptorGraph, static_cast<IXSerializable*>(effects.Get()), "PP_Sepia"},
         {BootData::kDescriptorGraph, static_cast<IXSerializable*>(vignette.Get()), "Vignette"},
         {BootData::kDescriptorGraph, static_cast<IXSerializable*>(square.Get()), "WhiteSquare"},
         {BootData::kDescriptorGraph, static_cast<IXSerializable*>(cursor.Get()), "TextCursor"},
         {BootData::kDescriptorGraph, static_cast<IXSerializable*>(font.Get()), "Font"},
         {BootData::kDescriptorGraph, static_cast<IXSerializable*>(movie.Get()), kMovieInstance},
         {BootData::kDescriptorGraph, static_cast<IXSerializable*>(cursors[0].Get()), GuiCursorArt::kCursors[0].name},
         {BootData::kDescriptorGraph, static_cast<IXSerializable*>(cursors[1].Get()), GuiCursorArt::kCursors[1].name},
         {BootData::kDescriptorGraph, static_cast<IXSerializable*>(cursors[2].Get()), GuiCursorArt::kCursors[2].name},
         {BootData::kDescriptorGraph, static_cast<IXSerializable*>(cursors[3].Get()), GuiCursorArt::kCursors[3].name}});
}

class ParticleDataTest : public ::testing::Test
{
protected:
    void SetUp() override { BootData::StartClasses(); }
};

TEST_F(ParticleDataTest, EachEmitterFileShipsAsMade)
{
    for (const EmitterFile& e : kEmitters)
    {
        SCOPED_TRACE(e.file);
        const std::string relative = std::string("CommonData/Particles/") + e.file;
        ASSERT_TRUE(BootData::ShipsAsMade(relative, MakeEmitter(e)));
        const std::string bytes = BootData::ReadShipped(relative);
        HuxPtr<IXSerializable> root;
        ASSERT_EQ(HuxReadObjectFromMemory(bytes.data(), uint32_t(bytes.size()), root.Receive()), S_OK);
        auto* emitter = XSCast<XBasicEmitter>(root.Get());
        ASSERT_NE(emitter, nullptr);
        EXPECT_STREQ(static_cast<const char*>(emitter->m_textureResource), e.texture);
    }
}

TEST_F(ParticleDataTest, TheShaderBundleHoldsTheSetOfEveryEmitter)
{
    ASSERT_TRUE(BootData::ShipsAsMade(kShaderBundle, MakeShaderBundle()));
    const std::string bytes = BootData::ReadShipped(kShaderBundle);
    HuxPtr<IXSerializable> root;
    ASSERT_EQ(HuxReadObjectFromMemory(bytes.data(), uint32_t(bytes.size()), root.Receive()), S_OK);
    auto* group = XSCast<XGroup>(root.Get());
    ASSERT_NE(group, nullptr);
    std::set<std::string> sets;
    for (uint32_t i = 0; i < group->GetChildCount(); ++i)
    {
        auto* model = XSCast<XPsShape>(group->GetChild(i));
        ASSERT_NE(model, nullptr) << i;
        sets.insert(static_cast<const char*>(model->m_name));
        auto* shader = XSCast<XPsShaderInstance>(model->m_shader.Get());
        ASSERT_NE(shader, nullptr);
        EXPECT_NE(shader->FindUniform("ParticlecolourColor"), nullptr) << model->m_name;
        // Drawn by the renderer's own effects programme, over the set's image.
        XPsShaderPrototype* prototype = shader->GetPrototypeObject();
        ASSERT_NE(prototype, nullptr) << model->m_name;
        EXPECT_EQ(prototype->m_programs.GetCount(), 2u);
        EXPECT_NE(shader->FindUniform("xWorldViewProjection"), nullptr) << model->m_name;
        EXPECT_EQ(shader->m_textures.GetCount(), 1u) << model->m_name;
    }
    for (const EmitterFile& e : kEmitters)
        EXPECT_EQ(sets.count(SetName(e.texture)), 1u) << e.file;
}

TEST_F(ParticleDataTest, TheStartupBundleHoldsTheParticleInstanceWithTheServicesThreeHooks)
{
    const std::string made = MakeStartupBundle();
    ASSERT_FALSE(made.empty());
    ASSERT_TRUE(BootData::ShipsAsMade(kStartupBundle, made));
    HuxPtr<IXGraphSet> set = BootData::ReadShippedBundle(kStartupBundle);
    ASSERT_TRUE(set);
    ASSERT_EQ(set->GetGraphCount(), 12u);
    HuxPtr<XCustomDescriptor> descriptor = BootData::GraphOf<XCustomDescriptor>(set, 0);
    ASSERT_TRUE(descriptor);
    EXPECT_STREQ(descriptor->GetName(), "ParticleInstance");
    EXPECT_EQ(descriptor->GetDeleteInstCallbackIndex(), kDeleteParticleInstance);

    // The indices name the hooks the service registers, as the shipped tables list them.
    HuxPtr<IXGraphSet> tables = BootData::ReadShippedBundle("DataIOS/Bundles/BundleStrings.hux");
    ASSERT_TRUE(tables);
    HuxPtr<XBundleStringTables> strings = BootData::GraphOf<XBundleStringTables>(tables, 0);
    ASSERT_TRUE(strings);
    ASSERT_GT(strings->m_callbackFunctions.GetCount(), uint32_t(kDeleteParticleInstance));
    const XString* names = strings->m_callbackFunctions.GetElementsAs<XString>();
    EXPECT_STREQ(static_cast<const char*>(names[kCreateParticleDesc]), ParticleService::kDescriptorHookName);
    EXPECT_STREQ(static_cast<const char*>(names[kCreateParticleInst]), ParticleService::kInstanceHookName);
    EXPECT_STREQ(static_cast<const char*>(names[kDeleteParticleInstance]), ParticleService::kDeleteHookName);

    // The post-processor's two resources name its pass callbacks; the vignette is light in the
    // middle and dark at the rim.
    const struct
    {
        uint32_t graph;
        const char* name;
        int32_t callback;
        const char* callbackName;
    } passes[] = {{1, "Combine", kCreatePostProcessGeometry, "CreatePostProcessGeometry"},
                  {2, "PP_Sepia", kCreatePPSepiaGeometry, "CreatePPSepiaGeometry"}};
    for (const auto& pass : passes)
    {
        HuxPtr<XCustomDescriptor> custom = BootData::GraphOf<XCustomDescriptor>(set, pass.graph);
        ASSERT_TRUE(custom) << pass.name;
        EXPECT_STREQ(custom->GetName(), pass.name);
        EXPECT_EQ(custom->GetInitInstCallbackIndex(), pass.callback);
        EXPECT_STREQ(static_cast<const char*>(names[pass.callback]), pass.callbackName);
        EXPECT_STREQ(static_cast<const char*>(names[kCreateRootNode]), "CreateRootNode");
    }
    HuxPtr<XBitmapDescriptor> vignette = BootData::GraphOf<XBitmapDescriptor>(set, 3);
    ASSERT_TRUE(vignette);
    EXPECT_STREQ(vignette->GetName(), "Vignette");
    const std::vector<uint32_t> pixels = VignettePixels();
    const uint32_t middle = pixels[kVignetteSize / 2 * kVignetteSize + kVignetteSize / 2] & 0xFF;
    EXPECT_EQ(middle, 255u);
    EXPECT_LT(pixels[0] & 0xFF, 96u);
}

// The shipped folder mounted as the program mounts it, the particle service made by class id and
// born, and the library born on the folder; the storage before is back when it goes.
struct ShippedLibrary
{
    ShippedLibrary()
    {
        previous = GetDefaultStorage();
        HuxPtr<XMultiStorage> files = XMultiStorage::Create();
        HuxPtr<IXStorage> platform;
        platform.Attach(XDefaultIOSStorage::CreatePlatformDefault());
        files->AddStorage(platform);
        files->SetPrimaryStorage(platform);
        SetDefaultStorage(files);
        mounted = files->SetMount("bootCommon", BootData::ShippedPath("CommonData/").c_str(), nullptr) == S_OK &&
                  files->SetMount("bootBundles", BootData::ShippedPath("DataIOS/Bundles/").c_str(), nullptr) == S_OK;
        if (IXUnknown* made = HuxCreateInstance(&CLSID_ParticleService))
            service = static_cast<ParticleService*>(static_cast<IXSerializable*>(made));
        if (!service)
            return;
        TaskBirthMessage birth(7);
        service->HandleMessage(&birth);
        library = HuxCreateObjectOf<ParticleMan>();
        library->OnBirth();
    }
    ~ShippedLibrary()
    {
        library.Reset();
        service.Reset();
        SetDefaultStorage(previous);
    }
    bool Ready() const { return mounted && service && library; }

    HuxPtr<IXStorage> previous;
    bool mounted = false;
    HuxPtr<ParticleService> service;
    HuxPtr<ParticleMan> library;
};

// What a GUI item draws with when its record names nothing: both plain sprite sets one frame of
// opaque white, and the "Font" text the outline font, six pixels of an eight-pixel cell a letter;
// and the anchor of a video item's movie quad.
TEST_F(ParticleDataTest, TheStartupBundleCarriesTheGuisPlainSpritesAndItsFont)
{
    ASSERT_TRUE(BootData::ShipsAsMade(kStartupBundle, MakeStartupBundle()));
    HuxPtr<IXGraphSet> set = BootData::ReadShippedBundle(kStartupBundle);
    ASSERT_TRUE(set);
    ASSERT_EQ(set->GetGraphCount(), 12u);
    const char* const sprites[] = {"WhiteSquare", "TextCursor"};
    for (uint32_t i = 0; i < 2; ++i)
    {
        HuxPtr<XSpriteSetDescriptor> sprite = BootData::GraphOf<XSpriteSetDescriptor>(set, 4 + i);
        ASSERT_TRUE(sprite) << sprites[i];
        EXPECT_STREQ(sprite->GetName(), sprites[i]);
        EXPECT_EQ(sprite->GetResourceType(), kResourceType_SpriteSet);
        XShape* shape = sprite->GetSpriteSetShape();
        ASSERT_NE(shape, nullptr) << sprites[i];
        auto* atlas = XSCast<XPsTexFont>(shape->m_shader.Get());
        ASSERT_NE(atlas, nullptr) << sprites[i];
        ASSERT_EQ(atlas->m_charCoords.GetCount(), 1u);
        const XVector2f size = atlas->m_charSizes.GetElementsAs<XVector2f>()[0];
        EXPECT_EQ(size.x, 1.0f);
        EXPECT_EQ(size.y, 1.0f);
        const auto* image = XSCast<XImage>(atlas->GetTexture(0)->GetTextureMap()->m_texture.Get());
        ASSERT_NE(image, nullptr) << sprites[i];
        const uint8_t* pixels = image->m_data.GetElementsAs<uint8_t>();
        ASSERT_GT(image->m_data.GetCount(), 0u);
        EXPECT_TRUE(std::all_of(pixels, pixels + image->m_data.GetCount(), [](uint8_t v) { return v == 0xFF; }))
            << sprites[i];
    }
    HuxPtr<XTextDescriptor> font = BootData::GraphOf<XTextDescriptor>(set, 6);
    ASSERT_TRUE(font);
    EXPECT_STREQ(font->GetName(), "Font");
    ASSERT_EQ(font->Load(), S_OK);
    ASSERT_EQ(font->Initialise(), S_OK);
    EXPECT_FLOAT_EQ(font->MeasureText("Skurls 42!", nullptr), 10 * OutlineFontKit::kAdvance);
    font->Unload();
    // What a video item asks for: a resource of no content, whose instance is an empty group.
    HuxPtr<XNullDescriptor> movie = BootData::GraphOf<XNullDescriptor>(set, 7);
    ASSERT_TRUE(movie);
    EXPECT_STREQ(movie->GetName(), kMovieInstance);
    EXPECT_EQ(movie->GetResourceType(), kResourceType_Null);
}

// The four pointer cursors' sprite sets follow, in cursor order: one 16 x 16 frame each, its
// picture's outline opaque black, its fill opaque white and the rest clear.
TEST_F(ParticleDataTest, TheStartupBundleCarriesTheFourPointerCursors)
{
    HuxPtr<IXGraphSet> set = BootData::ReadShippedBundle(kStartupBundle);
    ASSERT_TRUE(set);
    ASSERT_EQ(set->GetGraphCount(), 8u + std::size(GuiCursorArt::kCursors));
    for (uint32_t i = 0; i < std::size(GuiCursorArt::kCursors); ++i)
    {
        const GuiCursorArt::Cursor& cursor = GuiCursorArt::kCursors[i];
        SCOPED_TRACE(cursor.name);
        HuxPtr<XSpriteSetDescriptor> sprite = BootData::GraphOf<XSpriteSetDescriptor>(set, 8 + i);
        ASSERT_TRUE(sprite);
        EXPECT_STREQ(sprite->GetName(), cursor.name);
        XShape* shape = sprite->GetSpriteSetShape();
        ASSERT_NE(shape, nullptr);
        auto* atlas = XSCast<XPsTexFont>(shape->m_shader.Get());
        ASSERT_NE(atlas, nullptr);
        const auto* image = XSCast<XImage>(atlas->GetTexture(0)->GetTextureMap()->m_texture.Get());
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->m_width, GuiCursorArt::kSize);
        ASSERT_EQ(image->m_height, GuiCursorArt::kSize);
        ASSERT_GE(image->m_data.GetCount(), 4u * GuiCursorArt::kSize * GuiCursorArt::kSize);
        const uint8_t* pixels = image->m_data.GetElementsAs<uint8_t>();
        uint32_t ink = 0, clear = 0;
        for (uint32_t y = 0; y < GuiCursorArt::kSize; ++y)
            for (uint32_t x = 0; x < GuiCursorArt::kSize; ++x)
            {
                const uint8_t* p = pixels + (y * GuiCursorArt::kSize + x) * 4;
                const char texel = cursor.rows[y][x];
                EXPECT_EQ(p[3], texel == ' ' ? 0 : 255) << x << ", " << y;
                if (texel != ' ')
                {
                    EXPECT_EQ(p[0], texel == 'o' ? 255 : 0) << x << ", " << y;
                }
                ++(texel == ' ' ? clear : ink);
            }
        EXPECT_GT(ink, 20u);
        EXPECT_GT(clear, 20u);
    }
}

TEST_F(ParticleDataTest, TheLibraryFindsEveryShippedEffectAndLogsNothing)
{
    const size_t logStart = GameTestKit::Log().text.size();
    {
        ShippedLibrary shipped;
        ASSERT_TRUE(shipped.Ready());
        ParticleMan* library = shipped.library.Get();
        for (const char* name : {"PFX_EnvJungle", "PFX_Skid", "PFX_Bubbles", "PFX_TeleportIn", "PFX_TeleportOut"})
        {
            const ParticleEffectDesc* desc = library->FindEffect(name);
            ASSERT_NE(desc, nullptr) << name;
            for (uint32_t i = 0; i < desc->emitterCount; ++i)
                EXPECT_NE(library->GetTemplate(desc->emitters[i].templateIndex), nullptr) << name << i;
        }
        const ParticleEffectDesc* teleport = library->FindEffect("PFX_TeleportIn");
        ASSERT_EQ(teleport->emitterCount, 2u);
        EXPECT_EQ(teleport->emitters[0].delay, 0u);
        EXPECT_EQ(teleport->emitters[1].delay, 500u);
        EXPECT_EQ(library->GetTemplateCount(), kEmitters.size()) << "the sparks are loaded once";
        EXPECT_TRUE(library->IsShaderBundleLoaded());
        EXPECT_EQ(shipped.service->GetRenderRoot(), library->GetShaderRoot());
        shipped.library.Reset();
        EXPECT_EQ(shipped.service->GetRenderRoot(), nullptr) << "the library keeps the root it handed out";
    }
    const std::string logged = GameTestKit::Log().text.substr(logStart);
    EXPECT_EQ(logged.find("***Error"), std::string::npos) << logged;
}

// Every shipped emitter that gives its particles a speed, stepped by the particle service as the
// program steps it: its particles leave the emitter, each frame further out.
TEST_F(ParticleDataTest, TheShippedEffectsParticlesLeaveTheirEmitter)
{
    ShippedLibrary shipped;
    ASSERT_TRUE(shipped.Ready());
    for (uint32_t t = 0; t < shipped.library->GetTemplateCount(); ++t)
    {
        XParticleEmitter* templ = shipped.library->GetTemplate(t);
        ASSERT_NE(templ, nullptr);
        SCOPED_TRACE(static_cast<const char*>(templ->m_name));
        auto* basic = XSCast<XBasicEmitter>(templ);
        ASSERT_NE(basic, nullptr);
        if (basic->m_initialSpeed == 0.0f)
            continue; // the flash stays where it is lit
        HuxPtr<XEmitterEntity> entity;
        entity.Attach(shipped.service->CreateEmitter(templ, "FWDP_Transparent:ParticlesFront", 0, nullptr, nullptr));
        ASSERT_TRUE(entity);
        // The farthest live particle from the emitter, after each of two stretches of frames.
        float time = 1.0f;
        auto farthest = [&](int frames) {
            for (int i = 0; i < frames; ++i)
            {
                time += 1.0f / 60.0f;
                shipped.service->UpdateScheduled(time);
                shipped.service->UpdateEveryFrame(time);
            }
            XPsParticleSet* set = entity->GetEmitter()->GetParticleSet();
            float reach = 0.0f;
            for (uint32_t i = 0; set != nullptr && i < set->m_positionSize.GetCount(); ++i)
            {
                const XCoord4f p = set->m_positionSize.GetElementsAs<XCoord4f>()[i];
                if (p.w > 0.0f)
                    reach = std::max(reach, std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z));
            }
            return reach;
        };
        const float early = farthest(12);
        const float later = farthest(6);
        EXPECT_GT(early, 0.05f) << "out of the emitter";
        EXPECT_GT(later, early) << "and still moving";
    }
}
} // namespace
