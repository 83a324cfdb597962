// The writing half of object serialisation. Serialisable objects, type infos and field
// descriptors name each value and hand it to one typed operation here; the stream alone
// decides the encoding (binary archive, XML). Readers agree with writers by the order of the
// typed operations alone, so a Read must issue exactly the calls its Write issued.
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"

class IXStream;
class XString;

extern const IID IID_IXObjectOutputStream;

class IXObjectOutputStream : public IXUnknown
{
public:
    // Attaches the byte stream to write to; refused while a top-level write runs.
    virtual HRESULT SetStream(IXStream* stream) = 0;
    // Brackets one element of a structured value (nothing in binary archives).
    virtual HRESULT BeginElement(const char* name) = 0;
    virtual HRESULT EndElement() = 0;
    // On an idle stream writes the whole archive rooted at the object; nested, a reference.
    virtual HRESULT WriteObject(IXSerializable* object, const char* name) = 0;
    virtual HRESULT WriteObjects(IXSerializable* const* objects, uint32_t count, const char* name) = 0;

    // Single values carry isDefault (nonzero: the value equals the field's default); a
    // writer that skips defaults answers 1. Arrays take the first element and a count.
    virtual HRESULT WriteBool(bool value, const char* name, int isDefault) = 0;
    virtual HRESULT WriteBools(const bool* values, uint32_t count, const char* name) = 0;
    virtual HRESULT WriteInt8(int8_t value, const char* name, int isDefault) = 0;
    virtual HRESULT WriteUint8(uint8_t value, const char* name, int isDefault) = 0;
    virtual HRESULT WriteInt8s(const int8_t* values, uint32_t count, const char* name) = 0;
    virtual HRESULT WriteUint8s(const uint8_t* values, uint32_t count, const char* name) = 0;
    virtual HRESULT WriteInt16(int16_t value, const char* name, int isDefault) = 0;
    virtual HRESULT WriteUint16(uint16_t value, const char* name, int isDefault) = 0;
    virtual HRESULT WriteInt16s(const int16_t* values, uint32_t count, const char* name) = 0;
    virtual HRESULT WriteUint16s(const uint16_t* values, uint32_t count, const char* name) = 0;
    virtual HRESULT WriteInt32(int32_t value, const char* name, int isDefault) = 0;
    virtual HRESULT WriteUint32(uint32_t value, const char* name, int isDefault) = 0;
    virtual HRESULT WriteInt32s(const int32_t* values, uint32_t count, const char* name) = 0;
    virtual HRESULT WriteUint32s(const uint32_t* values, uint32_t count, const char* name) = 0;
    virtual HRESULT WriteInt64(int64_t value, const char* name, int isDefault) = 0;
    virtual HRESULT WriteUint64(uint64_t value, const char* name, int isDefault) = 0;
    virtual HRESULT WriteInt64s(const int64_t* values, uint32_t count, const char* name) = 0;
    virtual HRESULT WriteUint64s(const uint64_t* values, uint32_t count, const char* name) = 0;
    virtual HRESULT WriteFloat32(float value, const char* name, int isDefault) = 0;
    virtual HRESULT WriteFloat32s(const float* values, uint32_t count, const char* name) = 0;
    virtual HRESULT WriteFloat64(double value, const char* name, int isDefault) = 0;
    virtual HRESULT WriteFloat64s(const double* values, uint32_t count, const char* name) = 0;
    virtual HRESULT WriteString(const XString& value, const char* name, int isDefault) = 0;
    virtual HRESULT WriteStrings(const XString* values, uint32_t count, const char* name) = 0;
    virtual HRESULT WriteGuid(const GUID& value, const char* name, int isDefault) = 0;
    virtual HRESULT WriteGuids(const GUID* values, uint32_t count, const char* name) = 0;
    // Enumerations travel as 32-bit indexes with their null-terminated table of item names.
    virtual HRESULT WriteEnum(uint32_t value, const char* const* items, const char* name, int isDefault) = 0;
    virtual HRESULT WriteEnums(const uint32_t* values, uint32_t count, const char* const* items,
                               const char* name) = 0;
    // A block of bytes, a tag checked by the reader's ExpectTag, and an array length.
    virtual HRESULT WriteData(const void* bytes, uint32_t length, const char* name) = 0;
    virtual HRESULT WriteTag(const void* bytes, uint32_t length, const char* name) = 0;
    virtual HRESULT WriteCount(uint32_t count, const char* name) = 0;
};
