/*
 * Turns a live container into the bytes of an older archive, in two passes. Bytes() first has
 * WriteArchive serialise an OlderBody in the root's place, which walks the class chain and writes
 * just the fields that each class's version stored. It then decodes the type records that follow
 * the archive header and overwrites versions or class ids in place. Both passes consult
 * m_versions, so At and Unrecorded have to be called before Bytes() or Read().
 */
#include "HUX/src/XS/XSOlderArchive.h"

#include <algorithm>

#include "XBase/HuxClass.h"
#include "XBase/HuxObject.h"
#include "XBase/IXObjectOutputStream.h"
#include "XBase/TypeInfo.h"
#include "XBase/XObjectArchiveFormat.h"
#include "XCtr/XContainerClass.h"
#include "XCtr/XFieldDescriptor.h"

namespace XSTest
{
namespace
{
constexpr char kBodyTag[4] = {'C', 'T', 'N', 'R'};
// The largest single value of a scene field: a 4 x 4 matrix.
constexpr size_t kLargestValue = 64;

// Stands in the archive for the root: today's class record, an older body.
class OlderBody final : public HuxObject<IXSerializable, HUX::OnHeap>
{
public:
    // The root is held as a plain pointer, so it must outlive this object; both lists are copied.
    OlderBody(XContainer* root, const std::vector<OlderArchive::Version>& versions,
              const std::vector<OlderArchive::Value>& dropped)
        : m_root(root), m_versions(versions), m_dropped(dropped)
    {
    }

    HUX_BEGIN_INTERFACE_TABLE(OlderBody)
    HUX_INTERFACE_ENTRY_AS(IID_IXUnknown, IXSerializable)
    HUX_INTERFACE_ENTRY(IXTypedObject)
    HUX_INTERFACE_ENTRY(IXSerializable)
    HUX_END_INTERFACE_TABLE()

    HuxClass* GetClass() override { return m_root->GetClass(); }
    HRESULT Read(IXObjectInputStream*) override { return E_NOTIMPL; }

    // The container body as the older program wrote it.
    HRESULT Write(IXObjectOutputStream* stream) override
    {
        stream->WriteTag(kBodyTag, sizeof(kBodyTag), "Tag");
        // Runtime-only bits are masked off, so they never reach the archive.
        const uint8_t flags = m_root->GetInternalFlags() & XContainer::kStoredInternalFlags;
        stream->WriteUint8(flags, "InternalFlags", flags == 0 ? 1 : 0);
        stream->WriteUint8(0, "UserFlags", 1);
        stream->WriteUint8(0, "DxFieldCount", 1);
        // Goes from the root's own class up to, but not including, XContainer, whose part is the
        // tag and the three bytes above. Each class is judged by its own version, so a version 1
        // class can sit on a parent written as today's.
        for (XContainerClass* at = XContainerClass::FromRecord(GetClass());
             at != nullptr && at != XContainer::GetStaticClass(); at = at->GetContainerParent())
        {
            const uint8_t version = VersionOf(at);
            for (uint32_t i = 0; i < at->GetOwnFieldCount(); ++i)
            {
                XFieldDescriptor* field = at->GetOwnField(i);
                const XFieldRecord* record = field->GetRecord();
                // A skipped field leaves no placeholder. IsStored therefore has to agree with the
                // reader for the recorded version, or the reader would take the next field's bytes
                // for this one.
                if ((record->flags & kXField_NotSerialised) != 0 || !OlderArchive::IsStored(record, version))
                    continue;
                // An obsolete field is not read from the root; its value comes from the test's
                // list or from zeros.
                if ((record->flags & kXField_Obsolete) != 0)
                    WriteDropped(stream, field);
                else
                    field->Write(stream, m_root);
            }
        }
        return S_OK;
    }

private:
    // The first entry with a version wins. An Unrecorded entry holds -1, fails the second test and
    // falls through to the current version, so that class's body is written in today's form.
    uint8_t VersionOf(HuxClass* record) const
    {
        for (const OlderArchive::Version& entry : m_versions)
            if (entry.record == record && entry.version >= 0)
                return static_cast<uint8_t>(entry.version);
        return record->GetDescriptor()->version;
    }

    // Finds the test's value by field name. The element type given to Dropped must match the
    // field's, because the bytes are passed on without a size check.
    void WriteDropped(IXObjectOutputStream* stream, XFieldDescriptor* field) const
    {
        const auto given = std::find_if(m_dropped.begin(), m_dropped.end(),
                                        [&](const OlderArchive::Value& v)
                                        { return std::strcmp(v.name, field->GetName()) == 0; });
        const bool isArray = (field->GetFlags() & kXField_MultiValue) != 0;
        // Text goes through an XString, since the stored bytes are characters and not a string
        // value. With no entry, or one that is not text, the field is written as an empty string.
        if (!isArray && field->GetTypeInfo()->GetTypeId() == XBase::kTypeId_String)
        {
            const XString text(given != m_dropped.end() && given->text ? given->bytes.c_str() : "");
            field->GetTypeInfo()->WriteValues(stream, &text, field->GetName(), 1, field->GetItems());
            return;
        }
        alignas(16) uint8_t zeros[kLargestValue] = {};
        const void* bytes = given != m_dropped.end() ? static_cast<const void*>(given->bytes.data()) : zeros;
        // Without an entry an array gets count 0 and a single field gets one zero value, so the
        // zero buffer never has to cover more than one element.
        const uint32_t count = given != m_dropped.end() ? given->count : (isArray ? 0 : 1);
        if (!isArray)
        {
            // One value is written whatever count was given, so a list for a single field must not
            // be empty.
            field->GetTypeInfo()->WriteValues(stream, bytes, field->GetName(), 1, field->GetItems());
            return;
        }
        stream->WriteCount(count, field->GetName());
        // One-byte elements go out as one block of count bytes; wider ones go through the type's
        // own writer.
        if (field->GetValueSize() == 1)
            stream->WriteData(bytes, count, field->GetName());
        else
            field->GetTypeInfo()->WriteValues(stream, bytes, field->GetName(), count, nullptr);
    }

    XContainer* m_root;
    std::vector<OlderArchive::Version> m_versions;
    std::vector<OlderArchive::Value> m_dropped;
};
} // namespace

OlderArchive& OlderArchive::At(HuxClass* record, uint8_t version)
{
    m_versions.push_back({record, version});
    return *this;
}

OlderArchive& OlderArchive::Unrecorded(HuxClass* record)
{
    m_versions.push_back({record, -1});
    return *this;
}

// With "Obsolete" from version 6, version 5 holds the field (5 < 6) and version 6 does not. With
// "Schema" from version 4, version 3 lacks it and version 4 has it. An obsolete field without the
// attribute counts as not stored; a current field without "Schema" counts as stored in every
// version.
bool OlderArchive::IsStored(const XFieldRecord* record, uint8_t version)
{
    if ((record->flags & kXField_Obsolete) != 0)
    {
        const XFieldAttribute* obsolete = record->FindAttribute("Obsolete");
        return obsolete != nullptr && version < XFieldFromVersion(obsolete);
    }
    const XFieldAttribute* schema = record->FindAttribute("Schema");
    return schema == nullptr || version >= XFieldFromVersion(schema);
}

std::vector<uint8_t> OlderArchive::Bytes() const
{
    HuxPtr<OlderBody> body(new OlderBody(m_root, m_versions, m_dropped));
    std::vector<uint8_t> bytes = WriteArchive(body);
    // Too short to hold a header, so there are no type records to patch.
    if (bytes.size() < kObjectArchiveHeaderSize)
        return bytes;
    ObjectArchiveHeader header;
    header.Decode(bytes.data());
    for (uint32_t i = 0; i < header.typeCount; ++i)
    {
        const size_t at = kObjectArchiveHeaderSize + size_t(i) * kObjectArchiveTypeRecordSize;
        // Stops at a record that would run past the end, whatever count the header gives.
        if (at + kObjectArchiveTypeRecordSize > bytes.size())
            break;
        ObjectArchiveTypeRecord type;
        type.Decode(bytes.data() + at);
        for (const Version& entry : m_versions)
        {
            const CLSID* id = entry.record->GetClassId();
            if (id == nullptr || !(*id == type.classId))
                continue;
            // An unrecorded class keeps its record but gets a made-up class id. The record's index
            // forms the last byte, so two such records among the first 256 do not share an id.
            if (entry.version >= 0)
                type.version = static_cast<uint8_t>(entry.version);
            else
                type.classId = {0x0BADC1A5, 0x0000, 0x0000, {0, 0, 0, 0, 0, 0, 0, static_cast<uint8_t>(i)}};
        }
        // The record keeps its size, so nothing after it moves.
        type.Encode(bytes.data() + at);
    }
    return bytes;
}
} // namespace XSTest
