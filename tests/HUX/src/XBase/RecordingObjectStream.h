// Test helper: object streams that record every call ("WriteUint32s(Speed,3)") and keep the
// values written, so a test can check the order of typed calls a writer or type info makes
// and read the same values back through a matching input stream.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "XBase/HuxObject.h"
#include "XBase/IXObjectInputStream.h"
#include "XBase/IXObjectOutputStream.h"
#include "XBase/XString.h"

namespace HuxTest
{
inline std::string Call(const char* op, const char* name)
{
    return std::string(op) + "(" + (name ? name : "") + ")";
}
inline std::string Call(const char* op, const char* name, uint32_t count)
{
    return std::string(op) + "(" + (name ? name : "") + "," + std::to_string(count) + ")";
}

class RecordingObjectOutputStream : public HuxObject<IXObjectOutputStream, HUX::OnStackNoRefCnt>
{
public:
    std::vector<std::string> calls;
    std::vector<uint8_t> bytes;           // every value, in call order
    std::vector<IXSerializable*> objects; // references written (not counted)
    std::vector<XString> strings;
    HRESULT failWith = S_OK; // answered by every value write when set

    HUX_BEGIN_INTERFACE_TABLE(RecordingObjectOutputStream)
    HUX_INTERFACE_ENTRY(IXObjectOutputStream)
    HUX_END_INTERFACE_TABLE()

    HRESULT SetStream(IXStream*) override { return S_OK; }
    HRESULT BeginElement(const char* name) override { return Log(Call("BeginElement", name)); }
    HRESULT EndElement() override { return Log("EndElement()"); }
    HRESULT WriteObject(IXSerializable* object, const char* name) override
    {
        objects.push_back(object);
        return Log(Call("WriteObject", name));
    }
    HRESULT WriteObjects(IXSerializable* const* values, uint32_t count, const char* name) override
    {
        objects.insert(objects.end(), values, values + count);
        return Log(Call("WriteObjects", name, count));
    }

#define HUX_RECORD_WRITE(Op, T)                                                                              \
    HRESULT Write##Op(T value, const char* name, int) override                                               \
    {                                                                                                        \
        return Put("Write" #Op, name, &value, sizeof(T));                                                    \
    }                                                                                                        \
    HRESULT Write##Op##s(const T* values, uint32_t count, const char* name) override                         \
    {                                                                                                        \
        return PutArray("Write" #Op "s", name, values, count, sizeof(T));                                    \
    }
    HUX_RECORD_WRITE(Bool, bool)
    HUX_RECORD_WRITE(Int8, int8_t)
    HUX_RECORD_WRITE(Uint8, uint8_t)
    HUX_RECORD_WRITE(Int16, int16_t)
    HUX_RECORD_WRITE(Uint16, uint16_t)
    HUX_RECORD_WRITE(Int32, int32_t)
    HUX_RECORD_WRITE(Uint32, uint32_t)
    HUX_RECORD_WRITE(Int64, int64_t)
    HUX_RECORD_WRITE(Uint64, uint64_t)
    HUX_RECORD_WRITE(Float32, float)
    HUX_RECORD_WRITE(Float64, double)
#undef HUX_RECORD_WRITE

    HRESULT WriteString(const XString& value, const char* name, int) override
    {
        strings.push_back(value);
        return Log(Call("WriteString", name));
    }
    HRESULT WriteStrings(const XString* values, uint32_t count, const char* name) override
    {
        strings.insert(strings.end(), values, values + count);
        return Log(Call("WriteStrings", name, count));
    }
    HRESULT WriteGuid(const GUID& value, const char* name, int) override
    {
        return Put("WriteGuid", name, &value, 16);
    }
    HRESULT WriteGuids(const GUID* values, uint32_t count, const char* name) override
    {
        return PutArray("WriteGuids", name, values, count, 16);
    }
    HRESULT WriteEnum(uint32_t value, const char* const*, const char* name, int) override
    {
        return Put("WriteEnum", name, &value, 4);
    }
    HRESULT WriteEnums(const uint32_t* values, uint32_t count, const char* const*, const char* name) override
    {
        return PutArray("WriteEnums", name, values, count, 4);
    }
    HRESULT WriteData(const void* data, uint32_t length, const char* name) override
    {
        return PutArray("WriteData", name, data, length, 1);
    }
    HRESULT WriteTag(const void* data, uint32_t length, const char* name) override
    {
        return PutArray("WriteTag", name, data, length, 1);
    }
    HRESULT WriteCount(uint32_t count, const char* name) override
    {
        return Put("WriteCount", name, &count, 4);
    }

private:
    HRESULT Log(std::string call)
    {
        calls.push_back(std::move(call));
        return failWith;
    }
    HRESULT Put(const char* op, const char* name, const void* value, size_t size)
    {
        const auto* p = static_cast<const uint8_t*>(value);
        bytes.insert(bytes.end(), p, p + size);
        return Log(Call(op, name));
    }
    HRESULT PutArray(const char* op, const char* name, const void* values, uint32_t count, size_t size)
    {
        const auto* p = static_cast<const uint8_t*>(values);
        bytes.insert(bytes.end(), p, p + count * size);
        return Log(Call(op, name, count));
    }
};

// Reads back what a RecordingObjectOutputStream kept, in the same order; a null destination
// skips. Objects come back with a reference added.
class RecordingObjectInputStream : public HuxObject<IXObjectInputStream, HUX::OnStackNoRefCnt>
{
public:
    std::vector<std::string> calls;
    std::vector<uint8_t> bytes;
    std::vector<IXSerializable*> objects;
    std::vector<XString> strings;
    int requiresElements = 0;
    size_t position = 0;

    RecordingObjectInputStream() = default;
    explicit RecordingObjectInputStream(const RecordingObjectOutputStream& from)
        : bytes(from.bytes), objects(from.objects), strings(from.strings)
    {
    }

    HUX_BEGIN_INTERFACE_TABLE(RecordingObjectInputStream)
    HUX_INTERFACE_ENTRY(IXObjectInputStream)
    HUX_END_INTERFACE_TABLE()

    HRESULT SetStream(IXStream*) override { return S_OK; }
    HRESULT BeginElement(const char* name) override { return Log(Call("BeginElement", name)); }
    HRESULT EndElement(const char* name) override { return Log(Call("EndElement", name)); }
    HRESULT SetProgressCallback(XObjectProgressFunc) override { return S_OK; }
    HRESULT ReadObject(IXSerializable** object, const char* name) override
    {
        if (m_nextObject >= objects.size())
            return E_FAIL;
        IXSerializable* read = objects[m_nextObject++];
        if (read != nullptr)
            read->AddRef();
        if (object != nullptr)
        {
            if (*object != nullptr)
                (*object)->Release();
            *object = read;
        }
        else if (read != nullptr)
        {
            read->Release();
        }
        return Log(Call("ReadObject", name));
    }
    HRESULT ReadObjects(IXSerializable** values, uint32_t count, const char* name) override
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            const HRESULT hr = ReadObject(values != nullptr ? &values[i] : nullptr, nullptr);
            calls.pop_back();
            if (FAILED(hr))
                return hr;
        }
        return Log(Call("ReadObjects", name, count));
    }
    HRESULT ReadObjectAs(void**, const IID*) override { return E_NOTIMPL; }
    HRESULT AddFixup(void*, XObjectFixupFunc, uint32_t) override { return S_OK; }

    HRESULT ReadBool(bool* value, const char* name) override { return ReadBools(value, 1, name, "ReadBool"); }
    HRESULT ReadBools(bool* values, uint32_t count, const char* name) override
    {
        return ReadBools(values, count, name, nullptr);
    }

#define HUX_RECORD_READ(Op, T)                                                                               \
    HRESULT Read##Op(T* value, const char* name) override                                                    \
    {                                                                                                        \
        return Take("Read" #Op, name, value, 1, sizeof(T), false);                                           \
    }                                                                                                        \
    HRESULT Read##Op##s(T* values, uint32_t count, const char* name) override                                \
    {                                                                                                        \
        return Take("Read" #Op "s", name, values, count, sizeof(T), true);                                   \
    }
    HUX_RECORD_READ(Int8, int8_t)
    HUX_RECORD_READ(Uint8, uint8_t)
    HUX_RECORD_READ(Int16, int16_t)
    HUX_RECORD_READ(Uint16, uint16_t)
    HUX_RECORD_READ(Int32, int32_t)
    HUX_RECORD_READ(Uint32, uint32_t)
    HUX_RECORD_READ(Int64, int64_t)
    HUX_RECORD_READ(Uint64, uint64_t)
    HUX_RECORD_READ(Float32, float)
    HUX_RECORD_READ(Float64, double)
#undef HUX_RECORD_READ

    HRESULT ReadStrings(XString* values, uint32_t count, const char* name) override
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            if (m_nextString >= strings.size())
                return E_FAIL;
            if (values != nullptr)
                values[i] = strings[m_nextString];
            ++m_nextString;
        }
        return Log(Call("ReadStrings", name, count));
    }
    HRESULT ReadString(XString* value, const char* name) override
    {
        const HRESULT hr = ReadStrings(value, 1, name);
        // A failed read logged no call to rename.
        if (SUCCEEDED(hr))
            calls.back() = Call("ReadString", name);
        return hr;
    }
    HRESULT ReadGuids(GUID* values, uint32_t count, const char* name) override
    {
        return Take("ReadGuids", name, values, count, 16, true);
    }
    HRESULT ReadGuid(GUID* value, const char* name) override
    {
        return Take("ReadGuid", name, value, 1, 16, false);
    }
    HRESULT ReadEnums(uint32_t* values, uint32_t count, const char* const*, const char* name) override
    {
        return Take("ReadEnums", name, values, count, 4, true);
    }
    HRESULT ReadEnum(uint32_t* value, const char* const*, const char* name) override
    {
        return Take("ReadEnum", name, value, 1, 4, false);
    }
    HRESULT ReadData(void* data, uint32_t length, const char* name) override
    {
        return Take("ReadData", name, data, length, 1, true);
    }
    HRESULT ExpectTag(const void* expected, uint32_t length, const char* name) override
    {
        std::vector<uint8_t> tag(length);
        const HRESULT hr = Take("ExpectTag", name, tag.data(), length, 1, true);
        if (FAILED(hr))
            return hr;
        return std::memcmp(tag.data(), expected, length) == 0 ? S_OK : E_FAIL;
    }
    HRESULT ReadCount(uint32_t* count, const char* name) override
    {
        return Take("ReadCount", name, count, 1, 4, false);
    }
    HRESULT SetInputHook(IXObjectInputHook*) override
    {
        return S_OK;
    }
    HRESULT SetTypeResolver(IXTypeResolver*) override
    {
        return S_OK;
    }
    int RequiresElements() override
    {
        return requiresElements;
    }
    uint8_t GetClassVersion(HuxClass*) override
    {
        return 0;
    }

private:
    HRESULT Log(std::string call)
    {
        calls.push_back(std::move(call));
        return S_OK;
    }
    HRESULT ReadBools(bool* values, uint32_t count, const char* name, const char* single)
    {
        if (position + count > bytes.size())
            return static_cast<HRESULT>(0x90000001u);
        for (uint32_t i = 0; i < count; ++i)
            if (values != nullptr)
                values[i] = bytes[position + i] != 0; // any nonzero byte reads as true
        position += count;
        return Log(single != nullptr ? Call(single, name) : Call("ReadBools", name, count));
    }
    HRESULT Take(const char* op, const char* name, void* values, uint32_t count, size_t size, bool array)
    {
        const size_t length = count * size;
        if (position + length > bytes.size())
            return static_cast<HRESULT>(0x90000001u);
        if (values != nullptr)
            std::memcpy(values, bytes.data() + position, length);
        position += length;
        return Log(array ? Call(op, name, count) : Call(op, name));
    }

    size_t m_nextObject = 0;
    size_t m_nextString = 0;
};
} // namespace HuxTest
