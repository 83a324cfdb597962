// TGA files written by the tests (and the fuzz seed writer): the 18-byte header from named
// fields, an ID field, a colour map and pixel bytes as given (raw rows or run-length packets
// the test lays out itself), and the 26-byte version 2 footer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TgaFields
{
    uint8_t imageType = 2;
    uint8_t colourMapType = 0;
    uint16_t firstEntry = 0;
    uint16_t mapLength = 0;
    uint8_t entryBits = 0;
    uint16_t width = 1;
    uint16_t height = 1;
    uint8_t bitsPerPixel = 24;
    uint8_t descriptor = 0;
    std::string id;
    std::vector<uint8_t> colourMap;
    std::vector<uint8_t> pixels;
    bool footer = true;
};

inline void PutLe16(std::string& out, uint16_t v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

inline std::string BuildTga(const TgaFields& spec)
{
    std::string out;
    out += static_cast<char>(spec.id.size());
    out += static_cast<char>(spec.colourMapType);
    out += static_cast<char>(spec.imageType);
    PutLe16(out, spec.firstEntry);
    PutLe16(out, spec.mapLength);
    out += static_cast<char>(spec.entryBits);
    PutLe16(out, 0);
    PutLe16(out, 0);
    PutLe16(out, spec.width);
    PutLe16(out, spec.height);
    out += static_cast<char>(spec.bitsPerPixel);
    out += static_cast<char>(spec.descriptor);
    out += spec.id;
    out.append(spec.colourMap.begin(), spec.colourMap.end());
    out.append(spec.pixels.begin(), spec.pixels.end());
    if (spec.footer)
    {
        out.append(8, '\0'); // no extension area, no developer directory
        out += "TRUEVISION-XFILE.";
        out += '\0';
    }
    return out;
}

// A run-length packet: count (1..128) copies of one pixel.
inline void PutRun(std::vector<uint8_t>& out, uint32_t count, const std::vector<uint8_t>& pixel)
{
    out.push_back(static_cast<uint8_t>(0x80 | (count - 1)));
    out.insert(out.end(), pixel.begin(), pixel.end());
}

// A raw packet of the pixels given (their bytes end to end), count of them.
inline void PutRaw(std::vector<uint8_t>& out, uint32_t count, const std::vector<uint8_t>& pixels)
{
    out.push_back(static_cast<uint8_t>(count - 1));
    out.insert(out.end(), pixels.begin(), pixels.end());
}
