// The host's screen: where presented drawables go. It counts every presented frame and, when
// the host option "--screen-png DIR" is given (or a test sets a folder), writes each one as
// DIR/frame-NNNNN.png (opaque, as the screen shows it), numbered from 0 in the order presented;
// otherwise frames are dropped. A test may ask for the pixels of the next frame presented.
// Presents arrive on the Metal queues' threads.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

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

    // Takes one presented frame (a BGRA8 or RGBA8 texture) and counts it. requestsSeen is the
    // capture request count when the frame's present was committed (GetCaptureRequests then).
    void Present(const MTLTexture& texture, uint64_t requestsSeen);
    uint64_t GetPresentedCount() const { return m_presented.load(std::memory_order_relaxed); }

    // The PNG name of frame number n: "frame-00012.png".
    static std::string FrameFileName(uint64_t frame);

    // The next frame presented whose present was committed after this call is kept (its RGBA
    // rows, top row first, as the screen shows it): a frame already on its way when the test
    // asks belongs to the frame before. A frame kept earlier and not taken is dropped.
    void CaptureNextFrame();
    // How many captures were asked for so far.
    uint64_t GetCaptureRequests() const { return m_captureRequests.load(std::memory_order_acquire); }
    // Waits up to timeoutMs for the frame asked for; false (nothing written) when none came.
    bool TakeCapturedFrame(std::vector<uint8_t>* rgba, uint32_t* width, uint32_t* height, uint32_t timeoutMs);

private:
    HostScreen();
    void WritePng(const MTLTexture& texture, uint64_t frame, const std::string& directory);

    std::mutex m_mutex;
    bool m_reportedFailure = false;
    std::atomic<uint64_t> m_presented{0};
    // The capture a test asked for.
    std::condition_variable m_captured;
    bool m_captureArmed = false;
    std::atomic<uint64_t> m_captureRequests{0};
    bool m_captureReady = false;
    std::vector<uint8_t> m_capture;
    uint32_t m_captureWidth = 0;
    uint32_t m_captureHeight = 0;
};

// The opaque RGBA rows of a BGRA8 or RGBA8 texture; empty for other formats.
std::vector<uint8_t> ReadScreenPixels(const MTLTexture& texture);

// Writes width x height pixels of RGBA8 (rows of 4 x width bytes) as a PNG; false on failure.
bool WriteRgbaPng(const std::string& path, const unsigned char* rgba, uint32_t width, uint32_t height);
} // namespace host
