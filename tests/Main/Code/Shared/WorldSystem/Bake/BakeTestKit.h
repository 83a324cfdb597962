// Helpers of the bake tests: a bake image of the world's size (RGBA, top row first) written by
// land pixel, memory streams, and little-endian words of a stream's bytes.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "WorldSystem/Bake/LandInfoMap.h"
#include "XBase/HuxPtr.h"
#include "XBase/XMemoryStream.h"

namespace BakeTest
{
// The image row of land row y is 4095 - y.
inline uint8_t* ImagePixel(uint8_t* image, uint32_t x, uint32_t y)
{
    return image + (size_t(LandInfoMap::kHeight - 1 - y) * LandInfoMap::kWidth + x) * 4;
}

inline void SetPixel(uint8_t* image, uint32_t x, uint32_t y, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    uint8_t* p = ImagePixel(image, x, y);
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

// A zeroed image of the world's size, shared by the tests of one program (cleared on each call).
inline uint8_t* ClearedImage()
{
    static std::vector<uint8_t> image(size_t(LandInfoMap::kWidth) * LandInfoMap::kHeight * 4);
    std::memset(image.data(), 0, image.size());
    return image.data();
}

inline HuxPtr<XMemoryStream> EmptyStream()
{
    return HuxPtr<XMemoryStream>(XMemoryStream::Create());
}

inline HuxPtr<XMemoryStream> StreamOf(const std::vector<uint8_t>& bytes, size_t length)
{
    return HuxPtr<XMemoryStream>(XMemoryStream::CreateCopy(bytes.data(), uint32_t(length)));
}

inline std::vector<uint8_t> BytesOf(const XMemoryStream& stream)
{
    return std::vector<uint8_t>(stream.GetData(), stream.GetData() + stream.GetSize());
}

inline uint32_t Word(const std::vector<uint8_t>& bytes, size_t offset)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof(value));
    return value;
}

inline void SetWord(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof(value));
}
} // namespace BakeTest
