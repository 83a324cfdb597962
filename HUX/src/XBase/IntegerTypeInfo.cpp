/*
 * Gives the integer type infos their behaviour: binary or XML transfer through the object streams,
 * conversion to and from decimal text, and output to a text stream. Each template method casts the
 * untyped value pointer to its element type. Transfers then pick a stream operation by overload,
 * while the text paths branch on width and signedness at compile time. The shared objects defined
 * here add no state of their own, and the table of item names is ignored throughout.
 */
#include "XBase/IntegerTypeInfo.h"

#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "XBase/IXObjectInputStream.h"
#include "XBase/IXObjectOutputStream.h"
#include "XBase/XString.h"
#include "XBase/XTextStream.h"

namespace XBase
{
// constinit makes the compiler reject any of these that would need run-time construction, so
// static initialisers in other translation units can use them whatever the initialisation order.
constinit Uint8TypeInfo g_Uint8TypeInfo;
constinit Int8TypeInfo g_Int8TypeInfo;
constinit Uint16TypeInfo g_Uint16TypeInfo;
constinit Int16TypeInfo g_Int16TypeInfo;
constinit Uint32TypeInfo g_Uint32TypeInfo;
constinit XFourCCTypeInfo g_XFourCCTypeInfo;
constinit Int32TypeInfo g_Int32TypeInfo;
constinit Uint64TypeInfo g_Uint64TypeInfo;
constinit Bitfield64TypeInfo g_Bitfield64TypeInfo;

namespace
{
// One array call per field, by element type.
HRESULT WriteArray(IXObjectOutputStream* s, const uint8_t* v, uint32_t n, const char* name)
{
    return s->WriteUint8s(v, n, name);
}
HRESULT WriteArray(IXObjectOutputStream* s, const int8_t* v, uint32_t n, const char* name)
{
    return s->WriteInt8s(v, n, name);
}
HRESULT WriteArray(IXObjectOutputStream* s, const uint16_t* v, uint32_t n, const char* name)
{
    return s->WriteUint16s(v, n, name);
}
HRESULT WriteArray(IXObjectOutputStream* s, const int16_t* v, uint32_t n, const char* name)
{
    return s->WriteInt16s(v, n, name);
}
HRESULT WriteArray(IXObjectOutputStream* s, const uint32_t* v, uint32_t n, const char* name)
{
    return s->WriteUint32s(v, n, name);
}
HRESULT WriteArray(IXObjectOutputStream* s, const int32_t* v, uint32_t n, const char* name)
{
    return s->WriteInt32s(v, n, name);
}
HRESULT WriteArray(IXObjectOutputStream* s, const uint64_t* v, uint32_t n, const char* name)
{
    return s->WriteUint64s(v, n, name);
}

// Mirrors WriteArray type for type. Both sets must stay paired, because the archive is matched by
// the sequence of typed operations.
HRESULT ReadArray(IXObjectInputStream* s, uint8_t* v, uint32_t n, const char* name)
{
    return s->ReadUint8s(v, n, name);
}
HRESULT ReadArray(IXObjectInputStream* s, int8_t* v, uint32_t n, const char* name)
{
    return s->ReadInt8s(v, n, name);
}
HRESULT ReadArray(IXObjectInputStream* s, uint16_t* v, uint32_t n, const char* name)
{
    return s->ReadUint16s(v, n, name);
}
HRESULT ReadArray(IXObjectInputStream* s, int16_t* v, uint32_t n, const char* name)
{
    return s->ReadInt16s(v, n, name);
}
HRESULT ReadArray(IXObjectInputStream* s, uint32_t* v, uint32_t n, const char* name)
{
    return s->ReadUint32s(v, n, name);
}
HRESULT ReadArray(IXObjectInputStream* s, int32_t* v, uint32_t n, const char* name)
{
    return s->ReadInt32s(v, n, name);
}
HRESULT ReadArray(IXObjectInputStream* s, uint64_t* v, uint32_t n, const char* name)
{
    return s->ReadUint64s(v, n, name);
}
} // namespace

template <class T>
HRESULT IntegerTypeInfo<T>::WriteValues(IXObjectOutputStream* stream, const void* values, const char* name,
                                        uint32_t count, const char* const*)
{
    // A single value also travels as an array of count 1, so no isDefault flag reaches the stream
    // from here.
    return WriteArray(stream, static_cast<const T*>(values), count, name);
}

template <class T>
HRESULT IntegerTypeInfo<T>::ReadValues(IXObjectInputStream* stream, void* values, const char* name,
                                       uint32_t count, const char* const*)
{
    // A null destination stays null through the cast, and the stream then consumes the values and
    // discards them.
    return ReadArray(stream, static_cast<T*>(values), count, name);
}

template <class T> HRESULT IntegerTypeInfo<T>::ToString(XString& out, const void* value, const char* const*)
{
    const T v = *static_cast<const T*>(value);
    // Width is tested before signedness, so every 8-byte type prints unsigned. The casts match
    // each argument to its format specifier.
    if constexpr (sizeof(T) == 8)
        out.Format("%llu", static_cast<unsigned long long>(v));
    else if constexpr (std::is_signed_v<T>)
        out.Format("%d", static_cast<int>(v));
    else
        out.Format("%u", static_cast<unsigned>(v));
    return S_OK;
}

// Narrowing happens after a 64-bit parse: "300" into uint8_t gives 44 (300 - 256), and "-1" into
// uint16_t gives 65535. Text beyond the 64-bit range is clamped by the parse first, so a huge
// positive number reads as -1 in an int32_t. Null text reads as 0.
template <class T> HRESULT IntegerTypeInfo<T>::FromString(void* out, const char* text, const char* const*)
{
    if (text == nullptr)
        text = "";
    // Decimal like atoi (whitespace, sign, digits, stop at anything else; no number reads 0),
    // without atoi's undefined overflow; the result keeps the low bits that fit the width.
    if constexpr (sizeof(T) == 8)
        *static_cast<T*>(out) = static_cast<T>(std::strtoull(text, nullptr, 10));
    else
        *static_cast<T*>(out) = static_cast<T>(std::strtoll(text, nullptr, 10));
    return S_OK;
}

template <class T>
void IntegerTypeInfo<T>::WriteText(XTextStream& text, const void* value, const char* const*)
{
    const T v = *static_cast<const T*>(value);
    if constexpr (sizeof(T) == 8)
    {
        // Radix and width are not applied to 64-bit values.
        char buffer[24];
        // The largest value, 18446744073709551615, has 20 digits, so 24 bytes hold it with its
        // terminator.
        FormatBuffer24(buffer, "%llu", static_cast<unsigned long long>(v));
        text.WriteRaw(buffer, static_cast<uint32_t>(std::strlen(buffer)));
    }
    else if constexpr (sizeof(T) == 4 && !std::is_signed_v<T>)
        text << static_cast<uint32_t>(v);
    else
        text << static_cast<int32_t>(v); // 8- and 16-bit values print through the signed operator
}

// The template bodies are visible only here and the header declares these instantiations extern,
// so a further element type needs a line in both places plus its WriteArray and ReadArray
// overloads.
template class IntegerTypeInfo<uint8_t>;
template class IntegerTypeInfo<int8_t>;
template class IntegerTypeInfo<uint16_t>;
template class IntegerTypeInfo<int16_t>;
template class IntegerTypeInfo<uint32_t>;
template class IntegerTypeInfo<int32_t>;
template class IntegerTypeInfo<uint64_t>;
} // namespace XBase
