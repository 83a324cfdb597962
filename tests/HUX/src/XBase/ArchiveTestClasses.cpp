/*
 * Builds the class records, factories and archive round trip that the object archive tests share.
 * Each record ties a descriptor to a factory, and the Make functions go through those factories,
 * so test objects are born the same way as objects made through their record. An object's
 * constructor links it to its record, which is what LiveTestObjects counts. RegisterArchiveClasses
 * must run before WriteArchive and ReadArchive, because both look up the object manager and create
 * the writer or reader by class id. Write and Read of a class must name the same fields in the
 * same order.
 */
#include "HUX/src/XBase/ArchiveTestClasses.h"

#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XBase/XBinaryObjectIn.h"
#include "XBase/XBinaryObjectOut.h"

namespace ArchiveTest
{
const CLSID CLSID_TestBase = {0xA4C1E001, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x01}};
const CLSID CLSID_TestLetter = {0xA4C1E001, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x02}};
const CLSID CLSID_TestLink = {0xA4C1E001, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x03}};
const CLSID CLSID_TestNodeA = {0xA4C1E001, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x04}};
const CLSID CLSID_TestNodeB = {0xA4C1E001, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x05}};

// Goes up through IXSerializable because Make comes back down by the same path; static_cast checks
// nothing, so the two must agree.
IXUnknown* MakeLetter()
{
    return static_cast<IXSerializable*>(new TestLetter());
}
IXUnknown* MakeLink()
{
    return static_cast<IXSerializable*>(new TestLink());
}
IXUnknown* MakeNodeA()
{
    return static_cast<IXSerializable*>(new TestNode(&NodeARecord()));
}
IXUnknown* MakeNodeB()
{
    return static_cast<IXSerializable*>(new TestNode(&NodeBRecord()));
}

namespace
{
// Size 0 here and no factory below: this record serves as an ancestor and is not instantiated.
constexpr HuxClassDescriptor kBase = {"ArchiveTestBase", 0, 0, &CLSID_TestBase, nullptr, 0, 0, 1, nullptr};
constexpr HuxClassDescriptor kLetter = {
    "ArchiveTestLetter", 0, sizeof(TestLetter), &CLSID_TestLetter, nullptr, 0, 0, 4, nullptr};
constexpr HuxClassDescriptor kLink = {
    "ArchiveTestLink", 0, sizeof(TestLink), &CLSID_TestLink, nullptr, 0, 0, 0, nullptr};
constexpr HuxClassDescriptor kNodeA = {
    "ArchiveTestA", 0, sizeof(TestNode), &CLSID_TestNodeA, nullptr, 0, 0, 2, nullptr};
constexpr HuxClassDescriptor kNodeB = {
    "ArchiveTestB", 0, sizeof(TestNode), &CLSID_TestNodeB, nullptr, 0, 0, 5, nullptr};
// The null in the class id's place is the point of this record; it borrows TestLetter's size.
constexpr HuxClassDescriptor kNoId = {
    "ArchiveTestNoId", 0, sizeof(TestLetter), nullptr, nullptr, 0, 0, 0, nullptr};

// A record that names itself as parent is a root. g_noId is a second root, outside the tree of
// g_base.
HuxClass g_base(&kBase, &g_base, nullptr);
HuxClass g_letter(&kLetter, &g_base, &MakeLetter);
HuxClass g_link(&kLink, &g_base, &MakeLink);
HuxClass g_nodeA(&kNodeA, &g_base, &MakeNodeA);
HuxClass g_nodeB(&kNodeB, &g_base, &MakeNodeB);
HuxClass g_noId(&kNoId, &g_noId, nullptr);

// The calls pass no separate count with this table, so the trailing nullptr marks its end.
const char* const kKinds[] = {"Plain", "Fancy", nullptr};

// data points at an element of the node's own fixups vector, so the node must be alive and that
// vector unchanged when this runs.
HRESULT RunNodeFixup(void* data, IXObjectInputStream*)
{
    TestNode::FixupOrder().push_back(static_cast<NodeFixup*>(data)->label);
    return S_OK;
}
} // namespace

HuxClass& BaseRecord()
{
    return g_base;
}
HuxClass& LetterRecord()
{
    return g_letter;
}
HuxClass& LinkRecord()
{
    return g_link;
}
HuxClass& NodeARecord()
{
    return g_nodeA;
}
HuxClass& NodeBRecord()
{
    return g_nodeB;
}
HuxClass& NoIdRecord()
{
    return g_noId;
}

void RegisterArchiveClasses()
{
    // The manager is held first, since GetInstance is used right after the engine's classes are
    // registered. g_noId is left out of the loop below: it has no id to be created by.
    HuxHoldApplicationObjectManager();
    HuxRegisterClasses();
    Huxmo* manager = Huxmo::GetInstance();
    for (HuxClass* record : {&g_base, &g_letter, &g_link, &g_nodeA, &g_nodeB})
        manager->RegisterCreatableClass(record);
}

uint32_t LiveTestObjects()
{
    // g_base is not in the sum because no factory makes an object of it. g_noId is, so objects
    // linked to it show up as leaks too.
    return g_letter.GetLiveCount() + g_link.GetLiveCount() + g_nodeA.GetLiveCount() + g_nodeB.GetLiveCount() +
           g_noId.GetLiveCount();
}

TestObject::TestObject(HuxClass* record) : m_pRecord(record)
{
    // Links the object into the live list of the record passed in, not of its C++ type; a TestNode
    // is thus counted under A or B.
    HuxClass::AddInstance(record, this);
}

TestLetter::TestLetter() : TestObject(&g_letter) {}

TestLetter* TestLetter::Make(const char* text)
{
    // No reference is taken here; the caller has to hold the result.
    TestLetter* letter = static_cast<TestLetter*>(static_cast<IXSerializable*>(MakeLetter()));
    letter->text = text;
    return letter;
}

TestLink::TestLink() : TestObject(&g_link) {}

TestLink* TestLink::Make(const char* label, IXSerializable* next)
{
    TestLink* link = static_cast<TestLink*>(static_cast<IXSerializable*>(MakeLink()));
    link->label = label;
    link->next = next;
    return link;
}

HRESULT TestLink::Write(IXObjectOutputStream* out)
{
    out->WriteString(label, "Label", 0);
    return out->WriteObject(next, "Next");
}

HRESULT TestLink::Read(IXObjectInputStream* in)
{
    // Statuses ignored on purpose: the reader must notice damage by itself.
    in->ReadString(&label, "Label");
    // Starts null so that a read which sets nothing leaves next empty. Attach then takes over the
    // reference that came with the object instead of adding one.
    IXSerializable* object = nullptr;
    in->ReadObject(&object, "Next");
    next.Attach(object);
    return S_OK;
}

// The record is a parameter because one C++ class stands behind two class ids.
TestNode::TestNode(HuxClass* record) : TestObject(record) {}

TestNode* TestNode::Make(HuxClass& record, const char* name)
{
    // The cast is unchecked, so a letter's or link's record would give a pointer of the wrong
    // type, and a record without a factory gives null.
    TestNode* node = static_cast<TestNode*>(static_cast<IXSerializable*>(record.CreateInstance()));
    node->name = name;
    return node;
}

std::vector<int>& TestNode::FixupOrder()
{
    // One list for the whole process. Nothing here empties it, so labels from successive reads
    // pile up until the caller clears it.
    static std::vector<int> order;
    return order;
}

HRESULT TestNode::Write(IXObjectOutputStream* out)
{
    // The order of these calls is the format that Read follows. Each array is preceded by its
    // count so that Read can size the vector first: weights {1, 2} and no tags give the count 2,
    // two floats, then the count 0 and no strings.
    out->WriteTag("NODE", 4, "Tag");
    out->WriteString(name, "Name", 0);
    out->WriteInt32(number, "Number", 0);
    out->WriteBool(flag, "Flag", 0);
    out->WriteGuid(id, "Id", 0);
    out->WriteEnum(kind, kKinds, "Kind", 0);
    out->WriteUint64(big, "Big", 0);
    out->WriteCount(static_cast<uint32_t>(weights.size()), "Weights");
    out->WriteFloat32s(weights.data(), static_cast<uint32_t>(weights.size()), "Weights");
    out->WriteCount(static_cast<uint32_t>(tags.size()), "Tags");
    out->WriteStrings(tags.data(), static_cast<uint32_t>(tags.size()), "Tags");
    out->WriteCount(static_cast<uint32_t>(blob.size()), "Blob");
    out->WriteData(blob.data(), static_cast<uint32_t>(blob.size()), "Blob");
    out->WriteCount(static_cast<uint32_t>(children.size()), "Children");
    for (const HuxPtr<IXSerializable>& child : children)
        out->WriteObject(child, "Child");
    out->WriteCount(static_cast<uint32_t>(fixups.size()), "Fixups");
    for (const NodeFixup& fixup : fixups)
    {
        out->WriteUint32(fixup.priority, "Priority", 0);
        out->WriteInt32(fixup.label, "Label", 0);
    }
    return S_OK;
}

HRESULT TestNode::Read(IXObjectInputStream* in)
{
    // Checked before any member is touched, so a wrong tag leaves the node as it was.
    if (FAILED(in->ExpectTag("NODE", 4, "Tag")))
        return E_FAIL;
    in->ReadString(&name, "Name");
    in->ReadInt32(&number, "Number");
    in->ReadBool(&flag, "Flag");
    in->ReadGuid(&id, "Id");
    in->ReadEnum(&kind, kKinds, "Kind");
    in->ReadUint64(&big, "Big");
    uint32_t count = 0;
    in->ReadCount(&count, "Weights");
    weights.resize(count);
    in->ReadFloat32s(weights.data(), count, "Weights");
    in->ReadCount(&count, "Tags");
    tags.resize(count);
    in->ReadStrings(tags.data(), count, "Tags");
    in->ReadCount(&count, "Blob");
    blob.resize(count);
    in->ReadData(blob.data(), count, "Blob");
    in->ReadCount(&count, "Children");
    children.resize(count);
    for (HuxPtr<IXSerializable>& child : children)
    {
        IXSerializable* object = nullptr;
        in->ReadObject(&object, "Child");
        child.Attach(object);
    }
    in->ReadCount(&count, "Fixups");
    fixups.resize(count);
    for (NodeFixup& fixup : fixups)
    {
        in->ReadUint32(&fixup.priority, "Priority");
        in->ReadInt32(&fixup.label, "Label");
    }
    // Queued in a second pass, after the vector has its final size and values: the reader is given
    // the elements' addresses, which a later resize could invalidate, and priorities that must
    // already be read.
    for (NodeFixup& fixup : fixups)
        in->AddFixup(&fixup, &RunNodeFixup, fixup.priority);
    return S_OK;
}

std::vector<uint8_t> StreamBytes(XMemoryStream* stream)
{
    return std::vector<uint8_t>(stream->GetData(), stream->GetData() + stream->GetSize());
}

HRESULT WriteArchive(IXSerializable* root, std::vector<uint8_t>& bytes, const CLSID* writerClass)
{
    HuxPtr<IXObjectOutputStream> writer;
    HRESULT hr =
        Huxmo::GetInstance()->CreateInstanceAs(writerClass != nullptr ? writerClass : &CLSID_XBinaryObjectOut,
                                               &IID_IXObjectOutputStream, writer.ReceiveVoid());
    if (FAILED(hr))
        return hr;
    HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
    writer->SetStream(stream);
    hr = writer->WriteObject(root, nullptr);
    // Copied whatever the write answered, so a test can look at the bytes of a failed write. If
    // the writer could not be created, bytes keeps its old content.
    bytes = StreamBytes(stream);
    return hr;
}

HRESULT ReadArchive(const std::vector<uint8_t>& bytes, HuxPtr<IXSerializable>& root)
{
    HuxPtr<IXObjectInputStream> reader;
    HRESULT hr = Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XBinaryObjectIn, &IID_IXObjectInputStream,
                                                        reader.ReceiveVoid());
    if (FAILED(hr))
        return hr;
    // The reader works on a copy, so the caller's vector is not tied to the stream. The size is
    // cut to 32 bits.
    HuxPtr<XMemoryStream> stream(
        XMemoryStream::CreateCopy(bytes.data(), static_cast<uint32_t>(bytes.size())));
    reader->SetStream(stream);
    IXSerializable* object = nullptr;
    hr = reader->ReadObject(&object, nullptr);
    // Attached even when the read failed, so an object handed out with a failure is still owned
    // and released.
    root.Attach(object);
    return hr;
}
} // namespace ArchiveTest
