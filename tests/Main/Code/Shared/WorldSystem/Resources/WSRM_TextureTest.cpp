// Textures: counted acquire and release, the collision rectangles of ".tco" files, the draw
// information of trimmed and untrimmed images and sub-images of archive atlas pages.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "ResourceFixture.h"
#include "WorldSystem/Resources/WSRM_Manager.h"
#include "WorldSystem/Resources/WSRM_Texture.h"
#include "XBase/HuxPtr.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XRender/primitives/XPrimitive.h"
#include "XWad/XWadFormat.h"
#include "XWad/XWadNode.h"
#include "XWad/XWadSystem.h"

namespace
{
// Callbacks that stand in for the renderer. The address of the counter serves as texture and
// asset: it is not null and stays the same, which is all the tests compare. Both counters are
// static, so SetUp zeroes them.
struct TextureCalls
{
    // As the game's callback does: the renderer texture is stored on the texture.
    static void* Create(WSRM_Resource* resource)
    {
        ++created;
        static_cast<WSRM_Texture*>(resource)->SetAPIHandle(&created);
        return &created;
    }
    // Clearing the handle is the callback's part of a release; the acquire test expects
    // GetAPIHandle to be null afterwards.
    static void Release(WSRM_Resource* resource)
    {
        ++released;
        static_cast<WSRM_Texture*>(resource)->SetAPIHandle(nullptr);
    }
    // Turns the resource callback into a call on the texture. The cast holds because the loader is
    // registered for kind 3002, whose resources are textures.
    static void LoadExtra(WSRM_Resource* resource) { static_cast<WSRM_Texture*>(resource)->LoadCollisionRects(); }
    inline static int created = 0;
    inline static int released = 0;
};

// Wraps the collision loader to count how often it runs. SetUp does not zero this counter, so the
// test that uses it does.
struct Counting
{
    static void Load(WSRM_Resource* resource)
    {
        ++runs;
        TextureCalls::LoadExtra(resource);
    }
    inline static int runs = 0;
};

// A collision file: four bytes nobody reads, the count, three padding bytes, then rectangles.
std::string Tco(uint8_t count, const std::vector<float>& values)
{
    // The header is 4 + 1 + 3 = 8 bytes, and each rectangle adds four floats, 16 bytes. The count
    // is written as given and not taken from the values, so a test can make it claim more than is
    // there.
    std::string bytes("TCO1", 4);
    bytes += static_cast<char>(count);
    bytes += std::string(3, '\0');
    for (float v : values)
    {
        // The bytes go out lowest first whatever the machine's own order: 1.0f has the bits
        // 0x3F800000 and is written as 00 00 80 3F.
        const uint32_t bits = std::bit_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// These tests make textures directly, without a start-up or resource lists.
class WSRM_TextureTest : public ResourceTest
{
protected:
    void SetUp() override
    {
        // The base class comes first, since m_system is used below. No start-up runs here, so the
        // kind tables must be created by hand before CreateResource can place a texture.
        ResourceTest::SetUp();
        TextureCalls::created = TextureCalls::released = 0;
        UseTestFolder();
        m_system->CreateKindTables();
    }
    // The texture belongs to the system, and its file name is the full one with the root prefix.
    // EXPECT is used because gtest's ASSERT macros only work in functions that return void.
    WSRM_Texture* Make(uint16_t index, const std::string& relative)
    {
        auto* texture = static_cast<WSRM_Texture*>(m_system->CreateResource(XID(3002, index)));
        EXPECT_NE(texture, nullptr);
        texture->SetFileName((RootPrefix() + relative).c_str());
        return texture;
    }
};

TEST_F(WSRM_TextureTest, TwoAcquiresAndOneReleaseKeepTheAsset)
{
    m_system->SetAssetCallbacks(3002, &TextureCalls::Create, &TextureCalls::Release, nullptr, 1);
    WSRM_Texture* texture = Make(1, "t/soil.tga");
    // The count goes 1, 2, 1, 0 over the next calls. Only the first acquire creates the asset, and
    // only the release that reaches 0 frees it.
    void* asset = texture->Acquire();
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(texture->Acquire(), asset);
    EXPECT_EQ(TextureCalls::created, 1);
    EXPECT_TRUE(texture->Release());
    EXPECT_EQ(texture->GetAsset(), asset);
    EXPECT_EQ(TextureCalls::released, 0);
    EXPECT_TRUE(texture->Release());
    EXPECT_EQ(texture->GetAsset(), nullptr);
    EXPECT_EQ(texture->GetAPIHandle(), nullptr);
    EXPECT_EQ(TextureCalls::released, 1);
    // A release too many leaves nothing owing: the next acquire and release pair still frees.
    EXPECT_TRUE(texture->Release());
    // The count must stop at 0. At -1 the next acquire would only bring it back to 0, and the pair
    // below would no longer create and free exactly once.
    EXPECT_EQ(texture->GetAcquireCount(), 0);
    texture->Acquire();
    EXPECT_EQ(TextureCalls::created, 2);
    texture->Release();
    EXPECT_EQ(TextureCalls::released, 2);
}

TEST_F(WSRM_TextureTest, CollisionRectanglesComeFromTheFileBesideTheTexture)
{
    const std::vector<float> three = {0.5f, 1.0f, 2.0f, 3.0f, -4.0f, 5.25f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f, 1e30f};
    // The file is looked for in a collision folder next to the texture, under the same name with
    // .tco: textures/rock.tga leads to textures/collision/rock.tco.
    PutDataFile("themes/china/textures/collision/rock.tco", Tco(3, three));
    WSRM_Texture* texture = Make(2, "themes/china/textures/rock.tga");
    ASSERT_TRUE(texture->LoadCollisionRects());
    ASSERT_EQ(texture->GetCollisionRectCount(), 3u);
    for (uint32_t i = 0; i < 3; ++i)
    {
        // Rectangle i takes the values 4i to 4i + 3 in the order x0, y0, x1, y1; rectangle 1 is
        // -4, 5.25, 6, 7. Comparing bits shows that the floats arrive unchanged.
        const WSRM_CollisionRect& rect = texture->GetCollisionRects()[i];
        EXPECT_EQ(std::bit_cast<uint32_t>(rect.x0), std::bit_cast<uint32_t>(three[4 * i]));
        EXPECT_EQ(std::bit_cast<uint32_t>(rect.y0), std::bit_cast<uint32_t>(three[4 * i + 1]));
        EXPECT_EQ(std::bit_cast<uint32_t>(rect.x1), std::bit_cast<uint32_t>(three[4 * i + 2]));
        EXPECT_EQ(std::bit_cast<uint32_t>(rect.y1), std::bit_cast<uint32_t>(three[4 * i + 3]));
    }
    // A texture without a collision file keeps what it had.
    WSRM_Texture* bare = Make(3, "themes/china/textures/none.tga");
    // A missing file answers false, and the count of this new texture stays 0.
    EXPECT_FALSE(bare->LoadCollisionRects());
    EXPECT_EQ(bare->GetCollisionRectCount(), 0u);
}

TEST_F(WSRM_TextureTest, TheCountIsBoundedByTwoHundredAndByTheBytesPresent)
{
    struct TcoCase
    {
        const char* name;
        std::string bytes;
        bool read;
        uint32_t count;
    };
    // The result is the smallest of the stored count, 200 and the whole rectangles present. Ten
    // floats are 40 bytes, and 40 / 16 gives 2 whole rectangles, so a count of three yields 2. A
    // bare header is a valid file with none, but seven bytes are less than the header.
    const TcoCase cases[] = {
        {"255 with room for 255", Tco(255, std::vector<float>(255 * 4, 1.0f)), true, 200},
        {"200 exactly", Tco(200, std::vector<float>(200 * 4, 1.0f)), true, 200},
        {"255 with five present", Tco(255, std::vector<float>(5 * 4, 1.0f)), true, 5},
        {"three with half of the third", Tco(3, std::vector<float>(10, 1.0f)), true, 2},
        {"a header alone", Tco(9, {}), true, 0},
        {"zero", Tco(0, std::vector<float>(8, 1.0f)), true, 0},
        {"seven bytes", std::string("TCO1\x03\0\0", 7), false, 77},
    };
    for (const TcoCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        PutDataFile("t/collision/a.tco", c.bytes);
        WSRM_Texture texture;
        texture.SetFileName((RootPrefix() + "t/a.dds").c_str());
        // Starting with 77 rectangles tells the outcomes apart: a successful read replaces them,
        // even with 0, while a failed one leaves 77. The temporary string lives until the end of
        // this statement, so the pointer is valid during the call.
        ASSERT_TRUE(texture.ReadCollisionRects(reinterpret_cast<const uint8_t*>(Tco(77, std::vector<float>(77 * 4, 2.0f)).data()),
                                               8 + 77 * 16));
        EXPECT_EQ(texture.LoadCollisionRects(), c.read);
        EXPECT_EQ(texture.GetCollisionRectCount(), c.count);
    }
}

TEST_F(WSRM_TextureTest, TheExtraDataLoaderRunsOnceUntilAReset)
{
    Counting::runs = 0;
    PutDataFile("t/collision/a.tco", Tco(1, {1, 2, 3, 4}));
    m_system->SetExtraDataLoader(3002, &Counting::Load);
    WSRM_Texture* texture = Make(1, "t/a.tga");
    // The first call runs the loader and sets the loaded flag, and the second sees the flag and
    // does nothing.
    texture->EnsureExtraData();
    texture->EnsureExtraData();
    EXPECT_EQ(Counting::runs, 1);
    EXPECT_TRUE(texture->IsExtraDataLoaded());
    EXPECT_EQ(texture->GetCollisionRectCount(), 1u);
    // The reset drops the rectangles together with the flag. If the flag stayed set, the texture
    // would keep an empty list and not read its file again.
    texture->Reset();
    EXPECT_EQ(texture->GetCollisionRectCount(), 0u);
    EXPECT_FALSE(texture->IsExtraDataLoaded());
}

TEST_F(WSRM_TextureTest, LoadReadsTheImageBytes)
{
    PutDataFile("t/a.tga", "image bytes");
    WSRM_Texture* texture = Make(1, "t/a.tga");
    // A texture with a loose file and no archive entry has to read its bytes itself.
    EXPECT_TRUE(texture->NeedsFileLoad());
    ASSERT_TRUE(texture->Load());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(texture->GetFileData()), texture->GetFileSize()),
              "image bytes");
    // A file that is not there makes the load answer false.
    EXPECT_FALSE(Make(2, "t/missing.tga")->Load());
}

TEST_F(WSRM_TextureTest, UntrimmedImagesDrawAtTheirOwnSize)
{
    WSRM_Texture texture;
    texture.SetSize(64, 32);
    XPrimitive record;
    // A stale pivot is put in first to show that GetDrawInfo overwrites it and does not leave it
    // to the caller.
    record.pivotX = 5.0f;
    texture.GetDrawInfo(record);
    EXPECT_EQ(record.width, 64.0f);
    EXPECT_EQ(record.height, 32.0f);
    // Bits are compared because -0.0f == 0.0f is true and would hide a negative zero.
    EXPECT_EQ(std::bit_cast<uint32_t>(record.pivotX), 0u);
    EXPECT_EQ(std::bit_cast<uint32_t>(record.pivotY), 0u);
    EXPECT_EQ(record.scale, 1.0f);
}

// Atlas entries as the wad reader makes them: a page with its texture holder and a sprite on it.
class WSRM_TextureAtlasTest : public WSRM_TextureTest
{
protected:
    void SetUp() override
    {
        WSRM_TextureTest::SetUp();
        // The classes are registered before the tests ask for the wad system.
        HuxRegisterClasses();
        XWadFormat::EntryRecord pageRecord;
        pageRecord.flags = XWadFormat::kFlag_Page;
        pageRecord.pageId = 1;
        pageRecord.fullWidth = 256;
        pageRecord.fullHeight = 128;
        m_page = std::make_unique<XWadNode>(pageRecord, "page.png", nullptr, nullptr, nullptr);
        // No image is loaded, so the size of the page texture is set by hand. The normalised
        // coordinates are worked out from it.
        m_page->CreatePageTexture();
        m_page->GetPageTexture()->width = 256;
        m_page->GetPageTexture()->height = 128;
        XWadFormat::EntryRecord spriteRecord;
        // The rectangle is left, top, width and height in texels. The full size of 7 by 4 differs
        // from it on purpose, so a test can tell which of the two the draw size comes from.
        spriteRecord.rect[0] = 32;
        spriteRecord.rect[1] = 16;
        spriteRecord.rect[2] = 64;
        spriteRecord.rect[3] = 32;
        spriteRecord.fullWidth = 7;
        spriteRecord.fullHeight = 4;
        m_sprite = std::make_unique<XWadNode>(spriteRecord, "sprite.png", nullptr, nullptr, nullptr);
        m_sprite->SetPage(m_page.get());
    }
    void TearDown() override
    {
        // The sprite refers to the page, so it goes first. The wad system is let go once both
        // nodes are gone, and the base class cleans up last.
        m_sprite.reset();
        m_page.reset();
        Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XWadSystem);
        WSRM_TextureTest::TearDown();
    }
    std::unique_ptr<XWadNode> m_page;
    std::unique_ptr<XWadNode> m_sprite;
};

TEST_F(WSRM_TextureAtlasTest, ASubImageTakesItsPlaceOnThePage)
{
    // Holding the pointer keeps the wad system alive for the whole test.
    HuxPtr<XWadSystem> wads(XWadSystem::GetInstance());
    // A made-up texture in set 0, the current set, is what the sub-image must answer as its own
    // handle.
    m_page->GetPageTexture()->sets[0].texture = &TextureCalls::created;
    WSRM_Texture texture;
    texture.SetAtlasRegion(m_sprite.get());
    texture.SetEntryMetrics(m_sprite.get());
    EXPECT_TRUE(texture.IsSubImage());
    EXPECT_FALSE(texture.NeedsFileLoad());
    EXPECT_EQ(texture.GetArchiveEntry(), m_sprite.get());
    EXPECT_EQ(texture.GetAPIHandle(), &TextureCalls::created);
    const float rect[4] = {32.0f, 16.0f, 64.0f, 32.0f};
    // The left and top edges are 32 / 256 and 16 / 128, both 0.125. The right and bottom ones add
    // the size first: (32 + 64) / 256 and (16 + 32) / 128, both 0.375.
    const float uv[4] = {0.125f, 0.125f, 0.375f, 0.375f};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(texture.GetAtlasRect()[i], rect[i]) << i;
        EXPECT_EQ(texture.GetNormalisedUV()[i], uv[i]) << i;
    }
    // The wad carries untrimmed sizes of (1, 1): the offset is half the size less a half texel,
    // cut toward zero.
    XPrimitive record;
    texture.GetDrawInfo(record);
    EXPECT_EQ(record.width, 7.0f);
    EXPECT_EQ(record.height, 4.0f);
    // The width gives 7 / 2 - 0.5 = 3, and the height 4 / 2 - 0.5 = 1.5, which is cut to 1.
    EXPECT_EQ(record.pivotX, 3.0f);
    EXPECT_EQ(record.pivotY, 1.0f);
    // An empty image sits half a texel off: cut toward zero that is a plain zero, not -0.
    XWadFormat::EntryRecord emptyRecord;
    XWadNode empty(emptyRecord, "empty.png", nullptr, nullptr, nullptr);
    empty.SetPage(m_page.get());
    texture.SetEntryMetrics(&empty);
    texture.GetDrawInfo(record);
    EXPECT_EQ(std::bit_cast<uint32_t>(record.pivotX), 0u);
    EXPECT_EQ(std::bit_cast<uint32_t>(record.pivotY), 0u);
    // The made-up texture is taken off again so that the page is not destroyed with a pointer that
    // no renderer made.
    m_page->GetPageTexture()->sets[0].texture = nullptr;
}

TEST_F(WSRM_TextureAtlasTest, PointSamplingForMarkedTexturesAndLoadedPagesOfTheSecondSet)
{
    HuxPtr<XWadSystem> wads(XWadSystem::GetInstance());
    WSRM_Texture marked;
    // The mark alone is enough, with no page and whatever the current set.
    marked.SetPointSampled(true);
    EXPECT_TRUE(marked.WantsPointSampling());

    WSRM_Texture sub;
    sub.SetAtlasRegion(m_sprite.get());
    EXPECT_FALSE(sub.WantsPointSampling()); // set 0, nothing loaded
    wads->SetTextureSet(1);
    EXPECT_FALSE(sub.WantsPointSampling()); // set 1, its texture not loaded
    m_page->GetPageTexture()->sets[1].texture = &TextureCalls::created;
    // Now the conditions for an unmarked texture are met together: it is a sub-image, set 1 is
    // current, and the page has a texture in that set.
    EXPECT_TRUE(sub.WantsPointSampling());
    // Both changes are undone: the page loses the made-up texture, and the wad system, which is
    // shared, goes back to set 0.
    m_page->GetPageTexture()->sets[1].texture = nullptr;
    wads->SetTextureSet(0);

    WSRM_Texture plain;
    plain.SetSize(10, 20);
    // Without an archive entry the texture stands for its whole image, so the rectangle ends at
    // its own 10 by 20.
    plain.SetAtlasRegion(nullptr);
    EXPECT_FALSE(plain.IsSubImage());
    EXPECT_EQ(plain.GetAtlasRect()[2], 10.0f);
    EXPECT_EQ(plain.GetAtlasRect()[3], 20.0f);
    EXPECT_FALSE(plain.WantsPointSampling());
}
} // namespace
