/*
 * Moves a container's state to and from a stream, and from one container to another, by walking
 * the field descriptors on its class record. Write and Read visit the classes from the most
 * derived one upwards and stop before the root, so the two must keep the same order of tag, flags
 * and fields. Clone and CopyFrom share one copy routine that works on the record's list of all
 * fields instead. All four start from GetClass, so the factory's AttachToClass has to come first:
 * an unattached container counts as the root class, which has no fields.
 */
#include "XCtr/XContainer.h"

#include "XBase/HuxClassRegistrar.h"
#include "XBase/IXObjectInputStream.h"
#include "XBase/IXObjectOutputStream.h"
#include "XCtr/XCtrModule.h"
#include "XCtr/XFieldDescriptor.h"

const CLSID CLSID_XContainer = {0x5E1CD446, 0x48A3, 0x44FE, {0xA5, 0x5A, 0xE2, 0x47, 0xB8, 0xF5, 0xE7, 0x13}};

namespace
{
// Four characters with no terminator, so sizeof gives the exact tag length of 4.
constexpr char kBodyTag[4] = {'C', 'T', 'N', 'R'};

// The root has no fields: its registration only takes its index.
HRESULT RegisterContainerFields(HuxClass* record)
{
    return XContainerClass::CompleteRegistration(record);
}

constexpr HuxClassDescriptor kDescriptor = {
    "XContainer", 0, sizeof(XContainer), &CLSID_XContainer, &g_XCtrModule, 0, 0, 0, nullptr};
XContainerClass g_containerClass(&kDescriptor, &g_containerClass, &XContainerFactory<XContainer>,
                                 &RegisterContainerFields, kHuxKind_Container);
// Must stay below the record: statics in one source file are constructed in order, so the record
// exists before it is registered.
HuxClassRegistrar s_registrar(&g_containerClass);

// The classes whose own fields a body holds: from the container's class up to, not including,
// XContainer's record (or through a root of another tree).
template <class F> void ForEachBodyClass(XContainerClass* own, F&& visit)
{
    for (XContainerClass* at = own; at != nullptr && at != &g_containerClass; at = at->GetContainerParent())
        visit(at);
}

// The first class from the container's class upwards that declares a field with this index.
XContainerClass* FindDeclaringClass(XContainerClass* own, uint8_t fieldIndex)
{
    XContainerClass* found = nullptr;
    // The visitor cannot end the walk, so the test on found turns the remaining classes into empty
    // loops and keeps the most derived match.
    ForEachBodyClass(own,
                     [&](XContainerClass* at)
                     {
                         for (uint32_t i = 0; found == nullptr && i < at->GetOwnFieldCount(); ++i)
                             if (at->GetOwnField(i)->GetFieldIndex() == fieldIndex)
                                 found = at;
                     });
    return found;
}

// Whether a versioned field is in a body of this class version, per its attributes.
bool IsStored(const XFieldRecord* record, uint8_t version)
{
    if ((record->flags & kXField_Obsolete) != 0)
    {
        // Obsolete fields were stored before their "FromVersion"; without one, never.
        const XFieldAttribute* obsolete = record->FindAttribute("Obsolete");
        // With a FromVersion of 3, bodies of versions 0 to 2 hold the field and those from 3 on do
        // not.
        return obsolete != nullptr && version < XFieldFromVersion(obsolete);
    }
    const XFieldAttribute* schema = record->FindAttribute("Schema");
    // With a FromVersion of 2, a version 1 body lacks the field and a version 2 body has it;
    // without the attribute it is in every version.
    return schema == nullptr || version >= XFieldFromVersion(schema);
}

// Both containers must be of the record's class, since each descriptor is applied to both; the
// callers check this.
void CopyFields(XContainer* destination, XContainer* source, XContainerClass* record)
{
    for (uint32_t i = record->GetAllFieldCount(); i-- > 0;)
    {
        XFieldDescriptor* descriptor = record->GetAllField(i);
        if ((descriptor->GetFlags() & kXField_Obsolete) == 0)
            descriptor->Copy(destination, source);
    }
    // Only the stored bits move. Source 0x05 over destination 0x0A gives 0x07: bit 3 is cleared,
    // bits 0 and 2 are set, and the destination keeps its own bit 1.
    const uint8_t stored = source->GetInternalFlags() & XContainer::kStoredInternalFlags;
    destination->SetInternalFlags(
        static_cast<uint8_t>((destination->GetInternalFlags() & ~XContainer::kStoredInternalFlags) | stored));
}
} // namespace

HRESULT HuxSearchMatchStatus()
{
    // The top bit is set, so the value is negative as an HRESULT and ends the walk although it
    // reports a success.
    return static_cast<HRESULT>(0x90000005u);
}

XContainerClass* XContainer::GetStaticClass()
{
    return &g_containerClass;
}

HuxClass* XContainer::GetClass()
{
    return m_pLiveClass != nullptr ? m_pLiveClass : &g_containerClass;
}

const XString& XContainer::GetName()
{
    return HuxEmptyString;
}

void XContainer::AttachToClass(HuxClass* record)
{
    // Class indices stay below the 1024 handler slots, so the cast to 16 bits loses nothing.
    SetClassIndex(static_cast<uint16_t>(record->GetClassIndex()));
    HuxClass::AddInstance(record, this);
}

HRESULT XContainer::Write(IXObjectOutputStream* stream)
{
    stream->WriteTag(kBodyTag, sizeof(kBodyTag), "Tag");
    const uint8_t flags = GetInternalFlags() & kStoredInternalFlags;
    stream->WriteUint8(flags, "InternalFlags", flags == 0 ? 1 : 0);
    stream->WriteUint8(0, "UserFlags", 1);
    // Dynamic fields never travel in a body.
    stream->WriteUint8(0, "DxFieldCount", 1);

    ForEachBodyClass(XContainerClass::FromRecord(GetClass()),
                     [&](XContainerClass* at)
                     {
                         for (uint32_t i = 0; i < at->GetOwnFieldCount(); ++i)
                         {
                             XFieldDescriptor* descriptor = at->GetOwnField(i);
                             if ((descriptor->GetFlags() & (kXField_NotSerialised | kXField_Obsolete)) == 0)
                                 descriptor->Write(stream, this);
                         }
                     });
    return S_OK;
}

HRESULT XContainer::Read(IXObjectInputStream* stream)
{
    if (FAILED(stream->ExpectTag(kBodyTag, sizeof(kBodyTag), "Tag")))
        return E_FAIL;
    // Starts from the current flags, so a read that stores nothing leaves them as they were.
    uint8_t flags = GetInternalFlags();
    stream->ReadUint8(&flags, "InternalFlags");
    // Bits outside the stored mask are dropped from the stream's value and kept from the object.
    SetInternalFlags(
        static_cast<uint8_t>((GetInternalFlags() & ~kStoredInternalFlags) | (flags & kStoredInternalFlags)));
    uint8_t ignored = 0;
    stream->ReadUint8(&ignored, "UserFlags");
    stream->ReadUint8(&ignored, "DxFieldCount");

    XContainerClass* own = XContainerClass::FromRecord(GetClass());
    HRESULT damaged = S_OK;
    ForEachBodyClass(own,
                     [&](XContainerClass* at)
                     {
                         // Once damage is found this test also stops the loops of the classes
                         // still to be visited, so nothing more is read.
                         for (uint32_t i = 0; damaged == S_OK && i < at->GetOwnFieldCount(); ++i)
                         {
                             XFieldDescriptor* descriptor = at->GetOwnField(i);
                             const XFieldRecord* record = descriptor->GetRecord();
                             if ((record->flags & kXField_NotSerialised) != 0)
                                 continue;
                             // A field index may be declared at several levels, and the most
                             // derived declaration decides the version. If a class and its parent
                             // both declare index 4, the parent's field is judged by the derived
                             // class's version.
                             XContainerClass* declaring = FindDeclaringClass(own, record->fieldIndex);
                             const uint8_t version =
                                 stream->GetClassVersion(declaring != nullptr ? declaring : at);
                             // A field absent from this version is skipped without touching the
                             // stream, so the next read starts at the next stored field; the
                             // object keeps the value it had.
                             if (!IsStored(record, version))
                                 continue;
                             // Obsolete values are consumed and dropped.
                             XContainer* into = (record->flags & kXField_Obsolete) != 0 ? nullptr : this;
                             // Read failures of the stream are not looked at; a count that cannot be real
                             // means the body is damaged and reading it further would only spread the damage.
                             if (descriptor->Read(stream, into) == E_OUTOFMEMORY)
                                 damaged = E_OUTOFMEMORY;
                         }
                     });
    return damaged;
}

XContainer* XContainer::Clone()
{
    XContainerClass* record = XContainerClass::FromRecord(GetClass());
    if (record == nullptr)
        return nullptr;
    IXUnknown* made = record->CreateInstance();
    if (made == nullptr)
        return nullptr;
    // Container factories hand out the serialisable part.
    XContainer* copy = FromSerializable(static_cast<IXSerializable*>(made));
    if (copy->GetClass() != record)
    {
        // The new object has count 0, so taking and releasing one reference is what destroys it.
        copy->AddRef();
        copy->Release();
        return nullptr;
    }
    CopyFields(copy, this, record);
    return copy;
}

HRESULT XContainer::CopyFrom(XContainer* other)
{
    XContainerClass* record = XContainerClass::FromRecord(GetClass());
    // The class must be exactly the same; even a derived class is refused.
    if (other == nullptr || record == nullptr || other->GetClass() != record)
        return E_INVALIDARG;
    // Copying onto itself succeeds without running any descriptor.
    if (other != this)
        CopyFields(this, other, record);
    return S_OK;
}
