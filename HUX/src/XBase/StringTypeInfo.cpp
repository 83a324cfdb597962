/*
 * Connects string values with object streams and text. Arrays go to the stream in a single call,
 * while the text methods handle one value each. Every value address is cast to XString, so it must
 * point at a constructed string object, not at characters.
 */
#include "XBase/StringTypeInfo.h"

#include "XBase/IXObjectInputStream.h"
#include "XBase/IXObjectOutputStream.h"
#include "XBase/XString.h"
#include "XBase/XTextStream.h"

namespace XBase
{
constinit StringTypeInfo g_StringTypeInfo;

// The casts below step through arrays by sizeof(XString), while the descriptor announces 8 bytes;
// if they differed, element 1 would be looked for in the wrong place.
static_assert(sizeof(XString) == 8, "a String value is one pointer");

HRESULT StringTypeInfo::WriteValues(IXObjectOutputStream* stream, const void* values, const char* name,
                                    uint32_t count, const char* const*)
{
    return stream->WriteStrings(static_cast<const XString*>(values), count, name);
}

HRESULT StringTypeInfo::ReadValues(IXObjectInputStream* stream, void* values, const char* name,
                                   uint32_t count, const char* const*)
{
    return stream->ReadStrings(static_cast<XString*>(values), count, name);
}

HRESULT StringTypeInfo::ToString(XString& out, const void* value, const char* const*)
{
    out = *static_cast<const XString*>(value);
    return S_OK;
}

HRESULT StringTypeInfo::FromString(void* out, const char* text, const char* const*)
{
    *static_cast<XString*>(out) = text;
    return S_OK;
}

void StringTypeInfo::WriteText(XTextStream& text, const void* value, const char* const*)
{
    text << *static_cast<const XString*>(value);
}
} // namespace XBase
