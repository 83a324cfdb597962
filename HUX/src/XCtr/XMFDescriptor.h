// Multi-value field descriptors: the container holds, at the field's offset, one counted
// copy-on-write array (HuxArray of the kind that suits the element type). The descriptor moves
// the whole array through object streams in one call, shares it on copy, compares and prints
// it, and hands out its elements for reading or writing. Element type: the record's type info.
#pragma once

#include <type_traits>

#include "XCtr/HuxArrayRef.h"
#include "XCtr/XFieldDescriptor.h"

class XMFDescriptor : public XFieldDescriptor
{
public:
    // PrepareElements flags.
    static constexpr uint32_t kPrepare_Discard = 0x01;       // no copy when a new array is needed
    static constexpr uint32_t kPrepare_Relative = 0x02;      // n is added to the current count
    static constexpr uint32_t kPrepare_GrowOnly = 0x04;      // never fewer than the current count
    static constexpr uint32_t kPrepare_EmptyToShared = 0x08; // 0 elements in place: the shared empty

    using XFieldDescriptor::XFieldDescriptor;

    // Shares the source's array.
    HRESULT Copy(XContainer* destination, XContainer* source) override;
    // Same count and the same bytes over count x element size.
    bool Equals(XContainer* a, XContainer* b) override;
    HRESULT SetFromFloats(XContainer* container, uint32_t mask, const float* values) override;
    // "Float32[3] { 1.000000, 2.000000, 3.000000 }"; without a container "Float32[0] { }".
    HRESULT WriteText(XTextStream& text, XContainer* container) override;
    // WriteCount, then the elements in one call.
    HRESULT Write(IXObjectOutputStream* stream, XContainer* container) override;
    // ReadCount, then the elements in one call; a stored 0 leaves the field as it is. A count
    // that cannot be real (its bytes overflow, or exceed what the stream has left) answers
    // E_OUTOFMEMORY, logs, and changes nothing.
    HRESULT Read(IXObjectInputStream* stream, XContainer* container) override;

    // The first element and the count, without copying.
    const void* GetElements(XContainer* container, uint32_t* count);
    // Makes the array writable with a new count; answers its first element (null when memory
    // runs out, the field then unchanged). *oldCount (when given) is the count before.
    void* PrepareElements(XContainer* container, uint32_t n, uint32_t flags, uint32_t* oldCount);

    HuxArray*& GetArray(XContainer* container)
    {
        return *static_cast<HuxArray**>(GetValueAddress(container));
    }
    // The array kind the element type needs.
    HuxArrayManager& GetKindManager() const;
    // Bytes one element takes at least in a stored archive: its size for plain values, one
    // for references and strings (numbers), four for pointer placeholders.
    uint32_t GetStoredElementBytes() const;

    // A record for an array member (HuxArrayRef<...> or HuxArray*) of elements of the type.
    template <class C, class M>
    static XFieldRecord Field(const char* name, M C::*member, uint8_t index, XBase::TypeInfo* type,
                              const XFieldOptions& options = {})
    {
        static_assert(std::is_same_v<M, HuxArray*> || std::is_same_v<M, HuxArrayRef<HuxArray>> ||
                          std::is_same_v<M, HuxArrayRef<HuxContainerArray>> ||
                          std::is_same_v<M, HuxArrayRef<HuxInterfaceArray>> ||
                          std::is_same_v<M, HuxArrayRef<HuxStringArray>>,
                      "array fields hold one array pointer");
        XFieldOptions multi = options;
        multi.flags |= kXField_MultiValue;
        return XMakeFieldRecord(name, XFieldOffsetOf(member), index, type, multi);
    }

    // The record of an array the class no longer has: older archives stored a count and that
    // many elements of the type; no member, so reading consumes and drops them.
    static XFieldRecord ObsoleteRecord(const char* name, uint8_t index, XBase::TypeInfo* type,
                                       const XFieldOptions& options = {})
    {
        XFieldOptions obsolete = options;
        obsolete.flags |= kXField_MultiValue | kXField_Obsolete;
        return XMakeFieldRecord(name, 0, index, type, obsolete);
    }

protected:
    // Checks a stored count before room is made for it.
    HRESULT CheckStoredCount(IXObjectInputStream* stream, uint32_t n) const;
};
