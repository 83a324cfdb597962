// Multi-value fields: their stream form, copy-on-write on reading and preparing, sharing on
// copy, comparison, and refusing stored counts that a damaged archive cannot back.
#include <gtest/gtest.h>

#include <cstring>

#include "HUX/src/XCtr/TestContainers.h"
#include "HUX/src/XCtr/TestStreams.h"
#include "XCtr/XMFDescriptors.h"

using namespace HuxTest;

namespace
{
// Looks through the class's own fields alone. The cast is unchecked, so the name must be that of a
// multi-value field; an unknown name gives null.
XMFDescriptor* FieldNamed(const char* name)
{
    XContainerClass* record = TestDerivedNode::GetStaticClass();
    HuxClass::Initialise(record);
    for (uint32_t i = 0; i < record->GetOwnFieldCount(); ++i)
        if (std::strcmp(record->GetOwnField(i)->GetName(), name) == 0)
            return static_cast<XMFDescriptor*>(record->GetOwnField(i));
    return nullptr;
}

// Discard gives up the old values, so every element is written afterwards. The count comes from
// the list, which makes {1, 2, 3} an array of exactly three.
float* SetWeights(TestDerivedNode* node, std::initializer_list<float> values)
{
    auto* weights = static_cast<float*>(FieldNamed("Weights")->PrepareElements(
        node, static_cast<uint32_t>(values.size()), XMFDescriptor::kPrepare_Discard, nullptr));
    std::copy(values.begin(), values.end(), weights);
    return weights;
}

// Fills an input stream with one stored count and then `payload` bytes.
void StoredCount(ArchiveInputStream& in, uint32_t count, size_t payload, bool budget)
{
    // The count takes the first four bytes in the machine's own byte order, and the payload behind
    // it starts as zeros. A test that cares about the values copies them in at offset 4.
    in.bytes.resize(4 + payload);
    std::memcpy(in.bytes.data(), &count, 4);
    // Decides whether the stream can tell a reader how much data is left, which some of the
    // refusals depend on.
    in.answersBudget = budget;
}
} // namespace

TEST(XMFDescriptor, WritesACountThenOneCallForTheElements)
{
    TestDerivedNode* node = TestDerivedNode::Create();
    std::memcpy(FieldNamed("Bytes")->PrepareElements(node, 5, 0, nullptr), "abcde", 5);
    SetWeights(node, {1, 2, 3});
    RecordingObjectOutputStream out;
    FieldNamed("Bytes")->Write(&out, node);
    FieldNamed("Weights")->Write(&out, node);
    // Three floats make one WriteFloat32s call, not three, and raw bytes go through WriteData with
    // their length.
    const std::vector<std::string> calls = {"WriteCount(Bytes)", "WriteData(Bytes,5)", "WriteCount(Weights)",
                                            "WriteFloat32s(Weights,3)"};
    EXPECT_EQ(out.calls, calls);
    node->Release();
}

TEST(XMFDescriptor, AStoredEmptyArrayLeavesTheField)
{
    TestDerivedNode* node = TestDerivedNode::Create();
    SetWeights(node, {1, 2, 3, 4});
    ArchiveInputStream in;
    // A count of 0 with nothing behind it: the read succeeds, yet the four floats set above stay.
    StoredCount(in, 0, 0, false);
    EXPECT_EQ(FieldNamed("Weights")->Read(&in, node), S_OK);
    EXPECT_EQ(node->m_weights.GetCount(), 4u);
    node->Release();
}

TEST(XMFDescriptor, ReadingIntoASharedArrayGivesTheFieldItsOwn)
{
    TestDerivedNode* a = TestDerivedNode::Create();
    TestDerivedNode* b = TestDerivedNode::Create();
    SetWeights(a, {1, 2});
    XMFDescriptor* weights = FieldNamed("Weights");
    weights->Copy(b, a);
    // Copy shares the array instead of duplicating it, which is the state the following read has
    // to break up.
    ASSERT_EQ(a->m_weights.Get(), b->m_weights.Get());

    ArchiveInputStream in;
    // Ten floats of four bytes are the 40 payload bytes.
    StoredCount(in, 10, 40, false);
    float tens[10] = {10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
    std::memcpy(in.bytes.data() + 4, tens, sizeof(tens));
    EXPECT_EQ(weights->Read(&in, b), S_OK);
    EXPECT_NE(a->m_weights.Get(), b->m_weights.Get());
    EXPECT_EQ(b->m_weights.GetCount(), 10u);
    EXPECT_EQ(b->m_weights.GetElementsAs<float>()[9], 10.0f);
    // Had the read gone into the shared array, a would now show ten values of 10 instead of its
    // own two.
    EXPECT_EQ(a->m_weights.GetCount(), 2u);
    EXPECT_EQ(a->m_weights.GetElementsAs<float>()[1], 2.0f);

    // Held alone with the right count: read in place.
    HuxArray* own = b->m_weights.Get();
    ArchiveInputStream again;
    StoredCount(again, 10, 40, false);
    EXPECT_EQ(weights->Read(&again, b), S_OK);
    // The same pointer as before: with no other holder and the count already 10, no new array is
    // made.
    EXPECT_EQ(b->m_weights.Get(), own);
    a->Release();
    b->Release();
}

TEST(XMFDescriptor, PrepareElementsCopiesOnWriteAndCounts)
{
    TestDerivedNode* a = TestDerivedNode::Create();
    TestDerivedNode* b = TestDerivedNode::Create();
    SetWeights(a, {1, 2, 3, 4, 5});
    XMFDescriptor* weights = FieldNamed("Weights");
    weights->Copy(b, a);

    uint32_t old = 0;
    // Flags of 0 keep the values. The count stays at 5, so it is the sharing with a that forces a
    // new array here, and old reports the count from before the call.
    float* mine = static_cast<float*>(weights->PrepareElements(b, 5, 0, &old));
    EXPECT_EQ(old, 5u);
    EXPECT_NE(a->m_weights.Get(), b->m_weights.Get());
    EXPECT_EQ(mine[4], 5.0f); // kept
    // Separate arrays by now, but still the same five values.
    EXPECT_TRUE(weights->Equals(a, b));

    // Relative adds to the present count: 5 + 3 = 8.
    weights->PrepareElements(b, 3, XMFDescriptor::kPrepare_Relative, nullptr);
    EXPECT_EQ(b->m_weights.GetCount(), 8u);
    // GrowOnly treats the 3 as a minimum, so an array of 5 is not cut down.
    weights->PrepareElements(a, 3, XMFDescriptor::kPrepare_GrowOnly, nullptr);
    EXPECT_EQ(a->m_weights.GetCount(), 5u);
    EXPECT_FALSE(weights->Equals(a, b));

    weights->PrepareElements(b, 0, XMFDescriptor::kPrepare_EmptyToShared, nullptr);
    // Emptying with this flag points the field at the manager's common empty array rather than at
    // one of its own.
    EXPECT_EQ(b->m_weights.Get(), g_HuxArrayManager.GetEmpty());
    a->Release();
    b->Release();
}

TEST(XMFDescriptor, EqualValuesInDifferentArraysAreEqual)
{
    TestDerivedNode* a = TestDerivedNode::Create();
    TestDerivedNode* b = TestDerivedNode::Create();
    SetWeights(a, {1, 2, 3});
    SetWeights(b, {1, 2, 3});
    EXPECT_NE(a->m_weights.Get(), b->m_weights.Get());
    EXPECT_TRUE(FieldNamed("Weights")->Equals(a, b));
    a->Release();
    b->Release();
}

TEST(XMFDescriptor, RefusesStoredCountsTheArchiveCannotHold)
{
    struct Case
    {
        const char* field;
        uint32_t count;
        size_t payload; // bytes after the count
        bool budget;
        HRESULT expected;
    };
    // The accepted rows mark the exact limit: four floats fill 16 bytes and 16 single bytes do
    // too, while a 17th byte is refused. For Points the size in bytes no longer fits 32 bits, so
    // it is refused even though the stream gives no budget.
    const Case cases[] = {
        {"Weights", 0x40000000u, 16, true, E_OUTOFMEMORY}, // 4 GiB of floats from a 20-byte archive
        {"Points", 0xFFFFFFFFu, 16, false, E_OUTOFMEMORY}, // the bytes overflow 32 bits: no budget needed
        {"Names", 1000, 10, true, E_OUTOFMEMORY},          // even a one-byte index each does not fit
        {"Bytes", 17, 16, true, E_OUTOFMEMORY},
        {"Weights", 4, 16, true, S_OK}, // exactly what is there
        {"Bytes", 16, 16, true, S_OK},
    };
    for (const Case& c : cases)
    {
        TestDerivedNode* node = TestDerivedNode::Create();
        // Reads the field as a bare array pointer, which works for any element kind. Comparing it
        // before and after the read shows whether the field was replaced.
        HuxArray* before = *reinterpret_cast<HuxArray**>(FieldNamed(c.field)->GetValueAddress(node));
        ArchiveInputStream in;
        StoredCount(in, c.count, c.payload, c.budget);
        EXPECT_EQ(FieldNamed(c.field)->Read(&in, node), c.expected) << c.field << " " << c.count;
        HuxArray* after = *reinterpret_cast<HuxArray**>(FieldNamed(c.field)->GetValueAddress(node));
        // A refused count must leave the very same array in place, not merely an equal or empty
        // one.
        if (FAILED(c.expected))
            EXPECT_EQ(after, before) << c.field;
        else
            EXPECT_EQ(after->GetCount(), c.count);
        node->Release();
    }
}

TEST(XMFDescriptor, ADamagedCountFailsTheWholeBody)
{
    TestDerivedNode* source = TestDerivedNode::Create();
    SetWeights(source, {1, 2, 3});
    RecordingObjectOutputStream out;
    source->Write(&out);
    // The Weights count sits right after the header bytes and the Position, Tint, Transform and
    // Spin values (3 + 4 + 16 + 4 floats, 4 bytes, ...): find it by its value.
    const uint32_t three = 3;
    // Skips the seven header bytes, a four-byte tag and three single bytes. The search then moves
    // one byte at a time, since values in the body need not be aligned, and ends only on a match,
    // so it relies on SetWeights having stored three floats.
    size_t at = 7;
    while (std::memcmp(out.bytes.data() + at, &three, 4) != 0)
        ++at;
    const uint32_t damaged = 0x7FFFFFFF;
    std::memcpy(out.bytes.data() + at, &damaged, 4);

    TestDerivedNode* target = TestDerivedNode::Create();
    // A marker that differs from what the source holds, so a base field read by mistake would
    // show.
    target->SetCount(5);
    ArchiveInputStream in(out);
    in.answersBudget = true;
    EXPECT_EQ(target->Read(&in), E_OUTOFMEMORY);
    // The target's array was empty to begin with and stays so: the refusal comes before any
    // resizing.
    EXPECT_EQ(target->m_weights.GetCount(), 0u);
    EXPECT_EQ(target->m_count, 5u); // base fields come later in the body and are not read
    source->Release();
    target->Release();
}
