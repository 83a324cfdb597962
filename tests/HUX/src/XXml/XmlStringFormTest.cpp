/*
 * Sends strings through the XML writer and reader and checks that their bytes survive, both in a
 * direct round trip and on the way from a binary archive to XML and back to binary. XmlTestThing
 * carries the strings that are fields of their own, while XmlScriptedThing issues single stream
 * calls for strings inside an element group, where an unfit string is refused instead of kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XBase/HuxReadObject.h"
#include "XBase/Huxmo.h"
#include "XBase/XBinaryObjectOut.h"
#include "XBase/XMemoryStream.h"
#include "XmlScriptedThing.h"
#include "XmlTestSupport.h"
#include "XmlTestThing.h"

// Strings are user data (names typed in, texts from old files in Latin-1): whatever bytes they
// hold must come back from an XML archive, never cost the document.
namespace
{
// Checks with EXPECT because the ASSERT macros can only return from void functions. The result may
// hold zero bytes; TextOf builds it from pointer and size, so they stay in.
std::string BinaryOf(IXSerializable* root)
{
    HuxPtr<IXObjectOutputStream> writer;
    EXPECT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XBinaryObjectOut, &IID_IXObjectOutputStream,
                                                     writer.ReceiveVoid()),
              S_OK);
    HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
    writer->SetStream(stream);
    EXPECT_EQ(writer->WriteObject(root, nullptr), S_OK);
    return TextOf(stream);
}

HuxPtr<XmlTestThing> FromBinary(const std::string& bytes)
{
    HuxPtr<IXSerializable> root;
    EXPECT_EQ(HuxReadObjectFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), root.Receive()),
              S_OK);
    // The cast is unchecked: the bytes must come from an archive whose root is an XmlTestThing.
    return HuxPtr<XmlTestThing>(static_cast<XmlTestThing*>(root.Get()));
}
} // namespace

TEST(XmlStringForm, EveryStringReadsBackAndOnlyXmlTextIsWrittenAsText)
{
    const struct
    {
        const char* what;
        std::string text;
        // True if the string goes out as ordinary text, false if it needs the marked CDATA form.
        bool asText;
    } cases[] = {
        {"plain", "plain words", true},
        {"tab, line feed, carriage return", "a\tb\nc\rd", true},
        {"two-byte UTF-8", "caf\xC3\xA9", true},
        {"four-byte UTF-8", "\xF0\x9F\x98\x80", true},
        {"delete and C1 controls, which XML allows", "\x7F\xC2\x85", true},
        {"Latin-1", "caf\xE9 cr\xE8me", false},
        {"bell", "ring\x07", false},
        {"escape and unit separator", "\x1B[0m\x1F", false},
        {"overlong slash", "\xC0\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"U+FFFE", "\xEF\xBF\xBE", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"cut short", "ab\xE2\x82", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        HuxPtr<XmlTestThing> thing(XmlTestThing::Create());
        // Passing c_str() ends the string at its first zero byte; no case contains one.
        thing->text = c.text.c_str();
        HRESULT status = E_FAIL;
        const std::string document = WriteXml(thing, &status);
        EXPECT_EQ(status, S_OK);
        // Compares two truths: for the Latin-1 case the marker must be found, so "not found" is
        // false and equals asText.
        EXPECT_EQ(document.find("<Text form='string'><![CDATA[") == std::string::npos, c.asText) << document;

        HuxPtr<IXSerializable> root;
        ASSERT_EQ(ReadXml(document, root), S_OK) << document;
        EXPECT_EQ(std::string(static_cast<XmlTestThing*>(root.Get())->text), c.text);
    }
}

TEST(XmlStringForm, BinaryToXmlToBinaryKeepsEveryByte)
{
    HuxPtr<XmlTestThing> thing(XmlTestThing::Create());
    thing->FillAll(0);
    // The literal is split before its last letter because a hex escape takes in every hex digit
    // that follows, so \xE9e would be read as one escape.
    thing->text = "Fran\xE7oise's cr\xE8me br\xFBl\xE9"
                  "e"; // Latin-1
    thing->names = {XString("bell\x07"), XString("plain"), XString("\x01\x02\x03"), XString("caf\xC3\xA9")};
    const std::string first = BinaryOf(thing);

    HRESULT status = E_FAIL;
    const std::string document = WriteXml(FromBinary(first), &status);
    EXPECT_EQ(status, S_OK);
    HuxPtr<IXSerializable> root;
    ASSERT_EQ(ReadXml(document, root), S_OK) << document;
    const XmlTestThing* read = static_cast<XmlTestThing*>(root.Get());
    EXPECT_TRUE(read->SameValues(*thing)) << document;
    // Stricter than SameValues: the restored object must produce the very same binary archive.
    EXPECT_EQ(BinaryOf(root), first);
}

TEST(XmlStringForm, AGroupMemberThatXmlCannotHoldIsRefused)
{
    HuxPtr<XmlScriptedThing> thing(XmlScriptedThing::Create());
    HRESULT member = S_OK;
    // Write of the scripted object answers S_OK whatever happens in here, so the error expected in
    // status below can only come from the writer remembering the refused member.
    thing->onWrite = [&member](IXObjectOutputStream* s)
    {
        s->BeginElement("Names");
        s->WriteString(XString("tab\tand line\nkept"), "first", 0);
        member = s->WriteString(XString("bell\x07"), "second", 0);
        s->EndElement();
    };
    HRESULT status = S_OK;
    const std::string document = WriteXml(thing, &status);
    EXPECT_EQ(member, E_INVALIDARG);
    EXPECT_EQ(status, E_INVALIDARG);
    EXPECT_NE(TakeXmlLog().find("String 'second' of an element group"), std::string::npos);
    // The refused member leaves no attribute behind. Tab and line feed are written as character
    // references because an XML parser turns the bare characters in an attribute value into
    // spaces.
    EXPECT_NE(document.find("<Names first='tab&#9;and line&#10;kept' />"), std::string::npos) << document;

    // The document stays readable, and attribute values keep their tabs and line feeds.
    std::string first;
    XmlScriptedThing::onRead = [&first](IXObjectInputStream* s)
    {
        XString value;
        s->BeginElement("Names");
        s->ReadString(&value, "first");
        s->EndElement("Names");
        first = static_cast<const char*>(value);
    };
    HuxPtr<IXSerializable> root;
    EXPECT_EQ(ReadXml(document, root), S_OK);
    // The function holds a reference to the local string first and is shared by the class, so it
    // must be gone before this test returns.
    XmlScriptedThing::onRead = nullptr;
    EXPECT_EQ(first, "tab\tand line\nkept");
}
