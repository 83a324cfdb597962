/*
 * Checks how the type infos for object references write and read arrays of interface pointers,
 * using streams that record calls and the raw object pointers passed through them. The tests
 * follow reference counts: what a slot owns before a read, what it owns afterwards, and what is
 * given back when there is no slot. Item counts its live instances so that a test can see a real
 * destruction, while Plain stands for an object that cannot be serialised.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HUX/src/XBase/RecordingObjectStream.h"
#include "XBase/ContainerTypeInfo.h"
#include "XBase/HuxPtr.h"
#include "XBase/InterfaceTypeInfo.h"

using HuxTest::RecordingObjectInputStream;
using HuxTest::RecordingObjectOutputStream;

namespace
{
// The read test compares this with a value taken at its start, so Items alive elsewhere do not
// disturb it.
int g_alive = 0;

class Item : public HuxObject<IXSerializable, HUX::OnHeap>
{
public:
    Item() { ++g_alive; }
    ~Item() override { --g_alive; }
    HuxClass* GetClass() override { return nullptr; }
    HRESULT Write(IXObjectOutputStream*) override { return S_OK; }
    HRESULT Read(IXObjectInputStream*) override { return S_OK; }
    HUX_BEGIN_INTERFACE_TABLE(Item)
    HUX_INTERFACE_ENTRY(IXSerializable)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXSerializable)
    HUX_END_INTERFACE_TABLE()
};

// An interface that is not serialisable at all.
class Plain : public HuxObject<IXUnknown, HUX::OnHeap>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(Plain)
    HUX_INTERFACE_ENTRY(IXUnknown)
    HUX_END_INTERFACE_TABLE()
};
} // namespace

TEST(ContainerTypeInfo, WritesOneObjectPerElement)
{
    HuxPtr<Item> a(new Item), b(new Item);
    IXSerializable* values[3] = {a.Get(), nullptr, b.Get()};
    RecordingObjectOutputStream out;
    ASSERT_EQ(XCtr::g_ContainerTypeInfo.WriteValues(&out, values, "child", 3, nullptr), S_OK);
    EXPECT_EQ(out.calls,
              (std::vector<std::string>{"WriteObject(child)", "WriteObject(child)", "WriteObject(child)"}));
    EXPECT_EQ(out.objects, (std::vector<IXSerializable*>{a.Get(), nullptr, b.Get()}));
}

TEST(ContainerTypeInfo, ReadReplacesEachReference)
{
    const int before = g_alive;
    {
        HuxPtr<Item> fresh(new Item);
        RecordingObjectInputStream in;
        in.objects = {fresh.Get(), nullptr};

        // A new Item starts with no references, so each AddRef gives the slot the single reference
        // it owns. When ReadValues releases that reference the Item is destroyed, which g_alive
        // then shows.
        IXSerializable* values[2] = {new Item, new Item};
        values[0]->AddRef();
        values[1]->AddRef();
        ASSERT_EQ(XCtr::g_ContainerTypeInfo.ReadValues(&in, values, "child", 2, nullptr), S_OK);
        EXPECT_EQ(values[0], fresh.Get());
        EXPECT_EQ(values[1], nullptr);
        EXPECT_EQ(fresh->GetRefCount(), 2u); // the slot's reference and ours
        EXPECT_EQ(g_alive, before + 1);      // both old elements were released
        // Gives back the slot's reference; without it fresh would outlive the block and the last
        // count would be one too high.
        values[0]->Release();
    }
    EXPECT_EQ(g_alive, before);
}

TEST(ContainerTypeInfo, NullValuesDropWhatIsRead)
{
    HuxPtr<Item> fresh(new Item);
    RecordingObjectInputStream in;
    in.objects = {fresh.Get()};
    ASSERT_EQ(XCtr::g_ContainerTypeInfo.ReadValues(&in, nullptr, "child", 1, nullptr), S_OK);
    // With no destination the object is still taken from the stream, and its count returns to the
    // one reference held here.
    EXPECT_EQ(fresh->GetRefCount(), 1u);
    // Nothing left to read: the failure is answered at once.
    IXSerializable* slot = nullptr;
    EXPECT_EQ(XCtr::g_ContainerTypeInfo.ReadValues(&in, &slot, "child", 1, nullptr), E_FAIL);
}

TEST(InterfaceTypeInfo, WritesTheSerialisablePartAndReleasesIt)
{
    HuxPtr<Item> item(new Item);
    HuxPtr<Plain> plain(new Plain);
    IXUnknown* values[3] = {item.Get(), plain.Get(), nullptr};
    RecordingObjectOutputStream out;
    ASSERT_EQ(XBase::g_InterfaceTypeInfo.WriteValues(&out, values, "i", 3, nullptr), S_OK);
    // Plain's table answers only for IXUnknown, so it is written as null, just like the null
    // element, and the positions still match.
    EXPECT_EQ(out.objects, (std::vector<IXSerializable*>{item.Get(), nullptr, nullptr}));
    EXPECT_EQ(item->GetRefCount(), 1u);
    EXPECT_EQ(plain->GetRefCount(), 1u);

    RecordingObjectInputStream in(out);
    IXUnknown* back[3] = {};
    ASSERT_EQ(XBase::g_InterfaceTypeInfo.ReadValues(&in, back, "i", 3, nullptr), S_OK);
    EXPECT_EQ(in.calls, std::vector<std::string>{"ReadObjects(i,3)"});
    EXPECT_EQ(back[0], static_cast<IXUnknown*>(item.Get()));
    // The read left a reference in this slot for the caller to release.
    back[0]->Release();
}
