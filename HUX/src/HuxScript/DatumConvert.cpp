// The readers of datum values. A value is fetched (and shared) under the datum lock and
// converted outside it; path readers hold the lock for the lookup only.
#include "HuxScript/DatumConvert.h"

#include <cstdarg>
#include <vector>

#include "HuxScript/DatumError.h"

namespace HuxScript
{
namespace
{
const char* const kVectorMembers[4] = {"x", "y", "z", "w"};
const char* const kColourMembers[4] = {"red", "green", "blue", "alpha"};

void ReportSignedRange(const Token& value)
{
    ReportError(kErrorLevel_Failure, "HuxScript::Token::ToNumber : *** FAILURE ***\n\t...Invalid signed value in token '%s'\n",
                value.GetText());
}

// A signed value within [low, high], written only on success.
template <class T> HRESULT ReadSigned(const Datum* datum, T* out, int32_t low, int32_t high)
{
    if (datum == nullptr)
        return E_FAIL;
    const Token value = datum->GetValue();
    int32_t v = 0;
    if (FAILED(value.ToNumber(&v)))
        return E_FAIL;
    if (v < low || v > high)
    {
        ReportSignedRange(value);
        return E_FAIL;
    }
    *out = static_cast<T>(v);
    return S_OK;
}

// An unsigned value below limit, written only on success.
template <class T> HRESULT ReadUnsigned(const Datum* datum, T* out, uint32_t limit)
{
    if (datum == nullptr)
        return E_FAIL;
    const Token value = datum->GetValue();
    uint32_t v = 0;
    if (FAILED(value.ToNumber(&v)))
        return E_FAIL;
    if (v >= limit)
    {
        ReportSignedRange(value);
        return E_FAIL;
    }
    *out = static_cast<T>(v);
    return S_OK;
}

// Members of a vector or colour in order, each stored as soon as it is read; a missing one
// reports the message with the datum's name.
template <class T, class Store>
HRESULT ReadMembers(const Datum* datum, const char* const* members, uint32_t count, const char* message, Store store)
{
    if (datum == nullptr)
        return E_FAIL;
    for (uint32_t i = 0; i < count; ++i)
    {
        const Datum* member = datum->Find(members[i]);
        if (member == nullptr)
        {
            ReportError(kErrorLevel_Failure, message, datum->GetName().GetText());
            return E_FAIL;
        }
        T value{};
        if (FAILED(ToNumber(member, &value)))
            return E_FAIL;
        store(i, value);
    }
    return S_OK;
}

const char kVectorMessage[] = "HuxScript::ToVector : *** FAILURE ***\n\t...Invalid vector value in token '%s'\n";
const char kColourMessage[] = "HuxScript::ToColour : *** FAILURE ***\n\t...Invalid colour value in token '%s'\n";

// The datum reached from datum by up to four child names.
const Datum* Walk(const Datum* datum, const char* n1, const char* n2, const char* n3, const char* n4)
{
    const char* names[4] = {n1, n2, n3, n4};
    for (const char* name : names)
    {
        if (datum == nullptr)
            return nullptr;
        if (name != nullptr)
            datum = datum->FindNext(name, nullptr);
    }
    return datum;
}
} // namespace

const Datum* FindValuePath(const Datum* datum, const char* path, const char* operation)
{
    if (path == nullptr)
        path = "";
    const char* lookup = (path[0] == '?' || path[0] == '+') ? path + 1 : path;
    const Datum* found = datum ? datum->Find(lookup) : nullptr;
    if (found == nullptr && path[0] != '?')
        ReportError(kErrorLevel_Failure, "%s : *** FAILURE ***\n\t...the datum '%s' is undefined in '%s'\n",
                    operation, path, datum ? datum->GetName().GetText() : "");
    return found;
}

Datum* FindValuePath(Datum* datum, const char* path, const char* operation)
{
    return const_cast<Datum*>(FindValuePath(static_cast<const Datum*>(datum), path, operation));
}

// ---- own value ----

HRESULT AsText(const Datum* datum, const char** out)
{
    if (datum == nullptr)
        return E_FAIL;
    *out = datum->GetValueText();
    return S_OK;
}

HRESULT ToBool(const Datum* datum, bool* out)
{
    if (datum == nullptr)
        return E_FAIL;
    return datum->GetValue().ToBool(out);
}

HRESULT ToNumber(const Datum* datum, int8_t* out)
{
    return ReadSigned(datum, out, -128, 127);
}

HRESULT ToNumber(const Datum* datum, int16_t* out)
{
    return ReadSigned(datum, out, -32768, 32767);
}

HRESULT ToNumber(const Datum* datum, int32_t* out)
{
    if (datum == nullptr)
        return E_FAIL;
    return SUCCEEDED(datum->GetValue().ToNumber(out)) ? 1 : E_FAIL;
}

HRESULT ToNumber(const Datum* datum, uint8_t* out)
{
    return ReadUnsigned(datum, out, 256);
}

HRESULT ToNumber(const Datum* datum, uint16_t* out)
{
    return ReadUnsigned(datum, out, 65536);
}

HRESULT ToNumber(const Datum* datum, uint32_t* out)
{
    if (datum == nullptr)
        return E_FAIL;
    return datum->GetValue().ToNumber(out);
}

HRESULT ToNumber(const Datum* datum, float* out)
{
    if (datum == nullptr)
        return E_FAIL;
    return datum->GetValue().ToNumber(out);
}

HRESULT ToString(const Datum* datum, XString* out)
{
    if (datum == nullptr)
        return E_FAIL;
    return datum->GetValue().ToString(out);
}

HRESULT ToGuid(const Datum* datum, GUID* out)
{
    if (datum == nullptr)
        return E_FAIL;
    return datum->GetValue().ToGuid(out);
}

HRESULT ToVector(const Datum* datum, float* out, uint32_t components)
{
    if (components < 2 || components > 4)
        return E_INVALIDARG;
    return ReadMembers<float>(datum, kVectorMembers, components, kVectorMessage,
                              [out](uint32_t i, float v) { out[i] = v; });
}

HRESULT ToColour(const Datum* datum, uint8_t* out, uint32_t components)
{
    if (components < 3 || components > 4)
        return E_INVALIDARG;
    return ReadMembers<uint8_t>(datum, kColourMembers, components, kColourMessage,
                                [out](uint32_t i, uint8_t v) { out[i] = v; });
}

HRESULT ToColour(const Datum* datum, float* out)
{
    return ReadMembers<float>(datum, kColourMembers, 4, kColourMessage, [out](uint32_t i, float v) { out[i] = v; });
}

HRESULT ToVector(const Datum* datum, XVector2f* out)
{
    float* const members[] = {&out->x, &out->y};
    return ReadMembers<float>(datum, kVectorMembers, 2, kVectorMessage, [&](uint32_t i, float v) { *members[i] = v; });
}

HRESULT ToVector(const Datum* datum, XVector3f* out)
{
    float* const members[] = {&out->x, &out->y, &out->z};
    return ReadMembers<float>(datum, kVectorMembers, 3, kVectorMessage, [&](uint32_t i, float v) { *members[i] = v; });
}

HRESULT ToVector(const Datum* datum, XVector4f* out)
{
    float* const members[] = {&out->x, &out->y, &out->z, &out->w};
    return ReadMembers<float>(datum, kVectorMembers, 4, kVectorMessage, [&](uint32_t i, float v) { *members[i] = v; });
}

HRESULT ToColour(const Datum* datum, XColor4ub* out)
{
    uint8_t* const members[] = {&out->r, &out->g, &out->b, &out->a};
    return ReadMembers<uint8_t>(datum, kColourMembers, 4, kColourMessage,
                                [&](uint32_t i, uint8_t v) { *members[i] = v; });
}

HRESULT ToColour(const Datum* datum, XColor3ub* out)
{
    uint8_t* const members[] = {&out->r, &out->g, &out->b};
    return ReadMembers<uint8_t>(datum, kColourMembers, 3, kColourMessage,
                                [&](uint32_t i, uint8_t v) { *members[i] = v; });
}

HRESULT ToColour(const Datum* datum, XColor4f* out)
{
    float* const members[] = {&out->r, &out->g, &out->b, &out->a};
    return ReadMembers<float>(datum, kColourMembers, 4, kColourMessage, [&](uint32_t i, float v) { *members[i] = v; });
}

HRESULT ToIndex(const Datum* datum, uint32_t* out, uint32_t count, const char* const* names)
{
    if (datum == nullptr)
        return E_FAIL;
    const Token value = datum->GetValue();
    for (uint32_t i = 0; i < count; ++i)
        if (names[i] != nullptr && value == names[i])
        {
            *out = i;
            return S_OK;
        }
    ReportError(kErrorLevel_Failure, "HuxScript::ToIndex : *** FAILURE ***\n\t...the datum '%s' is undefined for '%s'\n",
                datum->GetName().GetText(), value.GetText());
    return E_FAIL;
}

// ---- by path ----

HRESULT AsText(const Datum* datum, const char* path, const char** out)
{
    const Datum* found = FindValuePath(datum, path, "HuxScript::AsText");
    return found ? AsText(found, out) : E_FAIL;
}

HRESULT ToBool(const Datum* datum, const char* path, bool* out)
{
    const Datum* found = FindValuePath(datum, path, "HuxScript::ToBool");
    return found ? ToBool(found, out) : E_FAIL;
}

HRESULT ToNumber(const Datum* datum, const char* path, int32_t* out)
{
    const Datum* found = FindValuePath(datum, path, "HuxScript::ToNumber");
    return found ? ToNumber(found, out) : E_FAIL;
}

HRESULT ToNumber(const Datum* datum, const char* path, uint8_t* out)
{
    const Datum* found = FindValuePath(datum, path, "HuxScript::ToNumber");
    return found ? ToNumber(found, out) : E_FAIL;
}

HRESULT ToNumber(const Datum* datum, const char* path, uint32_t* out)
{
    const Datum* found = FindValuePath(datum, path, "HuxScript::ToNumber");
    return found ? ToNumber(found, out) : E_FAIL;
}

HRESULT ToNumber(const Datum* datum, const char* path, float* out)
{
    const Datum* found = FindValuePath(datum, path, "HuxScript::ToNumber");
    return found ? ToNumber(found, out) : E_FAIL;
}

HRESULT ToString(const Datum* datum, const char* path, XString* out)
{
    const Datum* found = FindValuePath(datum, path, "HuxScript::ToString");
    return found ? ToString(found, out) : E_FAIL;
}

HRESULT ToVector(const Datum* datum, const char* path, float* out, uint32_t components)
{
    const Datum* found = FindValuePath(datum, path, "HuxScript::ToVector");
    return found ? ToVector(found, out, components) : E_FAIL;
}

HRESULT ToColour(const Datum* datum, const char* path, float* out)
{
    const Datum* found = FindValuePath(datum, path, "HuxScript::ToColour");
    return found ? ToColour(found, out) : E_FAIL;
}

HRESULT ToVector(const Datum* datum, const char* path, XVector2f* out)
{
    const Datum* found = FindValuePath(datum, path, "HuxScript::ToVector");
    return found ? ToVector(found, out) : E_FAIL;
}

HRESULT ToVector(const Datum* datum, const char* path, XVector3f* out)
{
    const Datum* found = FindValuePath(datum, path, "HuxScript::ToVector");
    return found ? ToVector(found, out) : E_FAIL;
}

HRESULT ToColour(const Datum* datum, const char* path, XColor4f* out)
{
    const Datum* found = FindValuePath(datum, path, "HuxScript::ToColour");
    return found ? ToColour(found, out) : E_FAIL;
}

HRESULT ToIndex(const Datum* datum, const char* path, uint32_t* out, uint32_t count, const char* const* names)
{
    // A missing datum is reported under the GUID reader's name, as lookups of a type name (a
    // content manifest's "Type") report it.
    const Datum* found = FindValuePath(datum, path, "HuxScript::ToGuid");
    return found ? ToIndex(found, out, count, names) : E_FAIL;
}

HRESULT ToIndex(const Datum* datum, const char* path, uint32_t* out, uint32_t count, ...)
{
    std::vector<const char*> names(count);
    va_list args;
    va_start(args, count);
    for (uint32_t i = 0; i < count; ++i)
        names[i] = va_arg(args, const char*);
    va_end(args);
    return ToIndex(datum, path, out, count, names.data());
}

HRESULT ToArray(const Datum* datum, const char* path, uint32_t* count, float* out)
{
    const Datum* found = FindValuePath(datum, path, "HuxScript::ToArray");
    if (found == nullptr)
        return E_FAIL;
    const uint32_t n = found->GetChildCount();
    for (uint32_t i = 0; i < n; ++i)
    {
        const HRESULT hr = ToNumber(found->GetChild(i), &out[i]);
        if (FAILED(hr))
            return hr;
    }
    *count = n;
    return S_OK;
}

// ---- by names ----

const Datum* GetDatum(const Datum* datum, const char* n1, const char* n2, const char* n3, const char* n4)
{
    return Walk(datum, n1, n2, n3, n4);
}

float GetFloat(const Datum* datum, const char* n1, const char* n2, const char* n3, const char* n4)
{
    float value = 0.0f;
    if (const Datum* found = Walk(datum, n1, n2, n3, n4))
        found->GetValue().ToNumber(&value);
    return value;
}

uint32_t GetUint(const Datum* datum, const char* n1, const char* n2, const char* n3, const char* n4)
{
    uint32_t value = 0;
    if (const Datum* found = Walk(datum, n1, n2, n3, n4))
        found->GetValue().ToNumber(&value);
    return value;
}

int32_t GetInt(const Datum* datum, const char* n1, const char* n2, const char* n3, const char* n4)
{
    int32_t value = 0;
    if (const Datum* found = Walk(datum, n1, n2, n3, n4))
        found->GetValue().ToNumber(&value);
    return value;
}

XString GetString(const Datum* datum, const char* n1, const char* n2, const char* n3, const char* n4)
{
    const Datum* found = Walk(datum, n1, n2, n3, n4);
    return found ? XString(found->GetValue().GetText()) : XString();
}

bool GetBool(const Datum* datum, const char* n1, const char* n2, const char* n3, const char* n4)
{
    bool value = false;
    if (const Datum* found = Walk(datum, n1, n2, n3, n4))
        if (FAILED(found->GetValue().ToBool(&value)))
            value = false;
    return value;
}
} // namespace HuxScript
