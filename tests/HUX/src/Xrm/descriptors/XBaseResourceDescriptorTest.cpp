// The descriptor base: its defaults and interfaces, the base part of the stream in both of its
// versions, the 15-bit live-instance count beside the load bit, and descriptors made by class
// id joining and leaving their class's live list.
#include <gtest/gtest.h>

#include "HUX/src/XBase/RecordingObjectStream.h"
#include "HUX/src/Xrm/XrmTestSupport.h"
#include "XBase/HuxReadObject.h"
#include "XBase/Huxmo.h"
#include "XS/actions/filters/IXGraphSet.h"

namespace
{
using XrmTest::TestDescriptor;

// Exercises the descriptor base directly and through TestDescriptor, a kind that writes its own
// Kind and Payload behind the base fields. Objects come either from the Huxmo factory by class id,
// to be reached through queried interfaces, or from TestDescriptor::Make. Streams are tested by
// replaying a recorded write, by laying out old bytes by hand, and by a whole bundle round trip.
// The live list belongs to the class record and outlives a test, so its count is compared with one
// taken beforehand.
TEST(XBaseResourceDescriptor, AFreshBaseAnswersItsDefaults)
{
    HuxPtr<IXUnknown> made(Huxmo::GetInstance()->CreateInstance(&CLSID_XBaseResourceDescriptor));
    ASSERT_NE(made, nullptr);
    HuxPtr<IXBaseResourceDescriptor> descriptor;
    ASSERT_EQ(made.QueryInterface(IID_IXBaseResourceDescriptor, descriptor), S_OK);
    EXPECT_EQ(descriptor->GetResourceType(), 6u);
    EXPECT_STREQ(descriptor->GetTypeName(), "Base Class");
    EXPECT_STREQ(descriptor->GetName(), "");
    EXPECT_EQ(*descriptor->GetSectionId(), 0);
    EXPECT_EQ(descriptor->GetCreationTime(), 0u);
    EXPECT_EQ(descriptor->IsLoaded(), 0u);
    EXPECT_EQ(descriptor->Load(), E_NOTIMPL);
    EXPECT_EQ(descriptor->Unload(), E_NOTIMPL);
    EXPECT_EQ(descriptor->LoadFrom(nullptr), E_NOTIMPL);
    EXPECT_EQ(descriptor->Initialise(), S_OK);
    EXPECT_EQ(descriptor->GetClass(), XBaseResourceDescriptor::GetStaticClass());

    HuxPtr<IXSerializable> serializable;
    EXPECT_EQ(made.QueryInterface(IID_IXSerializable, serializable), S_OK);
    HuxPtr<IXGraphSet> notASet;
    EXPECT_EQ(made.QueryInterface(IID_IXGraphSet, notASet), E_NOINTERFACE);

    // Starts at 3 so that the -1 afterwards can only come from the call: with no instance to give,
    // NextInstance returns null and also moves the cursor to its end mark.
    int32_t cursor = 3;
    EXPECT_EQ(descriptor->NextInstance(&cursor), nullptr);
    EXPECT_EQ(cursor, -1);
}

TEST(XBaseResourceDescriptor, WritesItsFourBaseFieldsFirst)
{
    HuxPtr<TestDescriptor> descriptor = TestDescriptor::Make("Font", 7);
    // Eight different bytes, so a time cut to 32 bits or written with its halves swapped would not
    // compare equal after the read.
    descriptor->SetCreationTime(0x0102030405060708ull);
    HuxTest::RecordingObjectOutputStream out;
    ASSERT_EQ(descriptor->Write(&out), S_OK);
    // The order is the format: a derived kind has to let the base write its four fields before
    // adding its own, since a reader takes them by position.
    const std::vector<std::string> expected = {
        "WriteUint32(BaseDescVersion)", "WriteString(ResourceId)", "WriteUint8(SectionId)",
        "WriteUint64(CreationTime)",    "WriteUint32(Kind)",       "WriteString(Payload)"};
    EXPECT_EQ(out.calls, expected);

    HuxPtr<TestDescriptor> copy = TestDescriptor::Make("");
    HuxTest::RecordingObjectInputStream in(out);
    ASSERT_EQ(copy->Read(&in), S_OK);
    EXPECT_STREQ(copy->GetName(), "Font");
    EXPECT_EQ(*copy->GetSectionId(), 7);
    EXPECT_EQ(copy->GetCreationTime(), 0x0102030405060708ull);
}

// Version 1 holds a 4-byte version, the 1-byte section and the 4-byte kind, 9 bytes beside the two
// strings. The reader has to branch on the version, because asking for an 8-byte time after the
// section would run into the kind.
TEST(XBaseResourceDescriptor, AFirstVersionStreamHasNoCreationTime)
{
    HuxTest::RecordingObjectInputStream in;
    const uint32_t version = 1;
    const uint8_t section = 3;
    const uint32_t kind = 2;
    in.bytes.insert(in.bytes.end(), reinterpret_cast<const uint8_t*>(&version),
                    reinterpret_cast<const uint8_t*>(&version) + 4);
    in.bytes.push_back(section);
    in.bytes.insert(in.bytes.end(), reinterpret_cast<const uint8_t*>(&kind),
                    reinterpret_cast<const uint8_t*>(&kind) + 4);
    // Strings wait in a queue of their own, apart from the bytes, so only their order counts: the
    // base takes "Old" as its resource id, then the kind takes "payload".
    in.strings = {XString("Old"), XString("payload")};

    HuxPtr<TestDescriptor> descriptor = TestDescriptor::Make("");
    // Cleared first, so that the 2 expected below must have come from the stream.
    descriptor->kind = 0;
    ASSERT_EQ(descriptor->Read(&in), S_OK);
    // The version read is kept in the descriptor, not replaced by the current one.
    EXPECT_EQ(descriptor->GetBaseDescVersion(), 1u);
    EXPECT_EQ(descriptor->GetCreationTime(), 0u);
    EXPECT_EQ(*descriptor->GetSectionId(), 3);
    EXPECT_EQ(descriptor->kind, 2u);
    EXPECT_STREQ(descriptor->payload, "payload");
    EXPECT_EQ(in.position, in.bytes.size());
}

TEST(XBaseResourceDescriptor, TheLiveCountWrapsAt32768AndLeavesTheLoadBit)
{
    HuxPtr<TestDescriptor> descriptor = TestDescriptor::Make("Many");
    // Loaded before counting, so the neighbouring bit is 1 and a carry out of the count would show
    // as a change in it.
    descriptor->Load();
    for (uint32_t i = 0; i < 32767; ++i)
        descriptor->CreateInstance(nullptr, nullptr, 0);
    EXPECT_EQ(descriptor->GetInstanceCount(), 32767u);
    // 32767 is 0x7FFF, all 15 bits set; one more gives 0 and the carry is dropped instead of
    // reaching the load bit.
    descriptor->CreateInstance(nullptr, nullptr, 0);
    EXPECT_EQ(descriptor->GetInstanceCount(), 0u);
    EXPECT_EQ(descriptor->IsLoaded(), 1u);
    // The same limit downwards: 0 less one becomes 32767, with nothing borrowed from the load bit.
    descriptor->ReleaseInstance(nullptr);
    EXPECT_EQ(descriptor->GetInstanceCount(), 32767u);
    EXPECT_EQ(descriptor->IsLoaded(), 1u);
}

TEST(XBaseResourceDescriptor, KindsMadeByClassIdJoinTheirLiveList)
{
    HuxClass* record = TestDescriptor::GetStaticClass();
    const uint32_t before = record->GetLiveCount();
    HuxPtr<IXUnknown> made(Huxmo::GetInstance()->CreateInstance(&XrmTest::CLSID_TestDescriptor));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(record->GetLiveCount(), before + 1);
    HuxPtr<IXBaseResourceDescriptor> descriptor;
    ASSERT_EQ(made.QueryInterface(IID_IXBaseResourceDescriptor, descriptor), S_OK);
    EXPECT_EQ(descriptor->GetClass(), record);
    EXPECT_EQ(record->GetParent(), XBaseResourceDescriptor::GetStaticClass());
    // Both pointers hold a reference to the one object, so it leaves the live list only when the
    // second of them lets go.
    descriptor.Reset();
    made.Reset();
    EXPECT_EQ(record->GetLiveCount(), before);
}

TEST(XBaseResourceDescriptor, TravelsThroughABundleArchive)
{
    HuxPtr<TestDescriptor> descriptor = TestDescriptor::Make("WhiteSquare", 12, 3, "pixels");
    descriptor->SetCreationTime(99);
    const std::string bundle = XrmTest::BundleOf({descriptor});
    HuxPtr<IXSerializable> root;
    ASSERT_EQ(HuxReadObjectFromMemory(bundle.data(), static_cast<uint32_t>(bundle.size()), root.Receive()),
              S_OK);
    HuxPtr<IXGraphSet> set;
    ASSERT_EQ(root.QueryInterface(IID_IXGraphSet, set), S_OK);
    ASSERT_EQ(set->GetGraphCount(), 1u);
    HuxPtr<IXSerializable> graph;
    ASSERT_EQ(set->GetGraphAt(0, nullptr, graph.Receive(), nullptr), S_OK);
    ASSERT_EQ(graph->GetClass(), TestDescriptor::GetStaticClass());
    // The static casts check nothing at run time; the class assertion just above is what makes
    // them valid.
    TestDescriptor* read = static_cast<TestDescriptor*>(static_cast<IXBaseResourceDescriptor*>(graph.Get()));
    EXPECT_STREQ(read->GetName(), "WhiteSquare");
    EXPECT_EQ(*read->GetSectionId(), 12);
    EXPECT_EQ(read->GetCreationTime(), 99u);
    EXPECT_EQ(read->kind, 3u);
    EXPECT_STREQ(read->payload, "pixels");
}
} // namespace
