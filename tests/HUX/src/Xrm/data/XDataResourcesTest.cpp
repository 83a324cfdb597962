// The data resources themselves: kind names, the value setters' notion of "unchanged", string
// and string-table values, and what a resource answers through its interface.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "DataResourceFixture.h"
#include "Xrm/databanks/XIntResourceDetails.h"
#include "Xrm/databanks/XStringResourceDetails.h"
#include "XS/shaders/XStringTable.h"
#include "Xrm/data/XContainerResource.h"
#include "Xrm/data/XDataResourceDescriptor.h"
#include "Xrm/data/XStringTableResource.h"

namespace
{
// Each char becomes one 16-bit unit with no decoding, so the strings passed in should stay plain
// ASCII.
HuxPtr<XStringTable> MakeTable(std::initializer_list<const char*> strings)
{
    HuxPtr<XStringTable> table(static_cast<XStringTable*>(XContainer::FromSerializable(
        static_cast<IXSerializable*>(XStringTable::GetStaticClass()->CreateInstance()))));
    for (const char* s : strings)
    {
        // The range constructor stops before the terminator, so "yes" becomes three units and the
        // length travels separately.
        std::vector<uint16_t> units(s, s + std::strlen(s));
        EXPECT_EQ(table->AppendString(units.data(), static_cast<uint32_t>(units.size())), S_OK);
    }
    return table;
}

class DataResources : public DataResourceTest
{
protected:
    // EXPECT is used because ASSERT cannot return from a function that yields a value. A failed
    // lookup is therefore reported, but the calling test carries on with whatever the pointer
    // holds.
    HuxPtr<IXDataResourceDescriptor> FindResource(const char* name)
    {
        HuxPtr<IXDataResourceDescriptor> resource;
        EXPECT_EQ(drm()->Find(name, resource.Receive()), S_OK) << name;
        return resource;
    }
};
} // namespace

TEST(DataResourceKinds, HaveTheirNames)
{
    const char* expected[] = {"Int32",     "Uint32",      "Float32", "Vector",   "String",
                              "Container", "StringTable", "Color",   "Undefined"};
    // Kinds 0 to 8 each have an entry, and the last of them is itself "Undefined". A number far
    // past the end, such as 1000, must get that same name.
    for (uint32_t kind = 0; kind < 9; ++kind)
        EXPECT_STREQ(XDataResourceKindName(kind), expected[kind]);
    EXPECT_STREQ(XDataResourceKindName(1000), "Undefined");
}

// S_FALSE means the new value equals the stored one, S_OK that it was taken as a change. Floats
// follow numeric equality: -0.0f equals 0.0f although the bits differ, while NaN never equals
// itself. A bytewise comparison would reverse both results.
TEST_F(DataResources, FloatsCompareAsFloats)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ASSERT_EQ(drm()->CreateFloat("F", 0.0f, 0, 0), S_OK);
    EXPECT_EQ(drm()->CreateFloat("F", -0.0f, 0, 1), S_FALSE);
    EXPECT_EQ(drm()->CreateFloat("F", nan, 0, 1), S_OK);
    // The stored value is already this very NaN, yet setting it again still counts as a change.
    EXPECT_EQ(drm()->CreateFloat("F", nan, 0, 1), S_OK);
    const XVector3f a = {1, 2, 3};
    const XVector3f b = {1, 2, 3.5f};
    ASSERT_EQ(drm()->CreateVector("V", &a, 0, 0), S_OK);
    EXPECT_EQ(drm()->CreateVector("V", &a, 0, 1), S_FALSE);
    // Only the last component differs, 3 against 3.5, so a comparison that skipped it would be
    // caught here. The colour case below does the same with alpha alone.
    EXPECT_EQ(drm()->CreateVector("V", &b, 0, 1), S_OK);
    const XColor4ub red = {255, 0, 0, 255};
    const XColor4ub clear = {255, 0, 0, 0};
    ASSERT_EQ(drm()->CreateColour("C", &red, 0, 0), S_OK);
    EXPECT_EQ(drm()->CreateColour("C", &red, 0, 1), S_FALSE);
    EXPECT_EQ(drm()->CreateColour("C", &clear, 0, 1), S_OK);
}

TEST_F(DataResources, AnEmptyStringIsTheSharedEmptyString)
{
    ASSERT_EQ(drm()->CreateString("T", "words", 0, 0), S_OK);
    EXPECT_EQ(drm()->CreateString("T", "words", 0, 1), S_FALSE);
    EXPECT_EQ(drm()->CreateString("T", "", 0, 1), S_OK);
    HuxPtr<IXDataResourceDescriptor> resource = FindResource("T");
    // Bound by reference so that the check looks at the stored string itself and not at a copy.
    XString& value = static_cast<XStringResourceDetails*>(resource->GetDetails())->m_value;
    // Compares addresses, not text: an empty string with a buffer of its own would fail.
    EXPECT_EQ(value.GetRep(), &g_HuxEmptyRep.header);
    // Null counts as the empty string, so after "" it changes nothing.
    EXPECT_EQ(drm()->CreateString("T", nullptr, 0, 1), S_FALSE);
}

TEST_F(DataResources, AStringTableKeepsACopyAndKnowsAnEqualTable)
{
    HuxPtr<XStringTable> given = MakeTable({"yes", "no"});
    ASSERT_EQ(drm()->CreateStringTable("Answers", given, 0, 0), S_OK);
    XContainer* stored = nullptr;
    ASSERT_EQ(drm()->GetStringTable("Answers", &stored), S_OK);
    ASSERT_NE(stored, nullptr);
    // Both sides are brought to XContainer pointers so that the identity check compares like with
    // like.
    EXPECT_NE(stored, static_cast<XContainer*>(given.Get()));
    EXPECT_EQ(stored->GetClass(), XStringTable::GetStaticClass());

    // Later changes to the caller's table do not show in the resource.
    const uint16_t more[] = {'?'};
    ASSERT_EQ(given->AppendString(more, 1), S_OK);
    EXPECT_EQ(static_cast<XStringTable*>(stored)->GetStringCount(), 2u);

    HuxPtr<XStringTable> equal = MakeTable({"yes", "no"});
    // A different object with the same strings is unchanged, and so is the stored table handed
    // back to its own resource. Neither call may replace the stored object, which the pointer
    // check below confirms.
    EXPECT_EQ(drm()->CreateStringTable("Answers", equal, 0, 1), S_FALSE);
    EXPECT_EQ(drm()->CreateStringTable("Answers", stored, 0, 1), S_FALSE);
    XContainer* after = nullptr;
    ASSERT_EQ(drm()->GetStringTable("Answers", &after), S_OK);
    EXPECT_EQ(after, stored);

    // Differs from the stored table only at index 1, where "maybe" has five units and "no" has
    // two. The length read back shows that the new contents arrived.
    HuxPtr<XStringTable> other = MakeTable({"yes", "maybe"});
    EXPECT_EQ(drm()->CreateStringTable("Answers", other, 0, 1), S_OK);
    ASSERT_EQ(drm()->GetStringTable("Answers", &after), S_OK);
    EXPECT_NE(after, static_cast<XContainer*>(other.Get()));
    const uint16_t* units = nullptr;
    uint32_t length = 0;
    ASSERT_EQ(static_cast<XStringTable*>(after)->GetString(1, &units, &length), S_OK);
    EXPECT_EQ(length, 5u);

    // Null is a value too: the first call replaces a table and is a change, the second finds null
    // already there.
    EXPECT_EQ(drm()->CreateStringTable("Answers", nullptr, 0, 1), S_OK);
    EXPECT_EQ(drm()->CreateStringTable("Answers", nullptr, 0, 1), S_FALSE);
}

// One comparison serves every string-table resource: it lives from the first to the last, and
// the caller's table is not kept once a verdict is given.
TEST_F(DataResources, StringTablesShareOneComparisonForTheirLife)
{
    // The count must start at zero, so this also fails if an earlier test in the process left a
    // string-table resource alive.
    EXPECT_EQ(XStringTableResource::GetLiveCount(), 0u);
    HuxPtr<XStringTable> first = MakeTable({"a"});
    ASSERT_EQ(drm()->CreateStringTable("First", first, 0, 0), S_OK);
    ASSERT_EQ(drm()->CreateStringTable("Second", first, 0, 0), S_OK);
    EXPECT_EQ(XStringTableResource::GetLiveCount(), 2u);
    ASSERT_EQ(drm()->Remove("First"), S_OK);
    EXPECT_EQ(XStringTableResource::GetLiveCount(), 1u);
    HuxPtr<XStringTable> equal = MakeTable({"a"});
    // With "First" gone, the remaining resource must still be able to compare.
    EXPECT_EQ(drm()->CreateStringTable("Second", equal, 0, 1), S_FALSE);
    // The one reference is the local pointer's own; a comparison still holding the table would
    // make it two.
    EXPECT_EQ(equal->GetRefCount(), 1u);
    ASSERT_EQ(drm()->Remove("Second"), S_OK);
    EXPECT_EQ(XStringTableResource::GetLiveCount(), 0u);
}

TEST_F(DataResources, OfferNoInterfacesAndKeepTheirHookListHonest)
{
    ASSERT_EQ(drm()->CreateUint("U", 1, 9, 0x30), S_OK);
    HuxPtr<IXDataResourceDescriptor> resource = FindResource("U");
    // Starts out non-null so that the null check proves the failed query cleared it.
    void* out = resource.Get();
    EXPECT_EQ(resource->QueryInterface(&IID_IXUnknown, &out), E_FAIL);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(resource->GetSection(), 9);
    // The section keeps only the low eight bits, so 0x1FF reads back as 0xFF and the call still
    // succeeds.
    EXPECT_EQ(resource->SetSection(0x1FF), S_OK);
    EXPECT_EQ(resource->GetSection(), 0xFF);
    EXPECT_EQ(resource->GetFlags(), 0x30u);
    // This record was never hooked to the resource, so removal must refuse it. Firing with no
    // hooks is still a success.
    EXPECT_EQ(resource->RemoveHook(manager->GetHookPool().GetRecord(0)), E_FAIL);
    EXPECT_EQ(resource->FireHooks(), S_OK);
}

TEST_F(DataResources, AContainerValueIsMadeOnlyFromAContainerClass)
{
    ASSERT_EQ(drm()->CreateContainer("Box", nullptr, 0, 0), S_OK);
    HuxPtr<IXDataResourceDescriptor> resource = FindResource("Box");
    // The casts are unchecked and go down through the descriptor class; they hold only because
    // "Box" was created as a container resource.
    XContainerResource* box =
        static_cast<XContainerResource*>(static_cast<XDataResourceDescriptor*>(resource.Get()));
    EXPECT_EQ(box->SetContainerValue(&CLSID_XIntResourceDetails), S_OK);
    XContainer* stored = box->GetContainer();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetClass(), XIntResourceDetails::GetStaticClass());
    // The manager itself is no container.
    EXPECT_EQ(box->SetContainerValue(&CLSID_XDataResourceManager), E_FAIL);
    // A refused class leaves the earlier container in place, as the same object.
    EXPECT_EQ(box->GetContainer(), stored);
}
