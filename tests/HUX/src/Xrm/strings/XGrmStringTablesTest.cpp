// The string tables as the manager uses them: the key a bundle name is looked up by, custom
// data read as numbers or kept as text, and callbacks registered by name, once, two names of
// one hash kept apart.
#include <gtest/gtest.h>

#include <string>

#include "HUX/src/Xrm/XrmTestSupport.h"
#include "XBase/HuxReadObject.h"
#include "XS/actions/filters/IXGraphSet.h"
#include "Xrm/bundles/XGrmBundleRecord.h"
#include "Xrm/strings/XGrmStringTables.h"

namespace
{
struct KeyCase
{
    const char* name;
    const char* key;
};

class XGrmBundleNameKeyTable : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(XGrmBundleNameKeyTable, CutsTheNameToItsKey)
{
    EXPECT_STREQ(XGrmBundleNameKey(GetParam().name), GetParam().key);
}

// The last backslash decides where the key starts, and a slash counts only when there is no
// backslash: "a\b/c.d.e" gives "b/c". The key then ends at its first dot. Null and empty names
// give a fixed text, but a name that is merely cut down to nothing, like "/.hidden", gives an
// empty key.
INSTANTIATE_TEST_SUITE_P(Names, XGrmBundleNameKeyTable,
                         ::testing::Values(KeyCase{"bootBundles:/WorldSystem.bdl", "WorldSystem"},
                                           KeyCase{"a\\b/c.d.e", "b/c"}, KeyCase{"Core", "Core"},
                                           KeyCase{"x/y\\z.q", "z"}, KeyCase{"Bundles/In-Game", "In-Game"},
                                           KeyCase{"/.hidden", ""}, KeyCase{"", "4294967295"},
                                           KeyCase{nullptr, "4294967295"}));

// Reads the bundle's root object, asks it for its graph set and passes that to LoadFrom. The first
// failing step's result is returned, and a failure before LoadFrom never touches the tables.
HRESULT LoadTables(XGrmStringTables& tables, const std::string& bundle)
{
    HuxPtr<IXSerializable> root;
    HRESULT hr = HuxReadObjectFromMemory(bundle.data(), static_cast<uint32_t>(bundle.size()), root.Receive());
    if (FAILED(hr))
        return hr;
    HuxPtr<IXGraphSet> set;
    hr = root.QueryInterface(IID_IXGraphSet, set);
    return FAILED(hr) ? hr : tables.LoadFrom(set);
}

// The two functions are never called; the tests only compare their addresses.
void Callback() {}
void OtherCallback() {}

TEST(XGrmStringTables, CustomDataIsANumberUnlessItReadsAsZero)
{
    XGrmStringTables tables;
    ASSERT_EQ(LoadTables(tables, XrmTest::StringTablesBundleOf({"Core"}, {}, {"12", "abc", "0", "-3"})),
              S_OK);
    // One integer carries either the number itself or the address of a text, and nothing in the
    // result says which. "0" comes back as text because it reads as zero, just as "abc" does.
    uintptr_t value = 0;
    ASSERT_EQ(tables.GetCustomData(0, &value), S_OK);
    EXPECT_EQ(value, 12u);
    ASSERT_EQ(tables.GetCustomData(1, &value), S_OK);
    EXPECT_STREQ(reinterpret_cast<const char*>(value), "abc");
    ASSERT_EQ(tables.GetCustomData(2, &value), S_OK);
    EXPECT_STREQ(reinterpret_cast<const char*>(value), "0");
    ASSERT_EQ(tables.GetCustomData(3, &value), S_OK);
    EXPECT_EQ(static_cast<intptr_t>(value), -3);
    // An index past the end fails and leaves the caller's value as it was.
    value = 99;
    EXPECT_EQ(tables.GetCustomData(4, &value), E_FAIL);
    EXPECT_EQ(value, 99u);
    EXPECT_EQ(tables.FindBundleName("Core"), 0);
    EXPECT_EQ(tables.FindBundleName("core"), -1);
}

TEST(XGrmStringTables, ACallbackIsRegisteredOnceUnderAListedName)
{
    XGrmStringTables tables;
    const XGrmCallback f = &Callback;
    EXPECT_EQ(tables.RegisterCallback("CreateRootNode", f), E_FAIL); // no tables yet
    ASSERT_EQ(
        LoadTables(tables, XrmTest::StringTablesBundleOf({}, {"CreateRootNode", "NinjaRopeCreate"}, {})),
        S_OK);
    EXPECT_EQ(tables.RegisterCallback("CreateRootNode", f), S_OK);
    // The first registration stands, even against a different function.
    EXPECT_EQ(tables.RegisterCallback("CreateRootNode", &OtherCallback), E_FAIL);
    EXPECT_EQ(tables.RegisterCallback("Unlisted", f), E_FAIL);
    // Starting from another function shows that GetCallback really writes its output. A listed
    // name without a function succeeds with null, while an index past the list fails.
    XGrmCallback got = &OtherCallback;
    ASSERT_EQ(tables.GetCallback(0, &got), S_OK);
    EXPECT_EQ(got, f);
    ASSERT_EQ(tables.GetCallback(1, &got), S_OK);
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(tables.GetCallback(2, &got), E_FAIL);

    // Loaded again, the table starts without functions.
    ASSERT_EQ(LoadTables(tables, XrmTest::StringTablesBundleOf({}, {"CreateRootNode"}, {})), S_OK);
    ASSERT_EQ(tables.GetCallback(0, &got), S_OK);
    EXPECT_EQ(got, nullptr);
}

TEST(XGrmStringTables, TwoNamesOfOneHashAreTwoCallbacks)
{
    const auto [first, second] = XrmTest::CollidingNames("Cb");
    ASSERT_NE(first, second);
    ASSERT_EQ(XGrmNameHash(first.c_str()), XGrmNameHash(second.c_str()));
    XGrmStringTables tables;
    ASSERT_EQ(LoadTables(tables, XrmTest::StringTablesBundleOf({}, {first.c_str(), second.c_str()}, {})),
              S_OK);
    // The second name is registered first, so a lookup by hash alone would put its function in
    // slot 0 and fail the checks below.
    EXPECT_EQ(tables.RegisterCallback(second.c_str(), &OtherCallback), S_OK);
    EXPECT_EQ(tables.RegisterCallback(first.c_str(), &Callback), S_OK);
    XGrmCallback got = nullptr;
    tables.GetCallback(0, &got);
    EXPECT_EQ(got, &Callback);
    tables.GetCallback(1, &got);
    EXPECT_EQ(got, &OtherCallback);
}

TEST(XGrmStringTables, ASetWithoutTablesChangesNothing)
{
    XGrmStringTables tables;
    ASSERT_EQ(LoadTables(tables, XrmTest::StringTablesBundleOf({"Kept"}, {}, {})), S_OK);
    // The failed load comes after a good one, so finding the old name at index 0 shows that the
    // earlier tables were kept.
    EXPECT_EQ(LoadTables(tables, XrmTest::BundleOf({XrmTest::TestDescriptor::Make("NotTables")})), E_FAIL);
    EXPECT_EQ(tables.FindBundleName("Kept"), 0);
}
} // namespace
