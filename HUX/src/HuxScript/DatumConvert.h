// Readers and setters of datum values: booleans, integers of every width, floats, strings,
// vectors, colours, GUIDs, indices into name lists and float arrays. Every failure is recorded
// in the error record and answers E_FAIL, except that a path beginning with '?' names an
// optional value: when it is missing the reader fails silently and the caller keeps its
// default. A leading '+' marks saved progress and is skipped like '?', but a missing '+' value
// is reported. The signed 32-bit readers answer 1 on success, every other reader 0.
#pragma once

#include <cstddef>
#include <cstdint>

#include "HuxScript/Datum.h"
#include "XBase/HuxTypes.h"
#include "XBase/XString.h"
#include "XMath/XColor.h"
#include "XMath/XVector.h"

namespace HuxScript
{
// ---- the datum's own value ----
HRESULT AsText(const Datum* datum, const char** out);
HRESULT ToBool(const Datum* datum, bool* out);
HRESULT ToNumber(const Datum* datum, int8_t* out);
HRESULT ToNumber(const Datum* datum, int16_t* out);
HRESULT ToNumber(const Datum* datum, int32_t* out);
HRESULT ToNumber(const Datum* datum, uint8_t* out);
HRESULT ToNumber(const Datum* datum, uint16_t* out);
HRESULT ToNumber(const Datum* datum, uint32_t* out);
HRESULT ToNumber(const Datum* datum, float* out);
HRESULT ToString(const Datum* datum, XString* out);
HRESULT ToGuid(const Datum* datum, GUID* out);
// Children "x", "y" (then "z", "w") as floats into out[0 .. components - 1] (2 to 4).
HRESULT ToVector(const Datum* datum, float* out, uint32_t components);
// Children "red", "green", "blue" (then "alpha") by the uint8 rule (3 or 4 components).
HRESULT ToColour(const Datum* datum, uint8_t* out, uint32_t components);
// Children "red", "green", "blue", "alpha" as floats.
HRESULT ToColour(const Datum* datum, float* out);
HRESULT ToVector(const Datum* datum, XVector2f* out);
HRESULT ToVector(const Datum* datum, XVector3f* out);
HRESULT ToVector(const Datum* datum, XVector4f* out);
HRESULT ToColour(const Datum* datum, XColor4ub* out);
HRESULT ToColour(const Datum* datum, XColor3ub* out);
HRESULT ToColour(const Datum* datum, XColor4f* out);
// Index of the first of count names equal to the value ignoring case.
HRESULT ToIndex(const Datum* datum, uint32_t* out, uint32_t count, const char* const* names);

// ---- by path: '?' or '+' skipped, the rest looked up with Find ----
HRESULT AsText(const Datum* datum, const char* path, const char** out);
HRESULT ToBool(const Datum* datum, const char* path, bool* out);
HRESULT ToNumber(const Datum* datum, const char* path, int32_t* out);
HRESULT ToNumber(const Datum* datum, const char* path, uint8_t* out);
HRESULT ToNumber(const Datum* datum, const char* path, uint32_t* out);
HRESULT ToNumber(const Datum* datum, const char* path, float* out);
HRESULT ToString(const Datum* datum, const char* path, XString* out);
HRESULT ToVector(const Datum* datum, const char* path, float* out, uint32_t components);
HRESULT ToColour(const Datum* datum, const char* path, float* out);
HRESULT ToVector(const Datum* datum, const char* path, XVector2f* out);
HRESULT ToVector(const Datum* datum, const char* path, XVector3f* out);
HRESULT ToColour(const Datum* datum, const char* path, XColor4f* out);
HRESULT ToIndex(const Datum* datum, const char* path, uint32_t* out, uint32_t count, const char* const* names);
// The names as further arguments (count of them, each a const char*).
HRESULT ToIndex(const Datum* datum, const char* path, uint32_t* out, uint32_t count, ...);
// The values of every child, in order, as floats; the caller gives room for one per child.
HRESULT ToArray(const Datum* datum, const char* path, uint32_t* count, float* out);

// ---- by child names: up to four (null names skipped), each the first child of that name;
// a missing child gives the default without a message ----
const Datum* GetDatum(const Datum* datum, const char* n1, const char* n2 = nullptr, const char* n3 = nullptr,
                      const char* n4 = nullptr);
float GetFloat(const Datum* datum, const char* n1, const char* n2 = nullptr, const char* n3 = nullptr,
               const char* n4 = nullptr);
uint32_t GetUint(const Datum* datum, const char* n1, const char* n2 = nullptr, const char* n3 = nullptr,
                 const char* n4 = nullptr);
int32_t GetInt(const Datum* datum, const char* n1, const char* n2 = nullptr, const char* n3 = nullptr,
               const char* n4 = nullptr);
XString GetString(const Datum* datum, const char* n1, const char* n2 = nullptr, const char* n3 = nullptr,
                  const char* n4 = nullptr);
bool GetBool(const Datum* datum, const char* n1, const char* n2 = nullptr, const char* n3 = nullptr,
             const char* n4 = nullptr);

// ---- setters by path: the datum must exist ('?' missing: silent failure) ----
// "%u", kind 5.
HRESULT SetNumber(Datum* datum, const char* path, uint32_t value);
// "%d": kind 4 when negative, else kind 5, so the value reads back through the signed
// readers (and as the same float).
HRESULT SetNumber(Datum* datum, const char* path, int32_t value);
// "%f" (1.5 becomes 1.500000), kind 6; a value that six decimals would not give back
// exactly is written with as many decimals as it needs.
HRESULT SetNumber(Datum* datum, const char* path, float value);
// Kind 3; null or empty text clears the value.
HRESULT SetText(Datum* datum, const char* path, const char* text);
// "true" or "false", kind 3.
HRESULT SetBool(Datum* datum, const char* path, bool value);

// ---- adders: a new child named name, answered borrowed ----
Datum* AddNumber(Datum* datum, const char* name, uint32_t value);
Datum* AddNumber(Datum* datum, const char* name, int32_t value);
Datum* AddNumber(Datum* datum, const char* name, float value);
Datum* AddText(Datum* datum, const char* name, const char* text);
Datum* AddText(Datum* datum, const char* name, const char* text, size_t length);
Datum* AddBool(Datum* datum, const char* name, bool value);

// The datum a reader's or setter's path names, a leading '?' or '+' skipped; a missing one is
// recorded under the operation's name unless the path begins with '?'.
const Datum* FindValuePath(const Datum* datum, const char* path, const char* operation);
Datum* FindValuePath(Datum* datum, const char* path, const char* operation);

// The token texts the setters and adders store (the number formatting rules above).
Token MakeNumberToken(uint32_t value);
Token MakeNumberToken(int32_t value);
Token MakeNumberToken(float value);
} // namespace HuxScript
