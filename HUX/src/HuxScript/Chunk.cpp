// A chunk's life: creation, the order its sections are read in, one value of a table, and the
// destruction that hands back what the chunk took from the segment and the loaded list.
#include "HuxScript/Chunk.h"

#include "HuxScript/ChunkReader.h"
#include "HuxScript/DatumError.h"

namespace HuxScript
{
Chunk::Chunk(Arena* arena, const char* scriptName) : m_arena(arena), m_name(scriptName) {}

Chunk::~Chunk()
{
    // Only what the load did is undone: an identifier never inserted may well be another
    // chunk's entry (unread ones all hold 5381), and a dependency never loaded may be a chunk
    // that others hold, or the very chunk whose failed load is being unwound.
    for (uint32_t i = 0; i < m_loadedDepends; ++i)
    {
        if (FAILED(m_arena->Free(m_depends[i])))
            ReportError(kErrorLevel_Continuation, "\t...from HuxScript::Chunk::~Chunk\n");
    }
    for (uint32_t i = 0; i < m_insertedExports; ++i)
    {
        if (FAILED(m_arena->Remove(m_exports[i])))
            ReportError(kErrorLevel_Continuation, "\t...from HuxScript::Chunk::~Chunk\n");
    }
    m_depends.clear();
    m_instructions.reset();
    m_instructionCount = 0;
    m_exports.reset();
    m_exportCount = 0;
    ClearValues(m_globals.get(), m_globalCount);
    m_globals.reset();
    m_globalCount = 0;
    ClearValues(m_statics.get(), m_staticCount);
    m_statics.reset();
    m_staticCount = 0;
    m_inline.reset();
    m_inlineSize = 0;
    m_asynch.reset();
    m_asynchCount = 0;
}

void Chunk::ClearValues(Value* values, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        values[i].Clear();
}

HRESULT Chunk::Read(ChunkReader& reader)
{
    typedef HRESULT (Chunk::*Section)(ChunkReader&);
    static constexpr Section kSections[] = {
        &Chunk::LoadGlobal, &Chunk::LoadExport, &Chunk::LoadDepend, &Chunk::LoadImport,
        &Chunk::LoadSource, &Chunk::LoadRebase, &Chunk::LoadLinker, &Chunk::LoadStatic,
        &Chunk::LoadInline, &Chunk::LoadAsynch, &Chunk::LoadRecode,
    };
    for (Section section : kSections)
    {
        if (FAILED((this->*section)(reader)))
            return E_FAIL;
    }
    return S_OK;
}

HRESULT Chunk::LoadValue(ChunkReader& reader, Value* out)
{
    uint32_t type = 0;
    if (FAILED(reader.ReadU32(&type)))
        return E_FAIL;

    Value value;
    value.type = type;
    switch (type)
    {
    case kValue_None:
        break;
    case kValue_Bool:
        if (FAILED(reader.ReadU8(&value.boolean)))
            return E_FAIL;
        break;
    case kValue_String:
    {
        uint32_t length = 0;
        if (FAILED(reader.ReadU32(&length)) || !reader.CouldHold(length, 1) || length > INT32_MAX)
            return E_FAIL;
        CountedBytes* bytes = CountedBytes::Create(nullptr, static_cast<int32_t>(length));
        if (bytes == nullptr)
            return E_OUTOFMEMORY;
        if (FAILED(reader.ReadBytes(bytes->GetBytes(), length)))
        {
            bytes->Release();
            return E_FAIL;
        }
        value.bytes = bytes;
        break;
    }
    case kValue_Guid:
    {
        GUID guid;
        if (FAILED(reader.ReadU32(&guid.Data1)) || FAILED(reader.ReadU16(&guid.Data2)) ||
            FAILED(reader.ReadU16(&guid.Data3)) || FAILED(reader.ReadBytes(guid.Data4, sizeof(guid.Data4))))
            return E_FAIL;
        CountedBytes* bytes = CountedBytes::Create(&guid, static_cast<int32_t>(sizeof(GUID)));
        if (bytes == nullptr)
            return E_OUTOFMEMORY;
        value.bytes = bytes;
        break;
    }
    case kValue_Method:
    case kValue_Reference:
        // Their payloads are addresses in this process: methods come from the engine's own
        // exports and references are made by the loader, never taken from a file.
        ReportError(kErrorLevel_Failure,
                    "HuxScript::Chunk::LoadValue : *** FAILURE ***\n\t...value type %u can't be loaded from a file\n",
                    type);
        return E_FAIL;
    default:
        if (FAILED(reader.ReadU64(&value.raw)))
            return E_FAIL;
        break;
    }
    *out = value;
    return S_OK;
}
} // namespace HuxScript
