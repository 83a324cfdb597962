// The stream interfaces every byte of the engine passes through: sequential read and write,
// seekable streams with a size and a statistics record, and the two extensions (the extended
// operation that files forward, and direct access to a memory stream's block).
// Storages hand streams out; archives, the datum language and the game consume them.
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"

// Status codes of streams and storages, besides the common ones of HuxTypes.h.
constexpr HRESULT E_STREAM_END = static_cast<HRESULT>(0x90000001u);       // a read found nothing left
constexpr HRESULT E_STREAM_BADORIGIN = static_cast<HRESULT>(0x90000002u); // unknown seek origin
constexpr HRESULT E_STREAM_SEEKRANGE = static_cast<HRESULT>(0x90000003u); // seek target outside the stream
constexpr HRESULT E_STREAM_OPENFAILED =
    static_cast<HRESULT>(0x90000004u); // the platform could not open the file

// Seek origins.
constexpr int32_t kXSeek_Start = 0;
constexpr int32_t kXSeek_Current = 1;
constexpr int32_t kXSeek_End = 2;

// The type word of a statistics record: always a stream.
constexpr uint32_t kXStreamStatType_Stream = 2;

// Filled by Stat and, one per element, by storage enumerators.
struct XStreamStat
{
    uint32_t size = 0;          // the stream's length in bytes
    const char* name = nullptr; // owned by the stream, or null
    uint32_t type = kXStreamStatType_Stream;
};

// What a memory-mapped stream hands out: its block and the bytes that block holds.
struct XStreamBuffer
{
    uint8_t* data = nullptr;
    uint32_t capacity = 0;
};

extern const IID IID_IXSequentialStream;
extern const IID IID_IXStream;
extern const IID IID_IXExtendedStream;
extern const IID IID_IXMemoryMappedStream;

// Every out-pointer of these operations may be null; the store is then skipped.
class IXSequentialStream : public IXUnknown
{
public:
    virtual HRESULT Read(void* buffer, uint32_t count, uint32_t* bytesRead) = 0;
    virtual HRESULT Write(const void* buffer, uint32_t count, uint32_t* bytesWritten) = 0;
};

// Positions, sizes and counts are 32-bit: a stream never exceeds 4 GiB.
class IXStream : public IXSequentialStream
{
public:
    // Answers the position held before the seek in previousPosition.
    virtual HRESULT Seek(int32_t offset, int32_t origin, uint32_t* previousPosition) = 0;
    virtual HRESULT SetSize(uint32_t size) = 0;
    virtual HRESULT Stat(XStreamStat* out) = 0;
    // Nonzero marks a stream over a wad entry; every other stream shares this answer.
    virtual uint32_t IsWadEntry() { return 0; }
};

class IXExtendedStream : public IXStream
{
public:
    // No stream of the engine gives this a meaning of its own; files forward it.
    virtual HRESULT GetExtendedInfo(void* info) = 0;
};

class IXMemoryMappedStream : public IXStream
{
public:
    // The block behind the stream and its capacity (memory) or fixed size (static).
    virtual HRESULT GetBuffer(XStreamBuffer* out) = 0;
};
