// Draws the UI's button symbols as 32-bit TGA files named by their character codes: a round
// button face in the symbol's colour with a soft edge, and a lighter ring, on transparency.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
struct Symbol
{
    const char* code;
    uint8_t r, g, b;
    uint16_t size;
};

// A (green), B (red), Menu (grey), Left Stick (blue).
constexpr Symbol kSymbols[] = {
    {"E000", 40, 170, 60, 24},
    {"E001", 200, 40, 40, 24},
    {"E002", 140, 140, 140, 20},
    {"E003", 40, 90, 210, 28},
};

bool Write(const std::string& path, const Symbol& s)
{
    std::vector<uint8_t> out(18, 0);
    out[2] = 2; // uncompressed true colour
    out[12] = static_cast<uint8_t>(s.size);
    out[14] = static_cast<uint8_t>(s.size);
    out[16] = 32;
    out[17] = 0x28; // rows from the top, 8 bits of alpha
    const float centre = (s.size - 1) / 2.0f;
    const float radius = s.size / 2.0f - 1.0f;
    for (uint16_t y = 0; y < s.size; ++y)
    {
        for (uint16_t x = 0; x < s.size; ++x)
        {
            const float d = std::hypot(x - centre, y - centre);
            const float cover = std::fmax(0.0f, std::fmin(1.0f, radius - d + 0.5f));
            const bool ring = d > radius - 2.5f;
            const uint8_t lift = ring ? 60 : 0;
            out.push_back(static_cast<uint8_t>(std::fmin(255, s.b + lift)));
            out.push_back(static_cast<uint8_t>(std::fmin(255, s.g + lift)));
            out.push_back(static_cast<uint8_t>(std::fmin(255, s.r + lift)));
            out.push_back(static_cast<uint8_t>(std::lround(cover * 255.0f)));
        }
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    return std::fclose(file) == 0 && written;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_ui_symbols <folder>\n");
        return 2;
    }
    for (const Symbol& symbol : kSymbols)
    {
        if (!Write(std::string(argv[1]) + "/" + symbol.code + ".tga", symbol))
        {
            std::fprintf(stderr, "make_ui_symbols: cannot write %s\n", symbol.code);
            return 1;
        }
    }
    return 0;
}
