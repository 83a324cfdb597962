/*
 * Checks the binary object archive by writing graphs of test objects and reading them back, and by
 * pinning the bytes in between. The layout is a 64-byte header, one 64-byte TYPE record per class,
 * a GUID section, a schema section, a string table and then the object bodies. Bodies refer to
 * strings by index and to objects by number, where 1 is the first object and 0 means null. The
 * damage table at the end changes single places in a known 252-byte archive and expects a failure
 * status, one logged error and no object left alive.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "HUX/src/XBase/ArchiveTestClasses.h"
#include "HUX/src/XBase/ErrorLogCapture.h"
#include "XBase/HuxClassDescriptor.h"
#include "XBase/Huxmo.h"
#include "XBase/XBinaryObjectIn.h"
#include "XBase/XBinaryObjectOut.h"
#include "XBase/XStaticStream.h"

using namespace ArchiveTest;

namespace
{
// Objects are created by class id while reading, so the classes are registered before each test.
// TearDown runs after the locals of the test body are gone; an object still alive then was leaked
// by the test or by the code under test.
class BinaryArchive : public ::testing::Test
{
protected:
    void SetUp() override { RegisterArchiveClasses(); }
    void TearDown() override { EXPECT_EQ(LiveTestObjects(), 0u); }
};

// Appends the low byte first: 0x01000000 becomes 00 00 00 01.
void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
void PutBytes(std::vector<uint8_t>& out, const void* bytes, size_t n)
{
    out.insert(out.end(), static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + n);
}
void PutZeros(std::vector<uint8_t>& out, size_t n)
{
    out.insert(out.end(), n, 0);
}
// Appends one class record of 64 bytes: 4 tag, 1 version, 3 zero, 4 instance count, 4 zero, 16
// class id and 32 name. Offsets elsewhere in these tests rely on those positions.
void PutTypeRecord(std::vector<uint8_t>& out, uint8_t version, uint32_t count, const CLSID& id,
                   const char* name)
{
    PutBytes(out, "TYPE", 4);
    out.push_back(version);
    PutZeros(out, 3);
    Put32(out, count);
    PutZeros(out, 4);
    PutBytes(out, &id, 16);
    char padded[32] = {};
    // Copies at most 31 characters into a zeroed field, so the last byte stays NUL.
    std::strncpy(padded, name, 31);
    PutBytes(out, padded, 32);
}
uint32_t Get32(const std::vector<uint8_t>& bytes, size_t at)
{
    // The top byte is widened to unsigned before the shift, because shifting it as an int could
    // reach the sign bit. There is no range check; the caller must have four bytes from this
    // position.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}
// Overwrites four bytes in place, low byte first, so the archive keeps its length and every later
// offset stays valid.
void Set32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// An unchecked cast: the caller has to know that the object is a TestNode. Links and letters from
// the same graph must not come through here.
TestNode* Node(IXSerializable* object)
{
    return static_cast<TestNode*>(object);
}

// Counts every object read by number, for the numbering checks.
class RecordingHook : public IXObjectInputHook
{
public:
    std::vector<std::string> names; // by number - 1
    HRESULT OnObjectRead(uint32_t index, IXSerializable* object) override
    {
        // Numbers start at 1. Resizing to the index also cuts off names above it, so the list is
        // complete when the objects are reported in rising order.
        names.resize(index);
        names[index - 1] = static_cast<const char*>(Node(object)->name);
        return S_OK;
    }
    HRESULT OnUnreadField(IXSerializable*, const char*, const char*) override { return S_OK; }
    HRESULT OnMissingField(IXSerializable*, const char*) override { return S_OK; }
};

// Creates a reader through the class factory and gives it a memory stream made from the bytes. The
// local stream pointer ends with this function, so later reads depend on the reader keeping the
// stream itself.
HuxPtr<IXObjectInputStream> MakeReader(const std::vector<uint8_t>& bytes)
{
    HuxPtr<IXObjectInputStream> reader;
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XBinaryObjectIn, &IID_IXObjectInputStream,
                                           reader.ReceiveVoid());
    HuxPtr<XMemoryStream> stream(
        XMemoryStream::CreateCopy(bytes.data(), static_cast<uint32_t>(bytes.size())));
    reader->SetStream(stream);
    return reader;
}
} // namespace

// Builds a graph with the hard cases together: an object referenced twice, a cycle back to the
// root, several classes and filled arrays. It is read back and checked field by field, then the
// copy is written again.
TEST_F(BinaryArchive, AGraphRoundTripsAndWritesTheSameBytesAgain)
{
    HuxPtr<TestNode> root(TestNode::Make(NodeBRecord(), "root"));
    HuxPtr<TestNode> shared(TestNode::Make(NodeARecord(), "shared"));
    HuxPtr<TestNode> leaf(TestNode::Make(NodeBRecord(), "leaf"));
    root->number = -7;
    root->flag = true;
    root->id = {0x01020304, 0x0506, 0x0708, {9, 10, 11, 12, 13, 14, 15, 16}};
    root->kind = 1;
    root->big = 0x1122334455667788ull;
    for (int i = 0; i < 300; ++i) // a count that takes two varint bytes
        root->weights.push_back(static_cast<float>(i) * 0.25f);
    root->tags = {"zeta", "alpha", "root"};
    root->blob = {1, 2, 3};
    // The shared node appears twice in the list, so the reader must return one object for both
    // entries and not two equal ones.
    root->children = {shared.Get(), shared.Get(), leaf.Get(), TestLink::Make("link", TestLetter::Make("z"))};
    shared->children = {root.Get()}; // a cycle
    leaf->flag = false;

    std::vector<uint8_t> first;
    ASSERT_EQ(WriteArchive(root, first), S_OK);
    HuxPtr<IXSerializable> read;
    ASSERT_EQ(ReadArchive(first, read), S_OK);

    TestNode* copy = Node(read);
    ASSERT_EQ(copy->GetClass(), &NodeBRecord());
    EXPECT_STREQ(copy->name, "root");
    EXPECT_EQ(copy->number, -7);
    EXPECT_TRUE(copy->flag);
    EXPECT_EQ(copy->id, root->id);
    EXPECT_EQ(copy->kind, 1u);
    EXPECT_EQ(copy->big, root->big);
    EXPECT_EQ(copy->weights, root->weights);
    ASSERT_EQ(copy->tags.size(), 3u);
    EXPECT_STREQ(copy->tags[0], "zeta");
    EXPECT_STREQ(copy->tags[2], "root");
    EXPECT_EQ(copy->blob, root->blob);
    ASSERT_EQ(copy->children.size(), 4u);
    // Written once, referenced twice; the cycle comes back as a cycle.
    EXPECT_EQ(copy->children[0].Get(), copy->children[1].Get());
    EXPECT_EQ(copy->children[0]->GetClass(), &NodeARecord());
    EXPECT_EQ(Node(copy->children[0])->children[0].Get(), read.Get());
    EXPECT_STREQ(Node(copy->children[2])->name, "leaf");
    TestLink* link = static_cast<TestLink*>(copy->children[3].Get());
    EXPECT_STREQ(link->label, "link");
    EXPECT_STREQ(static_cast<TestLetter*>(link->next.Get())->text, "z");

    std::vector<uint8_t> second;
    // Comparing the two archives also covers what the checks above leave out, such as the middle
    // tag or the order in which objects are numbered.
    ASSERT_EQ(WriteArchive(read, second), S_OK);
    EXPECT_EQ(first, second);

    // Counted references cannot free a cycle on their own.
    shared->children.clear();
    // The copy holds the same cycle, root to shared node and back. Left in place, it would keep
    // those objects alive and TearDown would fail.
    Node(copy->children[0])->children.clear();
}

// Spells out the full 243 bytes of the smallest useful archive, so any change of the format shows
// up here even when writer and reader still agree with each other.
TEST_F(BinaryArchive, PinsTheBytesOfAOneLetterArchive)
{
    HuxPtr<TestLetter> letter(TestLetter::Make("a"));
    std::vector<uint8_t> bytes;
    ASSERT_EQ(WriteArchive(letter, bytes), S_OK);

    std::vector<uint8_t> expected;
    PutBytes(expected, "MOIK", 4);
    // The length is passed along because the text contains NUL bytes. Read low byte first this is
    // 0x02000000, format version 2.
    PutBytes(expected, "\x00\x00\x00\x02", 4);
    PutZeros(expected, 16);
    Put32(expected, 2); // the class and its ancestor
    // The number of objects, followed by the number of the root object.
    Put32(expected, 1);
    Put32(expected, 1);
    // Fills the header up to 64 bytes: 4 + 4 + 16 + 12 + 28.
    PutZeros(expected, 28);
    // The ancestor is described although no object is of exactly that class, so its instance count
    // is 0. The letter's record carries class version 4 and one instance.
    PutTypeRecord(expected, 1, 0, CLSID_TestBase, "ArchiveTestBase");
    PutTypeRecord(expected, 4, 1, CLSID_TestLetter, "ArchiveTestLetter");
    PutBytes(expected, "GUID", 4);
    PutZeros(expected, 12);
    PutBytes(expected, "SCHM\x01\x00\x00\x00", 8);
    PutZeros(expected, 8);
    PutBytes(expected, "STRS", 4);
    // One string in a block of two bytes, "a" and its NUL, followed by the offset of that string
    // in the block.
    Put32(expected, 1);
    Put32(expected, 2);
    Put32(expected, 0);
    PutBytes(expected, "a\0", 2);
    expected.push_back(0x00); // the body: string index 0
    EXPECT_EQ(bytes, expected);
}

// Object numbers follow the class name first. b1 is the root and is met first, but a1 is of class
// "ArchiveTestA" and gets number 1; b1 and b2 follow as 2 and 3.
TEST_F(BinaryArchive, NumbersObjectsByClassNameThenByTheOrderMet)
{
    HuxPtr<TestNode> b1(TestNode::Make(NodeBRecord(), "b1"));
    b1->children = {TestNode::Make(NodeARecord(), "a1"), TestNode::Make(NodeBRecord(), "b2")};
    std::vector<uint8_t> bytes;
    ASSERT_EQ(WriteArchive(b1, bytes), S_OK);

    EXPECT_EQ(Get32(bytes, 24), 3u); // A, B, then their base "ArchiveTestBase"
    EXPECT_EQ(Get32(bytes, 28), 3u);
    EXPECT_EQ(Get32(bytes, 32), 2u); // the root is B's first
    const char* names[] = {"ArchiveTestA", "ArchiveTestB", "ArchiveTestBase"};
    // The records start at byte 64, are 64 bytes long and keep the name in their second half.
    for (int i = 0; i < 3; ++i)
        EXPECT_STREQ(reinterpret_cast<const char*>(bytes.data() + 64 + 64 * i + 32), names[i]);

    HuxPtr<IXObjectInputStream> reader = MakeReader(bytes);
    RecordingHook hook;
    reader->SetInputHook(&hook);
    IXSerializable* root = nullptr;
    ASSERT_EQ(reader->ReadObject(&root, nullptr), S_OK);
    HuxPtr<IXSerializable> held;
    // Takes over the reference that ReadObject returned, so the graph is freed when the test ends.
    held.Attach(root);
    EXPECT_EQ(hook.names, (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_STREQ(Node(root)->name, "b1");
}

TEST_F(BinaryArchive, AnswersTheStoredClassVersionsAndReadsOlderFormats)
{
    HuxPtr<TestLetter> letter(TestLetter::Make("a"));
    std::vector<uint8_t> bytes;
    ASSERT_EQ(WriteArchive(letter, bytes), S_OK);
    // Skips the header and the record of the base class; the letter's record is the second. Byte 4
    // of a record is the class version, changed from 4 to 9 here to tell the stored version from
    // the current one.
    const size_t letterRecord = 64 + 64;
    bytes[letterRecord + 4] = 9;

    HuxPtr<IXObjectInputStream> reader = MakeReader(bytes);
    HuxPtr<IXSerializable> root;
    ASSERT_EQ(reader->ReadObject(root.Receive(), nullptr), S_OK);
    EXPECT_EQ(reader->GetClassVersion(&LetterRecord()), 9);
    EXPECT_EQ(reader->GetClassVersion(&BaseRecord()), 1);
    EXPECT_EQ(reader->GetClassVersion(&NodeARecord()), 2); // not in the archive: its current version

    // Version 1 archives have no GUID section.
    std::vector<uint8_t> older = bytes;
    // Cuts out the 16 bytes of the GUID section, which follow the header and the two records. The
    // version word is then set to match, as it tells the reader whether to expect that section.
    older.erase(older.begin() + 64 + 128, older.begin() + 64 + 128 + 16);
    Set32(older, 4, 0x01000000);
    ASSERT_EQ(ReadArchive(older, root), S_OK);
    EXPECT_STREQ(static_cast<TestLetter*>(root.Get())->text, "a");

    // One above the version that is written, 0x02000000, and already refused. The failed read also
    // has to clear root, which still holds the letter from the read before.
    std::vector<uint8_t> newer = bytes;
    Set32(newer, 4, 0x02000001);
    EXPECT_EQ(ReadArchive(newer, root), E_FAIL);
    EXPECT_EQ(root.Get(), nullptr);
}

TEST_F(BinaryArchive, RunsFixupsByPriorityThenInTheOrderAdded)
{
    HuxPtr<TestNode> node(TestNode::Make(NodeARecord(), "fixed"));
    // Each pair is a priority and a value to record. Higher priorities run first and equal ones
    // keep their order: 20 and 30 at priority 5, then 40 at 3, then 10 at 1.
    node->fixups = {{1, 10}, {5, 20}, {5, 30}, {3, 40}};
    std::vector<uint8_t> bytes;
    ASSERT_EQ(WriteArchive(node, bytes), S_OK);
    // The list is shared by all nodes, so entries from earlier reads have to go first.
    TestNode::FixupOrder().clear();
    HuxPtr<IXSerializable> root;
    ASSERT_EQ(ReadArchive(bytes, root), S_OK);
    EXPECT_EQ(TestNode::FixupOrder(), (std::vector<int>{20, 30, 40, 10}));
}

namespace
{
// A class whose name is longer than a TYPE record holds.
const CLSID CLSID_LongNamed = {0xA4C1E001, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x10}};
// Declared ahead because the three depend on each other: the class record needs this function, the
// function needs LongNamed, and LongNamed needs the class record.
IXUnknown* MakeLongNamed();
constexpr HuxClassDescriptor kLongNamed = {
    "ArchiveTestClassWithANameOf40Characters!", 0, 0, &CLSID_LongNamed, nullptr, 0, 0, 0, nullptr};
HuxClass g_longNamed(&kLongNamed, &g_longNamed, &MakeLongNamed);

class LongNamed : public TestObject
{
public:
    LongNamed() : TestObject(&g_longNamed) {}
    HRESULT Write(IXObjectOutputStream* out) override { return out->WriteUint8(7, "Seven", 0); }
    HRESULT Read(IXObjectInputStream* in) override { return in->ReadUint8(&seven, "Seven"); }
    // Starts at 0 while Write stores a literal 7, so a 7 after reading can only come from the
    // archive.
    uint8_t seven = 0;
};
IXUnknown* MakeLongNamed()
{
    return static_cast<IXSerializable*>(new LongNamed());
}

// An object of a class without a class id, which no reader could create.
class NoIdObject : public TestObject
{
public:
    // Uses a class record without an id. Both methods succeed, so a failed write comes from the
    // class itself and not from its fields.
    NoIdObject() : TestObject(&NoIdRecord()) {}
    HRESULT Write(IXObjectOutputStream*) override { return S_OK; }
    HRESULT Read(IXObjectInputStream*) override { return S_OK; }
};
} // namespace

TEST_F(BinaryArchive, StoresAtMost31CharactersOfAClassName)
{
    ASSERT_EQ(std::strlen(kLongNamed.name), 40u);
    Huxmo::GetInstance()->RegisterCreatableClass(&g_longNamed);
    HuxPtr<IXSerializable> object(static_cast<IXSerializable*>(new LongNamed()));
    std::vector<uint8_t> bytes;
    ASSERT_EQ(WriteArchive(object, bytes), S_OK);
    // The name of the first record: 64 bytes of header and 32 bytes into the record.
    const char* stored = reinterpret_cast<const char*>(bytes.data() + 64 + 32);
    // Compares the full 32-byte field, so the closing NUL is checked together with the 31
    // characters that were kept.
    EXPECT_EQ(std::string(stored, 32), std::string(kLongNamed.name, 31) + '\0');

    HuxPtr<IXSerializable> read;
    ASSERT_EQ(ReadArchive(bytes, read), S_OK); // found by id, not by the cut name
    EXPECT_EQ(static_cast<LongNamed*>(read.Get())->seven, 7);
}

TEST_F(BinaryArchive, AFailedWriteIsReportedAndWhatCannotBeDescribedIsNotWritten)
{
    HuxPtr<IXObjectOutputStream> writer;
    ASSERT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XBinaryObjectOut, &IID_IXObjectOutputStream,
                                                     writer.ReceiveVoid()),
              S_OK);
    // Value writers act only inside a write.
    EXPECT_EQ(writer->WriteUint32(1, "Loose", 0), E_FAIL);
    EXPECT_EQ(writer->WriteString("loose", "Loose", 0), E_FAIL);

    HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
    writer->SetStream(stream);
    EXPECT_EQ(writer->WriteObject(nullptr, nullptr), E_INVALIDARG);
    // The object that cannot be described sits below a valid one. The entire write must fail, and
    // the empty stream shows that nothing went out before the problem was found.
    HuxPtr<TestLink> holder(TestLink::Make("holder", new NoIdObject()));
    EXPECT_EQ(writer->WriteObject(holder, nullptr), E_FAIL);
    EXPECT_EQ(stream->GetSize(), 0u);

    // A stream that runs out of room: the write fails instead of answering 0.
    uint8_t room[100];
    // 100 bytes hold the header and part of the first class record, so the archive of 243 bytes
    // cannot fit.
    HuxPtr<XStaticStream> small(XStaticStream::Create(room, sizeof(room)));
    writer->SetStream(small);
    HuxPtr<TestLetter> letter(TestLetter::Make("a"));
    EXPECT_TRUE(FAILED(writer->WriteObject(letter, nullptr)));
    // The writer is idle again and writes the next archive.
    writer->SetStream(stream);
    EXPECT_EQ(writer->WriteObject(letter, nullptr), S_OK);
    // Header, two class records, the GUID and schema sections, the string header, one offset, the
    // string block and the body: 243 bytes. The stream held nothing before, so the failed writes
    // left no bytes in it.
    EXPECT_EQ(stream->GetSize(), 64u + 128 + 32 + 12 + 4 + 2 + 1);
}

// ---- damaged archives ---------------------------------------------------------------------------

namespace
{
// Two links "r" -> "s": 252 bytes whose every field lies at a known place.
constexpr size_t kTypes = 64;                 // ArchiveTestBase, then ArchiveTestLink
constexpr size_t kLinkRecord = kTypes + 64;   // the second TYPE record
constexpr size_t kSchema = kTypes + 128 + 16; // after the GUID section
constexpr size_t kStrings = kSchema + 16;     // "STRS", count, size
constexpr size_t kOffsets = kStrings + 12;    // two offsets
constexpr size_t kBlock = kOffsets + 8;       // "r\0s\0"
// Each body is a string index and an object number. "00 02" is string "r" with a link to object 2;
// "01 00" is string "s" with a null link.
constexpr size_t kBodies = kBlock + 4;        // 00 02 | 01 00
constexpr size_t kArchiveSize = kBodies + 4;

// Does not check the write itself. The test compares the size and the last four bytes before it
// relies on the offsets above.
std::vector<uint8_t> LinkArchive()
{
    HuxPtr<TestLink> root(TestLink::Make("r", TestLink::Make("s")));
    std::vector<uint8_t> bytes;
    WriteArchive(root, bytes);
    return bytes;
}

struct Damage
{
    const char* what;
    // A plain function pointer, so the lambdas in the table must not capture anything. They use
    // only constants and the bytes they are given.
    void (*apply)(std::vector<uint8_t>&);
    HRESULT expected;
    const char* logged; // part of the one error line
};

// The length is a template argument so that each cut is a separate function that fits the plain
// pointer above. N has to be below the archive's size; a larger one would append zeros instead.
template <size_t N> void CutTo(std::vector<uint8_t>& bytes)
{
    bytes.resize(N);
}

// Rows that run out of bytes expect E_STREAM_END; rows whose content is present but contradicts
// itself expect E_FAIL. The expected log text also pins which check stopped the read, since many
// rows share a status. Each row starts from an intact archive, so their order does not matter.
const Damage kDamage[] = {
    {"empty", &CutTo<0>, E_STREAM_END, "cut short at byte 0"},
    {"half a header", &CutTo<40>, E_STREAM_END, "cut short at byte 40"},
    {"header only", &CutTo<64>, E_STREAM_END, "runs past the end"},
    {"inside the TYPE table", &CutTo<kLinkRecord + 10>, E_STREAM_END, "runs past the end"},
    {"inside the string offsets", &CutTo<kOffsets + 5>, E_STREAM_END, "runs past the end"},
    {"inside the string block", &CutTo<kBlock + 3>, E_STREAM_END, "runs past the end"},
    {"before the bodies", &CutTo<kBodies>, E_STREAM_END,
     "2 objects need more reference bytes than the 0 left"},
    {"inside the last body", &CutTo<kArchiveSize - 1>, E_STREAM_END, "cut short at byte 251"},
    {"bad magic", [](std::vector<uint8_t>& b) { b[0] = 'X'; }, E_FAIL, "no \"MOIK\" magic"},
    {"reference above the object count", [](std::vector<uint8_t>& b) { b[kBodies + 1] = 3; }, E_FAIL,
     "reference to object 3 of 2"},
    {"reference of six bytes",
     [](std::vector<uint8_t>& b)
     {
         // Six bytes with seven bits of value each, where a set high bit means that another byte
         // follows. Five already give 35 bits, more than an object number has. The bytes added at
         // the end keep the read from running out of data first.
         b[kBodies + 1] = 0xFF;
         b[kBodies + 2] = 0xFF;
         b[kBodies + 3] = 0xFF;
         b.push_back(0xFF);
         b.push_back(0xFF);
         b.push_back(0x01);
     },
     E_FAIL, "longer than 32 bits"},
    {"string index past the table", [](std::vector<uint8_t>& b) { b[kBodies] = 2; }, E_FAIL,
     "string index 2 past the string table of 2"},
    {"string offset past the block", [](std::vector<uint8_t>& b) { Set32(b, kOffsets + 4, 4); }, E_FAIL,
     "string 1 at offset 4 past the string block of 4 bytes"},
    {"string block without its NUL", [](std::vector<uint8_t>& b) { b[kBodies - 1] = 'x'; }, E_FAIL,
     "does not end in a NUL"},
    {"string count past the end", [](std::vector<uint8_t>& b) { Set32(b, kStrings + 4, 0x10000000); },
     E_STREAM_END, "runs past the end"},
    {"string block past the end", [](std::vector<uint8_t>& b) { Set32(b, kStrings + 8, 0x7FFFFFFF); },
     E_STREAM_END, "runs past the end"},
    {"schema length past the end", [](std::vector<uint8_t>& b) { Set32(b, kSchema + 8, 0x7FFFFFFF); },
     E_STREAM_END, "runs past the end"},
    {"type count past the end", [](std::vector<uint8_t>& b) { Set32(b, 24, 0xFFFFFFFF); }, E_STREAM_END,
     "runs past the end"},
    {"object count above the instance counts", [](std::vector<uint8_t>& b) { Set32(b, 28, 3); }, E_FAIL,
     "the TYPE records count 2 objects, the header 3"},
    {"instance counts above the object count", [](std::vector<uint8_t>& b) { Set32(b, kLinkRecord + 8, 3); },
     E_FAIL, "the TYPE records count 3 objects, the header 2"},
    {"huge object count",
     [](std::vector<uint8_t>& b)
     {
         // The header and the class record must agree, or the count comparison would stop the read
         // before the limit is tested.
         Set32(b, 28, 0xFFFFFFF0);
         Set32(b, kLinkRecord + 8, 0xFFFFFFF0);
     },
     E_FAIL, "above the limit"},
    {"a million objects in the bytes of two",
     [](std::vector<uint8_t>& b)
     {
         // Both counts agree and lie below the limit. The read must still stop before it creates
         // objects, because the four body bytes cannot hold a million references.
         Set32(b, 28, 1000000);
         Set32(b, kLinkRecord + 8, 1000000);
     },
     E_STREAM_END, "1000000 objects need more reference bytes than the 4 left"},
    {"root number 0", [](std::vector<uint8_t>& b) { Set32(b, 32, 0); }, E_FAIL,
     "root object 0 outside 1 to 2"},
    {"root number above the object count", [](std::vector<uint8_t>& b) { Set32(b, 32, 3); }, E_FAIL,
     "root object 3 outside 1 to 2"},
    {"unknown class id", [](std::vector<uint8_t>& b) { b[kLinkRecord + 16] ^= 0x55; }, E_FAIL,
     "class 'ArchiveTestLink' {"},
};
} // namespace

// Applies each row to a fresh copy of a good archive and reads it with a new reader. The good
// archive is first shown to read without error, so a later failure is due to the damage.
TEST_F(BinaryArchive, ADamagedArchiveFailsCleanly)
{
    const std::vector<uint8_t> good = LinkArchive();
    ASSERT_EQ(good.size(), kArchiveSize);
    // Pins the body bytes, because several rows overwrite them by position.
    ASSERT_EQ(std::vector<uint8_t>(good.begin() + kBodies, good.end()), (std::vector<uint8_t>{0, 2, 1, 0}));
    HuxPtr<IXSerializable> root;
    ASSERT_EQ(ReadArchive(good, root), S_OK);
    // Lets go of the good objects, as the loop expects a live count of zero.
    root.Reset();

    ErrorLogCapture log;
    for (const Damage& damage : kDamage)
    {
        log.Clear();
        std::vector<uint8_t> bytes = good;
        damage.apply(bytes);
        HuxPtr<IXObjectInputStream> reader = MakeReader(bytes);
        // A marker that is not null and is never followed. A failed read has to store null here,
        // so a caller cannot take an old pointer for a result.
        IXSerializable* object = reinterpret_cast<IXSerializable*>(&root); // must be overwritten
        EXPECT_EQ(reader->ReadObject(&object, nullptr), damage.expected) << damage.what;
        EXPECT_EQ(object, nullptr) << damage.what;
        EXPECT_NE(log.Errors().find(damage.logged), std::string::npos) << damage.what << ": " << log.Errors();
        // The first and the last place of the word are the same, so one failure does not log it
        // twice.
        EXPECT_EQ(log.Errors().find("damaged"), log.Errors().rfind("damaged"))
            << "one line: " << log.Errors();
        // The reader serves no further archive after a failure.
        EXPECT_EQ(reader->ReadObject(&object, nullptr), E_FAIL) << damage.what;
        EXPECT_EQ(reader->SetStream(nullptr), E_FAIL) << damage.what;
        // The reader goes before the count, so objects it might still hold from the broken read
        // are released or show up as leaks.
        reader.Reset();
        EXPECT_EQ(LiveTestObjects(), 0u) << damage.what;
    }
}
