// The "CTNR" body: its header bytes, the internal-flag mask, the tag check, and a full round
// trip of a class tree holding every field kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "HUX/src/XCtr/TestContainers.h"
#include "HUX/src/XCtr/TestStreams.h"
#include "XCtr/XFieldDescriptor.h"
#include "XCtr/XMFDescriptor.h"

using namespace HuxTest;

namespace
{
// The caller owns one reference, which each test gives back with Release.
XContainer* NewPlainContainer()
{
    return TakeNew<XContainer>(XContainer::GetStaticClass());
}

// Position of the first recorded call that names the field.
size_t CallIndex(const std::vector<std::string>& calls, const std::string& field)
{
    // Recorded calls read like "WriteFloat32s(Weights,3)", so the search is for the opening
    // bracket plus the start of the name. The bracket keeps "Flag" from matching inside
    // "WriteUint8(InternalFlags)"; no closing bracket is asked for, because arrays add a count
    // after the name.
    for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i].find("(" + field) != std::string::npos)
            return i;
    // A field that was never written gives the size of the list, one past the last valid index.
    // Tests compare against that to prove absence.
    return calls.size();
}

// Gives the node values that differ from a new node's, so a field lost on the way shows up. The
// child goes in twice, as a single reference and as an array element.
void Fill(TestDerivedNode* node, XContainer* child)
{
    node->m_flag = true;
    // 200 does not fit a signed byte, nor 60000 below a signed 16-bit value, so a read with the
    // wrong signedness would change them.
    node->m_small = 200;
    node->m_signed = -5;
    node->m_medium = 60000;
    node->SetCount(123456);
    node->m_code = 0x41424344;
    node->m_offset = -77;
    // Bit 40 lies above the low 32 bits, so a write cut to 32 bits would give 0. The cast matters:
    // shifting a plain int that far is undefined.
    node->m_big = uint64_t(1) << 40;
    node->SetRadius(2.5f);
    node->m_mode = 1;
    // Highest and lowest bit together, so losing either half of the 64 bits shows.
    node->m_bits = 0x8000000000000001ull;
    node->m_cookie = node; // pointers travel as a zero placeholder
    node->m_child = child;
    node->SetLabel("hero");
    node->m_scratch = 99;
    node->SetPosition({1.0f, 2.0f, 3.0f});
    node->m_tint = {10, 20, 30, 40};
    node->m_transform.m[3][0] = 5.0f;
    node->m_spin = {0.0f, 0.0f, 0.0f, 1.0f};

    auto* descriptors = TestDerivedNode::GetStaticClass();
    // Finds an array field by name among inherited and own fields and sizes it to n elements,
    // returning the element storage. The cast is unchecked and the callers write through the
    // result at once, so the name has to be that of an existing array field.
    auto fill = [&](const char* name, uint32_t n) -> void*
    {
        for (uint32_t i = 0; i < descriptors->GetAllFieldCount(); ++i)
        {
            XFieldDescriptor* d = descriptors->GetAllField(i);
            if (std::strcmp(d->GetName(), name) == 0)
                return static_cast<XMFDescriptor*>(d)->PrepareElements(
                    node, n, XMFDescriptor::kPrepare_Discard, nullptr);
        }
        return nullptr;
    };
    float* weights = static_cast<float*>(fill("Weights", 3));
    weights[0] = 0.5f, weights[1] = 1.5f, weights[2] = -2.0f;
    std::memcpy(fill("Bytes", 5), "\x01\x02\x03\x04\x05", 5);
    XString* names = static_cast<XString*>(fill("Names", 2));
    names[0] = "alpha", names[1] = "beta";
    // The array of references is filled by appending through the field's offset, not by writing
    // raw elements as for the arrays around it.
    XContainer::AppendToArrayField(node, XFieldOffsetOf(&TestDerivedNode::m_children),
                                   static_cast<IXSerializable*>(child));
    auto* points = static_cast<XVector3f*>(fill("Points", 2));
    points[0] = {1, 2, 3}, points[1] = {4, 5, 6};
}
} // namespace

// Four tag bytes, two flag bytes and a field count of 0 make seven. The internal flags byte is 0
// although a new container has bit 1 set, because that bit is not stored.
TEST(XContainerBody, PlainContainerIsSevenBytes)
{
    XContainer* container = NewPlainContainer();
    RecordingObjectOutputStream out;
    EXPECT_EQ(container->Write(&out), S_OK);
    const std::vector<std::string> expected = {"WriteTag(Tag,4)", "WriteUint8(InternalFlags)",
                                               "WriteUint8(UserFlags)", "WriteUint8(DxFieldCount)"};
    EXPECT_EQ(out.calls, expected);
    const std::vector<uint8_t> bytes = {'C', 'T', 'N', 'R', 0, 0, 0};
    EXPECT_EQ(out.bytes, bytes);
    container->Release();
}

TEST(XContainerBody, StoresOnlyFlagBitsZeroTwoAndThree)
{
    XContainer* container = NewPlainContainer();
    // The internal flags are the top byte of the flags word: 0x02 there reads as 0x02000000.
    EXPECT_EQ(container->GetFlags(), 0x02000000u); // bit 1 set at creation
    container->SetInternalFlags(0x0F);
    RecordingObjectOutputStream out;
    container->Write(&out);
    // Byte 4 is the first after the tag. 0x0F loses bit 1 and leaves 0x0D.
    EXPECT_EQ(out.bytes[4], 0x0D);

    XContainer* target = NewPlainContainer();
    target->SetInternalFlags(0x12);
    ArchiveInputStream in(out);
    EXPECT_EQ(target->Read(&in), S_OK);
    // Reading replaces only the stored bits and keeps the target's others: 0x12 (bits 1 and 4)
    // joined with 0x0D gives 0x1F.
    EXPECT_EQ(target->GetInternalFlags(), 0x1F);
    container->Release();
    target->Release();
}

TEST(XContainerBody, WrongTagFailsBeforeReadingAnything)
{
    // One tag byte is damaged per round, so a check that skipped any of the four would be caught.
    // Flipping 0x20 only changes the letter's case, which must also fail.
    for (int i = 0; i < 4; ++i)
    {
        RecordingObjectOutputStream out;
        TestBaseNode* source = TestBaseNode::Create();
        source->SetCount(5);
        source->Write(&out);
        out.bytes[i] ^= 0x20;

        TestBaseNode* target = TestBaseNode::Create();
        ArchiveInputStream in(out);
        EXPECT_EQ(target->Read(&in), E_FAIL) << "byte " << i;
        // All four tag bytes are consumed even when the first is wrong, and nothing after them.
        // The count of 5 in the stream therefore never reaches the target.
        EXPECT_EQ(in.position, 4u);
        EXPECT_EQ(target->m_count, 0u);
        source->Release();
        target->Release();
    }
}

TEST(XContainerBody, EveryFieldKindRoundTrips)
{
    XContainer* child = NewPlainContainer();
    TestDerivedNode* source = TestDerivedNode::Create();
    Fill(source, child);

    RecordingObjectOutputStream out;
    ASSERT_EQ(source->Write(&out), S_OK);
    // Most derived class first, the not-serialised field nowhere.
    EXPECT_LT(CallIndex(out.calls, "Points"), CallIndex(out.calls, "Flag"));
    EXPECT_LT(CallIndex(out.calls, "Position"), CallIndex(out.calls, "Weights"));
    // An index equal to the size means no call named the field.
    EXPECT_EQ(CallIndex(out.calls, "Scratch"), out.calls.size());
    // Arrays: a count, then one call for all elements (bytes as a block).
    EXPECT_NE(std::find(out.calls.begin(), out.calls.end(), "WriteData(Bytes,5)"), out.calls.end());
    EXPECT_NE(std::find(out.calls.begin(), out.calls.end(), "WriteFloat32s(Weights,3)"), out.calls.end());
    EXPECT_NE(std::find(out.calls.begin(), out.calls.end(), "WriteStrings(Names,2)"), out.calls.end());

    TestDerivedNode* target = TestDerivedNode::Create();
    ArchiveInputStream in(out);
    ASSERT_EQ(target->Read(&in), S_OK);
    // The reader must use up exactly what the writer produced; a leftover would mean the two sides
    // disagree on some field's size.
    EXPECT_EQ(in.position, in.bytes.size());

    XContainerClass* record = TestDerivedNode::GetStaticClass();
    for (uint32_t i = 0; i < record->GetAllFieldCount(); ++i)
    {
        XFieldDescriptor* field = record->GetAllField(i);
        const std::string name = field->GetName();
        // These two differ by design: the source holds its own address and 99, the target null and
        // 0. They are checked separately below.
        if (name == "Cookie" || name == "Scratch")
            continue;
        EXPECT_TRUE(field->Equals(source, target)) << name;
    }
    EXPECT_EQ(target->m_cookie, nullptr);
    EXPECT_EQ(target->m_scratch, 0u);
    // The same child object comes back, not a copy of it, so pointer comparison is right here.
    EXPECT_EQ(target->m_child.Get(), static_cast<IXSerializable*>(child));
    EXPECT_STREQ(target->m_names.GetElementsAs<XString>()[1], "beta");
    EXPECT_EQ(target->m_children.GetElementsAs<IXSerializable*>()[0], static_cast<IXSerializable*>(child));
    // Arrays read into fields of their own, not shared with the source.
    EXPECT_NE(target->m_weights.Get(), source->m_weights.Get());

    source->Release();
    target->Release();
    // Both nodes referred to the child through m_child and m_children. A count of 1 is the test's
    // own reference, so everything the nodes took has been returned.
    EXPECT_EQ(child->GetRefCount(), 1u);
    child->Release();
}

TEST(XContainerBody, NestedCallsKeepTheirOrderOnReading)
{
    TestDerivedNode* source = TestDerivedNode::Create();
    source->SetPosition({7.0f, 8.0f, 9.0f});
    RecordingObjectOutputStream out;
    source->Write(&out);

    TestDerivedNode* target = TestDerivedNode::Create();
    ArchiveInputStream in(out);
    in.requiresElements = 1; // element by element, as an XML reader does
    ASSERT_EQ(target->Read(&in), S_OK);
    // z is the last of three components, so 9 arrives here only if x and y were read first and in
    // order.
    EXPECT_EQ(target->m_position.z, 9.0f);
    EXPECT_EQ(in.position, in.bytes.size());
    source->Release();
    target->Release();
}
