// The reading half of object serialisation: the mirror of IXObjectOutputStream. Readers
// return object references with a reference taken and release what the destination held;
// a null destination consumes the values and discards them. Fixups queued during a read run
// once every object of the archive exists (binary reader), highest priority first.
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"

class IXStream;
class XString;
class IXObjectInputStream;
class IXObjectInputHook;
class IXTypeResolver;

extern const IID IID_IXObjectInputStream;

// Called once all objects of the archive exist, with the data pointer given to AddFixup.
typedef HRESULT (*XObjectFixupFunc)(void* data, IXObjectInputStream* stream);
// A tick of progress; it carries no arguments a callee may rely on.
typedef void (*XObjectProgressFunc)();

class IXObjectInputStream : public IXUnknown
{
public:
    // Attaches the byte stream to read from; refused while a top-level read runs.
    virtual HRESULT SetStream(IXStream* stream) = 0;
    virtual HRESULT BeginElement(const char* name) = 0;
    virtual HRESULT EndElement(const char* name) = 0;
    virtual HRESULT SetProgressCallback(XObjectProgressFunc callback) = 0;
    // Calls the progress callback when one is set; streams without one do nothing.
    virtual HRESULT ReportProgress() { return S_OK; }
    // On an idle stream reads the whole archive and yields its root; nested, a reference.
    virtual HRESULT ReadObject(IXSerializable** object, const char* name) = 0;
    virtual HRESULT ReadObjects(IXSerializable** objects, uint32_t count, const char* name) = 0;
    // ReadObject, then QueryInterface for iid into the same destination.
    virtual HRESULT ReadObjectAs(void** object, const IID* iid) = 0;
    virtual HRESULT AddFixup(void* data, XObjectFixupFunc function, uint32_t priority) = 0;

    virtual HRESULT ReadBool(bool* value, const char* name) = 0;
    virtual HRESULT ReadBools(bool* values, uint32_t count, const char* name) = 0;
    virtual HRESULT ReadInt8s(int8_t* values, uint32_t count, const char* name) = 0;
    virtual HRESULT ReadUint8s(uint8_t* values, uint32_t count, const char* name) = 0;
    virtual HRESULT ReadInt16s(int16_t* values, uint32_t count, const char* name) = 0;
    virtual HRESULT ReadUint16s(uint16_t* values, uint32_t count, const char* name) = 0;
    virtual HRESULT ReadInt32s(int32_t* values, uint32_t count, const char* name) = 0;
    virtual HRESULT ReadUint32s(uint32_t* values, uint32_t count, const char* name) = 0;
    virtual HRESULT ReadInt64s(int64_t* values, uint32_t count, const char* name) = 0;
    virtual HRESULT ReadUint64s(uint64_t* values, uint32_t count, const char* name) = 0;
    virtual HRESULT ReadFloat32s(float* values, uint32_t count, const char* name) = 0;
    virtual HRESULT ReadFloat64s(double* values, uint32_t count, const char* name) = 0;
    virtual HRESULT ReadStrings(XString* values, uint32_t count, const char* name) = 0;
    virtual HRESULT ReadGuids(GUID* values, uint32_t count, const char* name) = 0;
    virtual HRESULT ReadEnums(uint32_t* values, uint32_t count, const char* const* items,
                              const char* name) = 0;
    virtual HRESULT ReadInt8(int8_t* value, const char* name) = 0;
    virtual HRESULT ReadUint8(uint8_t* value, const char* name) = 0;
    virtual HRESULT ReadInt16(int16_t* value, const char* name) = 0;
    virtual HRESULT ReadUint16(uint16_t* value, const char* name) = 0;
    virtual HRESULT ReadInt32(int32_t* value, const char* name) = 0;
    virtual HRESULT ReadUint32(uint32_t* value, const char* name) = 0;
    virtual HRESULT ReadInt64(int64_t* value, const char* name) = 0;
    virtual HRESULT ReadUint64(uint64_t* value, const char* name) = 0;
    virtual HRESULT ReadFloat32(float* value, const char* name) = 0;
    virtual HRESULT ReadFloat64(double* value, const char* name) = 0;
    virtual HRESULT ReadString(XString* value, const char* name) = 0;
    virtual HRESULT ReadGuid(GUID* value, const char* name) = 0;
    virtual HRESULT ReadEnum(uint32_t* value, const char* const* items, const char* name) = 0;
    virtual HRESULT ReadData(void* bytes, uint32_t length, const char* name) = 0;
    // Reads length bytes and answers 0 when they equal the expected ones, else 0x80004005.
    virtual HRESULT ExpectTag(const void* expected, uint32_t length, const char* name) = 0;
    virtual HRESULT ReadCount(uint32_t* count, const char* name) = 0;
    // The hook is held by plain pointer; the resolver is counted.
    virtual HRESULT SetInputHook(IXObjectInputHook* hook) = 0;
    virtual HRESULT SetTypeResolver(IXTypeResolver* resolver) = 0;
    // 1 when structured values must be read element by element (XML), else 0.
    virtual int RequiresElements() = 0;
    // The version under which the class's objects were stored, else its current version.
    virtual uint8_t GetClassVersion(HuxClass* record) = 0;
};
