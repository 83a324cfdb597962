// A type info describes one kind of value a container field can hold: name, size, alignment
// and a small type id, and how arrays of such values travel through object streams and turn
// into text and back. Field descriptors never touch a value themselves; they hand its address
// here. Primitive types carry fixed ids 1..20; every other type info and class record takes
// the next id from one process-wide counter as it is constructed (21 first).
#pragma once

#include <cstdint>

#include "XBase/MemberInfo.h"

class IXObjectOutputStream;
class IXObjectInputStream;
class XString;

namespace XBase
{
class FieldInfo;

// The fixed ids of the primitive types; 2, 12, 14 and 16 are not used.
constexpr uint16_t kTypeId_Container = 1;
constexpr uint16_t kTypeId_Boolean = 3;
constexpr uint16_t kTypeId_Uint8 = 4;
constexpr uint16_t kTypeId_Int8 = 5;
constexpr uint16_t kTypeId_Uint16 = 6;
constexpr uint16_t kTypeId_Int16 = 7;
constexpr uint16_t kTypeId_Uint32 = 8;
constexpr uint16_t kTypeId_XFourCC = 9;
constexpr uint16_t kTypeId_Int32 = 10;
constexpr uint16_t kTypeId_Uint64 = 11;
constexpr uint16_t kTypeId_Float32 = 13;
constexpr uint16_t kTypeId_String = 15;
constexpr uint16_t kTypeId_Bitfield64 = 17;
constexpr uint16_t kTypeId_Interface = 18;
constexpr uint16_t kTypeId_Pointer = 19;
constexpr uint16_t kTypeId_Enum = 20;
// The id the first counted type info or class record receives.
constexpr uint16_t kTypeId_FirstCounted = 21;

class TypeInfo : public MemberInfo
{
public:
    // Takes the next id from the process-wide counter.
    TypeInfo();
    ~TypeInfo() override = default;
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    uint16_t GetTypeId() const { return m_typeId; }
    // The descriptor's name ("" without a descriptor).
    const char* GetName();
    // The id the counter handed out last (20 before any counted construction).
    static uint16_t GetLastTypeId();

    // The member field infos of a structured type, with their number in *count; null (count
    // untouched) for every other type.
    virtual FieldInfo** GetFields(uint32_t* count);
    virtual uint32_t GetFieldCount();
    virtual HRESULT Reserved1();
    virtual HRESULT Reserved2();
    virtual HRESULT Reserved3();
    virtual HRESULT Reserved4();
    virtual HRESULT Reserved5();
    virtual HRESULT Reserved6();

    // count values laid out at the type's size from `values`, each under `name`; items is the
    // null-terminated item table of an enumeration (null otherwise). A null `values` given to
    // ReadValues makes the stream skip count values.
    virtual HRESULT WriteValues(IXObjectOutputStream* stream, const void* values, const char* name,
                                uint32_t count, const char* const* items);
    virtual HRESULT ReadValues(IXObjectInputStream* stream, void* values, const char* name, uint32_t count,
                               const char* const* items);
    // One value as text, and back.
    virtual HRESULT ToString(XString& out, const void* value, const char* const* items);
    virtual HRESULT FromString(void* out, const char* text, const char* const* items);
    virtual HRESULT Reserved7();
    virtual HRESULT Reserved8();

protected:
    // For the primitive types, whose ids are fixed.
    constexpr explicit TypeInfo(uint16_t fixedTypeId) : m_typeId(fixedTypeId) {}

    // Next record on whichever record list a class record is on; unused by other type infos.
    HuxClass* m_pLink = nullptr;
    uint16_t m_typeId;
};
} // namespace XBase
