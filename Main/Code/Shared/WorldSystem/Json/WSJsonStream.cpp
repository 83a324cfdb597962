/*
 * Reads a length and then that many bytes from a stream, and can pass the text on to the JSON
 * parser. A short read at any point fails the whole section and leaves no partial text.
 */
#include "WorldSystem/Json/WSJsonStream.h"

#include <cstring>
#include <new>

#include "WorldSystem/Json/WSJsonDocument.h"
#include "XBase/IXStream.h"

namespace
{
constexpr uint32_t kPieceBytes = 65536;

// Exactly count bytes into buffer.
bool ReadExactly(IXSequentialStream* stream, void* buffer, uint32_t count)
{
    uint32_t read = 0;
    // A successful call may still deliver fewer bytes, so the count is compared too.
    return SUCCEEDED(stream->Read(buffer, count, &read)) && read == count;
}
} // namespace

namespace WSJson
{
bool ReadLengthPrefixed(IXSequentialStream* stream, std::vector<char>& text)
{
    text.clear();
    if (stream == nullptr)
        return false;
    uint8_t lengthBytes[4];
    if (!ReadExactly(stream, lengthBytes, sizeof(lengthBytes)))
        return false;
    uint32_t length;
    std::memcpy(&length, lengthBytes, sizeof(length));

    // The buffer grows with what arrives, never ahead of it by more than one piece.
    uint32_t done = 0;
    while (done < length)
    {
        // A length of 150000 is read as 65536, 65536 and 18928 bytes.
        const uint32_t piece = length - done < kPieceBytes ? length - done : kPieceBytes;
        try
        {
            text.resize(static_cast<size_t>(done) + piece);
        }
        catch (const std::bad_alloc&)
        {
            text.clear();
            return false;
        }
        if (!ReadExactly(stream, text.data() + done, piece))
        {
            text.clear();
            return false;
        }
        done += piece;
    }
    return true;
}

bool ReadLengthPrefixedDocument(IXSequentialStream* stream, WSJsonDocument& document)
{
    std::vector<char> text;
    if (!ReadLengthPrefixed(stream, text))
        return false;
    // The parse result is not passed on: true means the section was read in full, so the stream
    // stands just past it.
    document.Parse(text.data(), text.size());
    return true;
}
} // namespace WSJson
