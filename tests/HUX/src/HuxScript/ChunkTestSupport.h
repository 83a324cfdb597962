// Shared fixture of the compiled-chunk tests: ".lef" images written in either byte order by a
// small writer, served from an in-memory default storage, with the script system started for
// each test and two engine exports (a number and a method) put into the segment at start-up.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "HUX/src/XBase/FakeStorage.h"
#include "HuxScript/DatumError.h"
#include "HuxScript/Script.h"
#include "XBase/HuxPtr.h"
#include "XBase/HuxStartup.h"
#include "XBase/XDefaultStorage.h"

namespace ChunkTest
{
// One value of an export or static table as the file holds it.
struct FileValue
{
    uint32_t type = 0;
    uint64_t raw = 0;   // types 1 (low byte), 3, 4, 5, 7, 8 and unknown types
    std::string text;   // type 2
    GUID guid = {};     // type 6

    static FileValue Bool(bool b) { return {HuxScript::kValue_Bool, b ? 1u : 0u, {}, {}}; }
    static FileValue U32(uint32_t v) { return {HuxScript::kValue_Uint32, v, {}, {}}; }
    static FileValue I32(int32_t v) { return {HuxScript::kValue_Int32, static_cast<uint32_t>(v), {}, {}}; }
    static FileValue Float(float f)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof(bits));
        return {HuxScript::kValue_Float, bits, {}, {}};
    }
    static FileValue String(const std::string& s) { return {HuxScript::kValue_String, 0, s, {}}; }
    static FileValue Guid(const GUID& g) { return {HuxScript::kValue_Guid, 0, {}, g}; }
    static FileValue Raw(uint32_t type, uint64_t raw) { return {type, raw, {}, {}}; }
};

struct Export
{
    uint32_t identifier;
    FileValue value;
};

// Everything a chunk file holds, section by section; global count defaults to exports + imports.
struct ChunkImage
{
    int64_t globals = -1;
    std::vector<Export> exports;
    std::vector<std::string> depends;
    std::vector<uint32_t> imports;
    std::vector<uint64_t> source{0};
    std::vector<uint32_t> rebase;
    std::vector<uint32_t> linker;
    std::vector<FileValue> statics;
    std::string inlineBytes;
    std::vector<std::pair<uint32_t, uint32_t>> asynch;
    uint64_t recode = 0;
};

// Writes fields in the machine's order (little-endian) or reversed, after the matching mark.
class LefWriter
{
public:
    explicit LefWriter(bool swap) : m_swap(swap) { Raw(swap ? "\x00\xFF" : "\xFF\x00", 2); }

    void U16(uint16_t v) { Field(&v, 2); }
    void U32(uint32_t v) { Field(&v, 4); }
    void U64(uint64_t v) { Field(&v, 8); }
    void Raw(const void* bytes, size_t n) { m_bytes.append(static_cast<const char*>(bytes), n); }

    void Value(const FileValue& value)
    {
        U32(value.type);
        switch (value.type)
        {
        case 0:
            break;
        case 1:
        {
            const uint8_t b = static_cast<uint8_t>(value.raw);
            Raw(&b, 1);
            break;
        }
        case 2:
            U32(static_cast<uint32_t>(value.text.size()));
            Raw(value.text.data(), value.text.size());
            break;
        case 6:
            U32(value.guid.Data1);
            U16(value.guid.Data2);
            U16(value.guid.Data3);
            Raw(value.guid.Data4, 8);
            break;
        default:
            U64(value.raw);
            break;
        }
    }

    void Chunk(const ChunkImage& image)
    {
        U32(static_cast<uint32_t>(image.globals >= 0 ? image.globals : image.exports.size() + image.imports.size()));
        U32(static_cast<uint32_t>(image.exports.size()));
        for (const Export& e : image.exports)
        {
            U32(e.identifier);
            Value(e.value);
        }
        U32(static_cast<uint32_t>(image.depends.size()));
        for (const std::string& name : image.depends)
        {
            U32(static_cast<uint32_t>(name.size() + 1));
            Raw(name.c_str(), name.size() + 1);
        }
        U32(static_cast<uint32_t>(image.imports.size()));
        for (uint32_t id : image.imports)
            U32(id);
        U32(static_cast<uint32_t>(image.source.size()));
        for (uint64_t instruction : image.source)
            U64(instruction);
        U32(static_cast<uint32_t>(image.rebase.size()));
        for (uint32_t index : image.rebase)
            U32(index);
        U32(static_cast<uint32_t>(image.linker.size()));
        for (uint32_t index : image.linker)
            U32(index);
        U32(static_cast<uint32_t>(image.statics.size()));
        for (const FileValue& value : image.statics)
            Value(value);
        U32(static_cast<uint32_t>(image.inlineBytes.size()));
        Raw(image.inlineBytes.data(), image.inlineBytes.size());
        U32(static_cast<uint32_t>(image.asynch.size()));
        for (const auto& entry : image.asynch)
        {
            U32(entry.first);
            U32(entry.second);
        }
        U64(image.recode);
    }

    const std::string& Bytes() const { return m_bytes; }

private:
    void Field(const void* v, size_t n)
    {
        char bytes[8];
        std::memcpy(bytes, v, n);
        if (m_swap)
        {
            for (size_t i = 0; i < n / 2; ++i)
                std::swap(bytes[i], bytes[n - 1 - i]);
        }
        Raw(bytes, n);
    }

    bool m_swap;
    std::string m_bytes;
};

inline std::string Write(const ChunkImage& image, bool swap = false)
{
    LefWriter writer(swap);
    writer.Chunk(image);
    return writer.Bytes();
}

// Engine exports put into the segment by the start-up callback.
constexpr uint32_t kEngineNumber = 0xE0000001u;
constexpr uint32_t kEngineMethod = 0xE0000002u;
inline int g_engineCalls = 0;
inline void EngineEntry()
{
    ++g_engineCalls;
}
inline HuxScript::Value& EngineNumberValue()
{
    static HuxScript::Value value;
    value.type = HuxScript::kValue_Uint32;
    value.u32 = 77;
    return value;
}
inline HuxScript::Value& EngineMethodValue()
{
    static HuxScript::Value value;
    value.type = HuxScript::kValue_Method;
    value.method = &EngineEntry;
    return value;
}
inline HRESULT InsertEngineExports(HuxScript::Store* segment)
{
    HRESULT hr = segment->Insert(kEngineNumber, &EngineNumberValue());
    if (SUCCEEDED(hr))
        hr = segment->Insert(kEngineMethod, &EngineMethodValue());
    // The engine's table is filled in bulk and sorted once, as a start-up callback may.
    segment->Sort();
    return hr;
}

class ChunkFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // As at start-up, the class records reach the registry before the script system starts:
        // chunk files are read through a buffered stream made by class id.
        HuxRegisterClasses();
        m_previous = GetDefaultStorage();
        m_storage = new FakeStorage("files", &m_opens);
        SetDefaultStorage(m_storage);
        ASSERT_EQ(HuxScript::Initialise(InsertEngineExports), S_OK);
        HuxScript::ClearErrors();
    }
    void TearDown() override
    {
        HuxScript::Shutdown();
        SetDefaultStorage(m_previous);
    }

    // Serves the image under "<name>.lef".
    void Put(const std::string& name, const std::string& bytes) { m_storage->files[name + ".lef"] = bytes; }
    void Put(const std::string& name, const ChunkImage& image, bool swap = false) { Put(name, Write(image, swap)); }

    static std::vector<std::string> Errors()
    {
        std::vector<std::string> errors;
        for (uint32_t i = 0; i < HuxScript::GetErrorCount(); ++i)
            errors.emplace_back(static_cast<const char*>(HuxScript::GetError(i)));
        return errors;
    }
    static HuxScript::Store& Segment() { return *HuxScript::GetStore(); }

    std::vector<StorageCall> m_opens;
    HuxPtr<FakeStorage> m_storage;
    HuxPtr<IXStorage> m_previous;
};
} // namespace ChunkTest
