// The world header's ambient map in the renderer's texture registry: the header's own bitmap
// or the shared one installed as "AmbientMap" over the world rectangle, an older map replaced,
// and nothing installed (the flag left clear for the next update) without a render manager or
// without an ambient bitmap.
#include <gtest/gtest.h>

#include <vector>

#include "HUX/src/Xrm/bitmaps/BitmapDescriptorKit.h"
#include "Main/Code/Shared/WorldSystem/Nodes/NodeTestKit.h"
#include "WorldSystem/SceneGraph/WS_WorldInfo.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/resources/XTextureRegistry.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSNew.h"
#include "XS/images/XImage.h"
#include "XS/textures/XTextureMap.h"
#include "Xrm/XGraphicalResourceManager.h"

using namespace NodeTest;

namespace
{
// Checks what SetUpEnvironment leaves in the renderer's texture registry for a given ambient image
// name. Header feeds the name to a WS_WorldInfo as JSON, LoadedBitmap puts bitmaps where the
// resource manager finds them, and DrawRig supplies the render manager that Registry() asks.
// Set-up succeeds only when both a renderer and a usable bitmap exist at the time of the call;
// otherwise the same header can simply be set up again later.
class AmbientMap : public WorldNodes
{
};

// A loaded bitmap resource of that name the resource manager finds, for as long as this lives.
class LoadedBitmap
{
public:
    explicit LoadedBitmap(const char* name) : m_bitmap(XrmTest::MakeBitmap(name, 2, 2, {0u, 0u, 0u, 0u}))
    {
        // EXPECT rather than ASSERT, since the fatal form returns from the function and cannot be
        // used in a constructor.
        EXPECT_EQ(m_bitmap->Load(), S_OK);
        EXPECT_EQ(XGraphicalResourceManager::GetInstance()->GetTrie().Insert(m_bitmap.Get()), S_OK);
    }
    ~LoadedBitmap()
    {
        // Leaves the trie before it is unloaded, so that no lookup by name finds an unloaded
        // bitmap.
        XGraphicalResourceManager::GetInstance()->GetTrie().Remove(m_bitmap->GetName());
        m_bitmap->Unload();
    }
    // A copy would remove the same name and unload the same bitmap a second time.
    LoadedBitmap(const LoadedBitmap&) = delete;
    LoadedBitmap& operator=(const LoadedBitmap&) = delete;
    XImage* Image() const { return XSCast<XImage>(m_bitmap->GetTextureMap()->m_texture.Get()); }

private:
    HuxPtr<XBitmapDescriptor> m_bitmap;
};

// Null while no render manager runs, so a test without a DrawRig must not dereference the result.
XTextureRegistry* Registry()
{
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    return renderer != nullptr ? renderer->GetTextureRegistry() : nullptr;
}

// Returns the header it was given so that calls can be chained. The name is pasted into the JSON
// unescaped and must hold no quotes or backslashes. Reading also clears the set-up flag, so a
// later SetUpEnvironment does its work again.
WS_WorldInfo& Header(WS_WorldInfo& info, const char* ambient)
{
    const std::string text = std::string(R"({"WS_WorldInfo": {"m_AmbientImageName": ")") + ambient + "\"}}";
    EXPECT_TRUE(info.SerialiseIn(Parse(text)));
    return info;
}
} // namespace

TEST_F(AmbientMap, TheHeadersBitmapOrTheSharedOneBecomesTheAmbientMapOverTheWorld)
{
    struct Case
    {
        const char* ambient;
        const char* installed;
    };
    const Case cases[] = {
        {"HeaderAmbient", "HeaderAmbient"},
        {"Dusk", "AmbientMapShared"},          // the header's bitmap is not loaded
        {"AmbientMapShared", "AmbientMapShared"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ambient);
        // Rig and bitmaps are made anew for each case: installing renames the image, and the
        // registry count of 1 below must come from this case alone.
        DrawRig rig;
        LoadedBitmap own("HeaderAmbient");
        LoadedBitmap shared("AmbientMapShared");
        const LoadedBitmap& expected = std::string(c.installed) == "HeaderAmbient" ? own : shared;
        WS_WorldInfo info;
        Header(info, c.ambient).SetUpEnvironment();

        EXPECT_TRUE(info.IsEnvironmentSetUp());
        EXPECT_STREQ(info.GetInstalledAmbientImage(), c.installed);
        ASSERT_NE(Registry(), nullptr);
        EXPECT_EQ(Registry()->GetTextureCount(), 1u);
        // The registry knows the map by the fixed name, while GetInstalledAmbientImage keeps the
        // name of the bitmap it came from.
        EXPECT_EQ(Registry()->FindTexture("AmbientMap"), expected.Image());
        EXPECT_STREQ(expected.Image()->m_name, "AmbientMap") << "the image's texture is renamed";
        float rect[4];
        Registry()->GetWorldRect(rect);
        // The rectangle is an origin and a size, not four edges: the world runs from -4096 to 4096
        // and from -2048 to 2048, which gives 8192 by 4096.
        EXPECT_EQ(Bits(rect[0]), Bits(-4096.0f));
        EXPECT_EQ(Bits(rect[1]), Bits(-2048.0f));
        EXPECT_EQ(Bits(rect[2]), Bits(8192.0f));
        EXPECT_EQ(Bits(rect[3]), Bits(4096.0f));
    }
}

TEST_F(AmbientMap, ANewWorldsMapReplacesTheOldOne)
{
    DrawRig rig;
    LoadedBitmap first("FirstAmbient");
    LoadedBitmap second("SecondAmbient");
    WS_WorldInfo info;
    Header(info, "FirstAmbient").SetUpEnvironment();
    ASSERT_EQ(Registry()->FindTexture("AmbientMap"), first.Image());

    // Reading a header clears the flag; the next set-up swaps the map.
    Header(info, "SecondAmbient");
    EXPECT_FALSE(info.IsEnvironmentSetUp());
    info.SetUpEnvironment();
    EXPECT_TRUE(info.IsEnvironmentSetUp());
    // Still one entry, so the first map was taken out and not merely hidden behind the second.
    EXPECT_EQ(Registry()->GetTextureCount(), 1u);
    EXPECT_EQ(Registry()->FindTexture("AmbientMap"), second.Image());

    // The same map installed again stays the one entry.
    Header(info, "SecondAmbient").SetUpEnvironment();
    EXPECT_EQ(Registry()->GetTextureCount(), 1u);
    EXPECT_EQ(Registry()->FindTexture("AmbientMap"), second.Image());
}

TEST_F(AmbientMap, WithoutARenderManagerNothingIsInstalledAndTheNextUpdateTriesAgain)
{
    LoadedBitmap own("HeaderAmbient");
    WS_WorldInfo info;
    Header(info, "HeaderAmbient");
    // Guards the premise: a render manager left over from elsewhere would make the first set-up
    // succeed.
    ASSERT_EQ(XMetalRenderManager::GetInstance(), nullptr);
    info.SetUpEnvironment();
    EXPECT_FALSE(info.IsEnvironmentSetUp());
    EXPECT_STREQ(info.GetInstalledAmbientImage(), "");
    EXPECT_STREQ(own.Image()->m_name, "HeaderAmbient") << "nothing renamed";

    DrawRig rig;
    // The header is not read again; the clear flag alone lets this call complete the work.
    info.SetUpEnvironment();
    EXPECT_TRUE(info.IsEnvironmentSetUp());
    EXPECT_EQ(Registry()->FindTexture("AmbientMap"), own.Image());
}

TEST_F(AmbientMap, WithoutAnAmbientBitmapTheRectangleIsHandedOverAndTheOldMapStays)
{
    DrawRig rig;
    HuxPtr<XImage> old;
    old.Attach(XSNew<XImage>());
    // Stands in the registry under the fixed name, as the map of an earlier world would.
    old->m_name = "AmbientMap";
    ASSERT_EQ(Registry()->AddTexture(old.Get()), S_OK);

    WS_WorldInfo info;
    // Neither "Dusk" nor the shared bitmap is loaded, so both the header's choice and the fallback
    // fail.
    Header(info, "Dusk").SetUpEnvironment();
    EXPECT_FALSE(info.IsEnvironmentSetUp()) << "tried again at the next update";
    EXPECT_STREQ(info.GetInstalledAmbientImage(), "");
    EXPECT_EQ(Registry()->FindTexture("AmbientMap"), old.Get());
    float rect[4];
    Registry()->GetWorldRect(rect);
    // The world rectangle reaches the registry even though the set-up as a whole did not succeed.
    EXPECT_EQ(Bits(rect[2]), Bits(8192.0f));

    // A theme bundle loaded later brings the shared map.
    LoadedBitmap shared("AmbientMapShared");
    info.SetUpEnvironment();
    EXPECT_TRUE(info.IsEnvironmentSetUp());
    EXPECT_EQ(Registry()->GetTextureCount(), 1u);
    EXPECT_EQ(Registry()->FindTexture("AmbientMap"), shared.Image());
}
