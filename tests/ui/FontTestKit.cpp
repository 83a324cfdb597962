/*
 * Builds the fonts, symbol images, path roots and manager that font tests run on. FontRoot makes a
 * per-process folder on first use: CopyFont fills it from the system's DejaVu fonts, while MakeTga
 * and WriteFile add the symbol images and the lists naming them. FontWorld links the classes and
 * runs the startup passes once, points its paths at that folder and then initialises its manager.
 * SetAdvanceFont needs no folder, as it makes its glyphs from one tiny image and overwrites their
 * advances.
 */
#include "FontTestKit.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "XBase/HuxStartup.h"
#include "XS/actions/XSActions.h"
#include "XS/core/XSClasses.h"
#include "XS/core/XSNew.h"
#include "XS/images/XImage.h"

namespace FontTest
{
namespace
{
constexpr const char* kPathsFile = "root:/WorldSystemPathsIOS.txt";
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/";

void CopyFont(const std::string& from, const std::string& to)
{
    // This overload throws when the source is missing, so a machine without the DejaVu fonts fails
    // here and not later with an empty font.
    std::filesystem::copy_file(std::string(kDejaVu) + from, to, std::filesystem::copy_options::overwrite_existing);
}
} // namespace

std::vector<uint8_t> MakeTga(uint16_t w, uint16_t h, uint8_t bits, const uint8_t bgra[4], const uint8_t* lowerBgra)
{
    // Uncompressed true colour (2) or grey (3), rows from the top (descriptor bit 5).
    std::vector<uint8_t> out(18, 0);
    out[2] = bits == 8 ? 3 : 2;
    // Sizes are stored low byte first: a width of 300 becomes 44 and then 1.
    out[12] = static_cast<uint8_t>(w & 0xFF);
    out[13] = static_cast<uint8_t>(w >> 8);
    out[14] = static_cast<uint8_t>(h & 0xFF);
    out[15] = static_cast<uint8_t>(h >> 8);
    out[16] = bits;
    // A 32-bit image also states 8 alpha bits, which makes 0x28; the other depths store 0x20.
    out[17] = static_cast<uint8_t>(0x20 | (bits == 32 ? 8 : 0));
    const uint32_t bytes = bits / 8;
    for (uint32_t i = 0; i < static_cast<uint32_t>(w) * h; ++i)
    {
        // i / w is the row. With 8 rows, rows 4 to 7 take the second colour; an odd height puts
        // its middle row in the lower part. Just bits / 8 bytes of the colour are used, so a grey
        // pixel is its first byte.
        const uint8_t* colour = lowerBgra != nullptr && i / w >= h / 2u ? lowerBgra : bgra;
        out.insert(out.end(), colour, colour + bytes);
    }
    return out;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

const std::string& FontRoot()
{
    static const std::string root = [] {
        const std::string base = "/tmp/fm_fonts_" + std::to_string(getpid()) + "/";
        // Every test case runs in a process of its own, so each would leave a copy of the fonts
        // behind; the copy goes when the process ends.
        static const struct RemoveAtExit
        {
            std::string path;
            ~RemoveAtExit()
            {
                // A destructor must not throw, so the removal reports into an error code that is
                // then dropped.
                std::error_code ignored;
                std::filesystem::remove_all(path, ignored);
            }
        } removeAtExit{base};
        const std::string fonts = base + "ui_fonts/";
        std::filesystem::create_directories(fonts + "extra_mobile");
        CopyFont("DejaVuSans.ttf", fonts + "arial.ttf");
        CopyFont("DejaVuSans-Bold.ttf", fonts + "blitzkrieg nf.ttf");
        CopyFont("DejaVuSerif-Bold.ttf", fonts + "qyv-serifbold.ttf");
        CopyFont("DejaVuSerif.ttf", fonts + "ornitonsserial-regular.ttf");
        CopyFont("DejaVuSans.ttf", fonts + "qyv_fallback.ttf");
        const uint8_t red[4] = {0, 0, 255, 255};
        const uint8_t green[4] = {0, 255, 0, 0};
        const uint8_t grey[4] = {128, 0, 0, 0};
        WriteFile(fonts + "extra_mobile/E000.tga", MakeTga(12, 8, 32, red));
        WriteFile(fonts + "extra_mobile/E001.tga", MakeTga(6, 10, 24, green));
        WriteFile(fonts + "extra_mobile/E002.tga", MakeTga(4, 4, 8, grey));
        const uint8_t blue[4] = {255, 0, 0, 255};
        WriteFile(fonts + "extra_mobile/E003.tga", MakeTga(8, 8, 32, red, blue));
        std::filesystem::create_directories(fonts + "extra_pc");
        WriteFile(fonts + "extra_pc/E010.tga", MakeTga(5, 5, 32, red));
        const std::string pcList = "E010.tga\n";
        WriteFile(fonts + "specialchars_pc.txt", std::vector<uint8_t>(pcList.begin(), pcList.end()));
        // The list mixes good names with spaces around E001.tga, a file that is never written and
        // a name that is no image, so reading it covers those cases too.
        const std::string list = "E000.tga\n  E001.tga  \nE002.tga\nmissing.tga\nnotes.txt\nE003.tga\n";
        WriteFile(fonts + "specialchars_mobile.txt", std::vector<uint8_t>(list.begin(), list.end()));
        return base;
    }();
    return root;
}

FontWorld::FontWorld(uint32_t pageSize)
{
    // The classes the special characters are read with, started as the program starts them.
    static const bool started = [] {
        XSLinkClasses(nullptr, 0);
        XSLinkActions(nullptr, 0);
        return HuxRunStartupPasses() == S_OK;
    }();
    (void)started;
    paths.Initialise(kPathsFile, FontRoot().c_str());
    manager.SetPrimitiveSystem(&primitives);
    initialised = manager.Initialise(pageSize);
}

SetAdvanceFont::SetAdvanceFont(const std::vector<std::pair<char32_t, float>>& advances, float lineHeight)
{
    font.InitialiseBitmapOnly(XID(FM_Font::kFontType, 1500), "Set", 10);
    HuxPtr<XImage> image;
    image.Attach(XSNew<XImage>());
    // Size and format are set before the mip layout, which is worked out from them.
    image->m_width = 1;
    image->m_height = 1;
    image->m_format = kImageFormat_A8R8G8B8;
    XImage::ComputeMipLayout(image, XImage::kMipLayout_SizeData);
    for (const auto& [code, advance] : advances)
    {
        // A code for which no glyph could be made is skipped. For the others the advance is
        // replaced afterwards, because the shared 1 x 1 image says nothing about the wanted value.
        if (FM_Glyph* glyph = font.GetTable()->MakeGlyphFromImage(code, image))
            glyph->advance = advance;
    }
    font.lineHeight = lineHeight;
}
} // namespace FontTest
