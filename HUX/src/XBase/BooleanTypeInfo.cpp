/*
 * Moves truth values between memory, archive streams and text. Archive calls hand the whole array
 * to the stream at once, while the text calls treat one value at a time and ignore the item table.
 */
#include "XBase/BooleanTypeInfo.h"

#include <strings.h>

#include "XBase/IXObjectInputStream.h"
#include "XBase/IXObjectOutputStream.h"
#include "XBase/XString.h"
#include "XBase/XTextStream.h"

namespace XBase
{
// Initialised at compile time, so static constructors in other files can already use it.
constinit BooleanTypeInfo g_BooleanTypeInfo;

HRESULT BooleanTypeInfo::WriteValues(IXObjectOutputStream* stream, const void* values, const char* name,
                                     uint32_t count, const char* const*)
{
    return stream->WriteBools(static_cast<const bool*>(values), count, name);
}

HRESULT BooleanTypeInfo::ReadValues(IXObjectInputStream* stream, void* values, const char* name,
                                    uint32_t count, const char* const*)
{
    return stream->ReadBools(static_cast<bool*>(values), count, name);
}

HRESULT BooleanTypeInfo::ToString(XString& out, const void* value, const char* const*)
{
    // The byte, not the bool: a field may hold any nonzero byte.
    out = *static_cast<const uint8_t*>(value) != 0 ? "true" : "false";
    return S_OK;
}

HRESULT BooleanTypeInfo::FromString(void* out, const char* text, const char* const*)
{
    if (text == nullptr)
        return E_FAIL;
    // Only the two words match: TRUE is taken, while 1 and yes are refused.
    if (strcasecmp(text, "true") == 0)
        *static_cast<bool*>(out) = true;
    else if (strcasecmp(text, "false") == 0)
        *static_cast<bool*>(out) = false;
    else
        return E_FAIL;
    return S_OK;
}

void BooleanTypeInfo::WriteText(XTextStream& text, const void* value, const char* const*)
{
    // Read as a byte for the same reason as in ToString, so 2 prints as true. The lengths leave
    // out the terminator.
    if (*static_cast<const uint8_t*>(value) != 0)
        text.WriteRaw("true", 4);
    else
        text.WriteRaw("false", 5);
}
} // namespace XBase
