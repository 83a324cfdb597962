// The integer type infos: 8-, 16-, 32- and 64-bit values, four-character codes and 64-bit bit
// sets. They differ only in width and signedness, so one template does the work and each named
// type is a thin class that fixes its id, name and type code. Text is decimal; reading text
// never fails (what is not a number reads as 0) and keeps the low bits that fit the width.
#pragma once

#include <cstdint>

#include "XBase/PrimitiveTypeInfo.h"

namespace XBase
{
template <class T> class IntegerTypeInfo : public PrimitiveTypeInfo
{
public:
    HRESULT WriteValues(IXObjectOutputStream* stream, const void* values, const char* name, uint32_t count,
                        const char* const* items) override;
    HRESULT ReadValues(IXObjectInputStream* stream, void* values, const char* name, uint32_t count,
                       const char* const* items) override;
    HRESULT ToString(XString& out, const void* value, const char* const* items) override;
    HRESULT FromString(void* out, const char* text, const char* const* items) override;
    void WriteText(XTextStream& text, const void* value, const char* const* items) override;

protected:
    constexpr IntegerTypeInfo(uint16_t typeId, const char* name, uint16_t typeCode)
        : PrimitiveTypeInfo(typeId, name, typeCode, sizeof(T))
    {
    }
};

extern template class IntegerTypeInfo<uint8_t>;
extern template class IntegerTypeInfo<int8_t>;
extern template class IntegerTypeInfo<uint16_t>;
extern template class IntegerTypeInfo<int16_t>;
extern template class IntegerTypeInfo<uint32_t>;
extern template class IntegerTypeInfo<int32_t>;
extern template class IntegerTypeInfo<uint64_t>;

class Uint8TypeInfo final : public IntegerTypeInfo<uint8_t>
{
public:
    constexpr Uint8TypeInfo() : IntegerTypeInfo(kTypeId_Uint8, "Uint8", 0xE11B) {}
};
class Int8TypeInfo final : public IntegerTypeInfo<int8_t>
{
public:
    constexpr Int8TypeInfo() : IntegerTypeInfo(kTypeId_Int8, "Int8", 0xE0DB) {}
};
class Uint16TypeInfo final : public IntegerTypeInfo<uint16_t>
{
public:
    constexpr Uint16TypeInfo() : IntegerTypeInfo(kTypeId_Uint16, "Uint16", 0xE19B) {}
};
class Int16TypeInfo final : public IntegerTypeInfo<int16_t>
{
public:
    constexpr Int16TypeInfo() : IntegerTypeInfo(kTypeId_Int16, "Int16", 0xE15B) {}
};
class Uint32TypeInfo final : public IntegerTypeInfo<uint32_t>
{
public:
    constexpr Uint32TypeInfo() : IntegerTypeInfo(kTypeId_Uint32, "Uint32", 0xE21B) {}
};
// Four-character codes are 32-bit unsigned values to every operation here.
class XFourCCTypeInfo final : public IntegerTypeInfo<uint32_t>
{
public:
    constexpr XFourCCTypeInfo() : IntegerTypeInfo(kTypeId_XFourCC, "XFourCC", 0xE25B) {}
};
class Int32TypeInfo final : public IntegerTypeInfo<int32_t>
{
public:
    constexpr Int32TypeInfo() : IntegerTypeInfo(kTypeId_Int32, "Int32", 0xE1DB) {}
};
class Uint64TypeInfo final : public IntegerTypeInfo<uint64_t>
{
public:
    constexpr Uint64TypeInfo() : IntegerTypeInfo(kTypeId_Uint64, "Uint64", 0xE2DB) {}
};
// 64-bit bit sets travel and print as unsigned 64-bit values.
class Bitfield64TypeInfo final : public IntegerTypeInfo<uint64_t>
{
public:
    constexpr Bitfield64TypeInfo() : IntegerTypeInfo(kTypeId_Bitfield64, "Bitfield64", 0xE6DB) {}
};

extern constinit Uint8TypeInfo g_Uint8TypeInfo;
extern constinit Int8TypeInfo g_Int8TypeInfo;
extern constinit Uint16TypeInfo g_Uint16TypeInfo;
extern constinit Int16TypeInfo g_Int16TypeInfo;
extern constinit Uint32TypeInfo g_Uint32TypeInfo;
extern constinit XFourCCTypeInfo g_XFourCCTypeInfo;
extern constinit Int32TypeInfo g_Int32TypeInfo;
extern constinit Uint64TypeInfo g_Uint64TypeInfo;
extern constinit Bitfield64TypeInfo g_Bitfield64TypeInfo;
} // namespace XBase
