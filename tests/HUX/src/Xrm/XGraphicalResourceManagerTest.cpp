// The graphical resource manager as the program reaches it (the object registry's singleton
// under its class id): bundles loading and unloading with their descriptors found by folded
// name, the descriptor table they fill and leave, numbered bundles replaced in place and
// unloaded, the render bins it sets up, the instance queue and the per-frame updates.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "HUX/src/XBase/FakeStorage.h"
#include "HUX/src/Xrm/XrmTestSupport.h"
#include "XBase/Huxmo.h"
#include "XBase/XDefaultStorage.h"
#include "XCtr/HuxActionImpl.h"
#include "XS/actions/IXCullSortAction.h"
#include "XS/core/XSNew.h"
#include "XS/environment/XFog.h"
#include "XS/images/XImage.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/bundles/XGrmNumberedBundles.h"
#include "Xrm/images/XResourceManager.h"

namespace
{
using XrmTest::TestDescriptor;
using XrmTest::TestInstance;

// Records the bin set-up it is given.
class RecordingCullSort : public HuxActionImpl<IXCullSortAction>
{
public:
    // Setting the count wipes the modes to 0, so a later mode of 3 or 4 must have come from
    // SetBinSortMode.
    HRESULT SetBinCount(uint32_t n) override
    {
        ++calls;
        modes.assign(n, 0);
        return S_OK;
    }
    uint32_t GetBinCount() override { return static_cast<uint32_t>(modes.size()); }
    HRESULT SetBinSortMode(uint32_t bin, uint32_t mode) override
    {
        ++calls;
        // at() throws for a bin outside the current count, so a set-up that assigned modes before
        // setting the count would fail the test loudly.
        modes.at(bin) = mode;
        return S_OK;
    }
    uint32_t GetBinSortMode(uint32_t bin) override { return modes.at(bin); }
    HRESULT SetRenderBinTarget(uint32_t renderBin, uint32_t bin) override
    {
        ++calls;
        // The mask keeps the index inside the two-element array: 0 and 1 map to themselves, and 2
        // would land on 0 again.
        targets[renderBin & 1] = bin;
        return S_OK;
    }
    uint32_t GetRenderBinTarget(uint32_t renderBin) override { return targets[renderBin & 1]; }

    // The rest of the interface: the manager's set-up does not use it.
    HRESULT SetCullDegenerate(const uint8_t*, uint32_t) override { return S_OK; }
    HRESULT SetBinCamera(uint32_t, IXCamera*) override { return S_OK; }
    HRESULT SetBinPairCamera(uint32_t, uint32_t, IXCamera*) override { return S_OK; }
    IXCamera* GetBinCamera(uint32_t) override { return nullptr; }
    HRESULT Reserved1() override { return S_OK; }
    HRESULT Reserved2() override { return S_OK; }
    HRESULT SetDisplayListCount(uint32_t) override { return S_OK; }
    XDisplayList* SortAndBuildDisplayList() override { return nullptr; }
    HRESULT ResetBins() override { return S_OK; }
    HRESULT SetPassFilter(uint32_t) override { return S_OK; }
    uint32_t GetPassFilter() override { return 0; }
    XLightRecordList* GetLights() override { return nullptr; }
    HRESULT SetTime(float) override { return S_OK; }
    float GetTime() override { return 0.0f; }
    HRESULT BinHook1(uint32_t) override { return S_OK; }
    HRESULT BinHook2(uint32_t) override { return S_OK; }
    HRESULT DisableAllBins() override { return S_OK; }
    HRESULT EnableBin(uint32_t, uint8_t) override { return S_OK; }
    HRESULT EnableBinPair(uint32_t, uint32_t, uint8_t) override { return S_OK; }
    float GetDepthOverride() override { return 0.0f; }
    HRESULT SetDepthOverride(float) override { return S_OK; }
    HRESULT SetName(const XString&) override { return S_OK; }
    HRESULT SetUpdateStamp(uint32_t) override { return S_OK; }

    std::vector<uint32_t> modes;
    // 99 differs from the expected targets 0 and 1, so an entry that was not set shows up.
    uint32_t targets[2] = {99, 99};
    // Raised by the three recording setters and by nothing else, so an unchanged value means that
    // no set-up was repeated.
    uint32_t calls = 0;
};

// The progress callback is a plain function pointer with no context argument, so its record has to
// live in a global. SetUp empties it, as otherwise ticks would carry over between tests.
std::vector<std::pair<int32_t, int32_t>> g_progress;
void RecordProgress(int32_t done, int32_t total)
{
    g_progress.emplace_back(done, total);
}

// No scene script is set here, so the queries below pass a null layer. As in any test that shares
// a singleton, whatever a test hangs on the manager must be undone before TearDown demands its
// release.
class GraphicalResourceManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        storage = new FakeStorage("fake", nullptr);
        SetDefaultStorage(storage);
        manager = XGraphicalResourceManager::GetInstance();
        g_progress.clear();
    }
    void TearDown() override
    {
        manager->SetProgressCallback(nullptr);
        manager = nullptr;
        // A fresh manager for every test: the registry holds the last reference.
        EXPECT_EQ(Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XGraphicalResourceManager), S_OK);
        // Peeking reports the singleton without creating it, which GetInstance would do; null
        // confirms that the old manager is gone.
        EXPECT_EQ(XGraphicalResourceManager::PeekInstance(), nullptr);
        SetDefaultStorage(nullptr);
    }

    // The descriptors are written to an archive and read back, so what the manager finds
    // afterwards are different objects from those passed in. Tests must look at the copy returned
    // by Found() to see counters such as loads or created.
    HRESULT LoadFromMemory(const char* name, const std::vector<IXBaseResourceDescriptor*>& descriptors)
    {
        const std::string bytes = XrmTest::BundleOf(descriptors);
        return manager->LoadBundle(name, bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
    // The cast is unchecked and fits because these tests load TestDescriptor objects only. A name
    // that is not found stays null, and the result is a borrowed pointer that may dangle after an
    // unload.
    TestDescriptor* Found(const char* name)
    {
        return static_cast<TestDescriptor*>(manager->FindResource(name));
    }

    HuxPtr<FakeStorage> storage;
    XGraphicalResourceManager* manager = nullptr;
};

TEST_F(GraphicalResourceManager, IsTheRegistrysSingletonUnderItsClassId)
{
    IXUnknown* singleton = Huxmo::GetInstance()->GetSingleton(&CLSID_XGraphicalResourceManager);
    // The cast goes through one named interface so that both sides are the same IXUnknown base;
    // pointers to different bases of one object need not be equal.
    EXPECT_EQ(singleton, static_cast<IXUnknown*>(static_cast<IXGraphicalResourceManager*>(manager)));
    HuxPtr<IXGraphicalResourceManager> asInterface;
    EXPECT_EQ(HuxPtr<IXUnknown>(singleton).QueryInterface(IID_IXGraphicalResourceManager, asInterface), S_OK);
    EXPECT_EQ(manager->GetNumberedBundleLimit(), 200u);
    EXPECT_EQ(manager->GetDescriptorTableSize(), 1920u);
    EXPECT_NE(manager->GetRootNode(), nullptr);
}

struct LookupCase
{
    const char* name;
    const char* found; // the resource id found, null: none
    // The expected answer of IsResourceAbsent. Despite the name, S_OK stands for a resource that
    // is there, S_FALSE for one that is not, and E_FAIL for a name that is refused.
    HRESULT absent;
};

// Deriving from the plain fixture gives each parameter its own manager and its own load of the
// bundle.
class GraphicalResourceManagerLookup : public GraphicalResourceManager,
                                       public ::testing::WithParamInterface<LookupCase>
{
};

// Runs one name through three routes that have to agree: the lookup, the absence test and the
// instance query.
TEST_P(GraphicalResourceManagerLookup, FindsResourcesByFoldedName)
{
    HuxPtr<TestDescriptor> a = TestDescriptor::Make("EffectsPass:EffectsLayer");
    HuxPtr<TestDescriptor> b = TestDescriptor::Make("FWDP_Transparent:PPL_GUIGAMEFG");
    ASSERT_EQ(LoadFromMemory("bundles:/Layers.bdl", {a, b}), S_OK);
    IXBaseResourceDescriptor* found = manager->FindResource(GetParam().name);
    if (GetParam().found == nullptr)
    {
        EXPECT_EQ(found, nullptr);
    }
    else
    {
        EXPECT_STREQ(found != nullptr ? found->GetName() : "(none)", GetParam().found);
    }
    EXPECT_EQ(manager->IsResourceAbsent(GetParam().name), GetParam().absent);

    HuxPtr<IXResourceInstance> instance;
    const HRESULT query = manager->QueryResource(GetParam().name, instance.Receive(), nullptr, 0);
    EXPECT_EQ(query, GetParam().found != nullptr ? S_OK : E_FAIL);
    if (found != nullptr)
    {
        // The query must have reached the very descriptor the lookup returned, and must have
        // created exactly one instance from it.
        EXPECT_EQ(static_cast<TestDescriptor*>(found)->created, 1);
    }
}

// Folding ignores case and treats separators alike: in "fwdp transparent/ppl guigamefg" the spaces
// stand for underscores and the slash for the colon. The whole name has to match, so "EffectsPass"
// alone finds nothing, and "$" makes a name invalid instead of merely absent.
INSTANTIATE_TEST_SUITE_P(
    Names, GraphicalResourceManagerLookup,
    ::testing::Values(LookupCase{"EffectsPass:EffectsLayer", "EffectsPass:EffectsLayer", S_OK},
                      LookupCase{"effectspass.effectslayer", "EffectsPass:EffectsLayer", S_OK},
                      LookupCase{"EFFECTSPASS_EFFECTSLAYER", "EffectsPass:EffectsLayer", S_OK},
                      LookupCase{"fwdp transparent/ppl guigamefg", "FWDP_Transparent:PPL_GUIGAMEFG", S_OK},
                      LookupCase{"EffectsPass", nullptr, S_FALSE}, LookupCase{"", nullptr, S_FALSE},
                      LookupCase{"Foo$Bar", nullptr, E_FAIL}));

// "MenuMainButton" comes earlier in the bundle and also starts with "Menu" and ends with "Button",
// yet it is passed over; the match is "MenuButton", where the two parts adjoin. "Menu" with "Menu"
// fails although a resource "Menu" exists, so one part cannot serve for both.
TEST_F(GraphicalResourceManager, QueryResourceMatchingCreatesFromTheFirstMatch)
{
    HuxPtr<TestDescriptor> menu = TestDescriptor::Make("Menu");
    HuxPtr<TestDescriptor> main = TestDescriptor::Make("MenuMainButton");
    HuxPtr<TestDescriptor> button = TestDescriptor::Make("MenuButton");
    ASSERT_EQ(LoadFromMemory("bundles:/Menu.bdl", {menu, main, button}), S_OK);
    HuxPtr<IXResourceInstance> instance;
    ASSERT_EQ(manager->QueryResourceMatching("Menu", "Button", instance.Receive(), nullptr, 0), S_OK);
    EXPECT_EQ(Found("MenuButton")->created, 1);
    EXPECT_EQ(Found("MenuMainButton")->created, 0);
    EXPECT_EQ(manager->QueryResourceMatching("Menu", "Menu", instance.Receive(), nullptr, 0), E_FAIL);
}

// The free functions the game calls reach the registry's one manager.
TEST_F(GraphicalResourceManager, TheGamesShortWaysReachTheSingletonsResources)
{
    HuxPtr<TestDescriptor> font = TestDescriptor::Make("Font");
    ASSERT_EQ(LoadFromMemory("bundles:/Font.bdl", {font}), S_OK);
    // The free function folds names as the manager does: "FONT" finds "Font".
    EXPECT_EQ(FindGraphicalResource("FONT"), manager->FindResource("Font"));
    EXPECT_EQ(FindGraphicalResource("WhiteSquare"), nullptr);
    HuxPtr<IXResourceInstance> instance;
    EXPECT_EQ(QueryGraphicalResource("Font", instance.Receive(), nullptr, 0), S_OK);
    EXPECT_EQ(Found("Font")->created, 1);
    EXPECT_EQ(QueryGraphicalResource("TextCursor", instance.Receive(), nullptr, 0), E_FAIL);
}

// A second load under a loaded name is refused and must not touch the descriptors again, hence the
// counters of exactly 1. Unloading removes the bundle's descriptors from the lookup and from the
// descriptor table together.
TEST_F(GraphicalResourceManager, LoadsABundleOnceAndUnloadsItWhole)
{
    HuxPtr<TestDescriptor> a = TestDescriptor::Make("Font");
    HuxPtr<TestDescriptor> b = TestDescriptor::Make("WhiteSquare");
    storage->files["bootBundles:/WorldSystem.bdl"] = XrmTest::BundleOf({a, b});
    ASSERT_EQ(manager->LoadBundleDeferred("bootBundles:/WorldSystem.bdl", 0), S_OK);
    EXPECT_EQ(manager->LoadBundleDeferred("bootBundles:/WorldSystem.bdl", 0), E_FAIL);

    TestDescriptor* font = Found("font");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->loads, 1);
    EXPECT_EQ(font->initialised, 1);
    EXPECT_EQ(font->IsLoaded(), 1u);
    EXPECT_EQ(manager->GetBundleResourceCount("bootBundles:/WorldSystem.bdl"), 2u);
    EXPECT_STREQ(manager->GetBundleResourceName("bootBundles:/WorldSystem.bdl", 1), "WhiteSquare");
    // Index 2 is one past the last of two resources and gives an empty string, not null.
    EXPECT_STREQ(manager->GetBundleResourceName("bootBundles:/WorldSystem.bdl", 2), "");
    EXPECT_EQ(manager->GetBundleResourceCount("bundles:/Other.bdl"), 0u);

    // This extra reference keeps the descriptor alive past the unload, so that its unload counter
    // can still be read.
    HuxPtr<TestDescriptor> keep(font);
    EXPECT_EQ(manager->UnloadBundle("bundles:/Other.bdl"), E_FAIL);
    ASSERT_EQ(manager->UnloadBundle("bootBundles:/WorldSystem.bdl"), S_OK);
    EXPECT_EQ(keep->unloads, 1);
    EXPECT_EQ(manager->FindResource("Font"), nullptr);
    EXPECT_EQ(manager->FindResource("WhiteSquare"), nullptr);
    EXPECT_EQ(manager->GetDescriptorCount(), 0u);
    EXPECT_EQ(manager->GetBundleResourceCount("bootBundles:/WorldSystem.bdl"), 0u);
}

// A failed load still registers the name, so a retry is refused even once the file exists. The
// name has to be unloaded first, and only then does the same call succeed. Code that retries a
// load depends on this order.
TEST_F(GraphicalResourceManager, AnUnreadableBundleKeepsItsNameUntilUnloaded)
{
    // With no bytes given, the bundle is read from the default storage under its name.
    EXPECT_EQ(manager->LoadBundle("bundles:/Late.bdl", nullptr, 0), E_FAIL);
    HuxPtr<TestDescriptor> a = TestDescriptor::Make("Late");
    storage->files["bundles:/Late.bdl"] = XrmTest::BundleOf({a});
    EXPECT_EQ(manager->LoadBundle("bundles:/Late.bdl", nullptr, 0), E_FAIL);
    ASSERT_EQ(manager->UnloadBundle("bundles:/Late.bdl"), S_OK);
    ASSERT_EQ(manager->LoadBundle("bundles:/Late.bdl", nullptr, 0), S_OK);
    EXPECT_NE(manager->FindResource("Late"), nullptr);
}

// A deferred bundle's descriptors can be found at once, but their preparation waits for
// FinishDeferredBundles. The second call finds nothing left to do, so the counter stays at 1.
TEST_F(GraphicalResourceManager, ADeferredBundleIsPreparedOnceOnTheNextFinish)
{
    HuxPtr<TestDescriptor> a = TestDescriptor::Make("Deferred");
    storage->files["bundles:/Deferred.bdl"] = XrmTest::BundleOf({a});
    ASSERT_EQ(manager->LoadBundleDeferred("bundles:/Deferred.bdl", 1), S_OK);
    TestDescriptor* read = Found("Deferred");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->prepared, 0);
    manager->FinishDeferredBundles();
    manager->FinishDeferredBundles();
    EXPECT_EQ(read->prepared, 1);
}

TEST_F(GraphicalResourceManager, ReportsProgressAsItLoads)
{
    manager->SetProgressCallback(&RecordProgress);
    HuxPtr<TestDescriptor> a = TestDescriptor::Make("A");
    HuxPtr<TestDescriptor> b = TestDescriptor::Make("B");
    ASSERT_EQ(LoadFromMemory("bundles:/Two.bdl", {a, b}), S_OK);
    // The exact sequence is part of the contract: two ticks before the total is known, two at 0 of
    // 2, then one as each of the two descriptors is done.
    const std::vector<std::pair<int32_t, int32_t>> expected = {{0, 0}, {0, 0}, {0, 2},
                                                               {0, 2}, {1, 2}, {2, 2}};
    EXPECT_EQ(g_progress, expected);
    EXPECT_EQ(manager->GetProgressCallback(), &RecordProgress);
    g_progress.clear();
    // The forwarder is a function that passes its arguments on to the callback currently set, so
    // the tick arrives in the same record.
    manager->GetProgressForwarder()(5, 6);
    EXPECT_EQ(g_progress, (std::vector<std::pair<int32_t, int32_t>>{{5, 6}}));
}

TEST_F(GraphicalResourceManager, StringTablesReadFromAFileTickTheProgress)
{
    storage->files["bootBundles:/BundleStrings.hux"] = XrmTest::StringTablesBundleOf({"Core"}, {}, {});
    manager->SetProgressCallback(&RecordProgress);
    ASSERT_EQ(manager->LoadStringTables("bootBundles:/BundleStrings.hux"), S_OK);
    // Without this check the loop below would pass on an empty record and prove nothing.
    ASSERT_FALSE(g_progress.empty());
    for (const std::pair<int32_t, int32_t>& tick : g_progress)
        EXPECT_EQ(tick, (std::pair<int32_t, int32_t>{0, 0}));
}

// The table's start slot is the ELF hash of the name's bytes read as signed characters, modulo
// 1,920; its cache is keyed by the name's pointer, so only the same pointer asked again hits.
TEST_F(GraphicalResourceManager, TheDescriptorTableHashesSignedBytesAndCachesByPointer)
{
    EXPECT_EQ(XGrmDescriptorTable::HashOf("EffectsPass:EffectsLayer"), 1442u); // 0x0B0405A2 mod 1920
    // The bytes 0xE9 and 0xFF are negative as signed characters. The first enters as -23, giving
    // 0xFFFFFFE9, and folding the top four bits down leaves 0x0FFFFF19; read as unsigned it would
    // enter as 233 and lead to another slot. Where plain char is unsigned, the hash needs an
    // explicit signed cast to keep this result.
    EXPECT_EQ(XGrmDescriptorTable::HashOf("\xE9t\xE9\xFF"), 127u);             // 0x0FF2FD7F mod 1920
    EXPECT_EQ(XGrmDescriptorTable::HashOf("A"), 65u);
    EXPECT_EQ(XGrmDescriptorTable::HashOf(""), 0u);
    // (p + (p >> 8) + (p >> 16) + (p >> 24)) & 0xFF of the pointer's low 32 bits.
    EXPECT_EQ(XGrmDescriptorTable::CacheSlotOf(reinterpret_cast<const void*>(uintptr_t(0x12345678))), 0x14u);
    // The 0xAB lies above the low 32 bits and must not take part, so just the 0xFF remains.
    EXPECT_EQ(XGrmDescriptorTable::CacheSlotOf(reinterpret_cast<const void*>(uintptr_t(0xAB000000FFu))),
              0xFFu);

    HuxPtr<TestDescriptor> a = TestDescriptor::Make("EffectsPass:EffectsLayer");
    ASSERT_EQ(LoadFromMemory("bundles:/Effects.bdl", {a}), S_OK);
    // A reference, not a copy, so the later checks read the counters as they stand after the
    // probes.
    const XGrmDescriptorTable::Statistics& statistics = manager->GetDescriptorTable().GetStatistics();
    static const char kName[] = "EffectsPass:EffectsLayer";
    // Loading may have used the cache already, so the probes are measured as differences from
    // here.
    const uint32_t hits = statistics.cacheHits;
    const uint32_t misses = statistics.cacheMisses;
    // E_NOTIMPL is the probe's answer for a name that is in the table; a name that is not there
    // gives E_FAIL.
    EXPECT_EQ(manager->ProbeDescriptorTable(kName), E_NOTIMPL);
    EXPECT_EQ(manager->ProbeDescriptorTable(kName), E_NOTIMPL);
    // Equal text at another address. The name is still found, but the cache misses: the three
    // probes make a miss, a hit and a miss, so one more hit and two more misses.
    const std::string copy = kName;
    EXPECT_EQ(manager->ProbeDescriptorTable(copy.c_str()), E_NOTIMPL);
    EXPECT_EQ(statistics.cacheHits, hits + 1);
    EXPECT_EQ(statistics.cacheMisses, misses + 2);
}

// Contrasts the table with the folded lookup: the table compares names exactly, so "first" is not
// in it, although FindResource would accept that spelling.
TEST_F(GraphicalResourceManager, LoadedDescriptorsFillTheDescriptorTable)
{
    HuxPtr<TestDescriptor> a = TestDescriptor::Make("First");
    HuxPtr<TestDescriptor> b = TestDescriptor::Make("Second");
    ASSERT_EQ(LoadFromMemory("bundles:/Pair.bdl", {a, b}), S_OK);
    EXPECT_EQ(manager->GetDescriptorCount(), 2u);
    EXPECT_EQ(manager->ProbeDescriptorTable("First"), E_NOTIMPL);
    EXPECT_EQ(manager->ProbeDescriptorTable("first"), E_FAIL); // the table compares exactly
    EXPECT_EQ(manager->ProbeDescriptorTable("Third"), E_FAIL);

    std::vector<std::string> walked;
    uint32_t cursor = 0;
    IXBaseResourceDescriptor* descriptor = nullptr;
    // The cursor carries the position between calls, and 1 means that a descriptor was delivered.
    // The walk ends with the cursor at the table size, having passed over the empty slots as well.
    while (manager->NextDescriptor(&cursor, &descriptor) == 1)
        walked.push_back(descriptor->GetName());
    EXPECT_EQ(walked.size(), 2u);
    EXPECT_EQ(cursor, 1920u);
    // An arbitrary non-null value that is compared and not dereferenced; it shows that a call with
    // nothing to deliver leaves the output alone.
    IXBaseResourceDescriptor* untouched = reinterpret_cast<IXBaseResourceDescriptor*>(8);
    // A cursor already beyond the 1920 slots must be refused without being moved.
    cursor = 2000;
    EXPECT_EQ(manager->NextDescriptor(&cursor, &untouched), 0u);
    EXPECT_EQ(untouched, reinterpret_cast<IXBaseResourceDescriptor*>(8));
    EXPECT_EQ(cursor, 2000u);

    EXPECT_EQ(manager->ClearDescriptorTable(), S_OK);
    EXPECT_EQ(manager->GetDescriptorCount(), 0u);
    // Clearing the table does not unload anything: the bundles still hold their descriptors, and
    // FindResource searches those.
    EXPECT_NE(manager->FindResource("First"), nullptr);
}

// The table takes "Font" from bundle A, ignores the same name from B, and adds "FONT" as a
// different exact name, which makes 2. When B goes, "FONT" leaves but "Font" must stay, because
// the entry belongs to A's descriptor. Removing by name alone would take the wrong one out.
TEST_F(GraphicalResourceManager, ARepeatedNameKeepsTheFirstEntryThroughTheSecondsUnload)
{
    HuxPtr<TestDescriptor> first = TestDescriptor::Make("Font", 0, 5, "first");
    HuxPtr<TestDescriptor> second = TestDescriptor::Make("Font", 0, 5, "second");
    HuxPtr<TestDescriptor> shadowed = TestDescriptor::Make("FONT", 0, 5, "shadowed");
    ASSERT_EQ(LoadFromMemory("bundles:/A.bdl", {first}), S_OK);
    ASSERT_EQ(LoadFromMemory("bundles:/B.bdl", {second, shadowed}), S_OK);
    EXPECT_EQ(manager->GetDescriptorCount(), 2u); // "Font" once, "FONT" once
    EXPECT_STREQ(Found("Font")->payload, "first");

    ASSERT_EQ(manager->UnloadBundle("bundles:/B.bdl"), S_OK);
    ASSERT_NE(Found("font"), nullptr);
    EXPECT_STREQ(Found("font")->payload, "first");
    EXPECT_EQ(manager->ProbeDescriptorTable("Font"), E_NOTIMPL);
    EXPECT_EQ(manager->GetDescriptorCount(), 1u);
}

// Names whose descriptor-table start slot is the same.
std::vector<std::string> CollidingNames(uint32_t count)
{
    // Tries "Collide1", "Collide2" and so on until enough names share the start slot of
    // "Collide0". That first name is in the list from the outset, so a count of 0 still yields one
    // name.
    std::vector<std::string> names;
    const uint32_t wanted = XGrmDescriptorTable::HashOf("Collide0");
    names.push_back("Collide0");
    for (uint32_t i = 1; names.size() < count; ++i)
    {
        const std::string name = "Collide" + std::to_string(i);
        if (XGrmDescriptorTable::HashOf(name.c_str()) == wanted)
            names.push_back(name);
    }
    return names;
}

// Four names with one start slot have to be stored in other slots found by probing. Taking out the
// second and then the first must not cut the later ones off, as simply emptying a slot would do
// when a search stops at the first gap.
TEST_F(GraphicalResourceManager, UnloadingKeepsTheProbeChainsOfOthers)
{
    const std::vector<std::string> names = CollidingNames(4);
    std::vector<HuxPtr<TestDescriptor>> made;
    for (uint32_t i = 0; i < names.size(); ++i)
    {
        made.push_back(TestDescriptor::Make(names[i].c_str()));
        ASSERT_EQ(LoadFromMemory(("bundles:/C" + std::to_string(i)).c_str(), {made.back()}), S_OK);
    }
    for (const std::string& name : names)
        EXPECT_EQ(manager->ProbeDescriptorTable(name.c_str()), E_NOTIMPL) << name;
    // Confirms that the names really did collide, so that the unloads below exercise a shared
    // chain.
    EXPECT_GT(manager->GetDescriptorTable().GetStatistics().collided, 0u);

    ASSERT_EQ(manager->UnloadBundle("bundles:/C1"), S_OK);
    EXPECT_EQ(manager->ProbeDescriptorTable(names[1].c_str()), E_FAIL);
    for (uint32_t i : {0u, 2u, 3u})
        EXPECT_EQ(manager->ProbeDescriptorTable(names[i].c_str()), E_NOTIMPL) << names[i];
    ASSERT_EQ(manager->UnloadBundle("bundles:/C0"), S_OK);
    for (uint32_t i : {2u, 3u})
        EXPECT_EQ(manager->ProbeDescriptorTable(names[i].c_str()), E_NOTIMPL) << names[i];
    EXPECT_TRUE(manager->GetDescriptorTable().Validate());
    EXPECT_EQ(manager->GetDescriptorCount(), 2u);
}

// One descriptor more than the table has slots: "R0" to "R1919" fill all 1920, and "R1920" finds
// no place. The load still succeeds, and the last one can still be found through its bundle, just
// not through the table.
TEST_F(GraphicalResourceManager, AFullDescriptorTableRefusesTheRest)
{
    std::vector<HuxPtr<TestDescriptor>> made;
    std::vector<IXBaseResourceDescriptor*> all;
    for (uint32_t i = 0; i < 1921; ++i)
    {
        // "made" owns the descriptors, while "all" holds the bare pointers that the writer takes.
        made.push_back(TestDescriptor::Make(("R" + std::to_string(i)).c_str()));
        all.push_back(made.back());
    }
    ASSERT_EQ(LoadFromMemory("bundles:/Huge.bdl", all), S_OK);
    EXPECT_EQ(manager->GetDescriptorCount(), 1920u);
    EXPECT_EQ(manager->ProbeDescriptorTable("R1920"), E_FAIL);
    EXPECT_NE(manager->FindResource("R1920"), nullptr);
    EXPECT_TRUE(manager->GetDescriptorTable().Validate());
}

// Takes section 7 through replacement, unloading and a second replacement. The descriptors must
// first come from an ordinary bundle, since a numbered file supplies successors for descriptors
// that are already known.
TEST_F(GraphicalResourceManager, ANumberedBundleIsLoadedReplacedAndUnloaded)
{
    HuxPtr<TestDescriptor> a = TestDescriptor::Make("Seven:A", 7, 5, "old a");
    HuxPtr<TestDescriptor> b = TestDescriptor::Make("Seven:B", 7, 5, "old b");
    ASSERT_EQ(LoadFromMemory("bundles:/Seven.bdl", {a, b}), S_OK);
    // Holding the predecessor keeps it alive after the swap, so its unload can be checked and its
    // address compared with the successor's prototype.
    HuxPtr<TestDescriptor> oldA(Found("Seven:A"));
    HuxPtr<TestDescriptor> newA = TestDescriptor::Make("Seven:A", 7, 5, "new a");
    HuxPtr<TestDescriptor> newB = TestDescriptor::Make("Seven:B", 7, 5, "new b");
    // The default format "Bundl%03d.hux" turns the number 7 into "Bundl007.hux".
    storage->files["Bundl007.hux"] = XrmTest::BundleOf({newA, newB});

    uint8_t loaded = 9;
    ASSERT_EQ(manager->IsNumberedBundleLoaded(7, &loaded), S_OK);
    // The descriptors of section 7 are there, but the numbered file has not been read, so the
    // bundle does not count as loaded yet.
    EXPECT_EQ(loaded, 0);
    ASSERT_EQ(manager->ReplaceNumberedBundle(7), S_OK);
    ASSERT_EQ(manager->IsNumberedBundleLoaded(7, &loaded), S_OK);
    EXPECT_EQ(loaded, 1);
    // A loaded numbered bundle has to be unloaded before it can be replaced again.
    EXPECT_EQ(manager->ReplaceNumberedBundle(7), E_FAIL);

    // The successors are found by name and in the table, each made from its predecessor.
    TestDescriptor* replaced = Found("Seven:A");
    ASSERT_NE(replaced, nullptr);
    EXPECT_STREQ(replaced->payload, "new a");
    EXPECT_EQ(replaced->prototype, static_cast<IXBaseResourceDescriptor*>(oldA.Get()));
    EXPECT_EQ(replaced->IsLoaded(), 1u);
    EXPECT_EQ(replaced->initialised, 1);
    EXPECT_EQ(oldA->IsLoaded(), 0u);
    EXPECT_EQ(oldA->unloads, 1);
    EXPECT_STREQ(Found("Seven:B")->payload, "new b");
    EXPECT_EQ(manager->ProbeDescriptorTable("Seven:A"), E_NOTIMPL);
    EXPECT_EQ(manager->GetDescriptorCount(), 2u);
    EXPECT_STREQ(manager->GetBundleResourceName("bundles:/Seven.bdl", 0), "Seven:A");

    HuxPtr<TestDescriptor> keep(replaced);
    // Unloading by number unloads the descriptors but keeps them registered, which is what lets
    // the next replacement take them as prototypes. Doing it twice is harmless and answers S_OK.
    ASSERT_EQ(manager->UnloadNumberedBundle(7), S_OK);
    EXPECT_EQ(keep->IsLoaded(), 0u);
    ASSERT_EQ(manager->IsNumberedBundleLoaded(7, &loaded), S_OK);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(manager->UnloadNumberedBundle(7), S_OK);

    // Unloaded, the bundle can be replaced again from its unloaded descriptors.
    ASSERT_EQ(manager->ReplaceNumberedBundle(7), S_OK);
    EXPECT_EQ(Found("Seven:A")->prototype, static_cast<IXBaseResourceDescriptor*>(keep.Get()));

    // Unloading the ordinary bundle is what finally removes the names, even though its descriptors
    // have been swapped twice since it was loaded.
    ASSERT_EQ(manager->UnloadBundle("bundles:/Seven.bdl"), S_OK);
    EXPECT_EQ(manager->GetDescriptorCount(), 0u);
    EXPECT_EQ(manager->FindResource("Seven:A"), nullptr);
}

// Descriptors of a numbered bundle let go of what they drew: the resource manager's entries that
// nothing else holds go with them, those a caller holds stay.
TEST_F(GraphicalResourceManager, UnloadingANumberedBundleReleasesWhatOnlyTheResourceCachesHold)
{
    XResourceManager* resources = XResourceManager::GetInstance();
    // Adds a new image under a name and returns a reference to it. Keeping the result makes the
    // caller a second holder; dropping it leaves the cache as the sole one.
    auto cache = [resources](const char* name)
    {
        HuxPtr<XImage> image;
        image.Attach(XSNew<XImage>());
        EXPECT_EQ(resources->AddResource(name, image), S_OK);
        return image;
    };
    HuxPtr<XImage> held = cache("held.tga");
    // The returned reference is dropped at once, so only the cache holds this image and it may be
    // released.
    cache("idle.tga");
    ASSERT_EQ(resources->GetImageCount(), 2u);
    HuxPtr<TestDescriptor> six = TestDescriptor::Make("Six", 6);
    ASSERT_EQ(LoadFromMemory("bundles:/Six.bdl", {six}), S_OK);
    storage->files["Bundl006.hux"] = XrmTest::BundleOf({TestDescriptor::Make("Six", 6)});
    ASSERT_EQ(manager->ReplaceNumberedBundle(6), S_OK);

    ASSERT_EQ(manager->UnloadIdleResourcesOfNumberedBundle(6), S_OK);
    EXPECT_EQ(resources->GetImageCount(), 1u);
    // The idle image is put back so that the full unload is tested for the same effect as the
    // idle-only call before it.
    cache("idle.tga");
    ASSERT_EQ(manager->UnloadNumberedBundle(6), S_OK);
    EXPECT_EQ(resources->GetImageCount(), 1u);
    XImage* kept = nullptr;
    ASSERT_EQ(resources->GetResource("held.tga", &kept), S_OK);
    EXPECT_EQ(kept, held.Get());
    // GetResource handed out a reference through a raw pointer, so it has to be given back by
    // hand.
    kept->Release();

    resources->ReleaseUnused(1);
    held.Reset();
    // The image manager is a singleton of its own that the fixture does not release; left alone,
    // its contents would reach later tests.
    EXPECT_EQ(Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XResourceManager), S_OK);
}

// Each successor but "Fine" breaks one rule: "Busy" has a live instance, "Other" belongs to
// section 8, "Kind" changes type from 1 to 5, and "Stranger" has no predecessor. The result is
// E_FAIL, yet "Fine" has been replaced and bundle 9 counts as loaded, so a failure does not mean
// that nothing changed.
TEST_F(GraphicalResourceManager, AReplacementTakesOnlyIdleDescriptorsOfItsBundleAndKind)
{
    HuxPtr<TestDescriptor> busy = TestDescriptor::Make("Busy", 9);
    HuxPtr<TestDescriptor> other = TestDescriptor::Make("Other", 8);
    HuxPtr<TestDescriptor> kind = TestDescriptor::Make("Kind", 9, 1);
    HuxPtr<TestDescriptor> fine = TestDescriptor::Make("Fine", 9, 5, "old");
    ASSERT_EQ(LoadFromMemory("bundles:/Nine.bdl", {busy, other, kind, fine}), S_OK);
    // The instance has to stay referenced until after the replacement, since it is what makes
    // "Busy" ineligible.
    HuxPtr<IXResourceInstance> instance;
    ASSERT_EQ(manager->QueryResource("Busy", instance.Receive(), nullptr, 0), S_OK);

    std::vector<HuxPtr<TestDescriptor>> successors = {
        TestDescriptor::Make("Busy", 9), TestDescriptor::Make("Other", 9), TestDescriptor::Make("Kind", 9, 5),
        TestDescriptor::Make("Fine", 9, 5, "new"), TestDescriptor::Make("Stranger", 9)};
    storage->files["Bundl009.hux"] =
        XrmTest::BundleOf({successors[0], successors[1], successors[2], successors[3], successors[4]});
    EXPECT_EQ(manager->ReplaceNumberedBundle(9), E_FAIL);
    EXPECT_STREQ(Found("Fine")->payload, "new");
    // Successors record the descriptor they were made from, so a null prototype shows that this is
    // still the original.
    EXPECT_EQ(Found("Busy")->prototype, nullptr);
    EXPECT_EQ(Found("Busy")->GetInstanceCount(), 1u);
    EXPECT_EQ(*Found("Other")->GetSectionId(), 8);
    EXPECT_EQ(Found("Kind")->GetResourceType(), 1u);
    EXPECT_EQ(manager->FindResource("Stranger"), nullptr);
    uint8_t loaded = 0;
    manager->IsNumberedBundleLoaded(9, &loaded);
    EXPECT_EQ(loaded, 1);
}

// A failed replacement leaves the bundle marked as not loaded. Queueing one does not look for the
// file: it answers S_OK and merely notes the number as pending.
TEST_F(GraphicalResourceManager, AMissingNumberedBundleStaysUnloaded)
{
    EXPECT_TRUE(FAILED(manager->ReplaceNumberedBundle(3)));
    uint8_t loaded = 1;
    ASSERT_EQ(manager->IsNumberedBundleLoaded(3, &loaded), S_OK);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(manager->QueueNumberedBundleReplacement(3), S_OK);
    EXPECT_EQ(manager->GetPendingReplacements(), std::vector<uint8_t>{3});
    EXPECT_EQ(manager->ReplaceNumberedBundle(200), E_FAIL);
    EXPECT_EQ(manager->IsNumberedBundleLoaded(250, &loaded), E_FAIL);
}

// Three conditions are needed for an automatic unload: the bundle is flagged, it has no live
// instances, and no progress callback is set. The test lifts the obstacles one at a time and
// checks that the descriptor stays loaded until the last is gone.
TEST_F(GraphicalResourceManager, AutomaticUnloadWaitsForIdleBundlesAndNoLoadingScreen)
{
    HuxPtr<TestDescriptor> a = TestDescriptor::Make("Auto", 4);
    ASSERT_EQ(LoadFromMemory("bundles:/Four.bdl", {a}), S_OK);
    storage->files["Bundl004.hux"] = XrmTest::BundleOf({TestDescriptor::Make("Auto", 4)});
    ASSERT_EQ(manager->ReplaceNumberedBundle(4), S_OK);
    uint8_t idle = 0;
    ASSERT_EQ(manager->IsNumberedBundleIdle(4, &idle), S_OK);
    EXPECT_EQ(idle, 1);

    // Stands in for a live instance. The counter is static, so the matching -1 below is needed to
    // leave bundle 4 idle for other tests as well.
    XGrmNumberedBundles::AddLive(4, 1);
    EXPECT_EQ(manager->SetAutomaticUnload(4, 1), S_OK);
    manager->IsNumberedBundleIdle(4, &idle);
    EXPECT_EQ(idle, 0);
    manager->UnloadAutomaticBundles();
    EXPECT_EQ(Found("Auto")->IsLoaded(), 1u);

    XGrmNumberedBundles::AddLive(4, -1);
    // A set progress callback counts as a loading screen being up, which holds the unload back
    // although the bundle is idle again.
    manager->SetProgressCallback(&RecordProgress);
    manager->UnloadAutomaticBundles();
    EXPECT_EQ(Found("Auto")->IsLoaded(), 1u);
    manager->SetProgressCallback(nullptr);
    manager->UnloadAutomaticBundles();
    EXPECT_EQ(Found("Auto")->IsLoaded(), 0u);
}

struct DirectoryCase
{
    const char* given;
    const char* stored;
};

class GraphicalResourceManagerDirectory : public GraphicalResourceManager,
                                          public ::testing::WithParamInterface<DirectoryCase>
{
};

TEST_P(GraphicalResourceManagerDirectory, EndsWithASeparator)
{
    ASSERT_EQ(manager->SetBundleDirectory(GetParam().given), S_OK);
    EXPECT_STREQ(manager->GetBundleDirectory(), GetParam().stored);
}

// A trailing slash or backslash is kept as it is; anything else gets a slash. The empty string
// therefore becomes "/", not the current directory.
INSTANTIATE_TEST_SUITE_P(Directories, GraphicalResourceManagerDirectory,
                         ::testing::Values(DirectoryCase{"Data", "Data/"}, DirectoryCase{"Data/", "Data/"},
                                           DirectoryCase{"Data\\", "Data\\"}, DirectoryCase{"", "/"}));

TEST_F(GraphicalResourceManager, BundleNamingHasDefaults)
{
    EXPECT_STREQ(manager->GetBundleDirectory(), "Bundles/");
    EXPECT_STREQ(manager->GetBundleFormat(), "Bundl%03d.hux");
    // Null is refused, whereas an empty string is accepted and stored as "/".
    EXPECT_EQ(manager->SetBundleDirectory(nullptr), E_FAIL);
    manager->SetBundleNaming("Packs/", "Pack%d.hux", 0);
    EXPECT_STREQ(manager->GetBundleFormat(), "Pack%d.hux");
}

// Initialising again with the same action must change nothing, while a different action is set up
// from scratch. After Shutdown the manager no longer counts as initialised, and Reinitialise
// changes its answer from E_NOTIMPL to E_FAIL.
TEST_F(GraphicalResourceManager, InitialiseSetsTheRenderBinsUpOnce)
{
    HuxPtr<RecordingCullSort> action(new RecordingCullSort);
    const uint8_t config[2] = {1, 2};
    ASSERT_EQ(manager->Initialise(action, config), S_OK);
    ASSERT_EQ(action->modes.size(), 161u);
    // The 161 bins fall into two groups: 0 to 159 share one sort mode, and the last, 160, has its
    // own.
    for (uint32_t bin = 0; bin < 160; ++bin)
        EXPECT_EQ(action->modes[bin], 3u) << bin;
    EXPECT_EQ(action->modes[160], 4u);
    EXPECT_EQ(action->targets[0], 0u);
    EXPECT_EQ(action->targets[1], 1u);
    EXPECT_EQ(manager->GetConfig()[1], 2);
    ASSERT_NE(manager->GetFog(), nullptr);
    EXPECT_TRUE(manager->GetFog()->m_enable);
    EXPECT_EQ(manager->Reinitialise(), E_NOTIMPL);

    XFog* fog = manager->GetFog();
    // Snapshot of the setter count; an equal value after the second call shows that the bins were
    // not touched again.
    const uint32_t calls = action->calls;
    ASSERT_EQ(manager->Initialise(action, config), S_OK);
    EXPECT_EQ(action->calls, calls);
    EXPECT_EQ(manager->GetFog(), fog);

    HuxPtr<RecordingCullSort> another(new RecordingCullSort);
    ASSERT_EQ(manager->Initialise(another, config), S_OK);
    EXPECT_EQ(another->modes.size(), 161u);
    EXPECT_EQ(manager->GetCullSortAction(), another.Get());
    EXPECT_NE(manager->GetFog(), fog) << "another action gets a fog of its own";

    EXPECT_EQ(manager->SetInstanceLimit(5, 4), E_FAIL);
    EXPECT_EQ(manager->Shutdown(), S_OK);
    EXPECT_FALSE(manager->IsInitialised());
    EXPECT_EQ(manager->Reinitialise(), E_FAIL);
    // Shutdown frees the pools nothing uses; the next manager sizes them again.
    EXPECT_EQ(manager->GetInstanceCapacity(kResourceType_Null), 0u);
    EXPECT_EQ(manager->GetInstancesFree(kResourceType_Custom), 0u);
}

// The kinds are numbered 0 to 5, so 6 is the first without a pool. Setting a limit for it fails,
// while the two queries simply answer 0.
TEST_F(GraphicalResourceManager, KindsOutsideTheSixHaveNoPool)
{
    EXPECT_EQ(manager->SetInstanceLimit(6, 4), E_FAIL);
    EXPECT_EQ(manager->GetInstanceCapacity(6), 0u);
    EXPECT_EQ(manager->GetInstancesFree(99), 0u);
}

// The null entry is ignored, so three calls queue two instances. The first shutdown empties the
// queue, and the second must not reach the instances again. They live on the stack, so the queue
// has to be drained before the test returns.
TEST_F(GraphicalResourceManager, ShutsQueuedInstancesDownOnce)
{
    TestInstance a;
    TestInstance b;
    manager->QueueDestroyedInstance(&a);
    manager->QueueDestroyedInstance(nullptr);
    manager->QueueDestroyedInstance(&b);
    EXPECT_EQ(manager->GetQueuedInstanceCount(), 2u);
    manager->ShutdownQueuedInstances();
    manager->ShutdownQueuedInstances();
    EXPECT_EQ(a.shutdowns, 1u);
    EXPECT_EQ(b.shutdowns, 1u);
    EXPECT_EQ(manager->GetQueuedInstanceCount(), 0u);
}

// Registration works before Initialise, but updates start only after it. One Update and two
// threaded updates bring the count to 3; with isolated updates switched on, Update no longer
// reaches the instance.
TEST_F(GraphicalResourceManager, UpdatesRegisteredInstancesOnceInitialised)
{
    TestInstance instance;
    ASSERT_EQ(manager->RegisterUpdatable(&instance), S_OK);
    manager->Update(0.25f);
    manager->UpdateThreaded();
    EXPECT_EQ(instance.updates, 0u);

    ASSERT_EQ(manager->Initialise(nullptr, nullptr), S_OK);
    manager->Update(0.25f);
    EXPECT_EQ(instance.updates, 1u);
    // 0.25 has an exact binary form, so comparing for equality holds even after the float is
    // widened to double.
    EXPECT_EQ(instance.seconds, 0.25);
    manager->UpdateThreaded();
    manager->UpdateThreaded();
    EXPECT_EQ(instance.updates, 3u);
    // The threaded frames hand on the wall clock's step, at most a tenth of a second each.
    EXPECT_LE(instance.seconds, 0.25 + 2 * double(XGraphicalResourceManager::kMaxRealStep));
    // The setter answers the previous value, here 0, not the new one.
    EXPECT_EQ(manager->SetIsolatedUpdates(1), 0u);
    EXPECT_EQ(manager->GetIsolatedUpdates(), 1u);
    manager->Update(0.25f);
    EXPECT_EQ(instance.updates, 3u);
    // The instance is a local variable, so it has to leave the manager's list before the test
    // ends.
    ASSERT_EQ(manager->UnregisterUpdatable(&instance), S_OK);
    EXPECT_EQ(manager->UnregisterUpdatable(&instance), E_FAIL);
}

// Counting starts in the bundle loaded last and skips other types: among type 4, index 0 is
// "NewText" and index 1 is "OldText", while "Mesh" has type 1 and takes no index. Index 2 is past
// the end, so the call answers 0 and leaves the output pointer as it was.
TEST_F(GraphicalResourceManager, FindsTheNthResourceOfATypeNewestBundleFirst)
{
    HuxPtr<TestDescriptor> a = TestDescriptor::Make("OldText", 0, 4);
    HuxPtr<TestDescriptor> b = TestDescriptor::Make("NewText", 0, 4);
    HuxPtr<TestDescriptor> c = TestDescriptor::Make("Mesh", 0, 1);
    ASSERT_EQ(LoadFromMemory("bundles:/Old.bdl", {a}), S_OK);
    ASSERT_EQ(LoadFromMemory("bundles:/New.bdl", {b, c}), S_OK);
    EXPECT_EQ(manager->CountResourcesOfType(4), 2u);
    IXBaseResourceDescriptor* found = nullptr;
    ASSERT_EQ(manager->GetResourceOfType(4, 0, &found), 1u);
    EXPECT_STREQ(found->GetName(), "NewText");
    ASSERT_EQ(manager->GetResourceOfType(4, 1, &found), 1u);
    EXPECT_STREQ(found->GetName(), "OldText");
    IXBaseResourceDescriptor* untouched = reinterpret_cast<IXBaseResourceDescriptor*>(8);
    EXPECT_EQ(manager->GetResourceOfType(4, 2, &untouched), 0u);
    EXPECT_EQ(untouched, reinterpret_cast<IXBaseResourceDescriptor*>(8));
}
} // namespace
