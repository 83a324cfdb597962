/*
 * Reads one key through the datum layer's conversions and writes the record field only when that
 * succeeds. Each reader converts into a local first, so the caller's default survives a failed
 * conversion whatever it did to its output.
 */
#include "Skurls/Catalogue/RecordKeys.h"

#include <algorithm>
#include <cstdlib>

#include "HuxScript/DatumConvert.h"

namespace RecordKeys
{
void Text(const HuxScript::Datum* from, const char* key, const char** field)
{
    const char* text = nullptr;
    if (SUCCEEDED(HuxScript::AsText(from, key, &text)))
        *field = text;
}

void Bool(const HuxScript::Datum* from, const char* key, bool* field)
{
    bool value = false;
    if (SUCCEEDED(HuxScript::ToBool(from, key, &value)))
        *field = value;
}

void Number(const HuxScript::Datum* from, const char* key, uint32_t* field)
{
    uint32_t value = 0;
    if (SUCCEEDED(HuxScript::ToNumber(from, key, &value)))
        *field = value;
}

void Number(const HuxScript::Datum* from, const char* key, int32_t* field)
{
    int32_t value = 0;
    if (SUCCEEDED(HuxScript::ToNumber(from, key, &value)))
        *field = value;
}

void Number(const HuxScript::Datum* from, const char* key, float* field)
{
    float value = 0.0f;
    if (SUCCEEDED(HuxScript::ToNumber(from, key, &value)))
        *field = value;
}

void Number64(const HuxScript::Datum* from, const char* key, uint64_t* field)
{
    const char* text = nullptr;
    // Whatever follows the leading digits is ignored: "120x" gives 120. Text that does not start
    // with a number stores 0, and a value too large for the type stores its maximum.
    if (SUCCEEDED(HuxScript::AsText(from, key, &text)) && text != nullptr)
        *field = std::strtoull(text, nullptr, 10);
}

void Vector3(const HuxScript::Datum* from, const char* key, float (&field)[3])
{
    float value[3] = {};
    // Copied as a whole, so a failed read cannot leave a mix of old and new components.
    if (SUCCEEDED(HuxScript::ToVector(from, key, value, 3)))
        std::copy(value, value + 3, field);
}
} // namespace RecordKeys
