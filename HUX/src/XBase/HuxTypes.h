// Status codes and 16-byte ids: the vocabulary every engine interface speaks.
// A status is a signed 32-bit value; callers test the sign unless a caller documents more.
// Ids are static constants passed by pointer; the object manager keeps those pointers as keys.
#pragma once

#include <cstdint>
#include <cstring>

typedef int32_t HRESULT;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;                                       // success with a negative answer
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);     // unimplemented virtual operation
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u); // interface not offered
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);     // null out-pointer
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);        // general failure
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu); // out of memory or no room
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);  // invalid argument

constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

// Laid out as u32, u16, u16 and eight bytes; compared and ordered by the 16 bytes as stored.
struct GUID
{
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};
static_assert(sizeof(GUID) == 16, "ids are 16 bytes");

typedef GUID IID;
typedef GUID CLSID;

inline bool IsEqualGUID(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }
inline bool operator==(const GUID& a, const GUID& b) { return IsEqualGUID(a, b); }
inline bool operator!=(const GUID& a, const GUID& b) { return !IsEqualGUID(a, b); }

// Orders ids lexicographically by their bytes in memory, for the maps keyed by id pointer.
struct GuidPtrLess
{
    bool operator()(const GUID* a, const GUID* b) const { return std::memcmp(a, b, sizeof(GUID)) < 0; }
};

extern const IID IID_IXUnknown;
extern const IID IID_IXTypedObject;
extern const IID IID_IXSerializable;
