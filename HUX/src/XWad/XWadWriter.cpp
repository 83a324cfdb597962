/*
 * Turns a tree of groups and entries into one file image: the header, then each group record
 * followed by its entry and extension records, then the payloads. Build walks the tree twice. The
 * first walk makes the payloads and totals the directory size, which fixes where data starts; the
 * second writes records that point at those payloads. Both walks must visit entries in the same
 * order and agree on every record's size, or the stored offsets stop matching the bytes.
 */
#include "XWad/XWadWriter.h"

#include <zlib.h>

#include "XBase/HuxByteOrder.h"

namespace
{
// The n bytes are written whole even when padTo is smaller, so padTo can lengthen a record but not
// cut it: n = 12 with padTo = 16 adds four zeros, padTo = 8 adds none.
void Append(std::vector<uint8_t>& out, const uint8_t* bytes, size_t n, size_t padTo)
{
    out.insert(out.end(), bytes, bytes + n);
    if (padTo > n)
        out.insert(out.end(), padTo - n, 0);
}

// Counts what Build will append after an entry's record, by the same test: the caller's size
// counts only when the record's type matches and the size exceeds the fixed one. A change to the
// padding in Build needs the same change here, or dataOffset goes wrong.
uint32_t ExtensionBytes(const XWadFormat::Header& header, const XWadWriterEntry& entry)
{
    uint32_t bytes = 0;
    if (XWadFormat::HasRectRecord(header.version))
    {
        const bool sized = entry.rectRecord && entry.rectRecord->type == XWadFormat::kExtension_Rect;
        bytes += sized && entry.rectRecord->size > XWadFormat::kRectRecordSize ? entry.rectRecord->size
                                                                               : XWadFormat::kRectRecordSize;
    }
    if (XWadFormat::HasScaleRecord(header.version))
    {
        const bool sized = entry.scaleRecord && entry.scaleRecord->type == XWadFormat::kExtension_Scale;
        bytes += sized && entry.scaleRecord->size > XWadFormat::kScaleRecordSize
                     ? entry.scaleRecord->size
                     : XWadFormat::kScaleRecordSize;
    }
    return bytes;
}
} // namespace

XWadWriter::XWadWriter()
{
    header.version = XWadFormat::kVersion_ScaleRecord;
}

XWadWriterGroup& XWadWriter::AddGroup(const std::string& path)
{
    groups.push_back(XWadWriterGroup{});
    groups.back().path = path;
    // The reference points into a vector, so the next AddGroup may invalidate it; fill in one
    // group before adding another.
    return groups.back();
}

std::string XWadWriter::Compress(const std::string& data, int level)
{
    // compressBound gives the worst case, so compress2 has room enough; it then sets size to the
    // bytes really used, and the resize below trims to that. For 1000 input bytes the prefix is E8
    // 03 00 00.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(4 + size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data() + 4), &size,
                  reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()),
                  level) != Z_OK)
        return std::string();
    HuxStoreLE32(reinterpret_cast<uint8_t*>(out.data()), static_cast<uint32_t>(data.size()));
    out.resize(4 + size);
    return out;
}

std::vector<uint8_t> XWadWriter::Build(XWadLayout* layout) const
{
    // Data first, so the directory knows every entry's place and stored size.
    std::vector<std::string> payloads;
    uint64_t directorySize = 0;
    for (const XWadWriterGroup& group : groups)
    {
        directorySize +=
            group.recordSize > XWadFormat::kGroupRecordSize ? group.recordSize : XWadFormat::kGroupRecordSize;
        for (const XWadWriterEntry& entry : group.entries)
        {
            directorySize += entry.recordSize > XWadFormat::kEntryRecordSize ? entry.recordSize
                                                                             : XWadFormat::kEntryRecordSize;
            directorySize += ExtensionBytes(header, entry);
            payloads.push_back(entry.compress ? Compress(entry.data, compressionLevel) : entry.data);
            // Compress answers at least its 4-byte prefix on success, even for empty data, so an
            // empty payload here means failure. Returning now leaves layout untouched.
            if (entry.compress && payloads.back().empty())
                return {};
        }
    }

    XWadFormat::Header top = header;
    top.firstGroupOffset = XWadFormat::kHeaderSize;
    top.groupCount = static_cast<uint32_t>(groups.size());
    std::vector<uint8_t> out(XWadFormat::kHeaderSize);
    XWadFormat::StoreHeader(top, out.data());

    uint64_t dataOffset = XWadFormat::kHeaderSize + directorySize;
    size_t payload = 0;
    // One scratch buffer serves all the record kinds, so the group, rect and scale sizes must not
    // exceed kEntryRecordSize.
    uint8_t record[XWadFormat::kEntryRecordSize];
    for (const XWadWriterGroup& group : groups)
    {
        // Offsets are appended to layout without clearing it; pass a fresh one to get this build's
        // offsets alone.
        if (layout != nullptr)
            layout->groupOffsets.push_back(static_cast<uint32_t>(out.size()));
        XWadFormat::GroupRecord groupRecord;
        groupRecord.recordSize = group.recordSize;
        groupRecord.path = group.path;
        groupRecord.entryCount = static_cast<uint32_t>(group.entries.size());
        XWadFormat::StoreGroup(groupRecord, record);
        Append(out, record, XWadFormat::kGroupRecordSize, group.recordSize);

        for (const XWadWriterEntry& entry : group.entries)
        {
            const std::string& bytes = payloads[payload++];
            if (layout != nullptr)
            {
                layout->entryOffsets.push_back(static_cast<uint32_t>(out.size()));
                layout->dataOffsets.push_back(static_cast<uint32_t>(dataOffset));
            }
            XWadFormat::EntryRecord entryRecord;
            entryRecord.value0 = entry.value0;
            entryRecord.recordSize = entry.recordSize;
            entryRecord.name = entry.name;
            entryRecord.value144 = entry.value144;
            entryRecord.dataOffset = static_cast<uint32_t>(dataOffset);
            entryRecord.storedSize = static_cast<uint32_t>(bytes.size());
            // The compressed bit in the caller's flags is dropped and set from compress, so the
            // flag agrees with how the payload was made.
            entryRecord.flags = (entry.flags & ~XWadFormat::kFlag_Compressed) |
                                (entry.compress ? XWadFormat::kFlag_Compressed : 0);
            entryRecord.pageId = entry.pageId;
            for (int i = 0; i < 4; ++i)
                entryRecord.rect[i] = entry.rect[i];
            entryRecord.fullWidth = entry.fullWidth;
            entryRecord.fullHeight = entry.fullHeight;
            entryRecord.value180 = entry.value180;
            entryRecord.variant = entry.variant;
            XWadFormat::StoreEntry(entryRecord, record);
            Append(out, record, XWadFormat::kEntryRecordSize, entry.recordSize);
            dataOffset += bytes.size();

            if (XWadFormat::HasRectRecord(header.version))
            {
                XWadFormat::RectRecord rect;
                rect.type = 0;
                if (entry.rectRecord)
                    rect = *entry.rectRecord;
                XWadFormat::StoreRect(rect, record);
                // A record of another type takes the fixed size; its own size is not used for
                // padding.
                const bool sized = rect.type == XWadFormat::kExtension_Rect;
                Append(out, record, XWadFormat::kRectRecordSize, sized ? rect.size : 0);
            }
            if (XWadFormat::HasScaleRecord(header.version))
            {
                XWadFormat::ScaleRecord scale;
                scale.type = 0;
                if (entry.scaleRecord)
                    scale = *entry.scaleRecord;
                XWadFormat::StoreScale(scale, record);
                const bool sized = scale.type == XWadFormat::kExtension_Scale;
                Append(out, record, XWadFormat::kScaleRecordSize, sized ? scale.size : 0);
            }
        }
    }
    for (const std::string& bytes : payloads)
        out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}
