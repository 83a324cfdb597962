/*
 * Feeds XML text to the object reader and checks the objects, status codes, log lines and hook
 * calls that result. Some documents come from the writer, for round trips; others are spelled out
 * by hand to reach a single rule. Values are read either by XmlTestThing or by XmlScriptedThing,
 * whose Read runs a function supplied by the test. The reader creates objects before it fills in
 * their fields, which is why references may point forward, backward or in a circle.
 */
#include <gtest/gtest.h>

#include <string>

#include "XBase/Huxmo.h"
#include "XXml/XXmlObjectIn.h"
#include "XXml/XXmlObjectOut.h"
#include "XmlScriptedThing.h"
#include "XmlTestSupport.h"
#include "XmlTestThing.h"

namespace
{
// An unchecked cast: it holds only for documents whose root is an XmlTestThing. A null object
// stays null.
XmlTestThing* AsThing(IXSerializable* object)
{
    return static_cast<XmlTestThing*>(object);
}

// Wraps complete object elements in the archive frame. The first object in the text is the one
// handed out as the root.
std::string Document(const std::string& objects)
{
    return "<?xml version='1.0' ?>\n<huxArchive>\n  <huxObjects>\n" + objects +
           "  </huxObjects>\n</huxArchive>\n";
}

// Reads a one-object document of XmlScriptedThing whose Read runs `read`.
HRESULT ReadScripted(const std::string& values, std::function<void(IXObjectInputStream*)> read,
                     IXObjectInputHook* hook = nullptr)
{
    // The reader creates the object itself, so there is no instance to configure beforehand and
    // the function has to go in a static member. It is cleared again before returning because the
    // lambdas capture the caller's locals by reference.
    XmlScriptedThing::onRead = std::move(read);
    HuxPtr<IXSerializable> root;
    const HRESULT hr = ReadXml(
        Document("    <XmlScriptedThing id='id-0'>\n" + values + "    </XmlScriptedThing>\n"), root, hook);
    XmlScriptedThing::onRead = nullptr;
    return hr;
}

// A stream over a text that hands it out in small reads and fails one read after some bytes.
class FailingReadStream final : public HuxObject<IXStream, HUX::OnStackNoRefCnt>
{
public:
    FailingReadStream(std::string text, uint32_t failAt, HRESULT failure)
        : m_text(std::move(text)), m_failAt(failAt), m_failure(failure)
    {
    }
    HRESULT Read(void* buffer, uint32_t count, uint32_t* read) override
    {
        const uint32_t left = static_cast<uint32_t>(m_text.size()) - m_position;
        // Hands out at most 64 bytes however many are asked for, so the reader has to cope with
        // short reads and keep asking.
        uint32_t n = count < 64 ? count : 64;
        n = n < left ? n : left;
        std::memcpy(buffer, m_text.data() + m_position, n);
        m_position += n;
        *read = n;
        // The failure is returned together with bytes that were delivered, and `read` counts them.
        // A read at the end of the text gives 0 bytes and S_OK, so the failure can only be noticed
        // on a call that also brought data.
        return n != 0 && m_position >= m_failAt ? m_failure : S_OK;
    }
    HRESULT Write(const void*, uint32_t, uint32_t*) override { return E_NOTIMPL; }
    // The origin is ignored and the offset is taken from the start, so this stream only suits
    // callers that seek from the start.
    HRESULT Seek(int32_t offset, int32_t, uint32_t*) override
    {
        m_position = static_cast<uint32_t>(offset);
        return S_OK;
    }
    HRESULT SetSize(uint32_t) override { return E_NOTIMPL; }
    HRESULT Stat(XStreamStat*) override { return S_OK; }
    HUX_BEGIN_INTERFACE_TABLE(FailingReadStream)
    HUX_INTERFACE_ENTRY(IXStream)
    HUX_END_INTERFACE_TABLE()

private:
    std::string m_text;
    uint32_t m_position = 0;
    uint32_t m_failAt;
    HRESULT m_failure;
};
} // namespace

TEST(XXmlObjectIn, RestoresAGraphWithEveryValueKindAndACycle)
{
    HuxPtr<XmlTestThing> root(XmlTestThing::Create());
    HuxPtr<XmlTestThing> b(XmlTestThing::Create());
    HuxPtr<XmlTestThing> c(XmlTestThing::Create());
    root->FillAll(1);
    b->FillAll(2);
    c->FillAll(3);
    // The empty string comes first so that a reader dropping empty list items would lose or shift
    // an entry and fail SameValues.
    c->names = {XString(""), XString("after an empty one")};
    root->next = b;
    b->next = root; // the cycle
    // `b` is referenced three times, twice here and once by `next`. Reading has to give one object
    // for all three, which the pointer comparisons below check.
    root->children = {b, c, b};

    HRESULT written = E_FAIL;
    const std::string text = WriteXml(root, &written);
    ASSERT_EQ(written, S_OK);
    HuxPtr<IXSerializable> read;
    ASSERT_EQ(ReadXml(text, read), S_OK);

    XmlTestThing* r = AsThing(read);
    ASSERT_NE(r, nullptr);
    // The result must be a new graph; comparing the original with itself would prove nothing.
    ASSERT_NE(r, root.Get());
    EXPECT_TRUE(r->SameValues(*root));
    ASSERT_EQ(r->children.size(), 3u);
    EXPECT_EQ(r->children[0].Get(), r->next.Get());
    EXPECT_EQ(r->children[2].Get(), r->next.Get());
    EXPECT_EQ(r->next->next.Get(), r);
    EXPECT_TRUE(r->next->SameValues(*b));
    EXPECT_TRUE(r->children[1]->SameValues(*c));
    EXPECT_EQ(r->children[1]->next.Get(), nullptr);
    // Break the cycles so both graphs go away.
    r->next->next.Reset();
    b->next.Reset();
}

TEST(XXmlObjectIn, AnUnknownTypeFailsWithItsName)
{
    // Empties the log first, so the search below sees only messages from this read.
    TakeXmlLog();
    HuxPtr<IXSerializable> root;
    EXPECT_EQ(ReadXml(Document("    <XmlTestThing id='a'>\n      <I32>5</I32>\n    </XmlTestThing>\n"
                               "    <NoSuchClass id='b'>\n    </NoSuchClass>\n"),
                      root),
              E_FAIL);
    EXPECT_NE(TakeXmlLog().find("Unable to resolve type 'NoSuchClass'"), std::string::npos);
    // The object completed before the failure is handed out, none of its fields read.
    ASSERT_NE(root.Get(), nullptr);
    // The document says 5. The value is still 0 because objects are created for the whole document
    // before any fields are read, and creation stopped at the second one.
    EXPECT_EQ(AsThing(root)->i32, 0);
}

TEST(XXmlObjectIn, ReadsNullReferencesAndTheOldNullId)
{
    HuxPtr<IXSerializable> root;
    // Neither 'obj-0' nor 'Null' is defined as an object here, yet both read as null references. A
    // null in a list still takes its place, so `children` has two items.
    ASSERT_EQ(
        ReadXml(Document("    <XmlTestThing id='x'>\n      <Next href='obj-0'/>\n"
                         "      <Children href='Null'/>\n      <Children href='x'/>\n    </XmlTestThing>\n"),
                root),
        S_OK);
    XmlTestThing* thing = AsThing(root);
    EXPECT_EQ(thing->next.Get(), nullptr);
    ASSERT_EQ(thing->children.size(), 2u);
    EXPECT_EQ(thing->children[0].Get(), nullptr);
    EXPECT_EQ(thing->children[1].Get(), thing);
    // The object holds a reference to itself through this list and would never be freed if the
    // list weren't emptied.
    thing->children.clear();
}

TEST(XXmlObjectIn, ConvertsValuesAsTheFormatSays)
{
    const std::string values =
        "      <B1>1</B1>\n      <B2>true</B2>\n      <Small>300</Small>\n"
        "      <Big>4294967295</Big>\n      <E1>kShapeSquare</E1>\n      <E2>Star</E2>\n"
        "      <E3>Hexagon</E3>\n      <T>a &amp; b &lt; c &amp;lt;</T>\n"
        "      <G>{deadbeef-abcd-0123-4567-89abcdef0123}</G>\n      <Bad>{DEADBEEF}</Bad>\n";
    bool b1 = false, b2 = false;
    uint8_t small = 0;
    // The enums start at 9, which is no valid index, so a value the reader leaves alone can be
    // told from one it set.
    uint32_t big = 0, e1 = 9, e2 = 9, e3 = 9;
    XString text;
    GUID guid{}, bad{};
    HRESULT guidStatus = S_OK, badStatus = S_OK;
    ASSERT_EQ(ReadScripted(values,
                           [&](IXObjectInputStream* s)
                           {
                               s->ReadBool(&b1, "B1");
                               s->ReadBool(&b2, "B2");
                               s->ReadUint8(&small, "Small");
                               s->ReadUint32(&big, "Big");
                               s->ReadEnum(&e1, XmlTestThing::kShapes, "E1");
                               s->ReadEnum(&e2, XmlTestThing::kShapes, "E2");
                               s->ReadEnum(&e3, XmlTestThing::kShapes, "E3");
                               s->ReadString(&text, "T");
                               guidStatus = s->ReadGuid(&guid, "G");
                               badStatus = s->ReadGuid(&bad, "Bad");
                           }),
              S_OK);
    EXPECT_FALSE(b1); // "1" is not a boolean text
    EXPECT_TRUE(b2);
    // 300 doesn't fit in eight bits and is cut to its low byte, 300 - 256 = 44, without an error.
    EXPECT_EQ(small, 300 & 0xFF);
    EXPECT_EQ(big, 4294967295u);
    // An enum name is accepted with its prefix ("kShapeSquare" gives 1) or without it ("Star"
    // gives 2). "Hexagon" matches neither form, so e3 keeps its 9.
    EXPECT_EQ(e1, 1u);
    EXPECT_EQ(e2, 2u);
    EXPECT_EQ(e3, 9u);
    // Entities are resolved once only: "&amp;lt;" becomes "&lt;" and is not turned into "<" by a
    // second round.
    EXPECT_STREQ(text, "a & b < c &lt;");
    EXPECT_EQ(guidStatus, S_OK);
    EXPECT_EQ(guid.Data1, 0xDEADBEEFu);
    EXPECT_EQ(guid.Data4[7], 0x23);
    // The malformed GUID fails its own call and leaves the GUID zero, while the read of the whole
    // document still answers S_OK above.
    EXPECT_EQ(badStatus, E_FAIL);
    EXPECT_EQ(bad.Data1, 0u);
}

TEST(XXmlObjectIn, TellsTheHookWhatWasMissingAndWhatWasLeft)
{
    RecordingHook hook;
    XString value("kept");
    ASSERT_EQ(ReadScripted(
                  "      <Empty></Empty>\n      <OutputImagePath>old.tga</OutputImagePath>\n",
                  [&](IXObjectInputStream* s)
                  {
                      // An element without text is treated like a missing one: the variable keeps
                      // its value, the hook hears of it as missing, and the element is still
                      // listed as unread.
                      s->ReadString(&value, "Empty");
                      s->ReadString(&value, "Absent");
                      // A missing group opens nothing: its members are looked for on the object.
                      float x = 7.0f;
                      s->BeginElement("NoGroup");
                      s->ReadFloat32(&x, "x");
                      s->EndElement("NoGroup");
                      EXPECT_EQ(x, 7.0f);
                  },
                  &hook),
              S_OK);
    EXPECT_STREQ(value, "kept");
    // Names appear in the order they were asked for. "NoGroup" itself isn't reported, only the
    // member "x" that was looked for inside it.
    EXPECT_EQ(hook.missing, (std::vector<std::string>{"Empty", "Absent", "x"}));
    // Leftover elements are listed as name=text, followed by the object's own id attribute, which
    // no Read call consumes.
    EXPECT_EQ(hook.unread, (std::vector<std::string>{"Empty=", "OutputImagePath=old.tga", "id=id-0"}));
}

TEST(XXmlObjectIn, ReadsOneDocumentOnly)
{
    HuxPtr<XMemoryStream> stream = StreamOf(Document("    <XmlTestThing id='a'>\n    </XmlTestThing>\n"));
    HuxPtr<XXmlObjectIn> reader(XXmlObjectIn::Create());
    reader->SetStream(stream);
    HuxPtr<IXSerializable> first;
    ASSERT_EQ(reader->ReadObject(first.Receive(), nullptr), S_OK);
    // Rewinding puts a complete document in front of the reader again, so the empty answer below
    // comes from the reader's state and not from a used-up stream.
    stream->Seek(0, kXSeek_Start, nullptr);
    // A second document answers 0 and changes nothing; the reader stays in error after it.
    IXSerializable* second = nullptr;
    EXPECT_EQ(reader->ReadObject(&second, nullptr), S_OK);
    EXPECT_EQ(second, nullptr);
    // A borrowed pointer with no reference of its own. It has to come back unchanged, so a caller
    // can't tell from S_OK alone that a second read delivered nothing.
    IXSerializable* kept = first.Get();
    EXPECT_EQ(reader->ReadObject(&kept, nullptr), S_OK);
    EXPECT_EQ(kept, first.Get());
    EXPECT_EQ(reader->ReadObject(&second, nullptr), S_OK);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(reader->ReadObjectAs(reinterpret_cast<void**>(&second), &IID_IXSerializable), E_NOTIMPL);
    EXPECT_EQ(reader->RequiresElements(), 1);
    EXPECT_EQ(reader->GetClassVersion(XmlTestThing::GetStaticClass()), 3);
}

TEST(XXmlObjectIn, AcceptsAHeaderAndIgnoresIt)
{
    // The header announces two instances while the document holds one object. The read succeeds
    // all the same: header figures are kept for GetHeaderUnits but not checked against the
    // objects. The lack of line breaks shows that layout doesn't matter either.
    HuxPtr<XMemoryStream> stream = StreamOf(
        "<huxArchive><huxArchiveHeader><unit name='Core'><class name='XmlTestThing' instancecount='2' "
        "baseid='7'/>"
        "</unit></huxArchiveHeader><huxObjects><XmlTestThing id='a'><I16>-4</I16></XmlTestThing></huxObjects>"
        "</huxArchive>");
    HuxPtr<XXmlObjectIn> reader(XXmlObjectIn::Create());
    reader->SetStream(stream);
    HuxPtr<IXSerializable> root;
    ASSERT_EQ(reader->ReadObject(root.Receive(), nullptr), S_OK);
    EXPECT_EQ(AsThing(root)->i16, -4);
    ASSERT_EQ(reader->GetHeaderUnits().size(), 1u);
    ASSERT_EQ(reader->GetHeaderUnits()[0].classes.size(), 1u);
    EXPECT_EQ(reader->GetHeaderUnits()[0].classes[0].instanceCount, 2);
    EXPECT_EQ(reader->GetHeaderUnits()[0].classes[0].baseId, 7);
}

TEST(XXmlObjectIn, RefusesDocumentsOutsideTheGrammar)
{
    // Each text breaks one rule, among them a foreign root element, an element inside a value, an
    // id used twice, the reserved id 'Null' on an object, and a reference to an id that isn't
    // defined. The empty text has no root element at all.
    const std::string cases[] = {
        "<notAnArchive/>",
        "<huxArchive><huxObjects><XmlTestThing "
        "id='a'><I8>1<b/></I8></XmlTestThing></huxObjects></huxArchive>",
        "<huxArchive><huxObjects><XmlTestThing id='a'></XmlTestThing><XmlTestThing id='a'></XmlTestThing>"
        "</huxObjects></huxArchive>",
        "<huxArchive><huxObjects><XmlTestThing id='Null'></XmlTestThing></huxObjects></huxArchive>",
        "<huxArchive><huxObjects><XmlTestThing id='a'><Next href='elsewhere'/></XmlTestThing></huxObjects>"
        "</huxArchive>",
        "<huxArchive><huxObjects><XmlTestThing id='a'><Data><![CDATA[\nQAAAAA==AQID]]></Data></XmlTestThing>"
        "</huxObjects></huxArchive>",
        "<huxArchive><huxObjects><XmlTestThing id='a'></huxObjects></huxArchive>", // not well formed
        "",
    };
    for (const std::string& text : cases)
    {
        HuxPtr<IXSerializable> root;
        EXPECT_EQ(ReadXml(text, root), E_FAIL) << text;
    }
    // Throws away the messages these failures logged, so they don't show up in a later test's log.
    TakeXmlLog();
}

TEST(XXmlObjectIn, ReportsAReadThatFailsAfterDeliveringBytes)
{
    HuxPtr<XmlTestThing> thing(XmlTestThing::Create());
    thing->FillAll(4);
    const std::string text = WriteXml(thing);
    // An unusual status on purpose: it has to come out of ReadObject unchanged, not folded into
    // E_FAIL.
    const HRESULT failure = static_cast<HRESULT>(0x8007001Fu);
    // With 64 the very first read fails. With the full length only the read that delivers the last
    // bytes does, so having the complete text is no reason to overlook the status.
    for (uint32_t failAt : {64u, static_cast<uint32_t>(text.size())})
    {
        FailingReadStream stream(text, failAt, failure);
        HuxPtr<XXmlObjectIn> reader(XXmlObjectIn::Create());
        // The stream lives on the stack and isn't reference counted. The reader is declared after
        // it and so is destroyed first.
        reader->SetStream(&stream);
        HuxPtr<IXSerializable> root;
        EXPECT_EQ(reader->ReadObject(root.Receive(), nullptr), failure) << failAt;
    }
}

TEST(XXmlObjectIn, IsCreatedByClassIdAndReadsThroughTheObjectManagersResolver)
{
    // A raw pointer, so the reference from CreateInstanceAs has to be released by hand at the end.
    // No type resolver is given to the reader, yet it finds XmlTestThing.
    IXObjectInputStream* reader = nullptr;
    ASSERT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XXmlObjectIn, &IID_IXObjectInputStream,
                                                     reinterpret_cast<void**>(&reader)),
              S_OK);
    HuxPtr<XMemoryStream> stream =
        StreamOf(Document("    <XmlTestThing id='a'><U16>9</U16></XmlTestThing>\n"));
    reader->SetStream(stream);
    IXSerializable* root = nullptr;
    EXPECT_EQ(reader->ReadObject(&root, "HuxBundlerDoc"), S_OK);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(AsThing(root)->u16, 9);
    root->Release();
    reader->Release();
}
