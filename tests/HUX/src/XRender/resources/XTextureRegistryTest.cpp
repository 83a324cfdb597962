// The render manager's registry of named textures: found by exact name, one image per name,
// removed by name, a reference held for as long as an image is registered, and the world
// rectangle handed over bit for bit.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "HUX/src/XRender/draw/DrawTestKit.h"
#include "XBase/HuxObject.h"
#include "XBase/Huxmo.h"
#include "XBase/HuxStartup.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/resources/XTextureRegistry.h"
#include "XS/images/XImage.h"

using DrawTest::Make;

namespace
{
// Drives a texture registry through adding, finding, replacing, removing and clearing, at first on
// registries built on the stack and at the end on the one a render manager owns. A helper makes
// each image with its name, and ownership is checked by counting the references left once the
// caller's own is set aside. The counts are exact, so a test that counts must know each HuxPtr it
// holds on the image.
HuxPtr<XImage> Named(const char* name)
{
    HuxPtr<XImage> image = Make<XImage>();
    EXPECT_TRUE(image);
    image->m_name = name;
    return image;
}

// The references held on the image besides the caller's.
uint32_t OtherReferences(XImage* image)
{
    // Release returns the count that is left, which still includes the caller's own, hence the
    // minus one. With a test and the registry holding the image the count goes 2, 3, 2 and the
    // result is 1. The caller must hold a reference, or this Release would be the last one.
    image->AddRef();
    return image->Release() - 1;
}

// Gives the representation of a float, because == takes -0.0f and 0.0f as equal. memcpy reads the
// bits without breaking the aliasing rules.
uint32_t Bits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}
} // namespace

TEST(TextureRegistry, ImagesAreFoundByTheirExactNameAndRemovedByIt)
{
    XTextureRegistry registry;
    HuxPtr<XImage> ambient = Named("AmbientMap");
    HuxPtr<XImage> rim = Named("Rim");
    EXPECT_EQ(registry.FindTexture("AmbientMap"), nullptr);
    EXPECT_EQ(registry.AddTexture(ambient.Get()), S_OK);
    EXPECT_EQ(registry.AddTexture(rim.Get()), S_OK);

    EXPECT_EQ(registry.FindTexture("AmbientMap"), ambient.Get());
    EXPECT_EQ(registry.FindTexture("Rim"), rim.Get());
    // Each near miss differs in one way: the case, a trailing space, a cut-off end, nothing at
    // all. The count of 2 checked after the loop shows that no failed removal took an image with
    // it.
    for (const char* other : {"ambientmap", "AmbientMap ", "Ambient", ""})
    {
        SCOPED_TRACE(other);
        EXPECT_EQ(registry.FindTexture(other), nullptr);
        EXPECT_FALSE(registry.RemoveTexture(other));
    }
    EXPECT_EQ(registry.FindTexture(nullptr), nullptr);
    EXPECT_FALSE(registry.RemoveTexture(nullptr));
    EXPECT_EQ(registry.GetTextureCount(), 2u);

    EXPECT_TRUE(registry.RemoveTexture("AmbientMap"));
    EXPECT_EQ(registry.FindTexture("AmbientMap"), nullptr);
    EXPECT_FALSE(registry.RemoveTexture("AmbientMap")) << "already gone";
    EXPECT_EQ(registry.FindTexture("Rim"), rim.Get()) << "the others stay";
}

TEST(TextureRegistry, ASecondImageOfANameReplacesTheFirst)
{
    XTextureRegistry registry;
    HuxPtr<XImage> first = Named("AmbientMap");
    HuxPtr<XImage> second = Named("AmbientMap");
    ASSERT_EQ(registry.AddTexture(first.Get()), S_OK);
    ASSERT_EQ(registry.AddTexture(second.Get()), S_OK);
    EXPECT_EQ(registry.GetTextureCount(), 1u);
    EXPECT_EQ(registry.FindTexture("AmbientMap"), second.Get());
    EXPECT_EQ(OtherReferences(first.Get()), 0u) << "the replaced image is let go";

    // Replacing an image by itself must leave one reference: 2 would be a leak, and 0 would mean
    // the registry lists an image it no longer holds.
    ASSERT_EQ(registry.AddTexture(second.Get()), S_OK) << "the same image again";
    EXPECT_EQ(registry.GetTextureCount(), 1u);
    EXPECT_EQ(OtherReferences(second.Get()), 1u);
}

TEST(TextureRegistry, NoImageOrAnUnnamedOneIsRefused)
{
    XTextureRegistry registry;
    HuxPtr<XImage> unnamed = Named("");
    EXPECT_EQ(registry.AddTexture(nullptr), E_INVALIDARG);
    EXPECT_EQ(registry.AddTexture(unnamed.Get()), E_INVALIDARG);
    EXPECT_EQ(registry.GetTextureCount(), 0u);
    EXPECT_EQ(OtherReferences(unnamed.Get()), 0u);
}

TEST(TextureRegistry, ARegisteredImageOutlivesItsOtherOwners)
{
    XTextureRegistry registry;
    XImage* image = nullptr;
    {
        HuxPtr<XImage> owner = Named("AmbientMap");
        image = owner.Get();
        ASSERT_EQ(registry.AddTexture(image), S_OK);
        EXPECT_EQ(OtherReferences(image), 1u);
    }
    // The bundle that made it is gone; the registry's reference keeps it whole.
    ASSERT_EQ(registry.FindTexture("AmbientMap"), image);
    EXPECT_STREQ(image->m_name, "AmbientMap");

    // Taken before Clear, which drops the registry's reference. Without it the image would be gone
    // by the time its references are counted.
    HuxPtr<XImage> watched = image;
    registry.Clear();
    EXPECT_EQ(registry.GetTextureCount(), 0u);
    EXPECT_EQ(OtherReferences(watched.Get()), 0u);
}

TEST(TextureRegistry, TheWorldRectangleIsKeptBitForBit)
{
    XTextureRegistry registry;
    float rect[4];
    registry.GetWorldRect(rect);
    for (float v : rect)
        EXPECT_EQ(Bits(v), Bits(0.0f));

    // -0.0f would pass for 0.0f under ==, and 1e-38f is below the smallest normal float, so it
    // would be lost if small values were flushed to zero.
    const float given[4] = {-4096.0f, -0.0f, 8192.5f, 1e-38f};
    registry.SetWorldRect(given);
    registry.GetWorldRect(rect);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Bits(rect[i]), Bits(given[i])) << i;
}

TEST(TextureRegistry, TheRenderManagerMadeByClassIdOffersItsRegistry)
{
    HuxRegisterClasses();
    IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&CLSID_XMetalRenderManager);
    ASSERT_NE(made, nullptr);
    HuxPtr<XMetalRenderManager> manager = static_cast<XMetalRenderManager*>(static_cast<IXTypedObject*>(made));
    XTextureRegistry* registry = manager->GetTextureRegistry();
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(registry, XMetalRenderManager::GetInstance()->GetTextureRegistry()) << "one registry";

    HuxPtr<XImage> image = Named("AmbientMap");
    ASSERT_EQ(registry->AddTexture(image.Get()), S_OK);
    // The registry pointer came from the manager, so it must not be used from here on. The image
    // can still be examined because the test holds its own reference.
    manager.Reset();
    EXPECT_EQ(XMetalRenderManager::GetInstance(), nullptr);
    EXPECT_EQ(OtherReferences(image.Get()), 0u) << "the manager's end lets its textures go";
}
