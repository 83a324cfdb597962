// XContainer: the base of every serialisable engine object (scene nodes, shaders, resource
// records, the bundler's project records). A container class declares its fields once, as
// field descriptors on its class record; writing and reading the "CTNR" body, cloning and
// copying are all driven by that list. Containers are counted heap objects made by their
// class's factory; the flag word's high byte holds the internal flags (0x0D of it is stored).
#pragma once

#include <cstdint>
#include <new>

#include "XBase/HuxClass.h"
#include "XBase/HuxObject.h"
#include "XBase/XString.h"
#include "XCtr/XContainerClass.h"

extern const CLSID CLSID_XContainer;

// Answered by a search handler that found its match; it stops the action walk.
HRESULT HuxSearchMatchStatus();

class XContainer : public HuxObject<IXSerializable, HUX::OnHeapWithID>
{
public:
    // The internal-flag bits a body stores ("InternalFlags"); bit 1 is set at creation only.
    static constexpr uint8_t kStoredInternalFlags = 0x0D;
    static constexpr uint32_t kInternalFlagsShift = 24;

    HUX_BEGIN_INTERFACE_TABLE(XContainer)
    HUX_INTERFACE_ENTRY(IXSerializable)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXSerializable)
    HUX_END_INTERFACE_TABLE()

    // The record the factory linked the container into (XContainer's own when none did).
    HuxClass* GetClass() override;
    // The "CTNR" body: tag, internal flags, two zero bytes, then the fields of the most derived
    // class first. Answers 0.
    HRESULT Write(IXObjectOutputStream* stream) override;
    // Answers 0, 0x80004005 when the tag is wrong (nothing read after it), or E_OUTOFMEMORY
    // when an array field's stored count cannot be real (the rest of the body is left unread).
    HRESULT Read(IXObjectInputStream* stream) override;
    // The base has no name: the shared empty string.
    virtual const XString& GetName();

    // A new container of the same class (count 0) holding copies of every non-obsolete field
    // and the stored internal flags; null when the class makes none.
    XContainer* Clone();
    // The same copy into this container from another of the same class; E_INVALIDARG else.
    HRESULT CopyFrom(XContainer* other);

    uint8_t GetInternalFlags() const { return static_cast<uint8_t>(GetFlags() >> kInternalFlagsShift); }
    void SetInternalFlags(uint8_t flags)
    {
        SetFlags((GetFlags() & ~(0xFFu << kInternalFlagsShift)) | (uint32_t(flags) << kInternalFlagsShift));
    }

    static XContainerClass* GetStaticClass();
    // The container behind the serialisable part a container factory hands out.
    static XContainer* FromSerializable(IXSerializable* object) { return static_cast<XContainer*>(object); }

    // ---- interface-array fields, named by the field's byte offset in the container ----
    // Appends one item with a reference taken; E_INVALIDARG when the field holds another kind.
    static HRESULT AppendToArrayField(XContainer* container, uint32_t offset, IXSerializable* item);
    static HRESULT AppendToArrayField(XContainer* container, uint32_t offset, IXUnknown* item);
    // Replaces the item at index (below the count), releasing the one it held.
    static HRESULT SetArrayFieldItem(XContainer* container, uint32_t offset, IXSerializable* item,
                                     uint32_t index);
    static HRESULT SetArrayFieldItem(XContainer* container, uint32_t offset, IXUnknown* item, uint32_t index);
    // Removes n items from index (index + n at most the count), keeping the order of the rest.
    static HRESULT RemoveArrayFieldItems(XContainer* container, uint32_t offset, uint32_t index, uint32_t n);

protected:
    XContainer() = default;
    ~XContainer() override = default;

    // The factory's step: cache the class index and join the class's live list.
    void AttachToClass(HuxClass* record);

    template <class T> friend IXUnknown* XContainerFactory();
};

// The factory of container class T (T::GetStaticClass() names its record): a new T with count 0,
// linked into its class. The class is initialised first so the cached index is its final one.
template <class T> IXUnknown* XContainerFactory()
{
    HuxClass* record = T::GetStaticClass();
    if (!record->IsInitialised())
        HuxClass::Initialise(record);
    T* object = new (std::nothrow) T();
    if (object == nullptr)
        return nullptr;
    static_cast<XContainer*>(object)->AttachToClass(record);
    return static_cast<IXSerializable*>(object);
}
