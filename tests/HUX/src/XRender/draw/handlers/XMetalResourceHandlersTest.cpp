// The Metal draw action's resource and uniform handlers: texture maps making their texture and
// sampler from their settings and uploading their image when it is new or changed, every Metal
// object registered under its node, and uniform instances resolving their handle once.
#include <gtest/gtest.h>

#include "HUX/src/XRender/draw/DrawTestKit.h"
#include "XBase/Huxmo.h"
#include "XRender/draw/XMetalDrawAction.h"
#include "XRender/metal/HMetalSamplerState.h"
#include "XRender/metal/HMetalTexture.h"
#include "XRender/resources/XMetalApiResourceManager.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassKind.h"
#include "XS/indexsets/XIndexArray.h"
#include "XS/uniforms/XUniformInstance.h"
#include "XS/uniforms/XUniformShadowMatrix.h"
#include "metal/MTLSamplerState.h"

using namespace DrawTest;

namespace
{
// The first byte, 128, is the value the upload test expects to read back until it writes 7 over
// it.
const uint8_t kGrey[4] = {128, 128, 128, 255};

// Gives each test a Metal draw action with its render context, and the resource manager in which
// the action registers what it makes.
class XMetalResourceHandlersTest : public MetalDeviceTest::RecordingDeviceTest
{
protected:
    // The base class goes first so the device exists before anything is made on it. If an ASSERT
    // fails here, the test body does not run.
    void SetUp() override
    {
        RecordingDeviceTest::SetUp();
        action = NewMetalDrawAction();
        context = NewRenderContext();
        ASSERT_EQ(action->SetRenderContext(context.Get()), S_OK);
        ASSERT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XMetalApiResourceManager,
                                                         &IID_IXMetalApiResourceManager,
                                                         resources.ReceiveVoid()),
                  S_OK);
    }
    // Reverses SetUp where it matters: the action goes before the context it was given, and all
    // three references are dropped before the base class takes the device down.
    void TearDown() override
    {
        action.Reset();
        context.Reset();
        resources.Reset();
        RecordingDeviceTest::TearDown();
    }

    // An unchecked downcast, valid because NewMetalDrawAction makes this class. It reaches
    // SetCurrentShaderInstance, which the tests call on the concrete type.
    XMetalDrawAction* Metal() const { return static_cast<XMetalDrawAction*>(action.Get()); }
    static HMetalTexture* TextureOf(const XImage* image)
    {
        return static_cast<HMetalTexture*>(image->m_texture);
    }
    // Goes through the texture to its sampler state, so it may be called only after Apply has
    // given the image a texture.
    static const host::MTLSamplerDescriptor& SamplerOf(const XImage* image)
    {
        return TextureOf(image)->GetSamplerState()->GetMTLSamplerState()->GetDescriptor();
    }

    HuxPtr<IXMetalDrawAction> action;
    HuxPtr<IXMetalRenderContext> context;
    HuxPtr<IXMetalApiResourceManager> resources;
};
} // namespace

// Applies one texture map per case and reads the resulting sampler descriptor. The same setting
// can mean different things by place: kFilterModeNone gives nearest as the magnification filter
// but not mipmapped as the mip filter. Likewise kAddressModeInvalid clamps to zero, while 9, which
// is outside the enumeration, clamps to the edge.
TEST_F(XMetalResourceHandlersTest, SamplersFollowTheTextureMapsSettings)
{
    const struct
    {
        uint32_t minFilter, magFilter, mipFilter;
        uint16_t levels;
        uint32_t addressS, addressT;
        host::MTLSamplerMinMagFilter min, mag;
        host::MTLSamplerMipFilter mip;
        host::MTLSamplerAddressMode s, t;
    } cases[] = {
        // A single level filters between levels when the map asks for it.
        {kFilterModeLinear, kFilterModeNone, kFilterModeLinear, 1, kAddressModeClamp, kAddressModeRepeat,
         host::MTLSamplerMinMagFilterLinear, host::MTLSamplerMinMagFilterNearest,
         host::MTLSamplerMipFilterLinear, host::MTLSamplerAddressModeClampToEdge,
         host::MTLSamplerAddressModeRepeat},
        {kFilterModeNearest, kFilterModeAnisotropic, kFilterModeNone, 1, kAddressModeBorder,
         kAddressModeInvalid, host::MTLSamplerMinMagFilterNearest, host::MTLSamplerMinMagFilterLinear,
         host::MTLSamplerMipFilterNotMipmapped, host::MTLSamplerAddressModeClampToZero,
         host::MTLSamplerAddressModeClampToZero},
        {kFilterModeNever, kFilterModeLinear, kFilterModeNever, 1, kAddressModeMirror, kAddressModeClamp,
         host::MTLSamplerMinMagFilterLinear, host::MTLSamplerMinMagFilterLinear,
         host::MTLSamplerMipFilterNotMipmapped, host::MTLSamplerAddressModeMirrorRepeat,
         host::MTLSamplerAddressModeClampToEdge},
        {kFilterModeLinear, kFilterModeLinear, kFilterModeNearest, 3, kAddressModeRepeat, kAddressModeRepeat,
         host::MTLSamplerMinMagFilterLinear, host::MTLSamplerMinMagFilterLinear,
         host::MTLSamplerMipFilterNearest, host::MTLSamplerAddressModeRepeat,
         host::MTLSamplerAddressModeRepeat},
        // Values past the enumerations keep the defaults: linear, not mipmapped, clamped.
        {9, 9, 9, 3, 9, 9, host::MTLSamplerMinMagFilterLinear, host::MTLSamplerMinMagFilterLinear,
         host::MTLSamplerMipFilterNotMipmapped, host::MTLSamplerAddressModeClampToEdge,
         host::MTLSamplerAddressModeClampToEdge},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "filters " << c.minFilter << " " << c.magFilter << " " << c.mipFilter);
        HuxPtr<XImage> image = SolidImage(8, 8, kGrey);
        image->m_mipLevels = c.levels;
        // The level count was changed after SolidImage built the image, so the layout must be
        // computed again before the upload reads it. With 3 levels, 8 x 8 is followed by 4 x 4 and
        // 2 x 2.
        ASSERT_EQ(XImage::ComputeMipLayout(image.Get(), XImage::kMipLayout_SizeData), S_OK);
        HuxPtr<XTextureMap> map = TextureMap(image);
        map->m_minFilter = c.minFilter;
        map->m_magFilter = c.magFilter;
        map->m_mipFilter = c.mipFilter;
        map->m_addressModeS = c.addressS;
        map->m_addressModeT = c.addressT;
        EXPECT_EQ(action->Apply(map), S_OK);
        // Fatal on failure, because SamplerOf dereferences this pointer.
        ASSERT_NE(image->m_texture, nullptr);
        const host::MTLSamplerDescriptor& sampler = SamplerOf(image);
        EXPECT_EQ(sampler.minFilter, c.min);
        EXPECT_EQ(sampler.magFilter, c.mag);
        EXPECT_EQ(sampler.mipFilter, c.mip);
        EXPECT_EQ(sampler.sAddressMode, c.s);
        EXPECT_EQ(sampler.tAddressMode, c.t);
        // The texture's levels follow the image and not the filter: the first case filters between
        // levels with a single level, and the last has 3 levels without mipmapping.
        EXPECT_EQ(TextureOf(image)->GetMTLTexture()->mipmapLevelCount() > 1, c.levels > 1);
    }
}

// Follows one image through its first upload, an unmarked edit, a marked edit and the end of its
// map. The changed mark decides whether pixels are copied again, not a comparison of the bytes.
TEST_F(XMetalResourceHandlersTest, AnImageIsUploadedWhenNewOrChanged)
{
    HuxPtr<XImage> image = SolidImage(4, 4, kGrey);
    image->m_modifiable = true; // keeps its pixels, so it can be uploaded again
    HuxPtr<XTextureMap> map = TextureMap(image);
    EXPECT_EQ(action->Apply(map), S_OK);
    // Kept so that the end of the test can tell a refilled texture from a new one.
    HMetalTexture* texture = TextureOf(image);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(resources->GetApiObject(map), texture) << "registered under the map";
    uint8_t pixel[4] = {};
    texture->GetBytes(pixel, 16, {0, 0, 1, 1}, 0);
    EXPECT_EQ(pixel[0], 128);

    // Unchanged: the texture keeps what it has.
    image->m_data->GetElementsAs<uint8_t>()[0] = 7;
    // The CPU byte is now 7 but nothing marked the image, so the texture must still answer 128.
    // Code that edits pixels has to call XSMarkChanged for the edit to show.
    EXPECT_EQ(action->Apply(map), S_OK);
    texture->GetBytes(pixel, 16, {0, 0, 1, 1}, 0);
    EXPECT_EQ(pixel[0], 128);
    // Changed: uploaded again, the mark cleared.
    XSMarkChanged(image.Get());
    EXPECT_EQ(action->Apply(map), S_OK);
    texture->GetBytes(pixel, 16, {0, 0, 1, 1}, 0);
    EXPECT_EQ(pixel[0], 7);
    EXPECT_FALSE(XSIsChanged(image.Get()));
    // The second upload refills the same texture object, so pointers to it stay good across a
    // change.
    EXPECT_EQ(TextureOf(image), texture);

    // The map going frees its texture, and the image forgets it.
    map.Reset();
    // The test still holds the image here. Since m_texture does not keep the texture alive, it has
    // to be cleared or it would point at a freed object.
    EXPECT_EQ(image->m_texture, nullptr);
}

// A size without pixel data is not an error: Apply still answers S_OK. Whether there is a texture
// must therefore be read from m_texture and not from the result.
TEST_F(XMetalResourceHandlersTest, AnImageWithoutPixelsGetsNoTexture)
{
    HuxPtr<XImage> image = Make<XImage>();
    image->m_width = image->m_height = 4;
    EXPECT_EQ(action->Apply(TextureMap(image)), S_OK);
    EXPECT_EQ(image->m_texture, nullptr);
}

// A handle has three states: not looked up, absent from the shader, or found. Only a visit with a
// current shader moves it out of the first, and the visit also writes the byte offset into the
// uniform.
TEST_F(XMetalResourceHandlersTest, UniformInstancesResolveTheirHandleOnce)
{
    HuxPtr<XPsShaderInstance> shader =
        ShaderInstance("Root|UI|UI_Trans_Emis_Qyv", "Root.UI.UI_Trans_Emis_Qyv");
    // A handle alone does not place a value: the first two names share handle 2 and are told apart
    // by their offsets, 0 and 224. An offset of -1 means the uniform has no place in a buffer,
    // which is true of the texture as well as of the unknown name.
    const struct
    {
        const char* name;
        uint32_t handle;
        int32_t offset;
    } cases[] = {
        {"xWorldViewProjection", 2, 0}, // buffer 1
        {"FogcolorColor", 2, 224},
        {"Texture0", 2, -1}, // texture 1: a handle, but no place in a buffer
        {"Nothing", XUniformInstance::kHandle_Absent, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        HuxPtr<XUniform> uniform = Vector4(c.name, 1, 2, 3, 4);
        HuxPtr<XUniformInstance> instance = Make<XUniformInstance>();
        instance->SetContents(uniform);
        // Without a current shader there is no layout to look in: not yet resolved.
        Metal()->SetCurrentShaderInstance(nullptr);
        EXPECT_EQ(action->Apply(instance), S_OK);
        EXPECT_EQ(instance->m_parameterHandle, XUniformInstance::kHandle_NotLookedUp);
        Metal()->SetCurrentShaderInstance(shader);
        // The same instance is visited again, which shows that the earlier visit without a shader
        // did not settle on absent.
        EXPECT_EQ(action->Apply(instance), S_OK);
        EXPECT_EQ(instance->m_parameterHandle, c.handle);
        EXPECT_EQ(uniform->m_byteOffset, c.offset);
    }
}

// Once a handle is absent, Apply must succeed without touching the uniform behind it. A visit
// would show as a different matrix value or as a changed mark.
TEST_F(XMetalResourceHandlersTest, AnAbsentUniformIsNotVisited)
{
    HuxPtr<XUniformShadowMatrix> shadow = Make<XUniformShadowMatrix>();
    shadow->m_value.m[0][0] = 5.0f;
    // Cleared first, so that a mark found at the end can only have come from Apply.
    XSClearChanged(shadow.Get());
    HuxPtr<XUniformInstance> instance = Make<XUniformInstance>();
    instance->SetContents(shadow);
    // Set by hand, so no shader or lookup is needed to reach the absent state.
    instance->m_parameterHandle = XUniformInstance::kHandle_Absent;
    EXPECT_EQ(action->Apply(instance), S_OK);
    EXPECT_EQ(shadow->m_value.m[0][0], 5.0f);
    EXPECT_FALSE(XSIsChanged(shadow.Get()));
}

// One Apply on the shape builds both buffers. The vertex buffer is registered under the geometry
// set and the index buffer under the index array, so each can be looked up or withdrawn by its own
// owner.
TEST_F(XMetalResourceHandlersTest, GeometryBuffersAreRegisteredUnderTheirSets)
{
    HuxPtr<XPsShape> shape =
        Shape(ShaderInstance("Root|UI|UI_Trans_Emis", "Root.UI.UI_Trans_Emis"), Quad(0, 0, 1, 1, 0));
    EXPECT_EQ(action->Apply(shape), S_OK);
    auto* set = XSCast<XPsGeoSet>(shape->m_geometry.Get());
    ASSERT_NE(set->m_renderCache.vertexBuffer, nullptr);
    EXPECT_EQ(resources->GetApiObject(set), set->m_renderCache.vertexBuffer);
    auto* indices = XSCast<XIndexArray>(set->m_indexSet.Get());
    ASSERT_NE(indices->m_bufferCache.deviceBuffer, nullptr);
    EXPECT_EQ(resources->GetApiObject(indices), indices->m_bufferCache.deviceBuffer);

    // Its geometry handles: position at 0, the texture coordinate at 1 for this shader.
    ASSERT_TRUE(shape->m_geometryParameterHandlesValid);
    // Fatal, because the two elements are read directly below.
    ASSERT_EQ(shape->m_geometryParameterHandles.GetCount(), 2u);
    EXPECT_EQ(shape->m_geometryParameterHandles.GetElementsAs<uint32_t>()[0], 0u);
    EXPECT_EQ(shape->m_geometryParameterHandles.GetElementsAs<uint32_t>()[1], 1u);
    // The shader instance stores the address of the set's render cache as an integer. It holds no
    // reference, so the value is good only while the set lives.
    EXPECT_EQ(shape->GetShaderInstance()->m_vertexLayout, reinterpret_cast<uintptr_t>(&set->m_renderCache));

    // Withdrawn: the set gives its buffer up and builds it again on its next visit.
    EXPECT_EQ(resources->UnregisterApiResource(kMetalApiResource_GeoSet, set), S_OK);
    EXPECT_EQ(set->m_renderCache.vertexBuffer, nullptr);
    // Nothing was marked changed since the first visit: the missing buffer alone is enough to have
    // it rebuilt.
    EXPECT_EQ(action->Apply(shape), S_OK);
    EXPECT_NE(set->m_renderCache.vertexBuffer, nullptr);
}
