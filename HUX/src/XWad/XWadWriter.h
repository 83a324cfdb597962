// Builds wad files in memory from groups of entries: the header, the directory with the
// extension records the version calls for, and the entry data (stored, or zlib-compressed
// behind its size). Tools and tests make their wads with it; the layout it reports lets a
// test damage a chosen record. Every byte written is defined.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "XWad/XWadFormat.h"

struct XWadWriterEntry
{
    std::string name;
    std::string data;
    bool compress = false; // sets the compressed flag
    uint32_t flags = 0;    // page bits; the compressed bit follows `compress`
    uint32_t pageId = 0;
    uint16_t rect[4] = {};
    uint16_t fullWidth = 0;
    uint16_t fullHeight = 0;
    uint32_t variant = 0;
    uint64_t value0 = 0;
    uint32_t value144 = 0;
    uint64_t value180 = 0;
    uint32_t recordSize = XWadFormat::kEntryRecordSize; // larger sizes are padded with zeros
    // Written when the version has the record; without one a record of type 0 (ignored) is.
    std::optional<XWadFormat::RectRecord> rectRecord;
    std::optional<XWadFormat::ScaleRecord> scaleRecord;
};

struct XWadWriterGroup
{
    std::string path;
    uint32_t recordSize = XWadFormat::kGroupRecordSize;
    std::vector<XWadWriterEntry> entries;
};

// Where Build put each record, in directory order.
struct XWadLayout
{
    std::vector<uint32_t> groupOffsets;
    std::vector<uint32_t> entryOffsets; // every entry of every group
    std::vector<uint32_t> dataOffsets;  // likewise
};

class XWadWriter
{
public:
    XWadWriter();

    // The header's version, variant and stamp are the caller's; the offsets and counts are
    // filled by Build.
    XWadFormat::Header header;
    std::vector<XWadWriterGroup> groups;
    int compressionLevel = -1; // zlib's default

    XWadWriterGroup& AddGroup(const std::string& path);

    // The wad's bytes; empty when an entry could not be compressed.
    std::vector<uint8_t> Build(XWadLayout* layout = nullptr) const;

    // The data of a compressed entry: the u32 size, then the zlib stream; empty on failure.
    static std::string Compress(const std::string& data, int level = -1);
};
