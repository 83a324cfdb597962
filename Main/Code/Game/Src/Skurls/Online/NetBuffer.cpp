/*
 * Wraps the current session's buffer calls and adds a 32-bit word form. BroadcastWord and
 * TakeHostWord are a pair: both fix the size at four bytes, lowest byte first, so a change to one
 * needs the other changed too.
 */
#include "Skurls/Online/NetBuffer.h"

#include "Skurls/Online/Platform.h"
#include "XBase/HuxStringHelpers.h"

bool NetBuffer_Broadcast(const char* name, const void* bytes, uint32_t length)
{
    const uint8_t* at = static_cast<const uint8_t*>(bytes);
    std::vector<uint8_t> copy;
    // Null bytes send an empty buffer, whatever the length.
    if (at != nullptr)
        copy.assign(at, at + length);
    return SUCCEEDED(Platform::GetConfab().SendBuffer(name, copy));
}

bool NetBuffer_BroadcastWord(const char* name, uint32_t value)
{
    // Shifts make the order independent of the machine: 0x01020304 goes out as 04 03 02 01.
    const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    return NetBuffer_Broadcast(name, bytes, sizeof(bytes));
}

bool NetBuffer_Take(const char* name, HuxPlatform::ConfabBuffer* buffer)
{
    return Platform::GetConfab().TakeBuffer(name, buffer);
}

bool NetBuffer_TakeHostWord(const char* name, uint32_t* value)
{
    const HuxPlatform::Confab session = Platform::GetConfab();
    HuxPlatform::ConfabBuffer buffer;
    while (session.TakeBuffer(name, &buffer))
    {
        // Asked again for each buffer, so the sender is compared with the host of that moment.
        const uint64_t host = session.GetMasterCode();
        // Any member can send a buffer of any name: only the host's word of the agreed size counts.
        if (host == 0 || buffer.sender != host)
        {
            HuxDebugPrintf("NetBuffer: \"%s\" from %llx, not the host, dropped\n", name,
                           static_cast<unsigned long long>(buffer.sender));
            continue;
        }
        if (buffer.bytes.size() != 4)
        {
            HuxDebugPrintf("NetBuffer: \"%s\" of %zu bytes, not 4, dropped\n", name, buffer.bytes.size());
            continue;
        }
        // A null value still consumes the buffer and answers true.
        if (value != nullptr)
            *value = uint32_t(buffer.bytes[0]) | uint32_t(buffer.bytes[1]) << 8 | uint32_t(buffer.bytes[2]) << 16 |
                     uint32_t(buffer.bytes[3]) << 24;
        return true;
    }
    return false;
}

void NetBuffer_Drain(const char* name)
{
    HuxPlatform::ConfabBuffer buffer;
    while (NetBuffer_Take(name, &buffer))
    {
    }
}
