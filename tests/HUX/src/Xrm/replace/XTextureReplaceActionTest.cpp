// Pointing shader texture references at another image: a fresh texture map copied from the old
// one for each reference whose parameter name matches exactly, and the references it refuses.
#include <gtest/gtest.h>

#include "HUX/src/Xrm/XrmTestStartup.h"
#include "XBase/Huxmo.h"
#include "XCtr/XFieldRecord.h"
#include "XS/core/XSNew.h"
#include "XS/images/XImage.h"
#include "XS/images/XImageFormat.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/textures/XOglTextureMap.h"
#include "XS/textures/XSlTextureMap.h"
#include "Xrm/replace/XTextureReplaceAction.h"

namespace
{
// Attach takes over the reference that XSNew hands back, so the returned pointer is the sole
// owner. The reference counts checked in these tests rely on nothing extra being held here.
template <class T> HuxPtr<T> New()
{
    HuxPtr<T> object;
    object.Attach(XSNew<T>());
    return object;
}

class TextureReplace : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartXrmClasses();
        ASSERT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XTextureReplaceAction,
                                                         &IID_IXTextureReplaceAction, action.ReceiveVoid()),
                  S_OK);
        replacement = New<XImage>();
        action->SetName("DiffuseMap");
        action->SetImage(replacement);
    }

    // A reference named name to a map of class T holding a fresh image.
    template <class T> HuxPtr<XPsTextureReference> Reference(const char* name, HuxPtr<T>* mapOut = nullptr)
    {
        // The map is built as T so that a test can choose its class, while the reference knows it
        // only as an XTextureMap.
        HuxPtr<T> map = New<T>();
        HuxPtr<XImage> image = New<XImage>();
        // Any object serves as the renderer texture, since the tests ask only whether the field is
        // null after Apply.
        image->m_texture = static_cast<IXUnknown*>(static_cast<IXSerializable*>(New<XImage>().Get()));
        map->m_texture = static_cast<IXSerializable*>(image.Get());
        HuxPtr<XPsTextureReference> reference = New<XPsTextureReference>();
        reference->m_psParameterName = name;
        reference->SetTextureMap(map);
        // With mapOut the test keeps its own hold on the old map, which therefore outlives its
        // replacement and can still be inspected.
        if (mapOut != nullptr)
            *mapOut = map;
        return reference;
    }

    HuxPtr<IXTextureReplaceAction> action;
    HuxPtr<XImage> replacement;
};
} // namespace

TEST_F(TextureReplace, AMatchingReferenceGetsACopiedMapDrawingTheImage)
{
    HuxPtr<XSlTextureMap> oldMap;
    HuxPtr<XPsTextureReference> reference = Reference<XSlTextureMap>("DiffuseMap", &oldMap);
    // The blend, the colour and three flag bits are set to marked values before Apply so that the
    // checks on the copy can recognise them.
    oldMap->m_blend = kOglBlendAdd;
    oldMap->m_blendColor = {0.25f, 0.5f, 0.75f, 1.0f};
    oldMap->SetFlags(oldMap->GetFlags() | 0x0D000000u);
    // A borrowed pointer, good for the whole test because oldMap still owns the image.
    XImage* oldImage = static_cast<XImage*>(XContainer::FromSerializable(oldMap->m_texture));

    EXPECT_EQ(action->Apply(reference), S_OK);
    XTextureMap* map = reference->GetTextureMap();
    ASSERT_NE(map, nullptr);
    // The two addresses can be compared because oldMap is still held, so a new map cannot have
    // been given the same memory.
    EXPECT_NE(map, static_cast<XTextureMap*>(oldMap.Get()));
    // Always a plain XOglTextureMap, whatever kind the old map was.
    EXPECT_EQ(map->GetClass(), XOglTextureMap::GetStaticClass());
    XOglTextureMap* copy = static_cast<XOglTextureMap*>(map);
    EXPECT_EQ(copy->m_blend, static_cast<uint32_t>(kOglBlendAdd));
    EXPECT_EQ(copy->m_blendColor.g, 0.5f);
    EXPECT_EQ(copy->GetFlags() & 0x0D000000u, 0x0D000000u);
    EXPECT_EQ(copy->m_texture.Get(), static_cast<IXSerializable*>(replacement.Get()));
    // The old map keeps its image, whose renderer texture is let go.
    EXPECT_EQ(oldMap->m_texture.Get(), static_cast<IXSerializable*>(oldImage));
    EXPECT_EQ(oldImage->m_texture, nullptr);
    // The reference is the new map's only owner; the action keeps no hold on what it made.
    EXPECT_EQ(copy->GetRefCount(), 1u);
}

TEST_F(TextureReplace, OtherNamesAreLeftAloneAndBadMapsRefused)
{
    // The name differs from the action's only in case, so it does not match. That counts as
    // success with nothing to do, not as a failure.
    HuxPtr<XPsTextureReference> other = Reference<XOglTextureMap>("diffusemap");
    XTextureMap* before = other->GetTextureMap();
    EXPECT_EQ(action->Apply(other), S_OK);
    EXPECT_EQ(other->GetTextureMap(), before);

    // From here on the names match but the map is unusable: first a map of the plain base class,
    // then one without an image, then no map. Each gives E_FAIL, and the first two check that the
    // old map is still in place.
    HuxPtr<XPsTextureReference> plain = Reference<XTextureMap>("DiffuseMap");
    before = plain->GetTextureMap();
    EXPECT_EQ(action->Apply(plain), E_FAIL);
    EXPECT_EQ(plain->GetTextureMap(), before);

    HuxPtr<XOglTextureMap> empty;
    HuxPtr<XPsTextureReference> imageless = Reference<XOglTextureMap>("DiffuseMap", &empty);
    empty->m_texture = nullptr;
    EXPECT_EQ(action->Apply(imageless), E_FAIL);
    EXPECT_EQ(imageless->GetTextureMap(), static_cast<XTextureMap*>(empty.Get()));

    HuxPtr<XPsTextureReference> none = New<XPsTextureReference>();
    none->m_psParameterName = "DiffuseMap";
    EXPECT_EQ(action->Apply(none), E_FAIL);
}

TEST_F(TextureReplace, AShaderWalkReplacesOnlyItsMatchingReferences)
{
    HuxPtr<XPsTextureReference> diffuse = Reference<XOglTextureMap>("DiffuseMap");
    HuxPtr<XPsTextureReference> normal = Reference<XOglTextureMap>("NormalMap");
    XTextureMap* normalMap = normal->GetTextureMap();
    HuxPtr<XPsShaderInstance> shader = New<XPsShaderInstance>();
    // The non-matching reference goes in first, so a walk that ended at the first texture would
    // never reach the matching one.
    for (XPsTextureReference* reference : {normal.Get(), diffuse.Get()})
        ASSERT_EQ(XContainer::AppendToArrayField(shader, XFieldOffsetOf(&XPsShaderInstance::m_textures),
                                                 static_cast<IXSerializable*>(reference)),
                  S_OK);
    EXPECT_EQ(action->Apply(shader), S_OK);
    EXPECT_EQ(diffuse->GetTextureMap()->m_texture.Get(), static_cast<IXSerializable*>(replacement.Get()));
    EXPECT_EQ(normal->GetTextureMap(), normalMap);

    EXPECT_STREQ(action->GetName(), "DiffuseMap");
    EXPECT_EQ(action->GetImage(), replacement.Get());
    // Clearing the action's image drops its hold on replacement. The two references left are the
    // fixture's own pointer and the new map on diffuse.
    EXPECT_EQ(action->SetImage(nullptr), S_OK);
    EXPECT_EQ(replacement->GetRefCount(), 2u);
}

// An image of several levels is replaced by one that gets its own chain: the new map's image is
// mip-mapped through the texture customisation; a single-level one is left at one level.
TEST_F(TextureReplace, AReplacedMipChainIsBuiltAgainForTheNewImage)
{
    // A 4 by 4 image has a full chain of three levels (4, 2, 1), so an old count of 3 asks for a
    // chain and 1 does not.
    for (const uint16_t oldLevels : {uint16_t(3), uint16_t(1)})
    {
        // The fixture's image is used in both rounds, and the first leaves it with three levels,
        // so its format, size and level count are set again each time.
        replacement->m_format = kImageFormat_A8R8G8B8;
        replacement->m_width = 4;
        replacement->m_height = 4;
        replacement->m_mipLevels = 1;
        ASSERT_EQ(XImage::ComputeMipLayout(replacement, XImage::kMipLayout_SizeData), S_OK);
        HuxPtr<XOglTextureMap> map;
        HuxPtr<XPsTextureReference> reference = Reference<XOglTextureMap>("DiffuseMap", &map);
        XImage* old = static_cast<XImage*>(XContainer::FromSerializable(map->m_texture));
        old->m_format = kImageFormat_A8R8G8B8;
        old->m_width = 4;
        old->m_height = 4;
        old->m_mipLevels = oldLevels;
        ASSERT_EQ(XImage::ComputeMipLayout(old, XImage::kMipLayout_SizeData), S_OK);
        // The layout holds one offset per level, which shows that the old image really has the
        // chain that Apply is to find.
        ASSERT_EQ(old->m_offsets.GetCount(), oldLevels);

        ASSERT_EQ(action->Apply(reference), S_OK);
        EXPECT_EQ(replacement->m_mipLevels, oldLevels > 1 ? 3u : 1u) << oldLevels;
        // Building the chain leaves the top level at its own size.
        EXPECT_EQ(replacement->m_width, 4u);
    }
}
