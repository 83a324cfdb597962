// The host's screen: where presented drawables go. It counts every presented frame and, when
// the host option "--screen-png DIR" is given (or a test sets a folder), writes each one as
// DIR/frame-NNNNN.png (opaque, as the screen shows it), numbered from 0 in the order presented;
// otherwise frames are dropped.
// Presents arrive on the Metal queues' threads.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

namespace host
{
class MTLTexture;

class HostScreen
{
public:
    static HostScreen& Main();

    // "" drops frames; a folder that does not exist is made on the first frame. The same setting
    // as the host option's.
    void SetPngDirectory(const std::string& directory);
    std::string GetPngDirectory() const;

    // Takes one presented frame (a BGRA8 or RGBA8 texture) and counts it.
    void Present(const MTLTexture& texture);
    uint64_t GetPresentedCount() const { return m_presented.load(std::memory_order_relaxed); }

    // The PNG name of frame number n: "frame-00012.png".
    static std::string FrameFileName(uint64_t frame);

private:
    HostScreen();
    void WritePng(const MTLTexture& texture, uint64_t frame, const std::string& directory);

    std::mutex m_mutex;
    bool m_reportedFailure = false;
    std::atomic<uint64_t> m_presented{0};
};

// Writes width x height pixels of RGBA8 (rows of 4 x width bytes) as a PNG; false on failure.
bool WriteRgbaPng(const std::string& path, const unsigned char* rgba, uint32_t width, uint32_t height);
} // namespace host
