/*
 * Pins the byte format of the validating object streams and the cases in which the writer and the
 * reader refuse. WriteValidating turns an object graph into bytes and ReadValidating turns bytes
 * back into a graph. Both need a mapping table, because the stream counts objects by table
 * position and stores no class ids. The type count tests call the static encoder and decoder
 * directly and need no objects. The archive tests share a fixture that registers the classes and
 * checks for objects left over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HUX/src/XBase/ArchiveTestClasses.h"
#include "HUX/src/XBase/ErrorLogCapture.h"
#include "XBase/Huxmo.h"
#include "XBase/XValidatingObjectInputStream.h"
#include "XBase/XValidatingObjectOutputStream.h"

using namespace ArchiveTest;

namespace
{
class ValidatingArchive : public ::testing::Test
{
protected:
    void SetUp() override { RegisterArchiveClasses(); }
    // TearDown runs after the test body's smart pointers are gone, so an object still alive here
    // was leaked by a stream or by a helper.
    void TearDown() override { EXPECT_EQ(LiveTestObjects(), 0u); }
};

// A table ends with a null pointer, and a class's position in it is the position of its count. The
// order also matters for the root, which the reader takes from the first class that has objects.
const CLSID* const kLinkFirst[] = {&CLSID_TestLink, &CLSID_TestLetter, nullptr};
const CLSID* const kLetterFirst[] = {&CLSID_TestLetter, &CLSID_TestLink, nullptr};
const CLSID* const kLettersOnly[] = {&CLSID_TestLetter, nullptr};

// The mapping table and the stream are both set before WriteObject, which needs the table to count
// the objects by class.
HRESULT WriteValidating(IXSerializable* root, const CLSID* const* table, std::vector<uint8_t>& bytes)
{
    HuxPtr<IXObjectOutputStream> writer;
    HRESULT hr = Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XValidatingObjectOutputStream,
                                                        &IID_IXObjectOutputStream, writer.ReceiveVoid());
    if (FAILED(hr))
        return hr;
    HuxPtr<IXValidationMap> map;
    hr = writer.QueryInterface(IID_IXValidationMap, map);
    if (FAILED(hr))
        return hr;
    map->SetMappingTable(table);
    HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
    writer->SetStream(stream);
    hr = writer->WriteObject(root, nullptr);
    // The bytes are taken whether or not the write succeeded, so a test can check that a refused
    // graph left nothing in the stream.
    bytes = StreamBytes(stream);
    return hr;
}

HRESULT ReadValidating(const std::vector<uint8_t>& bytes, const CLSID* const* table,
                       HuxPtr<IXSerializable>& root, uint8_t* letterVersion = nullptr)
{
    HuxPtr<IXObjectInputStream> reader;
    HRESULT hr = Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XValidatingObjectInputStream,
                                                        &IID_IXObjectInputStream, reader.ReceiveVoid());
    if (FAILED(hr))
        return hr;
    reader->SetTypeResolver(static_cast<IXTypeResolver*>(Huxmo::GetInstance()));
    HuxPtr<IXValidationMap> map;
    reader.QueryInterface(IID_IXValidationMap, map);
    // A table refused here returns before anything is read, so the caller sees one result for a
    // bad table and for bad bytes.
    hr = map->SetMappingTable(table);
    if (FAILED(hr))
        return hr;
    HuxPtr<XMemoryStream> stream(
        XMemoryStream::CreateCopy(bytes.data(), static_cast<uint32_t>(bytes.size())));
    reader->SetStream(stream);
    // Starts as null and is handed to root even when the read fails, so a read that yields no
    // object leaves root null and not holding an earlier result.
    IXSerializable* object = nullptr;
    hr = reader->ReadObject(&object, nullptr);
    root.Attach(object);
    // The version is asked of the same reader after the read, so it reflects what that stream said
    // or left out about the class.
    if (letterVersion != nullptr)
        *letterVersion = reader->GetClassVersion(&LetterRecord());
    return hr;
}
} // namespace

// A group is a number of zeros to skip, a number of counts, then the counts. {0, 0, 3, 1, 0, 2}
// becomes skip 2, two counts 3 and 1, then skip 1, one count 2. Zeros at the end are not written.
TEST(ValidatingTypeCounts, EncodeAsGroupsOfNonzeroRunsAndDecodeBack)
{
    std::vector<uint32_t> longGap(301, 0);
    // The 300 zeros ahead of the single count split into 255 and 45, which is 0x2D, so the second
    // group starts where the first one left off.
    longGap[300] = 1;
    const struct
    {
        std::vector<uint32_t> counts;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {{0, 0, 3, 1, 0, 2}, {0x02, 0x02, 0x03, 0x01, 0x01, 0x01, 0x02}},
        {{0, 0, 0}, {}},
        {{}, {}},
        {{1}, {0x00, 0x01, 0x01}},
        {{4, 0, 0}, {0x00, 0x01, 0x04}},
        {{255, 1}, {0x00, 0x02, 0xFF, 0x01}},
        // A zero run longer than a byte holds: a group that skips 255 and carries nothing.
        {longGap, {0xFF, 0x00, 0x2D, 0x01, 0x01}},
    };
    for (const auto& c : cases)
    {
        std::vector<uint8_t> bytes;
        ASSERT_EQ(XValidatingObjectOutputStream::EncodeTypeCounts(
                      c.counts.data(), static_cast<uint32_t>(c.counts.size()), bytes),
                  S_OK);
        EXPECT_EQ(bytes, c.bytes);
        std::vector<uint32_t> decoded;
        // The decoder is told the table size because the bytes do not hold it: three zeros and an
        // empty table both encode to nothing.
        ASSERT_EQ(
            XValidatingObjectInputStream::DecodeTypeCounts(bytes.data(), static_cast<uint32_t>(bytes.size()),
                                                           static_cast<uint32_t>(c.counts.size()), decoded),
            S_OK);
        EXPECT_EQ(decoded, c.counts);
    }
    // Each count is one byte, so 255 is the largest that fits and 256 must be refused, not cut
    // down to 0.
    const uint32_t tooMany[] = {0, 256};
    std::vector<uint8_t> bytes;
    EXPECT_EQ(XValidatingObjectOutputStream::EncodeTypeCounts(tooMany, 2, bytes), E_INVALIDARG);
}

TEST(ValidatingTypeCounts, GroupsThatReachPastTheTableAreDamage)
{
    // The first case has as many bytes as it promises, so only the check against the table size
    // can refuse it; the other two run out of bytes.
    const std::vector<std::vector<uint8_t>> damaged = {
        {0x05, 0x02, 0x01, 0x01}, // positions 5 and 6 of six
        {0x00, 0x03, 0x01},       // three counts promised, one there
        {0x01},                   // half a group header
    };
    for (const auto& bytes : damaged)
    {
        std::vector<uint32_t> counts;
        EXPECT_EQ(XValidatingObjectInputStream::DecodeTypeCounts(
                      bytes.data(), static_cast<uint32_t>(bytes.size()), 6, counts),
                  E_FAIL);
    }
}

TEST_F(ValidatingArchive, PinsTheBytesAndRoundTrips)
{
    // Strings take indices in the order first written; the characters lie in strcmp order.
    HuxPtr<TestLink> root(TestLink::Make("s", TestLink::Make("r", TestLetter::Make("t"))));
    std::vector<uint8_t> bytes;
    ASSERT_EQ(WriteValidating(root, kLinkFirst, bytes), S_OK);
    // The counts block is a length of 4, then skip 0, two counts, 2 and 1. Each string is given by
    // the position of its first character, so "s" is 2, "r" 0 and "t" 4. A link is a string index
    // and the number of the next object: the root has string 0 and goes on to object 3, which has
    // string 1 and goes on to object 1, the letter.
    const std::vector<uint8_t> expected = {
        0xD1, 0x00,                         // header
        0x04, 0x00, 0x02, 0x02, 0x01,       // counts: 2 links, 1 letter
        0x03, 0x00, 0x06, 0x00,             // three strings, six bytes
        0x02, 0x00, 0x00, 0x00, 0x04, 0x00, // "s", "r", "t" by index
        'r',  0,    's',  0,    't',  0,    //
        0x02,                               // 1: the letter (its class sorts first by name)
        0x00, 0x03,                         // 2: the root link
        0x01, 0x01,                         // 3: the second link
    };
    EXPECT_EQ(bytes, expected);

    HuxPtr<IXSerializable> read;
    // Starts at 0, so the 4 expected below can only have come from the reader.
    uint8_t letterVersion = 0;
    ASSERT_EQ(ReadValidating(bytes, kLinkFirst, read, &letterVersion), S_OK);
    EXPECT_EQ(letterVersion, 4); // no versions stored: the current one
    TestLink* first = static_cast<TestLink*>(read.Get());
    ASSERT_EQ(first->GetClass(), &LinkRecord());
    EXPECT_STREQ(first->label, "s");
    TestLink* second = static_cast<TestLink*>(first->next.Get());
    EXPECT_STREQ(second->label, "r");
    EXPECT_STREQ(static_cast<TestLetter*>(second->next.Get())->text, "t");
}

TEST_F(ValidatingArchive, TheWriterRefusesWhatTheFormatCannotDescribe)
{
    ErrorLogCapture log;
    HuxPtr<TestLink> root(TestLink::Make("r", TestLetter::Make("t")));
    std::vector<uint8_t> bytes;
    EXPECT_EQ(WriteValidating(root, kLettersOnly, bytes), E_FAIL);
    // An empty stream shows that the class check comes before the first byte is written, header
    // included.
    EXPECT_TRUE(bytes.empty());
    EXPECT_NE(log.Errors().find("Class 'ArchiveTestLink' not in mapping table"), std::string::npos)
        << log.Errors();

    // The reader would take the first letter for the root.
    log.Clear();
    // Both classes are in this table, so only the order is at fault: the letter's count comes
    // first although the root is a link.
    EXPECT_EQ(WriteValidating(root, kLetterFirst, bytes), E_FAIL);
    EXPECT_TRUE(bytes.empty());
    EXPECT_NE(log.Errors().find("root's class 'ArchiveTestLink'"), std::string::npos) << log.Errors();

    // 256 objects of one class do not fit their count byte.
    log.Clear();
    HuxPtr<TestLink> chain(TestLink::Make("end"));
    // One link exists before the loop and 255 are added, which makes 256. Each new link holds the
    // one before it, so the chain pointer keeps the whole graph alive.
    for (int i = 1; i < 256; ++i)
        chain = TestLink::Make("link", chain);
    EXPECT_EQ(WriteValidating(chain, kLinkFirst, bytes), E_FAIL);
    EXPECT_TRUE(bytes.empty());
    EXPECT_NE(log.Errors().find("'ArchiveTestLink' has 256 objects"), std::string::npos) << log.Errors();
}

TEST_F(ValidatingArchive, TheReaderChecksTheHeaderAndTheCounts)
{
    HuxPtr<TestLink> root(TestLink::Make("r"));
    std::vector<uint8_t> good;
    ASSERT_EQ(WriteValidating(root, kLinkFirst, good), S_OK);
    HuxPtr<IXSerializable> read;
    // Reading the untouched bytes first shows that the failures below come from the single change
    // each makes.
    ASSERT_EQ(ReadValidating(good, kLinkFirst, read), S_OK);
    read.Reset();

    std::vector<uint8_t> bytes = good;
    bytes[0] = 0xD0;
    EXPECT_EQ(ReadValidating(bytes, kLinkFirst, read), E_FAIL);
    bytes = good;
    // Byte 3 is the skip of the first count group, after two header bytes and the length of the
    // counts. Skipping 2 puts the count at position 2, past the last position, 1.
    bytes[3] = 0x02; // skips two positions of a two-entry table
    EXPECT_EQ(ReadValidating(bytes, kLinkFirst, read), E_FAIL);
    // A mapping table whose class the resolver does not know, with objects counted for it.
    const CLSID unknown = {0xDEADBEEF, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
    const CLSID* const unknownFirst[] = {&unknown, nullptr};
    EXPECT_EQ(ReadValidating(good, unknownFirst, read), E_FAIL);
    // Header and counts are intact and only the last byte of the object data is missing, so the
    // reader gets further and answers E_STREAM_END instead of E_FAIL.
    bytes.assign(good.begin(), good.end() - 1);
    EXPECT_EQ(ReadValidating(bytes, kLinkFirst, read), E_STREAM_END);
    EXPECT_EQ(read.Get(), nullptr);
}
