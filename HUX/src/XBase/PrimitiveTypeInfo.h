// The base of the sixteen primitive type infos (booleans, integers, four-character codes,
// floats, strings, bit sets, references, pointers, enumerations). Each is one constant-
// initialised static object with a fixed type id and its descriptor embedded, usable from any
// file's initialiser; primitive values can also be printed straight into a text stream.
#pragma once

#include "XBase/TypeInfo.h"

class XTextStream;

namespace XBase
{
class PrimitiveTypeInfo : public TypeInfo
{
public:
    HuxClass* GetClass() override { return nullptr; }
    const HuxClassDescriptor* GetDescriptor() override { return &m_descriptor; }
    // Prints one value as the type's text form, honouring the stream's width where it applies.
    virtual void WriteText(XTextStream& text, const void* value, const char* const* items) = 0;

protected:
    constexpr PrimitiveTypeInfo(uint16_t typeId, const char* name, uint16_t typeCode, uint16_t size)
        : TypeInfo(typeId), m_descriptor{name, typeCode, size,   nullptr, nullptr, static_cast<uint8_t>(size),
                                         0,    0,        nullptr}
    {
    }

    HuxClassDescriptor m_descriptor;
};
} // namespace XBase
