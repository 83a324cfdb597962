// The host's video decoder: opens a movie file of the host format, checks its header against
// the file's real size, and answers the frame due at a given time. The movie backend owns one
// per playing movie; it holds the open source and one frame buffer until Close.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "video/HostVideoFile.h"

// Where a movie's bytes come from: a file of the host's disk, or a stream a file system opened.
class HostVideoSource
{
public:
    virtual ~HostVideoSource() = default;
    // The source's length in bytes.
    virtual uint64_t GetSize() = 0;
    // Reads exactly bytes from offset; false when fewer are there.
    virtual bool ReadAt(uint64_t offset, void* to, uint64_t bytes) = 0;
};

class HostVideoDecoder
{
public:
    enum Status : int32_t
    {
        kStatus_Ok = 0,
        kStatus_NotFound = 1,  // the file cannot be opened
        kStatus_BadHeader = 2, // wrong magic or limits broken
        kStatus_Truncated = 3, // fewer frame bytes than the header promises
        kStatus_NotOpen = 4
    };

    // Opens the file at path, closing any movie open before.
    Status Open(const std::string& path);
    // Takes the source (null: not found), closing any movie open before.
    Status Open(std::unique_ptr<HostVideoSource> source);
    void Close();
    bool IsOpen() const { return m_source != nullptr; }

    const HostVideoHeader& GetHeader() const { return m_header; }
    // The length in seconds.
    float GetDuration() const;
    // The frame shown at time seconds (clamped to the last frame), or -1 when nothing is open.
    int32_t FrameAt(float time) const;
    // Reads frame index into the decoder's buffer and answers it (null on failure).
    const uint8_t* ReadFrame(uint32_t index);

private:
    std::unique_ptr<HostVideoSource> m_source;
    HostVideoHeader m_header;
    std::vector<uint8_t> m_frame;
};
