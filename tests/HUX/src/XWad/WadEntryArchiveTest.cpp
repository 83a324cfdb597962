/*
 * Checks that serialized objects larger than 64 KB survive being stored as compressed wad entries
 * and loaded back by path. A test class with a label and a byte block is registered so that the
 * readers can create it by class. One object is written by both the binary and the XML writer, and
 * the two archives are packed into one wad. With the wad system as default storage, each reader
 * then loads its entry and the result is compared with the source object.
 */
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "WadFixture.h"
#include "XBase/HuxClass.h"
#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/HuxReadObject.h"
#include "XBase/Huxmo.h"
#include "XBase/IXObjectInputStream.h"
#include "XBase/IXObjectOutputStream.h"
#include "XBase/XBinaryObjectOut.h"
#include "XBase/XMemoryStream.h"
#include "XXml/HuxReadXmlObjectFromFile.h"
#include "XXml/XXmlObjectOut.h"

// Archives of real size packed as compressed wad entries, read the way the game reads
// bundles and particle effects: by path through the default storage and a buffered stream.
namespace
{
// Declared early because GetClass needs the record, while the record needs the factory, which in
// turn creates the class.
HuxClass* BlobRecord();

// A label and a block of bytes, written as a string and a data block.
class WadBlob final : public HuxObject<IXSerializable, HUX::OnHeap>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(WadBlob)
    HUX_INTERFACE_ENTRY_AS(IID_IXUnknown, IXSerializable)
    HUX_INTERFACE_ENTRY(IXTypedObject)
    HUX_INTERFACE_ENTRY(IXSerializable)
    HUX_END_INTERFACE_TABLE()

    HuxClass* GetClass() override { return BlobRecord(); }
    // Read takes the fields in this same order. The count goes before the data because Read must
    // size its buffer before it can fetch the block.
    HRESULT Write(IXObjectOutputStream* stream) override
    {
        stream->WriteString(label, "Label", 0);
        stream->WriteCount(static_cast<uint32_t>(bytes.size()), "Bytes");
        stream->WriteData(bytes.data(), static_cast<uint32_t>(bytes.size()), "Bytes");
        return S_OK;
    }
    HRESULT Read(IXObjectInputStream* stream) override
    {
        stream->ReadString(&label, "Label");
        uint32_t count = 0;
        stream->ReadCount(&count, "Bytes");
        // ReadData fills memory the caller provides, so the vector has to reach its full length
        // first.
        bytes.resize(count);
        return stream->ReadData(bytes.data(), count, "Bytes");
    }

    XString label;
    std::vector<uint8_t> bytes;
};

IXUnknown* WadBlobFactory();

const CLSID kBlobId = {0x2F6C1D8E, 0x5B7A, 0x4C39, {0x9E, 0x10, 0x47, 0xA2, 0xD3, 0x6B, 0x85, 0xF1}};
constexpr HuxClassDescriptor kBlob = {"WadBlob", 0, sizeof(WadBlob), &kBlobId, nullptr, 0, 0, 0, nullptr};
HuxClass g_blobRecord(&kBlob, &g_blobRecord, &WadBlobFactory);
// Defined after the record, so within this file the record is constructed before it is registered.
const HuxClassRegistrar g_blobRegistrar(&g_blobRecord);

HuxClass* BlobRecord()
{
    return &g_blobRecord;
}

IXUnknown* WadBlobFactory()
{
    // A failed allocation gives null, which skips the instance registration and is returned as
    // null, since casting a null pointer keeps it null.
    WadBlob* blob = new (std::nothrow) WadBlob();
    if (blob != nullptr)
        HuxClass::AddInstance(&g_blobRecord, blob);
    return static_cast<IXSerializable*>(blob);
}

// The archive that a writer made by class id makes of root.
std::string Written(const CLSID* writerClass, IXSerializable* root)
{
    HuxPtr<IXObjectOutputStream> writer;
    EXPECT_EQ(
        Huxmo::GetInstance()->CreateInstanceAs(writerClass, &IID_IXObjectOutputStream, writer.ReceiveVoid()),
        S_OK);
    // An empty archive is returned after a failed creation, and the size checks in the test then
    // stop it.
    if (!writer)
        return std::string();
    HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
    writer->SetStream(stream);
    EXPECT_EQ(writer->WriteObject(root, nullptr), S_OK);
    // The length is passed explicitly because a binary archive may contain zero bytes, at which a
    // plain C string would end.
    return std::string(reinterpret_cast<const char*>(stream->GetData()), stream->GetSize());
}

class WadEntryArchiveTest : public WadTest
{
};
} // namespace

TEST_F(WadEntryArchiveTest, BothObjectReadersLoadCompressedEntriesOfAnySize)
{
    // Undoes the factory's cast in reverse, going through IXSerializable to reach the class.
    HuxPtr<WadBlob> blob(static_cast<WadBlob*>(static_cast<IXSerializable*>(WadBlobFactory())));
    blob->label = "smoke";
    const std::string pattern = Pattern(100000, 3);
    blob->bytes.assign(pattern.begin(), pattern.end());

    XWadWriter writer;
    XWadWriterGroup& group = writer.AddGroup("effects");
    group.entries.push_back(Entry("smoke.bin", Written(&CLSID_XBinaryObjectOut, blob), true));
    group.entries.push_back(Entry("smoke.xml", Written(&CLSID_XXmlObjectOut, blob), true));
    // Guards the purpose of the test: both archives must exceed 65536 bytes before compression, or
    // the large case would go untested.
    ASSERT_GT(group.entries[0].data.size(), 65536u);
    ASSERT_GT(group.entries[1].data.size(), 65536u);
    ASSERT_EQ(OpenWad("effects.wad", writer), S_OK);

    // From here on every path is served by the wad system, as an archive system would.
    SetDefaultStorage(System());
    const struct
    {
        const char* path;
        // Both readers need one signature. The binary one takes a third argument, so a lambda
        // wraps it and passes null.
        HRESULT (*read)(const char*, IXSerializable**);
    } readers[] = {
        {"effects/smoke.bin",
         [](const char* path, IXSerializable** out) { return HuxReadObjectFromFile(path, out, nullptr); }},
        {"effects/smoke.xml", &HuxReadXmlObjectFromFile},
    };
    for (const auto& reader : readers)
    {
        IXSerializable* root = nullptr;
        ASSERT_EQ(reader.read(reader.path, &root), S_OK) << reader.path;
        ASSERT_NE(root, nullptr) << reader.path;
        // Confirms the class before the downcast below, which is valid only for a WadBlob.
        ASSERT_EQ(root->GetClass(), &g_blobRecord);
        const WadBlob* read = static_cast<WadBlob*>(root);
        EXPECT_STREQ(static_cast<const char*>(read->label), "smoke") << reader.path;
        EXPECT_TRUE(read->bytes == blob->bytes) << reader.path;
        root->Release();
    }
    // Puts the fixture's own storage back, so that the default no longer refers to the wad system.
    SetDefaultStorage(storage);
}
