/*
 * Moves one script argument between its member in memory and the "value" entry of its JSON object.
 * KindOf turns the descriptor's enumeration flag or type name into a Kind, and ReadValue and
 * WriteValue each switch on it to cast the untyped member pointer. Reading goes through rapidjson
 * and writing through jsoncpp, so the two switches must agree on the stored form of each kind.
 * ToFloat and ReadCount bound numbers from a file before they are narrowed.
 */
#include "WorldSystem/Events/ES_ArgumentReader.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include <json/value.h>
#include <rapidjson/document.h>

#include "WorldSystem/ES_GenericArg.h"
#include "WorldSystem/Ids/XID.h"
#include "WorldSystem/Json/WSJson.h"
#include "XBase/XString.h"

namespace
{
enum class Kind
{
    Unknown,
    Enum,
    Float,
    Vector2,
    Vector3,
    Vector4,
    Bool,
    UInt,
    Int,
    Id,
    Text,
};

Kind KindOf(const ES_GenericArg& argument)
{
    // The flag wins over the name, so an enumeration whose type name is not in the table is still
    // handled.
    if (argument.m_bIsEnum)
        return Kind::Enum;
    struct Row
    {
        const char* name;
        Kind kind;
    };
    // Names are compared exactly, case included, and two of them may share a Kind, as uint32 and
    // RTMessageIndex do. A new Kind needs a row here and a case in both switches below, and the
    // cast there must match the real type of the member.
    static const Row kRows[] = {
        {"float32", Kind::Float}, {"XVector2f", Kind::Vector2}, {"XVector3f", Kind::Vector3},
        {"XVector4f", Kind::Vector4}, {"bool", Kind::Bool}, {"uint32", Kind::UInt},
        {"int32", Kind::Int}, {"XID", Kind::Id}, {"XString", Kind::Text},
        {"RTMessageIndex", Kind::UInt},
    };
    const char* type = argument.m_Type;
    for (const Row& row : kRows)
        if (std::strcmp(type, row.name) == 0)
            return row.kind;
    return Kind::Unknown;
}

const char* const kComponents[] = {"x", "y", "z", "w"};

void ReadComponents(const rapidjson::Value& value, float* out, int count)
{
    // A missing component becomes 0 rather than keeping the member's earlier value.
    for (int i = 0; i < count; ++i)
        out[i] = ES_Arguments::ToFloat(WSJson::getReal(value, kComponents[i], 0.0));
}

Json::Value WriteComponents(const float* in, int count)
{
    Json::Value object(Json::objectValue);
    for (int i = 0; i < count; ++i)
        object[kComponents[i]] = Json::Value(double(in[i]));
    return object;
}
} // namespace

namespace ES_Arguments
{
float ToFloat(double value)
{
    // Converting a double outside the float range is undefined: such a value reads 0.
    if (!std::isfinite(value) || std::fabs(value) > double(FLT_MAX))
        return 0.0f;
    return float(value);
}

uint32_t ReadCount(const rapidjson::Value& value, uint32_t limit)
{
    if (!value.IsNumber())
        return 0;
    // Integers are compared at 64 bits before narrowing, so a huge count cannot wrap into a small
    // one: with limit 256, a stored 300 gives 256 and 5000000000 gives 256 too.
    if (value.IsUint64())
        return value.GetUint64() < limit ? uint32_t(value.GetUint64()) : limit;
    if (value.IsInt64())
        return 0; // a negative integer
    const double real = value.GetDouble();
    // Written as a negated comparison so that NaN, which fails every ordering test, also ends up
    // as 0 along with fractions below 1.
    if (!(real >= 1.0))
        return 0;
    // The limit is tested before the cast because converting a double beyond the range of uint32_t
    // is undefined. With limit 256, 2.9 gives 2 and 1e12 gives 256.
    return real < double(limit) ? uint32_t(real) : limit;
}

bool IsKnownType(const ES_GenericArg& argument)
{
    return KindOf(argument) != Kind::Unknown;
}

bool ReadValue(const ES_GenericArg& argument, const rapidjson::Value& stored)
{
    void* at = argument.m_pValue;
    const Kind kind = KindOf(argument);
    // Both checks come before anything is written, so a refused argument keeps the default its
    // owner gave it.
    if (at == nullptr || kind == Kind::Unknown)
        return false;
    const rapidjson::Value none;
    const rapidjson::Value& value = WSJson::get(stored, "value", none);
    switch (kind)
    {
    case Kind::Enum:
    case Kind::Int:
        *static_cast<int32_t*>(at) = int32_t(WSJson::asUInt(value));
        break;
    case Kind::UInt:
        *static_cast<uint32_t*>(at) = WSJson::asUInt(value);
        break;
    case Kind::Float:
        *static_cast<float*>(at) = ToFloat(WSJson::asReal(value));
        break;
    case Kind::Vector2:
        // The vector cases treat the member as consecutive floats, in the order x, y, z, w.
        ReadComponents(value, static_cast<float*>(at), 2);
        break;
    case Kind::Vector3:
        ReadComponents(value, static_cast<float*>(at), 3);
        break;
    case Kind::Vector4:
        ReadComponents(value, static_cast<float*>(at), 4);
        break;
    case Kind::Bool:
        *static_cast<bool*>(at) = WSJson::asBool(value);
        break;
    case Kind::Id:
        static_cast<XID*>(at)->SetFull(WSJson::asUInt(value));
        break;
    case Kind::Text:
        *static_cast<XString*>(at) = WSJson::asCString(value);
        break;
    // Ruled out by the check above; the case only keeps the switch complete.
    case Kind::Unknown:
        break;
    }
    return true;
}

void WriteValue(const ES_GenericArg& argument, Json::Value& stored)
{
    const void* at = argument.m_pValue;
    if (at == nullptr)
        return;
    switch (KindOf(argument))
    {
    case Kind::Enum:
    case Kind::Int:
        stored["value"] = Json::Value(Json::Int(*static_cast<const int32_t*>(at)));
        break;
    case Kind::UInt:
        stored["value"] = Json::Value(Json::UInt(*static_cast<const uint32_t*>(at)));
        break;
    case Kind::Float:
        // Widening a float to double is exact, so ToFloat gets the same finite value back on
        // reading.
        stored["value"] = Json::Value(double(*static_cast<const float*>(at)));
        break;
    case Kind::Vector2:
        stored["value"] = WriteComponents(static_cast<const float*>(at), 2);
        break;
    case Kind::Vector3:
        stored["value"] = WriteComponents(static_cast<const float*>(at), 3);
        break;
    case Kind::Vector4:
        stored["value"] = WriteComponents(static_cast<const float*>(at), 4);
        break;
    case Kind::Bool:
        stored["value"] = Json::Value(*static_cast<const bool*>(at));
        break;
    case Kind::Id:
        // The id is stored as one packed number, type and index together, which ReadValue hands
        // whole to SetFull.
        stored["value"] = Json::Value(Json::UInt(static_cast<const XID*>(at)->GetFull()));
        break;
    case Kind::Text:
        stored["value"] = Json::Value(static_cast<const char*>(*static_cast<const XString*>(at)));
        break;
    // The object simply gets no "value" member.
    case Kind::Unknown:
        break;
    }
}
} // namespace ES_Arguments
