// How a script function's published arguments (ES_GenericArg) read and write their values in a
// mission file: an enumeration flag first (a signed 32-bit integer whatever the type's name),
// then the type's name (float32, the vectors, bool, uint32, int32, XID, XString,
// RTMessageIndex). Wrongly typed values read as 0, false or the empty text; a float beyond the
// float range reads 0. Also the bounded count reads the event system's stored lists share.
#pragma once

#include <cstdint>

#include <rapidjson/fwd.h>

struct ES_GenericArg;

namespace Json
{
class Value;
}

namespace ES_Arguments
{
// The value of the "ES_GenericArg" object into the argument's member; false, the member
// untouched, for a type name the table does not know (and no enumeration flag) or no member.
bool ReadValue(const ES_GenericArg& argument, const rapidjson::Value& stored);
// "value" written into the object by the argument's type; nothing for an unknown type.
void WriteValue(const ES_GenericArg& argument, Json::Value& stored);
// Whether the type's name is one of the table's (an enumeration always is).
bool IsKnownType(const ES_GenericArg& argument);

// A count read from a file: an integer number (a fraction is dropped), 0 for anything else and
// for negatives, at most limit.
uint32_t ReadCount(const rapidjson::Value& value, uint32_t limit);
// A double as a float; 0 when it is not finite or lies beyond the float range.
float ToFloat(double value);
} // namespace ES_Arguments
