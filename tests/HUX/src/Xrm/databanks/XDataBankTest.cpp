/*
 * Checks that data banks and their typed resource details belong to the right module and survive
 * being written and read. Objects are created through their class records, filled in directly and
 * appended to the bank's arrays, then sent through an in-memory stream. The binary tests share one
 * pair of write and read helpers, while the XML test drives its writer itself. Class registration
 * in the fixture's set-up comes first, because the helpers ask the object manager for the binary
 * reader and writer by class id.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XBase/XBinaryObjectIn.h"
#include "XBase/XBinaryObjectOut.h"
#include "XBase/XMemoryStream.h"
#include "XCtr/HuxContainerArray.h"
#include "XCtr/XContainer.h"
#include "Xrm/databanks/XColorResourceDetails.h"
#include "Xrm/databanks/XContainerResourceDetails.h"
#include "Xrm/databanks/XDataBank.h"
#include "Xrm/databanks/XFloatResourceDetails.h"
#include "Xrm/databanks/XIntResourceDetails.h"
#include "Xrm/databanks/XResourceDetails.h"
#include "Xrm/databanks/XStringResourceDetails.h"
#include "Xrm/databanks/XUintResourceDetails.h"
#include "Xrm/databanks/XVectorResourceDetails.h"
#include "XXml/XXmlObjectOut.h"
#include "Xrm/XrmModule.h"

namespace
{
// Goes from the created object to its serializable interface, then to the container, then to T.
// None of these casts is checked, so T must be a container class whose record creates exactly that
// type.
template <class T> HuxPtr<T> Make()
{
    IXUnknown* made = T::GetStaticClass()->CreateInstance();
    return HuxPtr<T>(static_cast<T*>(XContainer::FromSerializable(static_cast<IXSerializable*>(made))));
}

// The array stores serializable interface pointers, so each element has to be converted back to
// its container before the cast to T. Neither the index nor the type is checked: the caller must
// know that element i exists and is a T. The result is a plain pointer, to be used only while the
// bank is alive.
template <class T> T* Item(const HuxArrayRef<HuxContainerArray>& array, uint32_t i)
{
    return static_cast<T*>(XContainer::FromSerializable(array.GetElementsAs<IXSerializable*>()[i]));
}

class DataBank : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HuxHoldApplicationObjectManager();
        HuxRegisterClasses();
    }

    // Returns the whole archive for the object graph reachable from root. A write error is
    // reported without stopping, so the caller then gets whatever bytes reached the stream.
    static std::vector<uint8_t> Write(IXSerializable* root)
    {
        HuxPtr<IXObjectOutputStream> writer;
        Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XBinaryObjectOut, &IID_IXObjectOutputStream,
                                               writer.ReceiveVoid());
        HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
        writer->SetStream(stream);
        EXPECT_EQ(writer->WriteObject(root, nullptr), S_OK);
        // The bytes are copied out because the stream is released when the function returns.
        return std::vector<uint8_t>(stream->GetData(), stream->GetData() + stream->GetSize());
    }

    // Takes its own copy of the bytes into the stream and returns the root object. A read error
    // does not stop the test here, which is why the caller checks the root before using it.
    static HuxPtr<IXSerializable> Read(const std::vector<uint8_t>& bytes)
    {
        HuxPtr<IXObjectInputStream> reader;
        Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XBinaryObjectIn, &IID_IXObjectInputStream,
                                               reader.ReceiveVoid());
        HuxPtr<XMemoryStream> stream(
            XMemoryStream::CreateCopy(bytes.data(), static_cast<uint32_t>(bytes.size())));
        reader->SetStream(stream);
        HuxPtr<IXSerializable> root;
        EXPECT_EQ(reader->ReadObject(root.Receive(), nullptr), S_OK);
        return root;
    }
};
} // namespace

TEST_F(DataBank, TheBankAndEveryDetailsClassBelongToTheResourceModule)
{
    HuxClass* records[] = {
        XDataBank::GetStaticClass(),
        XResourceDetails::GetStaticClass(),
        XIntResourceDetails::GetStaticClass(),
        XUintResourceDetails::GetStaticClass(),
        XStringResourceDetails::GetStaticClass(),
        XFloatResourceDetails::GetStaticClass(),
        XVectorResourceDetails::GetStaticClass(),
        XContainerResourceDetails::GetStaticClass(),
        XColorResourceDetails::GetStaticClass(),
    };
    for (HuxClass* record : records)
    {
        const HuxClassDescriptor* descriptor = record->GetDescriptor();
        // The module is compared by address, so a second module record with the same name would
        // not pass. The class name in the message tells which entry of the loop failed.
        EXPECT_EQ(descriptor->module, &g_XrmModule) << descriptor->name;
    }
    EXPECT_STREQ(g_XrmModule.name, "Xrm");
}

TEST_F(DataBank, ANewBankHasAnEmptyBodyOfItsOwn)
{
    HuxPtr<XDataBank> bank = Make<XDataBank>();
    const std::vector<uint8_t> bytes = Write(bank);
    // The body closes the archive: "CTNR", flags, two zeros, Section, eight empty arrays.
    const std::vector<uint8_t> body = {'C', 'T', 'N', 'R', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Without this guard, an archive shorter than the expected body would make the subtraction
    // below step before the start of the vector.
    ASSERT_GE(bytes.size(), body.size());
    // Only the tail is compared, so what precedes the body in the archive is left open.
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - body.size(), bytes.end()), body);
    EXPECT_STREQ(bank->GetName(), "");
}

// Fills one resource of each kind, mostly with values other than zero so that a dropped field
// shows up. The bank is written, read into a new graph, checked field by field and finally written
// again.
TEST_F(DataBank, EveryKindOfResourceRoundTrips)
{
    HuxPtr<XDataBank> bank = Make<XDataBank>();
    bank->m_section = 3;
    HuxPtr<XIntResourceDetails> lives = Make<XIntResourceDetails>();
    lives->m_name = "Lives";
    lives->m_flags = 0x10;
    lives->m_value = -3;
    HuxPtr<XUintResourceDetails> mask = Make<XUintResourceDetails>();
    mask->m_name = "Mask";
    mask->m_value = 0xF00Du;
    HuxPtr<XStringResourceDetails> title = Make<XStringResourceDetails>();
    title->m_name = "Title";
    title->m_value = "Skurls";
    HuxPtr<XFloatResourceDetails> gravity = Make<XFloatResourceDetails>();
    gravity->m_name = "Gravity";
    gravity->m_value = 9.81f;
    HuxPtr<XVectorResourceDetails> wind = Make<XVectorResourceDetails>();
    wind->m_name = "Wind";
    wind->m_value = {1.0f, -2.0f, 0.5f};
    HuxPtr<XColorResourceDetails> sky = Make<XColorResourceDetails>();
    sky->m_name = "Sky";
    sky->m_value = {10, 20, 30, 255};
    // A container resource refers to another container: it travels as an object of its own.
    HuxPtr<XContainerResourceDetails> holder = Make<XContainerResourceDetails>();
    holder->m_name = "Holder";
    // The same object also goes into the int array below, so the archive reaches it by two paths.
    // "Strings" is left without a value to cover the null reference.
    holder->m_value = lives.Get();
    HuxPtr<XContainerResourceDetails> strings = Make<XContainerResourceDetails>();
    strings->m_name = "Strings";

    // Pairs each array with the one item it receives, so that a single loop can fill all eight.
    const struct
    {
        HuxArrayRef<HuxContainerArray>* array;
        XContainer* item;
    } items[] = {
        {&bank->m_intResources, lives},           {&bank->m_uintResources, mask},
        {&bank->m_stringResources, title},        {&bank->m_floatResources, gravity},
        {&bank->m_vectorResources, wind},         {&bank->m_containerResources, holder},
        {&bank->m_stringTableResources, strings}, {&bank->m_colorResources, sky},
    };
    for (const auto& entry : items)
    {
        // The append call finds the array by its byte offset from the container. The offset is
        // therefore measured from the bank's XContainer part, which need not start at the same
        // address as the bank itself.
        const uint32_t offset =
            static_cast<uint32_t>(reinterpret_cast<uint8_t*>(entry.array) -
                                  reinterpret_cast<uint8_t*>(static_cast<XContainer*>(bank.Get())));
        ASSERT_EQ(XContainer::AppendToArrayField(bank, offset, static_cast<IXSerializable*>(entry.item)),
                  S_OK);
    }

    const std::vector<uint8_t> bytes = Write(bank);
    HuxPtr<IXSerializable> root = Read(bytes);
    ASSERT_TRUE(root);
    // Must hold before the unchecked cast on the next line.
    ASSERT_EQ(root->GetClass(), XDataBank::GetStaticClass());
    XDataBank* copy = static_cast<XDataBank*>(XContainer::FromSerializable(root));
    EXPECT_EQ(copy->m_section, 3);
    XIntResourceDetails* int0 = Item<XIntResourceDetails>(copy->m_intResources, 0);
    EXPECT_STREQ(int0->m_name, "Lives");
    EXPECT_EQ(int0->m_flags, 0x10u);
    EXPECT_EQ(int0->m_value, -3);
    EXPECT_EQ(Item<XUintResourceDetails>(copy->m_uintResources, 0)->m_value, 0xF00Du);
    EXPECT_STREQ(Item<XStringResourceDetails>(copy->m_stringResources, 0)->m_value, "Skurls");
    // Exact equality is intended: the float has to come back without any rounding.
    EXPECT_EQ(Item<XFloatResourceDetails>(copy->m_floatResources, 0)->m_value, 9.81f);
    const XVector3f& vector = Item<XVectorResourceDetails>(copy->m_vectorResources, 0)->m_value;
    EXPECT_EQ(std::vector<float>({vector.x, vector.y, vector.z}), std::vector<float>({1.0f, -2.0f, 0.5f}));
    const XColor4ub& colour = Item<XColorResourceDetails>(copy->m_colorResources, 0)->m_value;
    EXPECT_EQ(std::vector<int>({colour.r, colour.g, colour.b, colour.a}),
              std::vector<int>({10, 20, 30, 255}));
    // The reference comes back to the same object the int array holds.
    XContainerResourceDetails* held = Item<XContainerResourceDetails>(copy->m_containerResources, 0);
    // Compares identity, not contents. Had the reader built a second "Lives" for the reference,
    // its fields would match but this would fail.
    EXPECT_EQ(held->m_value.Get(), static_cast<IXSerializable*>(int0));
    XContainerResourceDetails* table = Item<XContainerResourceDetails>(copy->m_stringTableResources, 0);
    EXPECT_STREQ(table->m_name, "Strings");
    EXPECT_EQ(table->m_value.Get(), nullptr);

    // Writing the graph that was read must give the same bytes. This also covers what is not
    // checked one by one above, such as the names of the other resources: a value lost in reading
    // would change the second archive.
    EXPECT_EQ(Write(root), bytes);
}

// Only the section gets a line of its own, even at its default of 0. The empty arrays must leave
// no lines between the tags.
TEST_F(DataBank, ANewBankWritesOneValueLineAsXml)
{
    HuxPtr<XDataBank> bank = Make<XDataBank>();
    HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
    HuxPtr<XXmlObjectOut> writer(XXmlObjectOut::Create());
    writer->SetStream(stream);
    ASSERT_EQ(writer->WriteObject(bank, nullptr), S_OK);
    const std::string text(reinterpret_cast<const char*>(stream->GetData()), stream->GetSize());
    const size_t open = text.find("<XDataBank");
    const size_t close = text.find("</XDataBank>");
    ASSERT_NE(open, std::string::npos) << text;
    ASSERT_NE(close, std::string::npos) << text;
    // Moves to the start of the line after the opening tag. The search back from the closing tag
    // finds the start of that tag's line, so the substring holds just the whole lines between the
    // two, with their indentation and final newline.
    const size_t first = text.find('\n', open) + 1;
    EXPECT_EQ(text.substr(first, text.rfind('\n', close) + 1 - first), "      <Section>0</Section>\n")
        << text;
}
