/*
 * Carries 32-bit floats between memory, object streams and text. The stream methods pass a whole
 * array on in one call and answer the stream's own result, while the text methods handle one value
 * each. The items lists are ignored throughout.
 */
#include "XBase/Float32TypeInfo.h"

#include <cstdio>
#include <cstdlib>

#include "XBase/IXObjectInputStream.h"
#include "XBase/IXObjectOutputStream.h"
#include "XBase/XString.h"
#include "XBase/XTextStream.h"

namespace XBase
{
constinit Float32TypeInfo g_Float32TypeInfo;

HRESULT Float32TypeInfo::WriteValues(IXObjectOutputStream* stream, const void* values, const char* name,
                                     uint32_t count, const char* const*)
{
    return stream->WriteFloat32s(static_cast<const float*>(values), count, name);
}

HRESULT Float32TypeInfo::ReadValues(IXObjectInputStream* stream, void* values, const char* name,
                                    uint32_t count, const char* const*)
{
    return stream->ReadFloat32s(static_cast<float*>(values), count, name);
}

HRESULT Float32TypeInfo::ToString(XString& out, const void* value, const char* const*)
{
    // Six decimals are fixed, so tiny values do not survive a trip through FromString: 0.0000001
    // becomes "0.000000".
    out.Format("%f", static_cast<double>(*static_cast<const float*>(value)));
    return S_OK;
}

// Null text reads as empty, and trailing characters are ignored: "1.5abc" gives 1.5.
HRESULT Float32TypeInfo::FromString(void* out, const char* text, const char* const*)
{
    *static_cast<float*>(out) = static_cast<float>(std::strtod(text != nullptr ? text : "", nullptr));
    return S_OK;
}

void Float32TypeInfo::WriteText(XTextStream& text, const void* value, const char* const*)
{
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof(buffer), "%*.*f", static_cast<int>(text.GetWidth()),
                                     static_cast<int>(text.GetPrecision()),
                                     static_cast<double>(*static_cast<const float*>(value)));
    // snprintf answers the untruncated length: for 70 characters, only the 63 that fit before the
    // terminator are written.
    if (length > 0)
        text.WriteRaw(buffer, length < static_cast<int>(sizeof(buffer)) ? length : sizeof(buffer) - 1);
}
} // namespace XBase
