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
#include "XS/images/XImage.h"
#include "Xrm/images/XResourceManager.h"
#include "Xrm/images/XResourceRequestHandler.h"

namespace
{
class ResourceManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartXrmClasses();
        files = std::make_unique<DefaultMemoryStorage>();
        manager = XResourceManager::GetInstance();
        TgaFields spec;
        spec.pixels = {1, 2, 3};
        files->storage->Put("sky.tga", BuildTga(spec));
    }
    void TearDown() override
    {
        manager = nullptr;
        EXPECT_EQ(Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XResourceManager), S_OK);
        EXPECT_EQ(XResourceManager::PeekInstance(), nullptr);
        files.reset();
    }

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
    EXPECT_EQ(manager->Resolve("Readme", &resolved), E_FAIL);
    EXPECT_EQ(resolved, nullptr);
    // A name with an extension that nothing cached has is loaded as an image.
    EXPECT_EQ(manager->Resolve("missing.tga", &resolved), E_STREAM_OPENFAILED);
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

    HuxPtr<IXResourceRequestHandler> handler = manager->GetRequestHandler();
    EXPECT_EQ(manager->SetRequestHandler(nullptr), S_OK);
    EXPECT_EQ(manager->GetResource("sky.tga", &image), E_FAIL);
    EXPECT_EQ(manager->SetRequestHandler(handler), S_OK);
    EXPECT_TRUE(Get("sky.tga"));
}

TEST_F(ResourceManager, ADuplicateNameAddsASecondEntryThatLookupsNeverReach)
{
    HuxPtr<XImage> a = NewImage();
    HuxPtr<XImage> b = NewImage();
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
    loose = nullptr;
    HuxPtr<XGraphSet> set;
    set.Attach(
        static_cast<XGraphSet*>(static_cast<IXGraphSet*>(XGraphSet::GetStaticClass()->CreateInstance())));
    set->AddRef();
    ASSERT_EQ(manager->AddGraphResource("scene.rtg", set), S_OK);
    set = nullptr;
    EXPECT_EQ(manager->ReleaseUnused(0), S_OK);
    EXPECT_EQ(manager->GetImageCount(), 1u);
    EXPECT_EQ(manager->GetGraphSetCount(), 0u);
    EXPECT_EQ(Get("sky.tga").Get(), held.Get());

    EXPECT_EQ(manager->ReleaseUnused(1), S_OK);
    EXPECT_EQ(manager->GetImageCount(), 0u);
    EXPECT_EQ(held->GetRefCount(), 1u);
}

TEST_F(ResourceManager, GraphSetsAreCachedAndTheirArrayGrowsFromFour)
{
    std::vector<HuxPtr<IXGraphSet>> sets;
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
    EXPECT_EQ(manager->Share(a), a.Get());
    EXPECT_EQ(manager->Share(b), a.Get());
    EXPECT_EQ(manager->Share(c), c.Get());
    EXPECT_EQ(manager->Share(a), a.Get());
    EXPECT_EQ(manager->GetSharedCount(), before + 2);
    c = nullptr;
    EXPECT_EQ(manager->ReleaseUnused(0), S_OK);
    EXPECT_EQ(manager->GetSharedCount(), before + 1);
    EXPECT_EQ(manager->Share(static_cast<XAttribute*>(nullptr)), nullptr);
}

// Equality is the graph comparison's: two disabled depth tests are one state whatever their
// functions, two enabled ones differ by them.
TEST_F(ResourceManager, SharedStatesAreJudgedByTheGraphComparison)
{
    auto make = [](bool enable, uint32_t function)
    {
        HuxPtr<XDepthTest> test;
        test.Attach(XSNew<XDepthTest>());
        test->SetEnable(enable);
        test->SetCompareFunction(function);
        return test;
    };
    HuxPtr<XDepthTest> off = make(false, kCompareFunctionLess);
    HuxPtr<XDepthTest> offToo = make(false, kCompareFunctionGreaterEqual);
    HuxPtr<XDepthTest> on = make(true, kCompareFunctionLess);
    HuxPtr<XDepthTest> onOther = make(true, kCompareFunctionGreaterEqual);
    HuxPtr<XDepthTest> onAgain = make(true, kCompareFunctionLess);
    EXPECT_EQ(manager->Share(off), off.Get());
    EXPECT_EQ(manager->Share(offToo), off.Get());
    EXPECT_EQ(manager->Share(on), on.Get());
    EXPECT_EQ(manager->Share(onOther), onOther.Get());
    EXPECT_EQ(manager->Share(onAgain), on.Get());
    // The comparer keeps no caller's object once Share is done.
    const uint32_t held = onAgain->GetRefCount();
    onAgain.Reset();
    EXPECT_EQ(held, 1u);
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
    pool.Reset();
    asked.Reset();

    a.Reset();
    manager = nullptr;
    EXPECT_EQ(Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XResourceManager), S_OK);
    EXPECT_EQ(XSGetSharedObjectPool(), nullptr);
    EXPECT_EQ(XSShareObject(b), static_cast<XContainer*>(b.Get()));
    manager = XResourceManager::GetInstance();
    EXPECT_NE(XSGetSharedObjectPool(), nullptr);
}

TEST_F(ResourceManager, TheLockSetsAndClearsTheReleasedFlag)
{
    EXPECT_FALSE(manager->IsReleased());
    manager->Lock();
    manager->Lock();
    EXPECT_FALSE(manager->IsReleased());
    manager->Unlock();
    EXPECT_TRUE(manager->IsReleased());
    manager->Unlock();
    EXPECT_TRUE(manager->IsReleased());
}
