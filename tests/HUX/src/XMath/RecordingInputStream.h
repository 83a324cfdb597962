// An object input stream for tests that records each call as "Op(count, name)" and fills
// whatever it is asked to read with 1, 2, 3... in read order, so tests can see both how a
// value type reads and where the numbers land.
#pragma once

#include <string>
#include <vector>

#include "XBase/IXObjectInputStream.h"

// Numeric reads all end in Fill, which draws from one counter shared by every type, so a stored
// number tells how many elements had been read since construction. The kinds that return E_NOTIMPL
// leave no entry in calls and write nothing, so a type that needs one of them sees a failed read
// rather than made-up data.
class RecordingInputStream : public IXObjectInputStream
{
public:
    // The argument is handed back unchanged by RequiresElements. The tests here pass 0 to allow an
    // array of values to be read in one call, and 1 when reading a single value.
    explicit RecordingInputStream(int requiresElements) : m_requiresElements(requiresElements) {}

    // Entries are in call order. A scalar read is logged under its array form with a count of 1,
    // so ReadFloat32 with the name Left appears as "Float32s(1, Left)".
    std::vector<std::string> calls;

    // Clears the result before refusing, so out must not be null.
    HRESULT QueryInterface(const IID*, void** out) override
    {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The count is constant and Release never deletes, so a test can keep the stream as a local
    // variable whose scope alone ends its life.
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }

    HRESULT SetStream(IXStream*) override { return S_OK; }
    // Begin and End are logged but take no number from the counter, so element brackets do not
    // shift the values that follow.
    HRESULT BeginElement(const char* name) override { return Note("Begin", 1, name); }
    HRESULT EndElement(const char* name) override { return Note("End", 1, name); }
    HRESULT SetProgressCallback(XObjectProgressFunc) override { return S_OK; }
    HRESULT ReadObject(IXSerializable**, const char*) override { return E_NOTIMPL; }
    HRESULT ReadObjects(IXSerializable**, uint32_t, const char*) override { return E_NOTIMPL; }
    HRESULT ReadObjectAs(void**, const IID*) override { return E_NOTIMPL; }
    HRESULT AddFixup(void*, XObjectFixupFunc, uint32_t) override { return E_NOTIMPL; }

    HRESULT ReadBool(bool* v, const char* n) override { return ReadBools(v, 1, n); }
    // The number drawn is never zero, so a flag reads as true, yet it still uses up a number: a
    // float read after a flag that took 7 gets 8.
    HRESULT ReadBools(bool* v, uint32_t c, const char* n) override { return Fill("Bools", v, c, n); }
    // Narrow types keep only the low bits of the running number, so the 128th element read as
    // int8_t is -128 and the 256th read as uint8_t is 0.
    HRESULT ReadInt8s(int8_t* v, uint32_t c, const char* n) override { return Fill("Int8s", v, c, n); }
    HRESULT ReadUint8s(uint8_t* v, uint32_t c, const char* n) override { return Fill("Uint8s", v, c, n); }
    HRESULT ReadInt16s(int16_t* v, uint32_t c, const char* n) override { return Fill("Int16s", v, c, n); }
    HRESULT ReadUint16s(uint16_t* v, uint32_t c, const char* n) override { return Fill("Uint16s", v, c, n); }
    HRESULT ReadInt32s(int32_t* v, uint32_t c, const char* n) override { return Fill("Int32s", v, c, n); }
    HRESULT ReadUint32s(uint32_t* v, uint32_t c, const char* n) override { return Fill("Uint32s", v, c, n); }
    HRESULT ReadInt64s(int64_t* v, uint32_t c, const char* n) override { return Fill("Int64s", v, c, n); }
    HRESULT ReadUint64s(uint64_t* v, uint32_t c, const char* n) override { return Fill("Uint64s", v, c, n); }
    HRESULT ReadFloat32s(float* v, uint32_t c, const char* n) override { return Fill("Float32s", v, c, n); }
    HRESULT ReadFloat64s(double* v, uint32_t c, const char* n) override { return Fill("Float64s", v, c, n); }
    HRESULT ReadStrings(XString*, uint32_t, const char*) override { return E_NOTIMPL; }
    HRESULT ReadGuids(GUID*, uint32_t, const char*) override { return E_NOTIMPL; }
    // The list of item names is ignored, so the value is simply the next number, even one beyond
    // the end of that list.
    HRESULT ReadEnums(uint32_t* v, uint32_t c, const char* const*, const char* n) override
    {
        return Fill("Enums", v, c, n);
    }
    HRESULT ReadInt8(int8_t* v, const char* n) override { return ReadInt8s(v, 1, n); }
    HRESULT ReadUint8(uint8_t* v, const char* n) override { return ReadUint8s(v, 1, n); }
    HRESULT ReadInt16(int16_t* v, const char* n) override { return ReadInt16s(v, 1, n); }
    HRESULT ReadUint16(uint16_t* v, const char* n) override { return ReadUint16s(v, 1, n); }
    HRESULT ReadInt32(int32_t* v, const char* n) override { return ReadInt32s(v, 1, n); }
    HRESULT ReadUint32(uint32_t* v, const char* n) override { return ReadUint32s(v, 1, n); }
    HRESULT ReadInt64(int64_t* v, const char* n) override { return ReadInt64s(v, 1, n); }
    HRESULT ReadUint64(uint64_t* v, const char* n) override { return ReadUint64s(v, 1, n); }
    HRESULT ReadFloat32(float* v, const char* n) override { return ReadFloat32s(v, 1, n); }
    HRESULT ReadFloat64(double* v, const char* n) override { return ReadFloat64s(v, 1, n); }
    HRESULT ReadString(XString*, const char*) override { return E_NOTIMPL; }
    HRESULT ReadGuid(GUID*, const char*) override { return E_NOTIMPL; }
    HRESULT ReadEnum(uint32_t* v, const char* const* items, const char* n) override
    {
        return ReadEnums(v, 1, items, n);
    }
    HRESULT ReadData(void*, uint32_t, const char*) override { return E_NOTIMPL; }
    HRESULT ExpectTag(const void*, uint32_t, const char*) override { return E_NOTIMPL; }
    HRESULT ReadCount(uint32_t*, const char*) override { return E_NOTIMPL; }
    HRESULT SetInputHook(IXObjectInputHook*) override { return S_OK; }
    HRESULT SetTypeResolver(IXTypeResolver*) override { return S_OK; }
    int RequiresElements() override { return m_requiresElements; }
    uint8_t GetClassVersion(HuxClass*) override { return 0; }

private:
    // A null name is logged as empty text, as in "Begin(1, )", because building a std::string from
    // a null pointer is undefined.
    HRESULT Note(const char* op, uint32_t count, const char* name)
    {
        calls.push_back(std::string(op) + "(" + std::to_string(count) + ", " + (name != nullptr ? name : "") +
                        ")");
        return S_OK;
    }
    // Logs first and fills second, so a call with a null destination or a count of 0 still shows
    // up in calls but draws no numbers. Three floats followed by one flag give 1, 2, 3 and true,
    // and leave m_next at 4.
    template <class T> HRESULT Fill(const char* op, T* values, uint32_t count, const char* name)
    {
        Note(op, count, name);
        for (uint32_t i = 0; values != nullptr && i < count; ++i)
            values[i] = static_cast<T>(++m_next);
        return S_OK;
    }

    int m_requiresElements;
    // Incremented before use, so the first element gets 1, and never reset; a test that wants
    // numbering from 1 again makes a new stream.
    int m_next = 0;
};
