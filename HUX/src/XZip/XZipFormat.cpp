/*
 * Decodes ZIP records from raw bytes by little-endian loads at fixed offsets. ParseEndRecord
 * relies on its caller for 22 readable bytes, while FindEndRecord and ParseCentralHeader check the
 * sizes they are given.
 */
#include "XZip/XZipFormat.h"

namespace XZipFormat
{
EndRecord ParseEndRecord(const uint8_t* p)
{
    EndRecord record;
    record.entryCount = HuxLoadLE16(p + 10);
    record.directorySize = HuxLoadLE32(p + 12);
    record.directoryOffset = HuxLoadLE32(p + 16);
    return record;
}

int64_t FindEndRecord(const uint8_t* data, uint32_t size)
{
    if (size < kEndRecordSize)
        return -1;
    // The signed 64-bit counter can drop below zero, which ends the loop after offset 0 was
    // tested.
    for (int64_t at = size - kEndRecordSize; at >= 0; --at)
    {
        if (HuxLoadLE32(data + at) == kEndSignature)
            return at;
    }
    return -1;
}

HRESULT ParseCentralHeader(const uint8_t* directory, uint32_t size, uint32_t offset, CentralHeader* out)
{
    // Subtracting after the first test avoids a sum that could wrap.
    if (offset > size || size - offset < kCentralHeaderSize)
        return E_FAIL;
    const uint8_t* p = directory + offset;
    const uint32_t nameLength = HuxLoadLE16(p + 28);
    // Three 16-bit lengths add at most 196,605 to the 46, so the total cannot overflow.
    const uint32_t total = kCentralHeaderSize + nameLength + HuxLoadLE16(p + 30) + HuxLoadLE16(p + 32);
    if (size - offset < total)
        return E_FAIL;
    // The name points into the directory buffer and is valid only while that buffer lives.
    out->name = reinterpret_cast<const char*>(p + kCentralHeaderSize);
    out->nameLength = nameLength;
    out->method = HuxLoadLE16(p + 10);
    out->compressedSize = HuxLoadLE32(p + 20);
    out->uncompressedSize = HuxLoadLE32(p + 24);
    out->localHeaderOffset = HuxLoadLE32(p + 42);
    out->totalSize = total;
    return S_OK;
}
} // namespace XZipFormat
