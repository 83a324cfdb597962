// WSJsonDocument: how every world reader (themes, prefabs, worlds, streams) turns JSON text into
// a DOM. The text is copied and zero-terminated, parsed without recursion into a document whose
// memory pool grows in 64 KiB chunks, with a 1,024-byte parse stack. Nesting deeper than 256
// levels is refused as a failed parse, so the recursive walks that follow (deep copies, writers)
// stay bounded whatever the file holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include <rapidjson/document.h>

class WSJsonDocument
{
public:
    static constexpr size_t kPoolChunkBytes = 65536;
    static constexpr size_t kParseStackBytes = 1024;
    static constexpr unsigned kMaxDepth = 256;

    WSJsonDocument();
    WSJsonDocument(const WSJsonDocument&) = delete;
    WSJsonDocument& operator=(const WSJsonDocument&) = delete;

    // Parses a copy of length bytes (a zero byte ends the text early). False on a syntax error,
    // on nesting deeper than kMaxDepth and without memory; the root is then null.
    bool Parse(const void* bytes, size_t length);
    bool Parse(const char* text);

    rapidjson::Document& GetDocument() { return m_document; }
    const rapidjson::Value& GetRoot() const { return m_document; }
    // The last parse's error code (0 after a success) and the byte offset it stopped at.
    int GetErrorCode() const { return m_errorCode; }
    size_t GetErrorOffset() const { return m_errorOffset; }

    // A new empty document that owns its pool (64 KiB chunks): the home of a deep copy that
    // outlives the document it came from.
    static std::unique_ptr<rapidjson::Document> NewDocument();

private:
    rapidjson::MemoryPoolAllocator<> m_pool;
    rapidjson::Document m_document;
    int m_errorCode = 0;
    size_t m_errorOffset = 0;
};
