/*
 * Checks how the wad system counts the users of a page texture, with a fake loader and a fake
 * release callback standing in for the UI's. A test opens one atlas, finds the page's holder
 * through a sprite and then acquires, releases or resets it. The callbacks write what they were
 * given into the fixture's record through a global pointer, and the tests compare that record with
 * the counts and textures in the holder's two sets. The wads have to close while that pointer is
 * still set, because closing them calls the release callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WadFixture.h"
#include "XWad/WadArchive.h"
#include "XWad/XWadNode.h"
#include "XWad/XWadStream.h"

namespace
{
// What the UI's loader stands for here: an object the wad system releases.
class LoaderObject final : public HuxObject<IXUnknown, HUX::OnHeap>
{
public:
    explicit LoaderObject(int* released) : m_released(released) {}
    // The counter lives outside the object, so a test can still read it once the last reference is
    // gone.
    ~LoaderObject() override { ++*m_released; }
    HUX_BEGIN_INTERFACE_TABLE(LoaderObject)
    HUX_INTERFACE_ENTRY(IXUnknown)
    HUX_END_INTERFACE_TABLE()

private:
    int* m_released;
};

// The callbacks record what they were given; a "texture" is the page image's text.
struct Calls
{
    std::vector<std::string> loaded; // the bytes of each stream the loader read
    std::vector<std::string> released;
    int objectsReleased = 0;
    // Switches for the failure paths: TestLoader reads the first two on each call, TestRelease the
    // third.
    bool giveObject = true;
    bool giveTexture = true;
    bool refuseRelease = false;
    // Differs from the page's full width of 400, so a test can tell which size the holder took.
    uint32_t loaderWidth = 11;
    XWadPageTexture* lastHolder = nullptr;
};
// The callbacks are plain functions that cannot reach the fixture, so this leads them to the
// running test's record.
Calls* g_calls = nullptr;

// Reads the whole stream and hands back a heap copy of it as the texture. The texture is set
// before the object is refused, so giveObject = false with giveTexture = true leaves a texture
// without an object, which the wad system has to undo.
IXUnknown* TestLoader(IXStream* stream, void** texture, uint32_t* width, uint32_t* height, void*,
                      uint32_t reserved, XWadPageTexture** holder)
{
    EXPECT_EQ(reserved, 0u);
    EXPECT_EQ(stream->IsWadEntry(), 1u);
    const std::string bytes = ReadAll(stream);
    g_calls->loaded.push_back(bytes);
    g_calls->lastHolder = *holder;
    if (g_calls->giveTexture)
        *texture = new std::string(bytes);
    *width = g_calls->loaderWidth;
    *height = 22;
    if (!g_calls->giveObject)
        return nullptr;
    // Handed over with the reference the wad system drops.
    IXUnknown* object = new LoaderObject(&g_calls->objectsReleased);
    object->AddRef();
    return object;
}

// Records the text before it may refuse, so a refused call counts in released too. Success frees
// the string and nulls the caller's slot; a refusal leaves both as they were.
bool TestRelease(void** texture)
{
    auto* text = static_cast<std::string*>(*texture);
    g_calls->released.push_back(*text);
    if (g_calls->refuseRelease)
        return false;
    delete text;
    *texture = nullptr;
    return true;
}

class XWadPageTextureTest : public WadTest
{
protected:
    void SetUp() override
    {
        WadTest::SetUp();
        g_calls = &calls;
    }
    void TearDown() override
    {
        // A refusal left on by a test would keep the strings still held at closing from being
        // freed.
        calls.refuseRelease = false;
        WadTest::TearDown(); // closing the wads releases what is still held
        g_calls = nullptr;
    }

    // One atlas: a page, its alternate image and a sprite, named with capitals.
    void OpenAtlas(uint16_t scaleA = 0)
    {
        XWadWriter writer;
        XWadWriterGroup& group = writer.AddGroup("UI");
        XWadWriterEntry page = Entry("Atlas.PNG", "page pixels");
        page.flags = XWadFormat::kFlag_Page;
        // The same id on all three entries ties the alternate image and the sprite to this page.
        page.pageId = 9;
        page.fullWidth = 400;
        page.fullHeight = 200;
        // Zero stands for no scale record, which leaves the page at scale 1.
        if (scaleA != 0)
        {
            XWadFormat::ScaleRecord scale;
            scale.a = scaleA;
            scale.b = 1;
            page.scaleRecord = scale;
        }
        group.entries.push_back(page);
        XWadWriterEntry alternate = Entry("Atlas_hd.PNG", "alternate pixels", true);
        alternate.flags = XWadFormat::kFlag_AlternatePage;
        alternate.pageId = 9;
        group.entries.push_back(alternate);
        XWadWriterEntry sprite = Entry("button.png", "");
        sprite.pageId = 9;
        group.entries.push_back(sprite);
        // A failed ASSERT_ returns from the function it stands in, so OpenAtlas has to stay void;
        // holder is then still null.
        ASSERT_EQ(OpenWad("atlas.wad", writer), S_OK);

        WadArchive* wad = nullptr;
        XWadNode* node = nullptr;
        ASSERT_TRUE(System()->FindEntry("UI/button.png", XWadSystem::kAnyPriority, &wad, &node));
        ASSERT_NE(node->GetPage(), nullptr);
        // A plain pointer with no reference taken, so it is good only while the wad stays open.
        holder = node->GetPage()->GetPageTexture();
        ASSERT_NE(holder, nullptr);
    }

    Calls calls;
    XWadPageTexture* holder = nullptr;
};
} // namespace

// The second acquire only raises the count to 2, without another load. The first release lowers
// it, the second calls the callback, and a third finds no user and answers false.
TEST_F(XWadPageTextureTest, APageIsLoadedOnceAndReleasedByItsLastUser)
{
    OpenAtlas();
    EXPECT_FALSE(System()->AcquirePageTexture(holder)); // no loader yet
    EXPECT_FALSE(System()->AreCallbacksInstalled());
    EXPECT_EQ(System()->SetPageCallbacks(&TestLoader, &TestRelease), 1u);
    EXPECT_TRUE(System()->AreCallbacksInstalled());

    EXPECT_TRUE(System()->AcquirePageTexture(holder));
    EXPECT_TRUE(System()->AcquirePageTexture(holder));
    // The page is read from its own node, though its name has capitals the lookups lower-case.
    EXPECT_EQ(calls.loaded, std::vector<std::string>{"page pixels"});
    EXPECT_EQ(calls.lastHolder, holder);
    EXPECT_EQ(calls.objectsReleased, 1);
    EXPECT_EQ(holder->sets[0].count, 2u);
    void** slot = System()->GetPageTexture(holder);
    // The answer is the address of the slot inside the holder, not the texture itself. The check
    // is fatal because the next line dereferences it.
    ASSERT_EQ(slot, &holder->sets[0].texture);
    EXPECT_EQ(*static_cast<std::string*>(*slot), "page pixels");
    EXPECT_EQ(holder->width, 11u); // set 0 keeps the loader's size at scale 1

    EXPECT_TRUE(System()->ReleasePageTexture(holder));
    EXPECT_TRUE(calls.released.empty());
    EXPECT_TRUE(System()->ReleasePageTexture(holder));
    EXPECT_EQ(calls.released, std::vector<std::string>{"page pixels"});
    EXPECT_EQ(holder->sets[0].texture, nullptr);
    EXPECT_FALSE(System()->ReleasePageTexture(holder)); // no users left
    EXPECT_FALSE(System()->AcquirePageTexture(nullptr));
    EXPECT_FALSE(System()->ReleasePageTexture(nullptr));
    EXPECT_EQ(System()->GetPageTexture(nullptr), nullptr);
}

TEST_F(XWadPageTextureTest, AFailedLoadLeavesNoUserSoTheNextTriesAgain)
{
    OpenAtlas();
    System()->SetPageCallbacks(&TestLoader, &TestRelease);
    // Only {false, true} makes a texture, so one release is expected over all three rounds. Three
    // failed loads and the good one at the end give the four entries in loaded.
    const struct
    {
        bool object;
        bool texture;
    } failures[] = {{false, true}, {true, false}, {false, false}};
    for (const auto& f : failures)
    {
        calls.giveObject = f.object;
        calls.giveTexture = f.texture;
        EXPECT_FALSE(System()->AcquirePageTexture(holder));
        EXPECT_EQ(holder->sets[0].count, 0u);
        EXPECT_EQ(holder->sets[0].texture, nullptr); // a half-made texture is released
    }
    EXPECT_EQ(calls.released.size(), 1u);
    calls.giveObject = true;
    calls.giveTexture = true;
    EXPECT_TRUE(System()->AcquirePageTexture(holder));
    EXPECT_EQ(calls.loaded.size(), 4u);
    EXPECT_EQ(holder->sets[0].count, 1u);
}

TEST_F(XWadPageTextureTest, TheSecondSetUsesTheAlternateImageAndTheFullSize)
{
    OpenAtlas();
    System()->SetPageCallbacks(&TestLoader, &TestRelease);
    System()->SetTextureSet(1);
    EXPECT_TRUE(System()->AcquirePageTexture(holder));
    EXPECT_EQ(calls.loaded, std::vector<std::string>{"alternate pixels"}); // compressed in the wad
    // The page's full 400 by 200 replaces the loader's 11 by 22.
    EXPECT_EQ(holder->width, 400u);
    EXPECT_EQ(holder->height, 200u);
    EXPECT_EQ(System()->GetPageTexture(holder), &holder->sets[1].texture);
    EXPECT_EQ(holder->sets[0].count, 0u);

    // Set 0 counts on its own.
    System()->SetTextureSet(0);
    // Switching sets releases nothing: set 1 keeps its user while set 0 loads its own image.
    EXPECT_TRUE(System()->AcquirePageTexture(holder));
    EXPECT_EQ(calls.loaded.back(), "page pixels");
    EXPECT_EQ(holder->sets[1].count, 1u);
    EXPECT_EQ(holder->sets[0].count, 1u);
}

TEST_F(XWadPageTextureTest, AScaledPageTakesItsScaledSize)
{
    OpenAtlas(100); // full width 400 over 100: scale 4
    System()->SetPageCallbacks(&TestLoader, &TestRelease);
    EXPECT_TRUE(System()->AcquirePageTexture(holder));
    // Both sides are divided by the scale: 400 / 4 = 100 and 200 / 4 = 50.
    EXPECT_EQ(holder->width, 100u);
    EXPECT_EQ(holder->height, 50u);
}

TEST_F(XWadPageTextureTest, ResetAndRefusedReleases)
{
    OpenAtlas();
    System()->SetPageCallbacks(&TestLoader, &TestRelease);
    ASSERT_TRUE(System()->AcquirePageTexture(holder));
    ASSERT_TRUE(System()->AcquirePageTexture(holder));
    // Drops both users at once, with a single call of the release callback.
    System()->ResetPageTexture(holder);
    EXPECT_EQ(holder->sets[0].count, 0u);
    EXPECT_EQ(holder->sets[0].texture, nullptr);
    EXPECT_EQ(calls.released.size(), 1u);

    ASSERT_TRUE(System()->AcquirePageTexture(holder));
    calls.refuseRelease = true;
    EXPECT_FALSE(System()->ReleasePageTexture(holder));
    // The texture stays in its slot after a refusal, so the later reset can still free it.
    EXPECT_NE(holder->sets[0].texture, nullptr);
    calls.refuseRelease = false;
    System()->ResetPageTexture(holder);
    EXPECT_EQ(holder->sets[0].texture, nullptr);
}

TEST_F(XWadPageTextureTest, ClosingTheWadsReleasesEveryHeldTexture)
{
    OpenAtlas();
    System()->SetPageCallbacks(&TestLoader, &TestRelease);
    ASSERT_TRUE(System()->AcquirePageTexture(holder));
    System()->SetTextureSet(1);
    ASSERT_TRUE(System()->AcquirePageTexture(holder));
    // The fixture's reference goes first, then the object manager's; S_OK shows the system was let
    // go here and not in TearDown. From here on holder must not be used, so only the record in
    // calls is checked.
    system.Reset();
    ASSERT_EQ(Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XWadSystem), S_OK);
    EXPECT_EQ(calls.released.size(), 2u); // both sets, without a leak (the sanitizer build checks)
}
