// Texture references and the draw-time lookups by render-canvas buffer name: the API texture
// through map and image, proxies keeping or replacing their map and copying sampling settings,
// texture-size uniforms taking the image's size, and uniform proxies.
#include <gtest/gtest.h>

#include <string>

#include "XS/images/XImage.h"
#include "XS/shaderinstances/XPsProxyTexture.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/textures/XTextureMap.h"
#include "XS/textures/XTextureStage.h"
#include "XS/uniforms/XUniformFloat.h"
#include "XS/uniforms/XUniformProxy.h"
#include "XS/uniforms/XUniformTextureSize.h"
#include "HUX/src/XS/XSPsTestSupport.h"

namespace
{
using namespace XSTest;

// A render context that knows one buffer.
struct Canvas
{
    std::string name;
    // Borrowed: the test's own pointer has to keep the map alive while the canvas is in use.
    XTextureMap* map = nullptr;
    // Counts the calls, which shows whether a Resolve asked the context or used what it held.
    int lookups = 0;

    // Static, so that its address fits a plain function pointer; the canvas itself travels as the
    // context. An unknown name gives null, which Resolve turns into E_FAIL.
    static XTextureMap* Find(void* context, const char* bufferName)
    {
        auto* canvas = static_cast<Canvas*>(context);
        ++canvas->lookups;
        return canvas->name == bufferName ? canvas->map : nullptr;
    }
};

// Builds the chain that a reference follows: map, then image, then API texture. The local image
// pointer goes away on return, so the map's field is what keeps the image alive. A null API
// texture suits tests that need just the size or the map.
HuxPtr<XTextureMap> MapOf(uint16_t width, uint16_t height, void* apiTexture)
{
    HuxPtr<XImage> image = Make<XImage>();
    image->m_width = width;
    image->m_height = height;
    image->m_texture = apiTexture;
    HuxPtr<XTextureMap> map = Make<XTextureMap>();
    map->m_texture = static_cast<IXSerializable*>(image.Get());
    return map;
}

// Breaks the chain one link at a time. A missing map or a missing image gives null rather than a
// crash.
TEST(XSPsTextureReference, TheApiTextureComesThroughMapAndImage)
{
    HuxPtr<XPsTextureReference> reference = Make<XPsTextureReference>();
    EXPECT_TRUE(reference->m_dataModified);
    EXPECT_EQ(reference->GetApiTexture(), nullptr); // no texture map

    HuxPtr<XTextureMap> empty = Make<XTextureMap>();
    reference->SetTextureMap(empty);
    EXPECT_EQ(reference->GetApiTexture(), nullptr); // no image

    // Its address serves as a distinct non-null value; the test compares it and does not read
    // through it.
    int deviceTexture = 0; // stands for the renderer's texture
    HuxPtr<XTextureMap> map = MapOf(4, 4, &deviceTexture);
    reference->SetTextureMap(map);
    EXPECT_EQ(reference->GetApiTexture(), &deviceTexture);
}

// The changed flag decides whether a lookup happens. Setting a name raises it, a successful
// Resolve clears it, and a failed one leaves it up so that the next draw tries again.
TEST(XSPsProxyTexture, TheBufferIsLookedUpWhileChangedAndKeptOtherwise)
{
    HuxPtr<XTextureMap> colour = MapOf(8, 8, nullptr);
    Canvas canvas{"Colour", colour.Get()};
    HuxPtr<XPsProxyTexture> proxy = Make<XPsProxyTexture>();
    proxy->SetRenderCanvasBufferName("Depth");

    EXPECT_EQ(proxy->Resolve(&Canvas::Find, &canvas), E_FAIL); // unknown: nothing changes
    EXPECT_EQ(proxy->GetTextureMap(), nullptr);
    EXPECT_TRUE(XSIsChanged(proxy));

    proxy->SetRenderCanvasBufferName("Colour");
    // Lookups so far: one for "Depth" and one for "Colour". The Resolve after this one finds the
    // flag down and returns S_OK without asking, which is why the count stays at 2.
    ASSERT_EQ(proxy->Resolve(&Canvas::Find, &canvas), S_OK);
    EXPECT_EQ(proxy->GetTextureMap(), colour.Get());
    EXPECT_FALSE(XSIsChanged(proxy));
    ASSERT_EQ(proxy->Resolve(&Canvas::Find, &canvas), S_OK);
    EXPECT_EQ(canvas.lookups, 2); // kept while unchanged

    // A name the context lacks fails the draw and keeps the map it had.
    proxy->SetRenderCanvasBufferName("Gone");
    EXPECT_EQ(proxy->Resolve(&Canvas::Find, &canvas), E_FAIL);
    EXPECT_EQ(proxy->GetTextureMap(), colour.Get());
    EXPECT_TRUE(XSIsChanged(proxy));
}

// The settings are written into the map that was found, not into a copy, so everyone sharing that
// map sees them. The checks therefore read the map itself.
TEST(XSPsProxyTexture, SamplingSettingsOverrideTheMapFound)
{
    HuxPtr<XTextureMap> colour = MapOf(8, 8, nullptr);
    // Differs from the 16 in the sampling settings, so a copied anisotropy would show.
    colour->m_maxAnisotropy = 2.0f;
    Canvas canvas{"Colour", colour.Get()};
    HuxPtr<XTextureStage> sampling = Make<XTextureStage>();
    sampling->m_addressModeS = kAddressModeClamp;
    sampling->m_addressModeT = kAddressModeMirror;
    sampling->m_magFilter = kFilterModeNearest;
    sampling->m_minFilter = kFilterModeAnisotropic;
    sampling->m_mipFilter = kFilterModeLinear;
    sampling->m_maxAnisotropy = 16.0f;

    HuxPtr<XPsProxyTexture> proxy = Make<XPsProxyTexture>();
    proxy->SetRenderCanvasBufferName("Colour");
    proxy->m_samplingSettings = static_cast<IXSerializable*>(sampling.Get());
    ASSERT_EQ(proxy->Resolve(&Canvas::Find, &canvas), S_OK);
    EXPECT_EQ(colour->m_addressModeS, uint32_t(kAddressModeClamp));
    EXPECT_EQ(colour->m_addressModeT, uint32_t(kAddressModeMirror));
    EXPECT_EQ(colour->m_magFilter, uint32_t(kFilterModeNearest));
    EXPECT_EQ(colour->m_minFilter, uint32_t(kFilterModeAnisotropic));
    EXPECT_EQ(colour->m_mipFilter, uint32_t(kFilterModeLinear));
    EXPECT_EQ(colour->m_maxAnisotropy, 2.0f); // not among the copied settings
}

TEST(XSUniformTextureSize, TheValueIsTheImageSize)
{
    HuxPtr<XTextureMap> map = MapOf(512, 256, nullptr);
    Canvas canvas{"Shadow", map.Get()};
    HuxPtr<XUniformTextureSize> size = Make<XUniformTextureSize>();
    // With no name set, the canvas finds nothing and no map is held, so there is no size to take.
    EXPECT_EQ(size->Resolve(&Canvas::Find, &canvas), E_FAIL); // no name, no map

    size->SetRenderCanvasBufferName("Shadow");
    // The integer image size 512 by 256 is stored as floats in x and y. Unlike a proxy texture,
    // the uniform stays marked as changed after success.
    ASSERT_EQ(size->Resolve(&Canvas::Find, &canvas), S_OK);
    EXPECT_EQ(size->m_value.x, 512.0f);
    EXPECT_EQ(size->m_value.y, 256.0f);
    EXPECT_TRUE(XSIsChanged(size)); // the new value is marked for upload

    // A map without an image fails the draw.
    HuxPtr<XUniformTextureSize> bare = Make<XUniformTextureSize>();
    HuxPtr<XTextureMap> imageless = Make<XTextureMap>();
    Canvas other{"Bare", imageless.Get()};
    bare->SetRenderCanvasBufferName("Bare");
    // The map is found this time, but with no image there is no width or height, so the result is
    // again E_FAIL.
    EXPECT_EQ(bare->Resolve(&Canvas::Find, &other), E_FAIL);
}

// The context is the one uniform that can be found; any other name gives null.
XUniform* FindUniform(void* context, const char* name)
{
    auto* uniform = static_cast<XUniform*>(context);
    return uniform->m_name == name ? uniform : nullptr;
}

TEST(XSUniformProxy, TheNamedUniformIsFoundWhileChangedAndKeptOtherwise)
{
    HuxPtr<XUniformFloat> target = Make<XUniformFloat>();
    target->m_name = "Exposure";
    HuxPtr<XUniformProxy> proxy = Make<XUniformProxy>();
    proxy->SetProxyName("Missing");
    // A miss returns null and leaves the flag up, so a later call with the same name looks again.
    EXPECT_EQ(proxy->Resolve(&FindUniform, target.Get()), nullptr);
    EXPECT_TRUE(XSIsChanged(proxy));

    proxy->SetProxyName("Exposure");
    EXPECT_EQ(proxy->Resolve(&FindUniform, target.Get()), target.Get());
    // With the flag down, the next call may pass a null callback. A lookup would call through that
    // null pointer and crash, so getting the target back shows that none was made.
    EXPECT_FALSE(XSIsChanged(proxy));
    // Unchanged: the held uniform, without a lookup.
    EXPECT_EQ(proxy->Resolve(nullptr, nullptr), target.Get());
}
} // namespace
