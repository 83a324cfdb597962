#include "metal/HostScreen.h"

#include <lodepng.h>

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
    m_reportedFailure = false;
}

std::string HostScreen::GetPngDirectory() const
{
    return GetScreenPngDirectory();
}

std::string HostScreen::FrameFileName(uint64_t frame)
{
    char name[32];
    std::snprintf(name, sizeof(name), "frame-%05llu.png", static_cast<unsigned long long>(frame));
    return name;
}

void HostScreen::Present(const MTLTexture& texture)
{
    const uint64_t frame = m_presented.fetch_add(1, std::memory_order_relaxed);
    const std::string directory = GetPngDirectory();
    if (!directory.empty())
        WritePng(texture, frame, directory);
}

void HostScreen::WritePng(const MTLTexture& texture, uint64_t frame, const std::string& directory)
{
    const MTLPixelFormat format = texture.pixelFormat();
    const bool bgra = format == MTLPixelFormatBGRA8Unorm || format == MTLPixelFormatBGRA8Unorm_sRGB;
    const bool rgba = format == MTLPixelFormatRGBA8Unorm || format == MTLPixelFormatRGBA8Unorm_sRGB;
    const std::string path = (std::filesystem::path(directory) / FrameFileName(frame)).string();
    bool written = false;
    if (bgra || rgba)
    {
        std::vector<unsigned char> pixels(static_cast<size_t>(texture.width()) * texture.height() * 4);
        texture.getBytes(pixels.data(), static_cast<size_t>(texture.width()) * 4,
                         MTLRegionMake2D(0, 0, texture.width(), texture.height()), 0);
        // The screen is opaque: the alpha a frame leaves is not shown, so it is not written.
        for (size_t i = 0; i < pixels.size(); i += 4)
        {
            if (bgra)
                std::swap(pixels[i], pixels[i + 2]);
            pixels[i + 3] = 255;
        }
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
