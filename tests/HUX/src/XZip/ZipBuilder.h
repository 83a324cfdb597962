// Writes small zip files for the tests: stored or raw-deflated entries, an optional comment,
// and the directory offsets kept so a test can damage chosen fields.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ZipBuilder
{
struct Entry
{
    std::string name;
    std::string data;
    // Packed unless told otherwise: {"x", "data"} is deflated, {"x", "data", false} is stored as
    // it is.
    bool deflate = true;
};

// The offsets count from the start of bytes. localOffsets and centralOffsets have one element per
// entry, in the order given to Build, so index i finds both headers of entry i.
struct Built
{
    std::vector<uint8_t> bytes;
    uint32_t directoryOffset = 0;
    uint32_t endOffset = 0;
    std::vector<uint32_t> localOffsets;
    std::vector<uint32_t> centralOffsets;
};

// Low byte first, as zip fields are laid out; bits above the sixteenth are dropped. Put32 builds
// on this, so 0x04034B50 comes out as 50 4B 03 04.
inline void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
// Overwrites four bytes in place and never grows the vector, so at + 3 must already lie inside it.
inline void Set32(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void Set16(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    out[at] = static_cast<uint8_t>(v);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Raw deflate (no zlib wrapper), as zip entries carry it.
inline std::string Deflate(const std::string& data, int level = Z_DEFAULT_COMPRESSION)
{
    z_stream z{};
    // The negative window size is what makes zlib leave out its header and checksum.
    deflateInit2(&z, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound needs the initialised stream. Its bound is large enough for the single Z_FINISH
    // call below to take all the input, so no loop is needed.
    std::string out(deflateBound(&z, static_cast<uLong>(data.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Writes the local headers with their data, then the directory, then the end record, noting each
// offset just before its part is written. One stored entry "a.txt" with "hello" takes 30 + 5 + 3 +
// 5 = 43 bytes, so directoryOffset is 43; its directory header takes 46 + 5 = 51, so endOffset is
// 94. Names and the comment must fit 16-bit lengths.
inline Built Build(const std::vector<Entry>& entries, const std::string& comment = "")
{
    Built built;
    std::vector<uint8_t>& out = built.bytes;
    // Kept for the second loop, which needs each packed size again for the directory.
    std::vector<std::string> packed;
    for (const Entry& e : entries)
    {
        packed.push_back(e.deflate ? Deflate(e.data) : e.data);
        built.localOffsets.push_back(static_cast<uint32_t>(out.size()));
        // Taken over the unpacked data, also for a deflated entry.
        const uint32_t crc = static_cast<uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size())));
        Put32(out, 0x04034B50);
        Put16(out, 20);
        Put16(out, 0);
        Put16(out, e.deflate ? 8 : 0);
        Put32(out, 0);
        Put32(out, crc);
        Put32(out, static_cast<uint32_t>(packed.back().size()));
        Put32(out, static_cast<uint32_t>(e.data.size()));
        Put16(out, static_cast<uint32_t>(e.name.size()));
        Put16(out, 3); // a small extra field, so data does not start right after the name
        out.insert(out.end(), e.name.begin(), e.name.end());
        out.insert(out.end(), {0xAA, 0xBB, 0xCC});
        out.insert(out.end(), packed.back().begin(), packed.back().end());
    }
    built.directoryOffset = static_cast<uint32_t>(out.size());
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const Entry& e = entries[i];
        built.centralOffsets.push_back(static_cast<uint32_t>(out.size()));
        const uint32_t crc = static_cast<uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size())));
        Put32(out, 0x02014B50);
        Put16(out, 20);
        Put16(out, 20);
        Put16(out, 0);
        Put16(out, e.deflate ? 8 : 0);
        Put32(out, 0);
        Put32(out, crc);
        Put32(out, static_cast<uint32_t>(packed[i].size()));
        Put32(out, static_cast<uint32_t>(e.data.size()));
        Put16(out, static_cast<uint32_t>(e.name.size()));
        // No extra field here, although the local header has one of 3 bytes: a reader has to take
        // the lengths from the local header to find the data.
        Put16(out, 0);
        Put16(out, 0);
        Put16(out, 0);
        Put16(out, 0);
        Put32(out, 0);
        Put32(out, built.localOffsets[i]);
        out.insert(out.end(), e.name.begin(), e.name.end());
    }
    // Measured before the end record is appended, which is not part of the directory.
    const uint32_t directorySize = static_cast<uint32_t>(out.size()) - built.directoryOffset;
    built.endOffset = static_cast<uint32_t>(out.size());
    Put32(out, 0x06054B50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<uint32_t>(entries.size()));
    Put16(out, static_cast<uint32_t>(entries.size()));
    Put32(out, directorySize);
    Put32(out, built.directoryOffset);
    Put16(out, static_cast<uint32_t>(comment.size()));
    out.insert(out.end(), comment.begin(), comment.end());
    return built;
}
} // namespace ZipBuilder
