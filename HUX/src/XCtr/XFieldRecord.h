// The static description of one container field (XFieldRecord) and what it points at: the
// "Schema" / "Obsolete" attributes with their settings, and the sub-type record of enumerations
// and element classes. A class declares its fields once, as a table of XFieldEntry rows in
// field order (a record plus the descriptor kind that serves it); the descriptors' Field
// builders fill the rows from member pointers, so offsets, getters and type infos cannot
// disagree with the class, and XContainerClass::RegisterFields walks the table.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "XBase/TypeInfo.h"
#include "XCtr/XContainer.h"

// Field record flags.
constexpr uint8_t kXField_MultiValue = 0x01;
constexpr uint8_t kXField_NotSerialised = 0x04; // neither written nor read
constexpr uint8_t kXField_Declared = 0x08;      // set on every declared field
constexpr uint8_t kXField_Obsolete = 0x20;      // never written or copied; skipped on reading
constexpr uint8_t kXField_RawBytes = 0x40;      // some multi-value fields of raw bytes

// One setting of an attribute: value first, then its key, for example ("4", "FromVersion").
struct XFieldSetting
{
    const char* value;
    const char* key;
};

// "Schema" or "Obsolete", with a list of settings ending in {nullptr, nullptr}.
struct XFieldAttribute
{
    const char* name;
    const XFieldSetting* settings;
};

// g_SubType_<Name>: an enumeration's name and item table, or an element class's name (no table).
struct XSubTypeRecord
{
    const char* name;
    uintptr_t reserved;       // always 0
    const char* const* items; // null-terminated, or null
};

// Getters and setters are kept erased; each descriptor casts back to the form it was made from.
typedef void (XContainer::*XFieldAccessor)();

// A scalar default: the value's bits in the low bytes.
struct XFieldDefault
{
    uint64_t bits = 0;

    constexpr XFieldDefault() = default;
    template <class T>
    requires(std::is_arithmetic_v<T> || std::is_enum_v<T>) constexpr XFieldDefault(T value)
        : bits(Widen(value))
    {
    }

    template <class T> constexpr T As() const
    {
        using U = UnsignedOfSize<sizeof(T)>;
        return std::bit_cast<T>(static_cast<U>(bits));
    }

private:
    template <size_t N>
    using UnsignedOfSize = std::conditional_t<
        N == 1, uint8_t,
        std::conditional_t<N == 2, uint16_t, std::conditional_t<N == 4, uint32_t, uint64_t>>>;
    template <class T> static constexpr uint64_t Widen(T value)
    {
        return static_cast<uint64_t>(std::bit_cast<UnsignedOfSize<sizeof(T)>>(value));
    }
};

struct XFieldRecord
{
    const char* name;
    uint16_t offset;    // of the value inside the container
    uint8_t fieldIndex; // numbering continues the parent class's
    uint8_t flags;
    XBase::TypeInfo* typeInfo;
    const XSubTypeRecord* subType;
    const XFieldAttribute* attributes; // ends with a null name; or null
    XFieldAccessor getter;             // single-value fields only; null reads the memory
    XFieldAccessor setter;             // single-value fields only; null writes the memory
    XFieldDefault defaultValue;        // single-value scalar fields only

    // The enumeration's item table, or null.
    const char* const* GetItems() const { return subType != nullptr ? subType->items : nullptr; }
    // The first attribute with exactly this name, or null.
    const XFieldAttribute* FindAttribute(const char* attributeName) const;
};

// The low 8 bits of the decimal "FromVersion" setting; 0 when there is none.
uint8_t XFieldFromVersion(const XFieldAttribute* attribute);

// What a Field builder takes besides the member: extra flags, sub-type, attributes, default.
struct XFieldOptions
{
    uint8_t flags = 0;
    const XSubTypeRecord* subType = nullptr;
    const XFieldAttribute* attributes = nullptr;
    XFieldDefault defaultValue = {};
};

// Stops the program: a member whose offset from the container part no record can hold.
[[noreturn]] void XFieldOffsetOutOfRange(ptrdiff_t offset);

// Byte offset of a member from the container part of its class. Simple data-member pointers
// are plain offsets in the ABIs the engine is built for (Itanium: GCC and Clang). A class that
// fits 64 KiB keeps every member below it; a member of a base laid out ahead of the container
// part would give a negative offset, which every build refuses rather than wrap.
template <class C, class M> uint16_t XFieldOffsetOf(M C::*member)
{
    static_assert(std::is_base_of_v<XContainer, C>, "fields belong to containers");
    static_assert(sizeof(C) <= 0x10000, "a container's fields lie within the 16-bit offsets of their records");
    M XContainer::*fromBase = static_cast<M XContainer::*>(member);
    static_assert(sizeof(fromBase) == sizeof(ptrdiff_t), "data-member pointers are offsets");
    const ptrdiff_t offset = std::bit_cast<ptrdiff_t>(fromBase);
    if (offset < 0 || offset > 0xFFFF)
        XFieldOffsetOutOfRange(offset);
    return static_cast<uint16_t>(offset);
}

class XFieldDescriptor;
struct XFieldEntry;

// Makes the descriptor of one table row; null when memory runs out.
typedef XFieldDescriptor* (*XFieldMakeFunc)(const XFieldEntry* entry);

// One row of a class's field table: the field's record, the descriptor kind that serves it, and
// the descriptor default a record cannot carry (a string or structured value, or null). The
// descriptor keeps a pointer to the row, so tables are static.
struct XFieldEntry : XFieldRecord
{
    XFieldMakeFunc make = nullptr;
    const void* valueDefault = nullptr;
};

// A record with everything but the accessors.
inline XFieldRecord XMakeFieldRecord(const char* name, uint16_t offset, uint8_t index, XBase::TypeInfo* type,
                                     const XFieldOptions& options)
{
    return XFieldRecord{name,
                        offset,
                        index,
                        static_cast<uint8_t>(options.flags | kXField_Declared),
                        type,
                        options.subType,
                        options.attributes,
                        nullptr,
                        nullptr,
                        options.defaultValue};
}

// A table row for a record, served by descriptors that make creates.
inline XFieldEntry XMakeFieldEntry(XFieldMakeFunc make, const XFieldRecord& record)
{
    return XFieldEntry{record, make, nullptr};
}
