// The resource manager: the singleton its class id makes, images and graph sets cached by name
// without regard to case and handed out with a reference each time, what ReleaseUnused drops,
// shared attributes, and the lock's released flag.
#include <gtest/gtest.h>

#include <string>

#include "HUX/src/Xrm/MemoryFileStorage.h"
#include "HUX/src/Xrm/XrmTestStartup.h"
#include "TgaBuilder.h"
#include "XBase/Huxmo.h"
#include "XS/actions/filters/XGraphSet.h"
#include "XS/actions/states/IXSharedObjectPool.h"
#include "XS/attributes/XAlphaTest.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/attributes/XSRenderStateEnums.h"
#include "XS/core/XSNew.h"
#include "XS/environment/XFog.h"
#include "XS/images/XImage.h"
#include "Xrm/images/XResourceManager.h"
#include "Xrm/images/XResourceRequestHandler.h"

namespace
{
// Gives each test a new resource manager over an in-memory storage holding one image, sky.tga. A
// lookup goes to the manager's cache first, and on a miss through its request handler to the
// storage, so tests can tell a hit from a load by the files opened. Images, graph sets and shared
// attributes are kept separately, but ReleaseUnused sweeps all three. The manager is held by a raw
// pointer, and references a test takes to it must be gone by TearDown, which expects the singleton
// to be unused.
class ResourceManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartXrmClasses();
        files = std::make_unique<DefaultMemoryStorage>();
        manager = XResourceManager::GetInstance();
        TgaFields spec;
        // The defaults describe one 24-bit pixel, so three bytes are the whole picture.
        spec.pixels = {1, 2, 3};
        files->storage->Put("sky.tga", BuildTga(spec));
    }
    void TearDown() override
    {
        manager = nullptr;
        EXPECT_EQ(Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XResourceManager), S_OK);
        // PeekInstance only looks; GetInstance would make a new manager here and hide whether the
        // old one went.
        EXPECT_EQ(XResourceManager::PeekInstance(), nullptr);
        files.reset();
    }

    // Loads or finds an image and checks the result code. GetResource hands out a reference, which
    // Attach takes over without adding another, so the reference counts the tests compare stay
    // exact.
    HuxPtr<XImage> Get(const char* name, HRESULT expected = S_OK)
    {
        XImage* image = nullptr;
        EXPECT_EQ(manager->GetResource(name, &image), expected) << name;
        HuxPtr<XImage> held;
        held.Attach(image);
        return held;
    }

    std::unique_ptr<DefaultMemoryStorage> files;
    XResourceManager* manager = nullptr;
};

HuxPtr<XImage> NewImage()
{
    HuxPtr<XImage> image;
    image.Attach(XSNew<XImage>());
    return image;
}
} // namespace

TEST_F(ResourceManager, IsTheSingletonItsClassIdMakesWithARequestHandler)
{
    // The cast goes by way of IXResourceManager so that both sides are the same base's IXUnknown
    // address; another interface base could give a different address for the same object.
    EXPECT_EQ(Huxmo::GetInstance()->CreateInstance(&CLSID_XResourceManager),
              static_cast<IXUnknown*>(static_cast<IXResourceManager*>(manager)));
    HuxPtr<IXResourceManager> asked;
    ASSERT_EQ(manager->QueryInterface(&IID_IXResourceManager, asked.ReceiveVoid()), S_OK);
    EXPECT_EQ(asked->GetSelf(), manager);
    EXPECT_EQ(asked->GetClass(), XResourceManager::GetStaticClass());
    ASSERT_NE(manager->GetRequestHandler(), nullptr);
    EXPECT_EQ(manager->GetRequestHandler()->GetClass(), XResourceRequestHandler::GetStaticClass());
}

TEST_F(ResourceManager, ImagesAreCachedByNameWithoutRegardToCase)
{
    HuxPtr<XImage> first = Get("sky.tga");
    ASSERT_TRUE(first);
    EXPECT_EQ(manager->GetImageCount(), 1u);
    // Emptied after the first load, so an empty list later proves that the second spelling was
    // answered from the cache.
    files->storage->opens.clear();
    HuxPtr<XImage> again = Get("Sky.TGA");
    EXPECT_EQ(again.Get(), first.Get());
    EXPECT_TRUE(files->storage->opens.empty());
    // The cache's reference and the two callers'.
    EXPECT_EQ(first->GetRefCount(), 3u);

    IXUnknown* resolved = nullptr;
    ASSERT_EQ(manager->Resolve("SKY.tga", &resolved), S_OK);
    EXPECT_EQ(resolved, static_cast<IXUnknown*>(static_cast<IXSerializable*>(first.Get())));
    resolved->Release();
    // With no extension the name is not tried as an image file: the answer is E_FAIL instead of a
    // stream error, and the out pointer is cleared.
    EXPECT_EQ(manager->Resolve("Readme", &resolved), E_FAIL);
    EXPECT_EQ(resolved, nullptr);
    // A name with an extension that nothing cached has is loaded as an image.
    EXPECT_EQ(manager->Resolve("missing.tga", &resolved), E_STREAM_OPENFAILED);
    // The failed load has left no entry behind.
    EXPECT_EQ(manager->GetImageCount(), 1u);
}

TEST_F(ResourceManager, NullArgumentsAndMissingHandlersChangeNothing)
{
    XImage* image = nullptr;
    HuxPtr<XImage> some = NewImage();
    EXPECT_EQ(manager->GetResource(nullptr, &image), E_INVALIDARG);
    EXPECT_EQ(manager->GetResource("a.tga", nullptr), E_INVALIDARG);
    EXPECT_EQ(manager->AddResource(nullptr, some), E_INVALIDARG);
    EXPECT_EQ(manager->AddResource("a.tga", nullptr), E_INVALIDARG);
    EXPECT_EQ(manager->AddGraphResource("a.rtg", nullptr), E_INVALIDARG);
    EXPECT_EQ(manager->Resolve(nullptr, nullptr), E_INVALIDARG);
    EXPECT_EQ(manager->GetImageCount(), 0u);

    // Held here because the manager is about to let go of it; the reference keeps the handler
    // alive until it is put back.
    HuxPtr<IXResourceRequestHandler> handler = manager->GetRequestHandler();
    EXPECT_EQ(manager->SetRequestHandler(nullptr), S_OK);
    // The file is in the storage, but a cache miss needs the handler to load it. The failure is
    // not remembered, so the same name works once the handler is back.
    EXPECT_EQ(manager->GetResource("sky.tga", &image), E_FAIL);
    EXPECT_EQ(manager->SetRequestHandler(handler), S_OK);
    EXPECT_TRUE(Get("sky.tga"));
}

TEST_F(ResourceManager, ADuplicateNameAddsASecondEntryThatLookupsNeverReach)
{
    HuxPtr<XImage> a = NewImage();
    HuxPtr<XImage> b = NewImage();
    // Adding does not look for an equal name. A lookup stops at the earlier entry, so adding an
    // image again under its name does not replace it.
    ASSERT_EQ(manager->AddResource("dup.tga", a), S_OK);
    ASSERT_EQ(manager->AddResource("DUP.tga", b), S_OK);
    EXPECT_EQ(manager->GetImageCount(), 2u);
    EXPECT_EQ(Get("dup.TGA").Get(), a.Get());
}

TEST_F(ResourceManager, ReleaseUnusedDropsWhatOnlyTheCachesHold)
{
    HuxPtr<XImage> held = Get("sky.tga");
    HuxPtr<XImage> loose = NewImage();
    ASSERT_EQ(manager->AddResource("loose.tga", loose), S_OK);
    // From here only the cache holds this image, while sky.tga has a second holder in held.
    loose = nullptr;
    HuxPtr<XGraphSet> set;
    set.Attach(
        static_cast<XGraphSet*>(static_cast<IXGraphSet*>(XGraphSet::GetStaticClass()->CreateInstance())));
    // Attach adds no reference and the class's CreateInstance leaves none for the caller, so this
    // one is what the pointer will later release.
    set->AddRef();
    ASSERT_EQ(manager->AddGraphResource("scene.rtg", set), S_OK);
    set = nullptr;
    // With 0 an entry goes only when the cache is its last holder: loose.tga and the graph set are
    // dropped, sky.tga stays.
    EXPECT_EQ(manager->ReleaseUnused(0), S_OK);
    EXPECT_EQ(manager->GetImageCount(), 1u);
    EXPECT_EQ(manager->GetGraphSetCount(), 0u);
    EXPECT_EQ(Get("sky.tga").Get(), held.Get());

    // With 1 entries go even while others hold them. The image itself lives on through held, whose
    // reference is then the only one.
    EXPECT_EQ(manager->ReleaseUnused(1), S_OK);
    EXPECT_EQ(manager->GetImageCount(), 0u);
    EXPECT_EQ(held->GetRefCount(), 1u);
}

TEST_F(ResourceManager, GraphSetsAreCachedAndTheirArrayGrowsFromFour)
{
    std::vector<HuxPtr<IXGraphSet>> sets;
    // The capacity after each add: room for four with the first set, then doubled when the array
    // is full, at the fifth set to 8 and at the ninth to 16.
    const uint32_t capacities[] = {4, 4, 4, 4, 8, 8, 8, 8, 16};
    for (uint32_t i = 0; i < 9; ++i)
    {
        HuxPtr<IXGraphSet> set;
        set.Attach(static_cast<IXGraphSet*>(XGraphSet::GetStaticClass()->CreateInstance()));
        set->AddRef();
        ASSERT_EQ(manager->AddGraphResource(("g" + std::to_string(i) + ".rtg").c_str(), set), S_OK);
        EXPECT_EQ(manager->GetGraphCapacity(), capacities[i]);
        sets.push_back(set);
    }
    IXGraphSet* found = nullptr;
    ASSERT_EQ(manager->GetGraphResource("G3.RTG", &found), S_OK);
    EXPECT_EQ(found, sets[3].Get());
    // The caller's own reference, as for images.
    found->Release();
    IXUnknown* resolved = nullptr;
    ASSERT_EQ(manager->Resolve("g5.rtg", &resolved), S_OK);
    EXPECT_EQ(resolved, static_cast<IXUnknown*>(sets[5].Get()));
    resolved->Release();
    // The vector still holds all nine sets, so only the forced sweep can empty the cache; it gives
    // up the array too, and the capacity returns to 0.
    EXPECT_EQ(manager->ReleaseUnused(1), S_OK);
    EXPECT_EQ(manager->GetGraphSetCount(), 0u);
    EXPECT_EQ(manager->GetGraphCapacity(), 0u);
}

TEST_F(ResourceManager, EqualAttributesAreSharedAsOne)
{
    auto make = [](bool enable, float ref)
    {
        HuxPtr<XAlphaTest> test;
        test.Attach(XSNew<XAlphaTest>());
        test->SetEnable(enable);
        test->SetRefValue(ref);
        return test;
    };
    HuxPtr<XAlphaTest> a = make(true, 0.5f);
    HuxPtr<XAlphaTest> b = make(true, 0.5f);
    HuxPtr<XAlphaTest> c = make(true, 0.25f);
    // The first alpha test made in the process shares its class's default state (held by the
    // render-state manager) through this manager, the scene actions' pool.
    const uint32_t before = manager->GetSharedCount();
    // Share returns the object that stands for the value: a enters the pool, b is answered with a
    // and does not enter, c differs in its reference value and enters. That makes two more than
    // before, however often a is shared.
    EXPECT_EQ(manager->Share(a), a.Get());
    EXPECT_EQ(manager->Share(b), a.Get());
    EXPECT_EQ(manager->Share(c), c.Get());
    EXPECT_EQ(manager->Share(a), a.Get());
    EXPECT_EQ(manager->GetSharedCount(), before + 2);
    // The pool is now the last holder of c and the sweep drops it; a stays because the test still
    // holds it.
    c = nullptr;
    EXPECT_EQ(manager->ReleaseUnused(0), S_OK);
    EXPECT_EQ(manager->GetSharedCount(), before + 1);
    EXPECT_EQ(manager->Share(static_cast<XAttribute*>(nullptr)), nullptr);
}

// Equality is the attribute's own: two disabled alpha, depth and stencil tests, lighting
// switches and fogs are one state whatever else they hold only when both carry the shared
// mark; otherwise every stored field decides.
TEST_F(ResourceManager, SharedStatesAreJudgedByTheAttributesEquality)
{
    // Each maker builds a state whose variant changes a single field, so a pair differs in exactly
    // one value. The returned pointer takes a reference of its own before the local one lets go.
    auto depth = [](bool enable, bool marked, uint32_t variant)
    {
        HuxPtr<XDepthTest> test;
        test.Attach(XSNew<XDepthTest>());
        test->SetEnable(enable);
        test->SetCompareFunction(variant == 0 ? kCompareFunctionLess : kCompareFunctionGreaterEqual);
        test->SetDefaultMark(marked);
        return HuxPtr<XAttribute>(test.Get());
    };
    auto fog = [](bool enable, bool marked, uint32_t variant)
    {
        HuxPtr<XFog> made;
        made.Attach(XSNew<XFog>());
        made->m_enable = enable;
        made->m_start = variant == 0 ? 2.0f : 7.0f;
        made->m_density = 0.375f;
        made->SetDefaultMark(marked);
        return HuxPtr<XAttribute>(made.Get());
    };
    auto alpha = [](bool enable, bool marked, uint32_t variant)
    {
        HuxPtr<XAlphaTest> test;
        test.Attach(XSNew<XAlphaTest>());
        test->SetEnable(enable);
        test->SetRefValue(variant == 0 ? 0.125f : 0.625f);
        test->SetDefaultMark(marked);
        return HuxPtr<XAttribute>(test.Get());
    };
    // Lambdas without captures convert to plain function pointers, which lets one table hold all
    // three makers; a capture in any of them would break that.
    typedef HuxPtr<XAttribute> (*Maker)(bool, bool, uint32_t);
    // Three fog rows show the rule: with starts of 2 and 7, disabled and marked fogs become one
    // state, disabled but unmarked ones stay two, and enabled ones stay two in spite of the mark.
    const struct
    {
        const char* what;
        Maker make;
        bool enabled;
        bool marked;
        bool differ;
        bool shared;
    } cases[] = {
        {"disabled marked fogs that differ", fog, false, true, true, true},
        {"disabled unmarked fogs that differ", fog, false, false, true, false},
        {"disabled unmarked fogs alike", fog, false, false, false, true},
        {"enabled marked fogs that differ", fog, true, true, true, false},
        {"disabled unmarked depth tests of other functions", depth, false, false, true, false},
        {"disabled marked depth tests of other functions", depth, false, true, true, true},
        {"enabled depth tests of other functions", depth, true, false, true, false},
        {"enabled depth tests alike", depth, true, false, false, true},
        {"disabled marked alpha tests of other values", alpha, false, true, true, true},
        {"disabled unmarked alpha tests of other values", alpha, false, false, true, false},
    };
    for (const auto& c : cases)
    {
        HuxPtr<XAttribute> first = c.make(c.enabled, c.marked, 0);
        HuxPtr<XAttribute> second = c.make(c.enabled, c.marked, c.differ ? 1 : 0);
        // A state equal to one the pool holds already (the class's default) is answered with it.
        XAttribute* firstShared = manager->Share(first);
        // The two answers are compared with each other, not with first, because first may itself
        // have been answered with a class default already in the pool.
        XAttribute* secondShared = manager->Share(second);
        EXPECT_EQ(secondShared == firstShared, c.shared) << c.what;
        if (!c.shared)
        {
            EXPECT_EQ(secondShared, second.Get()) << c.what;
        }
        // Each case starts from a pool of the defaults alone.
        first.Reset();
        // Both references have to go before the sweep, which keeps whatever is still held; a state
        // left over could answer for one in the next case.
        second.Reset();
        manager->ReleaseUnused(0);
    }
    // Different classes are never one state, disabled or not.
    HuxPtr<XAttribute> disabledFog = fog(false, true, 0);
    HuxPtr<XAttribute> disabledTest = alpha(false, true, 0);
    EXPECT_NE(manager->Share(disabledFog), manager->Share(disabledTest));
    // The comparer keeps no caller's object once Share is done.
    HuxPtr<XAttribute> last = depth(true, false, 1);
    manager->Share(last);
    HuxPtr<XAttribute> again = depth(true, false, 1);
    EXPECT_EQ(manager->Share(again), last.Get());
    // One reference, the test's own: neither the pool nor the comparison has kept the object that
    // lost to last.
    EXPECT_EQ(again->GetRefCount(), 1u);
}

// While it exists the resource manager is the pool the scene actions share their states in;
// without it they keep their own objects.
TEST_F(ResourceManager, IsTheSceneActionsSharedObjectPoolWhileItLives)
{
    HuxPtr<IXSharedObjectPool> pool = XSGetSharedObjectPool();
    ASSERT_NE(pool, nullptr);
    HuxPtr<IXSharedObjectPool> asked;
    ASSERT_EQ(manager->QueryInterface(&IID_IXSharedObjectPool, asked.ReceiveVoid()), S_OK);
    EXPECT_EQ(pool.Get(), asked.Get());
    HuxPtr<XAlphaTest> a;
    a.Attach(XSNew<XAlphaTest>());
    a->SetRefValue(0.75f);
    HuxPtr<XAlphaTest> b;
    b.Attach(XSNew<XAlphaTest>());
    b->SetRefValue(0.75f);
    EXPECT_EQ(XSShareObject(a), static_cast<XContainer*>(a.Get()));
    EXPECT_EQ(XSShareObject(b), static_cast<XContainer*>(a.Get()));
    // These are references to the manager itself; with either still held it would count as in use
    // and the release below would not succeed.
    pool.Reset();
    asked.Reset();

    a.Reset();
    manager = nullptr;
    EXPECT_EQ(Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XResourceManager), S_OK);
    EXPECT_EQ(XSGetSharedObjectPool(), nullptr);
    // Earlier b was answered with a; without a pool it is answered with itself, so callers can use
    // the result either way.
    EXPECT_EQ(XSShareObject(b), static_cast<XContainer*>(b.Get()));
    // Made again because TearDown expects a singleton it can release.
    manager = XResourceManager::GetInstance();
    EXPECT_NE(XSGetSharedObjectPool(), nullptr);
}

TEST_F(ResourceManager, TheLockSetsAndClearsTheReleasedFlag)
{
    EXPECT_FALSE(manager->IsReleased());
    // Locked twice on one thread, which must not block.
    manager->Lock();
    manager->Lock();
    EXPECT_FALSE(manager->IsReleased());
    // The first Unlock sets the flag although one Lock is still open, so the flag does not tell
    // that the lock is free. The second Unlock only balances the pair.
    manager->Unlock();
    EXPECT_TRUE(manager->IsReleased());
    manager->Unlock();
    EXPECT_TRUE(manager->IsReleased());
}
