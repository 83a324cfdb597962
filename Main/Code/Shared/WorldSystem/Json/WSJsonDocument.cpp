#include "WorldSystem/Json/WSJsonDocument.h"

#include <cstring>
#include <new>
#include <vector>

#include <rapidjson/error/error.h>
#include <rapidjson/reader.h>

namespace
{
// Forwards the reader's events to the document and stops the parse at the first container
// that would open past the depth limit.
class DepthLimitedHandler
{
public:
    explicit DepthLimitedHandler(rapidjson::Document& document) : m_document(document) {}

    bool Null() { return m_document.Null(); }
    bool Bool(bool b) { return m_document.Bool(b); }
    bool Int(int i) { return m_document.Int(i); }
    bool Uint(unsigned u) { return m_document.Uint(u); }
    bool Int64(int64_t i) { return m_document.Int64(i); }
    bool Uint64(uint64_t u) { return m_document.Uint64(u); }
    bool Double(double d) { return m_document.Double(d); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy)
    {
        return m_document.RawNumber(text, length, copy);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy)
    {
        return m_document.String(text, length, copy);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) { return m_document.Key(text, length, copy); }
    bool StartObject() { return Open() && m_document.StartObject(); }
    bool EndObject(rapidjson::SizeType count)
    {
        --m_depth;
        return m_document.EndObject(count);
    }
    bool StartArray() { return Open() && m_document.StartArray(); }
    bool EndArray(rapidjson::SizeType count)
    {
        --m_depth;
        return m_document.EndArray(count);
    }

private:
    bool Open() { return ++m_depth <= WSJsonDocument::kMaxDepth; }

    rapidjson::Document& m_document;
    unsigned m_depth = 0;
};

// The reader run as the document's generator, so the document keeps what the handler built.
struct Generator
{
    rapidjson::StringStream* stream;
    rapidjson::ParseResult result;

    bool operator()(rapidjson::Document& document)
    {
        rapidjson::Reader reader(nullptr, WSJsonDocument::kParseStackBytes);
        DepthLimitedHandler handler(document);
        result = reader.Parse<rapidjson::kParseIterativeFlag>(*stream, handler);
        return !result.IsError();
    }
};
} // namespace

WSJsonDocument::WSJsonDocument() : m_pool(kPoolChunkBytes), m_document(&m_pool, kParseStackBytes) {}

bool WSJsonDocument::Parse(const void* bytes, size_t length)
{
    // The pool is the previous document's only owner: empty it before the next one grows.
    m_document.SetNull();
    m_pool.Clear();
    m_errorCode = 0;
    m_errorOffset = 0;
    std::vector<char> text;
    try
    {
        text.resize(length + 1);
    }
    catch (const std::bad_alloc&)
    {
        m_errorCode = rapidjson::kParseErrorTermination;
        return false;
    }
    if (length != 0 && bytes != nullptr)
        std::memcpy(text.data(), bytes, length);
    text[length] = '\0';

    rapidjson::StringStream stream(text.data());
    Generator generator{&stream, rapidjson::ParseResult()};
    m_document.Populate(generator);
    if (generator.result.IsError())
    {
        m_document.SetNull();
        m_errorCode = generator.result.Code();
        m_errorOffset = generator.result.Offset();
        return false;
    }
    return true;
}

bool WSJsonDocument::Parse(const char* text)
{
    return Parse(text, text != nullptr ? std::strlen(text) : 0);
}

std::unique_ptr<rapidjson::Document> WSJsonDocument::NewDocument()
{
    // A document without an allocator makes its own pool with the library's 64 KiB chunks.
    return std::unique_ptr<rapidjson::Document>(new (std::nothrow)
                                                    rapidjson::Document(nullptr, kParseStackBytes));
}
