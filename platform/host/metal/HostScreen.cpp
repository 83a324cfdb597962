/*
 * Numbers presented frames, keeps one for a waiting test and writes PNG files when a directory is
 * set. CaptureNextFrame arms a capture, Present fills it on the presenting thread, and
 * TakeCapturedFrame waits for it and moves it out. m_mutex guards the capture's pixels and flags
 * and the failure flag, while the frame number comes from an atomic, so PNG encoding can run
 * outside the lock.
 */
#include "metal/HostScreen.h"

#include <lodepng.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "host/HostOptions.h"
#include "host/NSLog.h"
#include "metal/MTLTexture.h"

namespace host
{
HostScreen& HostScreen::Main()
{
    static HostScreen screen;
    return screen;
}

HostScreen::HostScreen() = default;

void HostScreen::SetPngDirectory(const std::string& directory)
{
    SetScreenPngDirectory(directory);
    std::lock_guard<std::mutex> lock(m_mutex);
    // Lets the new directory log a failure of its own, since WritePng stays silent once this flag
    // is set.
    m_reportedFailure = false;
}

std::string HostScreen::GetPngDirectory() const
{
    return GetScreenPngDirectory();
}

std::string HostScreen::FrameFileName(uint64_t frame)
{
    char name[32];
    // Five digits is a minimum: 12 gives frame-00012.png and 123456 gives frame-123456.png. The
    // longest 64-bit number has 20 digits, which makes 31 bytes with the terminator.
    std::snprintf(name, sizeof(name), "frame-%05llu.png", static_cast<unsigned long long>(frame));
    return name;
}

std::vector<uint8_t> ReadScreenPixels(const MTLTexture& texture)
{
    const MTLPixelFormat format = texture.pixelFormat();
    const bool bgra = format == MTLPixelFormatBGRA8Unorm || format == MTLPixelFormatBGRA8Unorm_sRGB;
    const bool rgba = format == MTLPixelFormatRGBA8Unorm || format == MTLPixelFormatRGBA8Unorm_sRGB;
    if (!bgra && !rgba)
        return {};
    std::vector<uint8_t> pixels(static_cast<size_t>(texture.width()) * texture.height() * 4);
    texture.getBytes(pixels.data(), static_cast<size_t>(texture.width()) * 4,
                     MTLRegionMake2D(0, 0, texture.width(), texture.height()), 0);
    // The screen is opaque: the alpha a frame leaves is not shown.
    for (size_t i = 0; i < pixels.size(); i += 4)
    {
        // Swaps blue and red, so the BGRA bytes 10, 20, 30, 40 come out as 30, 20, 10, 255.
        if (bgra)
            std::swap(pixels[i], pixels[i + 2]);
        pixels[i + 3] = 255;
    }
    return pixels;
}

void HostScreen::Present(const MTLTexture& texture, uint64_t requestsSeen)
{
    // fetch_add returns the count before the increment, so the first frame is number 0.
    const uint64_t frame = m_presented.fetch_add(1, std::memory_order_relaxed);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // If the count was 4 at a frame's commit and CaptureNextFrame then raises it to 5, that
        // frame arrives with 4 and is passed over; one committed afterwards carries 5 and is kept.
        if (m_captureArmed && requestsSeen == m_captureRequests.load(std::memory_order_relaxed))
        {
            m_captureArmed = false;
            m_capture = ReadScreenPixels(texture);
            m_captureWidth = texture.width();
            m_captureHeight = texture.height();
            m_captureReady = true;
            m_captured.notify_all();
        }
    }
    const std::string directory = GetPngDirectory();
    if (!directory.empty())
        WritePng(texture, frame, directory);
}

void HostScreen::CaptureNextFrame()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_captureRequests.fetch_add(1, std::memory_order_release);
    m_captureArmed = true;
    m_captureReady = false;
    m_capture.clear();
}

bool HostScreen::TakeCapturedFrame(std::vector<uint8_t>* rgba, uint32_t* width, uint32_t* height,
                                   uint32_t timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_captured.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_captureReady; }))
        return false;
    m_captureReady = false;
    *rgba = std::move(m_capture);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
    m_capture.clear();
    *width = m_captureWidth;
    *height = m_captureHeight;
    return true;
}

void HostScreen::WritePng(const MTLTexture& texture, uint64_t frame, const std::string& directory)
{
    const std::string path = (std::filesystem::path(directory) / FrameFileName(frame)).string();
    bool written = false;
    const std::vector<uint8_t> pixels = ReadScreenPixels(texture);
    if (!pixels.empty())
    {
        // A failure to make the folder is not handled here, because the write below then fails and
        // is logged.
        std::error_code ignored;
        std::filesystem::create_directories(directory, ignored);
        written = WriteRgbaPng(path, pixels.data(), texture.width(), texture.height());
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!written && !m_reportedFailure)
    {
        m_reportedFailure = true;
        NSLog("host screen: could not write %s", path.c_str());
    }
}

bool WriteRgbaPng(const std::string& path, const unsigned char* rgba, uint32_t width, uint32_t height)
{
    return lodepng::encode(path, rgba, width, height, LCT_RGBA, 8) == 0;
}
} // namespace host
