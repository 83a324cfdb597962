/*
 * Decodes a whole TGA stream into an XDecodedPicture and keeps the text of the last refusal that
 * had one. XTgaDecode reads the header with direct stream calls, then gives the stream to a
 * ByteSource, which supplies palette and pixels in file order. ByteSource reads ahead, so after
 * that point nothing else may move the stream, and the file position comes from GetPosition. Rows
 * go straight to their final place, raw ones through ByteSource::Read and encoded ones through a
 * single RunLengthRows that lasts for the whole picture.
 */
#include "Xrm/images/XTgaDecoder.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace
{
// What %s names in the messages.
constexpr const char* kSubject = "TGA image";
constexpr uint32_t kHeaderBytes = 18;
constexpr uint32_t kFooterBytes = 28;
constexpr uint32_t kMaxRun = 128;

// Guards s_errorText, which decodes on different threads share. Nothing clears the text, so after
// a success, or a refusal without a message, it still holds an earlier one.
std::mutex s_errorLock;
char s_errorText[256] = "";

// Returns false in every case, so a check can leave its message and refuse in one return
// statement. Longer texts are cut to 255 characters.
bool Fail(const char* format, ...) __attribute__((format(printf, 1, 2)));
bool Fail(const char* format, ...)
{
    std::lock_guard<std::mutex> guard(s_errorLock);
    va_list args;
    va_start(args, format);
    std::vsnprintf(s_errorText, sizeof(s_errorText), format, args);
    va_end(args);
    return false;
}

// Works byte by byte, so neither the machine's byte order nor alignment matters: 0x40, 0x01 gives
// 0x0140, which is 320.
uint16_t Le16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Reads the stream through a block of its own, so packets of a byte or two cost no call into
// the stream each. Keeps the position in the stream of the next byte handed out.
class ByteSource
{
public:
    // The stream must already stand at position; the constructor does not seek.
    ByteSource(IXStream* stream, uint32_t position) : m_stream(stream), m_position(position) {}

    // One byte; false at the end of the stream or after a failed read.
    bool ReadByte(uint8_t* out)
    {
        if (m_begin == m_end && !Refill())
            return false;
        *out = m_buffer[m_begin++];
        ++m_position;
        return true;
    }

    // Up to n bytes; fewer at the end of the stream or after a failed read.
    uint32_t Read(void* out, uint32_t n)
    {
        uint8_t* to = static_cast<uint8_t*>(out);
        uint32_t done = 0;
        while (done < n)
        {
            if (m_begin == m_end && !Refill())
                break;
            // Takes what the buffer has and refills for the rest: 20000 bytes can come as 16384
            // and then 3616.
            const uint32_t take = std::min(n - done, m_end - m_begin);
            std::memcpy(to + done, m_buffer + m_begin, take);
            m_begin += take;
            done += take;
        }
        m_position += done;
        return done;
    }
    // Counts the bytes handed out; the stream itself is ahead of this by whatever is still
    // buffered.
    uint32_t GetPosition() const { return m_position; }

private:
    // Call it only when the buffer is used up, as it overwrites m_buffer from the start. Once
    // finished, m_begin and m_end stay equal, so later reads come back here and get nothing.
    bool Refill()
    {
        if (m_finished)
            return false;
        uint32_t got = 0;
        const HRESULT hr = m_stream->Read(m_buffer, sizeof(m_buffer), &got);
        // A failure, the end-of-stream status or nothing read ends the stream for good.
        if (FAILED(hr) || hr == E_STREAM_END || got == 0)
        {
            m_finished = true;
            return false;
        }
        m_begin = 0;
        m_end = std::min<uint32_t>(got, sizeof(m_buffer));
        return true;
    }

    IXStream* m_stream;
    uint32_t m_position;
    uint32_t m_begin = 0;
    uint32_t m_end = 0;
    bool m_finished = false;
    uint8_t m_buffer[16384];
};

// Run-length rows: a packet that does not fit in the rest of a row is decoded into the carry
// buffer, and the next row starts with what is left of it.
class RunLengthRows
{
public:
    explicit RunLengthRows(uint32_t pixelBytes) : m_pixelBytes(pixelBytes) {}

    // Fills exactly width pixels or returns false when the source runs out. The packet loop has
    // room to fill only after the carry is used up, so a new packet may overwrite m_carry.
    bool FillRow(ByteSource& source, uint8_t* row, uint32_t width)
    {
        uint32_t filled = 0;
        if (m_carryUsed < m_carryCount)
        {
            filled = std::min(m_carryCount - m_carryUsed, width);
            std::memcpy(row, m_carry + m_carryUsed * m_pixelBytes, filled * m_pixelBytes);
            m_carryUsed += filled;
        }
        while (filled < width)
        {
            uint8_t header = 0;
            if (!source.ReadByte(&header))
                return false;
            // The low seven bits hold the count less one: 0x00 is 1 pixel and 0xFF is 128, which
            // is kMaxRun and so fits the carry buffer.
            const uint32_t count = (header & 0x7Fu) + 1;
            const uint32_t room = width - filled;
            if (count <= room)
            {
                if (!Decode(source, header, count, row + filled * m_pixelBytes))
                    return false;
                filled += count;
                continue;
            }
            // With width 100 and 90 pixels filled, a packet of 30 gives this row 10 and the next
            // call starts with the other 20. A packet longer than several rows is handed out one
            // row at a time.
            if (!Decode(source, header, count, m_carry))
                return false;
            std::memcpy(row + filled * m_pixelBytes, m_carry, room * m_pixelBytes);
            m_carryCount = count;
            m_carryUsed = room;
            filled = width;
        }
        return true;
    }

private:
    // With the top bit clear, count pixels follow as they are; with it set, one pixel follows and
    // is repeated. For three-byte pixels, 0x02 reads 9 bytes, while 0x82 reads 3 and writes 9.
    bool Decode(ByteSource& source, uint8_t header, uint32_t count, uint8_t* to)
    {
        const uint32_t bytes = count * m_pixelBytes;
        if ((header & 0x80u) == 0)
            return source.Read(to, bytes) == bytes;
        // ReadLayout lets through pixels of 1, 3 or 4 bytes only, so four bytes are enough and the
        // default case below is the four-byte one.
        uint8_t pixel[4];
        if (source.Read(pixel, m_pixelBytes) != m_pixelBytes)
            return false;
        // Fixed sizes, so each copy is a move of a word rather than a call.
        switch (m_pixelBytes)
        {
        case 1:
            std::memset(to, pixel[0], count);
            break;
        case 3:
            for (uint32_t i = 0; i < count; ++i)
                std::memcpy(to + i * 3, pixel, 3);
            break;
        default:
            for (uint32_t i = 0; i < count; ++i)
                std::memcpy(to + i * 4, pixel, 4);
            break;
        }
        return true;
    }

    uint32_t m_pixelBytes;
    // Both count pixels, not bytes. Those from m_carryUsed up to m_carryCount still belong to the
    // next row; equal values mean none are left.
    uint32_t m_carryCount = 0;
    uint32_t m_carryUsed = 0;
    uint8_t m_carry[kMaxRun * 4];
};

void MirrorRow(uint8_t* row, uint32_t width, uint32_t pixelBytes)
{
    // Needs a width of at least 1, since width - 1 would wrap at 0; XTgaDecode has refused that by
    // now. For width 5, pixels 0 and 4 change places, then 1 and 3, and 2 stays.
    for (uint32_t i = 0, j = width - 1; i < j; ++i, --j)
        for (uint32_t b = 0; b < pixelBytes; ++b)
            std::swap(row[i * pixelBytes + b], row[j * pixelBytes + b]);
}

struct Header
{
    uint8_t idLength;
    uint8_t colourMapType;
    uint8_t imageType;
    uint16_t firstEntry;
    uint16_t mapLength;
    uint8_t entryBits;
    uint16_t width;
    uint16_t height;
    uint8_t bitsPerPixel;
    uint8_t descriptor;
};

Header ParseHeader(const uint8_t* h)
{
    // The values fill Header by position, so this list and the order of its fields must change
    // together. Bytes 8 to 11 are passed over.
    return {h[0], h[1], h[2], Le16(h + 3), Le16(h + 5), h[7], Le16(h + 12), Le16(h + 14), h[16], h[17]};
}

// Step by step as the file lays itself out; each refusal leaves its message.
bool ReadLayout(const Header& header, XDecodedPicture* picture)
{
    // The bit of value 8 marks run-length encoding; without it, types 2 and 10 both become 2. The
    // full type is still checked, so 0 and 8 are refused.
    const uint32_t base = header.imageType & ~8u;
    const bool known = header.imageType == 1 || header.imageType == 2 || header.imageType == 3 ||
                       header.imageType == 9 || header.imageType == 10 || header.imageType == 11;
    if (!known)
        return Fail("TGA: unrecognized image type %d\n", header.imageType);
    if (base == 2 && header.bitsPerPixel == 32)
    {
        picture->layout = kXPictureLayout_BGRA;
        picture->components = 4;
    }
    else if (base == 2 && header.bitsPerPixel == 24)
    {
        picture->layout = kXPictureLayout_BGR;
        picture->components = 3;
    }
    else if (base == 2 || header.bitsPerPixel != 8)
    {
        // Reached by true-colour pixels of neither 24 nor 32 bits, and by indexed or grey pixels
        // of other than 8.
        return Fail("TGA: channel sizes other than 8 bits are unimplemented");
    }
    else
    {
        picture->layout = base == 1 ? kXPictureLayout_ColourIndex : kXPictureLayout_Luminance;
        picture->components = 1;
    }
    return true;
}

bool ReadPalette(const Header& header, ByteSource& source, XDecodedPicture* picture)
{
    const uint32_t base = header.imageType & ~8u;
    if (base != 1)
    {
        if (header.colourMapType != 0)
            return Fail("TGA: non-indexed image has invalid color map type %d\n", header.colourMapType);
        return true;
    }
    if (header.colourMapType != 1)
        return Fail("TGA: indexed image has invalid color map type %d\n", header.colourMapType);
    if (header.mapLength == 0)
        return Fail("TGA: invalid color map length %d", 0);
    if (header.entryBits != 24 && header.entryBits != 32)
        return Fail("TGA: channel sizes other than 8 bits are unimplemented");
    // Entries are counted from index 0, so the palette keeps the file's numbering: first entry 16
    // with length 240 makes 256, the first 16 left zero. First entry 17 would make 257 and be
    // refused.
    const uint32_t entries = uint32_t(header.firstEntry) + header.mapLength;
    if (entries > kXTgaMaxPaletteEntries)
        return Fail("TGA: color map of %u entries is larger than %u in \"%s\"", entries,
                    kXTgaMaxPaletteEntries, kSubject);
    const uint32_t entryBytes = header.entryBits / 8;
    picture->palette.assign(size_t(entries) * entryBytes, 0);
    const uint32_t fileBytes = uint32_t(header.mapLength) * entryBytes;
    if (source.Read(picture->palette.data() + size_t(header.firstEntry) * entryBytes, fileBytes) != fileBytes)
        return Fail("TGA: error reading colormap (ftell == %d)\n", static_cast<int>(source.GetPosition()));
    // B, G, R becomes R, G, B.
    for (uint32_t i = 0; i < entries; ++i)
        std::swap(picture->palette[size_t(i) * entryBytes], picture->palette[size_t(i) * entryBytes + 2]);
    picture->paletteEntries = entries;
    picture->paletteLayout = kXPictureLayout_RGB;
    picture->paletteEntryBits = header.entryBits;
    return true;
}

// Whether the stream can still hold the picture: raw pixels need their bytes, and a packet of
// one header byte and one pixel gives at most 128 pixels. A file that cannot is cut short and
// would fail anyway, so it is refused before the buffer is allocated.
bool StreamCanHold(IXStream* stream, uint32_t position, const Header& header, uint64_t pixelBytes)
{
    XStreamStat stat;
    // Without a usable size the picture is let through; reading its rows then fails if the data
    // runs out.
    if (FAILED(stream->Stat(&stat)) || stat.size < position)
        return true;
    const uint64_t left = stat.size - position;
    const uint64_t pixels = uint64_t(header.width) * header.height;
    const uint32_t size = header.bitsPerPixel / 8;
    if ((header.imageType & 8u) == 0)
        return pixelBytes <= left;
    // Whole packets are counted, and the extra kMaxRun covers the remainder: 1000 bytes left with
    // three-byte pixels make 250 packets, so up to 32128 pixels pass.
    return pixels <= left / (1 + size) * kMaxRun + kMaxRun;
}
} // namespace

XString XTgaGetErrorText()
{
    // Held while the string is built, so that a Fail on another thread cannot change the text
    // halfway.
    std::lock_guard<std::mutex> guard(s_errorLock);
    return XString(static_cast<const char*>(s_errorText));
}

bool XTgaDecode(IXStream* stream, XDecodedPicture* picture)
{
    *picture = XDecodedPicture{};
    uint8_t bytes[kFooterBytes];
    uint32_t got = 0;
    // The footer's contents are not examined; its 28 bytes only have to be readable. The header
    // then goes into the same buffer.
    if (FAILED(stream->Seek(-static_cast<int32_t>(kFooterBytes), kXSeek_End, nullptr)) ||
        FAILED(stream->Read(bytes, kFooterBytes, &got)) || got != kFooterBytes)
        return Fail("TGA: Cannot read footer from \"%s\"", kSubject);
    got = 0;
    if (FAILED(stream->Seek(0, kXSeek_Start, nullptr)) || FAILED(stream->Read(bytes, kHeaderBytes, &got)) ||
        got != kHeaderBytes)
        return Fail("TGA: Cannot read header from \"%s\"", kSubject);
    const Header header = ParseHeader(bytes);
    if (header.idLength != 0 && FAILED(stream->Seek(header.idLength, kXSeek_Current, nullptr)))
        return Fail("TGA: Cannot skip ID field in \"%s\"", kSubject);
    if (header.bitsPerPixel == 0 || header.width == 0 || header.height == 0)
        return Fail("TGA: width, height, or bpp is zero in \"%s\"", kSubject);
    // From here on a refusal can leave a layout or a palette in the picture, so a caller must go
    // by the return value.
    if (!ReadLayout(header, picture))
        return false;

    // Matches where the header read and the ID skip left the stream: an ID of 12 bytes gives 30.
    const uint32_t start = kHeaderBytes + header.idLength;
    ByteSource source(stream, start);
    if (!ReadPalette(header, source, picture))
        return false;

    const uint32_t pixelSize = header.bitsPerPixel / 8;
    // Computed in 64 bits, because 65535 x 65535 x 4 is over 17 billion and would wrap in 32.
    const uint64_t total = uint64_t(header.width) * header.height * pixelSize;
    if (total > kXTgaMaxPictureBytes)
        return Fail("TGA: a picture of %u x %u pixels is too large in \"%s\"", header.width, header.height,
                    kSubject);
    // The position is now past any palette, so only the bytes left for pixels are counted. A
    // refusal here sets no message.
    if (!StreamCanHold(stream, source.GetPosition(), header, total))
        return false;
    picture->pixels.resize(total);

    // The buffer holds the bottom row first whichever way the file runs.
    const bool topFirst = (header.descriptor & 0x20u) != 0;
    const bool mirrored = (header.descriptor & 0x10u) != 0;
    const uint32_t rowBytes = uint32_t(header.width) * pixelSize;
    RunLengthRows runs(pixelSize);
    const bool encoded = (header.imageType & 8u) != 0;
    for (uint32_t i = 0; i < header.height; ++i)
    {
        // Only the destination depends on the row order; the file is read front to back, as the
        // carry in runs requires. With four rows stored top first, file row 0 goes to buffer row
        // 3.
        const uint32_t row = topFirst ? header.height - 1 - i : i;
        uint8_t* at = picture->pixels.data() + size_t(row) * rowBytes;
        const bool filled =
            encoded ? runs.FillRow(source, at, header.width) : source.Read(at, rowBytes) == rowBytes;
        // One short row discards the whole picture, including the rows already decoded.
        if (!filled)
        {
            *picture = XDecodedPicture{};
            return false;
        }
        // Mirroring waits until the row is complete. Pixels carried to the next row sit in their
        // own buffer and stay in file order.
        if (mirrored)
            MirrorRow(at, header.width, pixelSize);
    }
    uint8_t trailing = 0;
    source.Read(&trailing, 1);

    picture->width = header.width;
    picture->height = header.height;
    return true;
}
