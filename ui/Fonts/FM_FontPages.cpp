// FM_FontManager's glyph pages: packing every FreeType glyph into the 8-bit main page, the
// special font's image glyphs into the RGBA special page, and loading those image glyphs.
#include <algorithm>
#include <cstring>

#include "XBase/Huxmo.h"
#include "XBase/XFile.h"
#include "XS/core/XSNew.h"
#include "XS/images/XImage.h"
#include "Xrm/images/XTgaLoader.h"
#include "ui/Fonts/FM_Font.h"
#include "ui/Fonts/FM_FontManager.h"
#include "ui/Fonts/FM_Glyph.h"
#include "ui/Base/cIPB_Log.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Base/cIPB_Script.h"

namespace
{
// Rows of bytesPerRow from the glyph's pixels into the page at (x, y).
void CopyInto(uint8_t* page, uint32_t pageBytesPerRow, const FM_Glyph& glyph, const FM_AtlasNode& node,
              uint32_t bytesPerPixel)
{
    // Node positions and glyph widths are in pixels, while the copy works in bytes. A glyph 10
    // wide at x 5 with 4 bytes per pixel copies 40 bytes per row, starting 20 bytes into the
    // page's row. The glyph's own rows lie end to end without padding.
    const uint32_t w = static_cast<uint32_t>(glyph.width) * bytesPerPixel;
    const uint32_t rows = static_cast<uint32_t>(glyph.height);
    const uint32_t x = static_cast<uint32_t>(node.x) * bytesPerPixel;
    const uint32_t y = static_cast<uint32_t>(node.y);
    for (uint32_t r = 0; r < rows; ++r)
        std::memcpy(page + static_cast<size_t>(y + r) * pageBytesPerRow + x, glyph.pixels.data() + static_cast<size_t>(r) * w, w);
}
} // namespace

// Packs the glyphs on trial into a local tree at 64, 128 and so on up to 4096, and returns the
// first size at which no insertion fails. The manager's own trees are untouched. With no glyphs to
// place, 64 fits at once.
float FM_FontManager::ComputePageSize(bool bitmapOnly) const
{
    if (!m_initialised || (!bitmapOnly && !m_fonts))
        return kSmallestPage;
    const std::vector<FM_Font*> fonts = GetFonts();
    FM_AtlasTree tree;
    for (float z = kSmallestPage; z <= kLargestPage; z *= 2.0f)
    {
        // Each size needs an empty tree, or the glyphs placed at the smaller size would still take
        // up room.
        tree.Reset();
        tree.Initialise(z, z);
        bool fits = true;
        for (const FM_Font* font : fonts)
        {
            if (font->IsBitmapOnly() != bitmapOnly || font->GetTable() == nullptr)
                continue;
            for (FM_Glyph* glyph : font->GetTable()->GetGlyphs())
            {
                if (glyph != nullptr && tree.Insert(glyph, glyph->width, glyph->height) == nullptr)
                {
                    fits = false;
                    break;
                }
            }
            if (!fits)
                break;
        }
        if (fits)
            return z;
    }
    return -1.0f;
}

// Lays out m_mainTree afresh and writes the result into the glyphs as it goes, so a call changes
// shared state even if the caller drops the image. Both pageNode and rect belong to the latest
// call only.
std::unique_ptr<uint8_t[]> FM_FontManager::BuildPageImage(float size, bool* overflow)
{
    m_mainTree.Reset();
    if (!m_mainTree.Initialise(size, size))
        return nullptr;
    const uint32_t z = static_cast<uint32_t>(size);
    // The array starts zeroed, so the gaps between glyphs have no coverage.
    auto image = std::make_unique<uint8_t[]>(static_cast<size_t>(z) * z);
    *overflow = false;
    for (FM_Font* font : GetFonts())
    {
        if (font->IsBitmapOnly() || font->GetTable() == nullptr)
            continue;
        for (FM_Glyph* glyph : font->GetTable()->GetGlyphs())
        {
            if (glyph == nullptr)
                continue;
            // Once the page is full, what did not fit is marked left out, not drawn from
            // wherever it lay in an older page.
            FM_AtlasNode* node = *overflow ? nullptr : m_mainTree.Insert(glyph, glyph->width, glyph->height);
            if (node == nullptr)
            {
                *overflow = true;
                glyph->pageNode = nullptr;
                glyph->leftOut = true;
                continue;
            }
            glyph->pageNode = node;
            glyph->leftOut = false;
            // Corners as fractions of the page: in a 256 page, a glyph 16 wide and 24 high at (64,
            // 32) gets 0.25, 0.125, 0.3125 and 0.21875.
            glyph->rect[0] = node->x / size;
            glyph->rect[1] = node->y / size;
            glyph->rect[2] = (node->x + glyph->width) / size;
            glyph->rect[3] = (node->y + glyph->height) / size;
            CopyInto(image.get(), z, *glyph, *node, 1);
        }
    }
    return image;
}

bool FM_FontManager::RebuildPage()
{
    if (!m_initialised || !m_dirty)
        return true;
    // Starts from the size of the last layout, so the page grows when needed but does not shrink
    // back.
    float z = m_mainTree.width;
    bool overflow = false;
    std::unique_ptr<uint8_t[]> image = BuildPageImage(z, &overflow);
    if (!image)
        return false;
    // A rebuild doubles the page at most once, for example from 1024 to 2048. The second pass
    // visits every glyph again, which clears leftOut on those that now fit. At 4096 the page stays
    // as it is and the glyphs beyond it remain left out.
    if (overflow && z * 2.0f <= kLargestPage)
    {
        z *= 2.0f;
        image = BuildPageImage(z, &overflow);
        if (!image)
            return false;
    }
    ReleasePage(&m_pMainPage);
    m_pMainPage = MakePage(image.get(), static_cast<uint32_t>(z), kFormat_Coverage, 1, "MainFont");
    for (FM_Font* font : GetFonts())
    {
        if (font->GetTable() == nullptr)
            continue;
        float tallest = 0.0f;
        for (FM_Glyph* glyph : font->GetTable()->GetGlyphs())
        {
            // Image glyphs keep the texture they have and do not count towards the line height.
            if (glyph == nullptr || glyph->imageGlyph)
                continue;
            glyph->texture = glyph->leftOut ? nullptr : m_pMainPage;
            tallest = std::max(tallest, glyph->height);
        }
        // The tallest glyph made so far, including any left out of the page, so the value can rise
        // as new characters appear. DrawTextBlock steps its baseline by it.
        font->lineHeight = tallest;
    }
    // A separate pass, so that every glyph of every font already points at the new page when the
    // first font updates.
    for (FM_Font* font : GetFonts())
        font->Update();
    // Cleared only at the end: an early return above leaves it set, and the next Update tries
    // again.
    m_dirty = false;
    return true;
}

bool FM_FontManager::BuildSpecialPage()
{
    const float z = ComputePageSize(true);
    // A size of -1 means that no page up to 4096 holds the images; the special page is then not
    // built.
    if (!(z > 0.0f))
        return true;
    m_specialTree.Reset();
    if (!m_specialTree.Initialise(z, z))
        return false;
    const uint32_t size = static_cast<uint32_t>(z);
    auto image = std::make_unique<uint8_t[]>(static_cast<size_t>(size) * size * 4);
    for (FM_Glyph* glyph : m_pSpecialFont->GetTable()->GetGlyphs())
    {
        if (glyph == nullptr)
            continue;
        FM_AtlasNode* node = m_specialTree.Insert(glyph, glyph->width, glyph->height);
        if (node == nullptr)
            return false;
        glyph->pageNode = node;
        // The images' rows run top-down in memory; v runs from the bottom row to the top one.
        glyph->rect[0] = node->x / z;
        // The reverse of the order in BuildPageImage: in a 64 page, an image 16 high at y 0 gets
        // 0.25 here and 0 in rect[3].
        glyph->rect[1] = (node->y + glyph->height) / z;
        glyph->rect[2] = (node->x + glyph->width) / z;
        glyph->rect[3] = node->y / z;
        CopyInto(image.get(), size * 4, *glyph, *node, 4);
    }
    const char* name = m_pSpecialFont->GetName().GetString();
    m_pSpecialPage = MakePage(image.get(), size, kFormat_Rgba, 4, name != nullptr ? name : "Special");
    m_pSpecialFont->specialPageTexture = m_pSpecialPage;
    // A second pass, since the texture exists only after every image has been copied.
    for (FM_Glyph* glyph : m_pSpecialFont->GetTable()->GetGlyphs())
    {
        if (glyph != nullptr)
            glyph->texture = m_pSpecialPage;
    }
    return true;
}

FM_Font* FM_FontManager::CreateSpecialFont()
{
    // Reserved so that CreateFont's automatic ids do not land on it.
    m_ids.ReserveID(kSpecialFontId);
    auto font = std::make_unique<FM_Font>();
    // This flag keeps the font out of the main page and makes ComputePageSize count it for the
    // special one.
    font->bitmapOnly = true;
    if (!font->InitialiseBitmapOnly(XID(FM_Font::kFontType, kSpecialFontId), "Special", kSpecialFontSize))
        return nullptr;
    m_fonts[kSpecialFontId] = std::move(font);
    m_pSpecialFont = m_fonts[kSpecialFontId].get();
    return m_pSpecialFont;
}

namespace
{
// The folder and list under the font root, normalised.
bool SpecialPaths(const char* folderName, const char* listName, cIPB_String* folder, cIPB_String* list)
{
    if (!cIPB_PathSystem::GetInstance()->GetPath("[FONT]", "<FONT>", folder))
        return false;
    *list = *folder;
    // The list path was copied before this, so the list lies beside the folder and not inside it.
    folder->Append(folderName);
    list->Append(listName);
    folder->NormalisePath();
    list->NormalisePath();
    return true;
}

// The line's base name (no folder, nothing from the last '.'), read as a hexadecimal code.
bool CodeOf(const std::string& line, uint16_t* code)
{
    // Either kind of slash ends the folder part: "icons/e001.tga" and "icons\e001.tga" both give
    // the code 0xE001.
    const size_t slash = line.find_last_of("/\\");
    std::string base = slash == std::string::npos ? line : line.substr(slash + 1);
    const size_t dot = base.rfind('.');
    if (dot != std::string::npos)
        base.resize(dot);
    // Blank lines and names such as ".tga" end here and are passed over. A name that does not
    // start with a hexadecimal number still counts, as code 0.
    if (base.empty())
        return false;
    *code = static_cast<uint16_t>(std::strtoul(base.c_str(), nullptr, 16));
    return true;
}

std::string Trimmed(const char* text)
{
    std::string line = text != nullptr ? text : "";
    const size_t first = line.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    const size_t last = line.find_last_not_of(" \t\r\n");
    return line.substr(first, last - first + 1);
}

// The three cases differ in what LoadImageList does next: it goes on to the next line after
// Skipped, makes a glyph after Loaded, and gives up the whole list after Failed.
enum class ImageRead
{
    Skipped,
    Loaded,
    Failed
};

// The TGA of the path into image: skipped when the path names no TGA or cannot be opened.
ImageRead ReadImage(const std::string& path, HuxPtr<XImage>* image)
{
    // The match is case-sensitive, so a path with ".TGA" is skipped.
    if (path.find(".tga") == std::string::npos)
        return ImageRead::Skipped;
    XFile file;
    if (FAILED(file.Open(path.c_str())))
        return ImageRead::Skipped;
    HuxPtr<XImage> made;
    made.Attach(XSNew<XImage>());
    HuxPtr<IXImageReader> loader;
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XTgaLoader, &IID_IXImageReader, loader.ReceiveVoid());
    if (!made || !loader || FAILED(loader->ReadImage(&file, made)))
        return ImageRead::Failed;
    *image = made;
    return ImageRead::Loaded;
}

// Each listed image into the table; onGlyph gets every glyph made. False when an image that
// was found could not be read.
template <class OnGlyph>
bool LoadImageList(const char* folderName, const char* listName, const char* warning, OnGlyph onGlyph,
                   bool* allHandled)
{
    // Shared by both LoadSpecialCharacters methods, which differ in the onGlyph they pass. A
    // missing list fails the call, while a missing image is passed over. allHandled is only ever
    // set to false here, so the caller must start it at true.
    cIPB_String folder;
    cIPB_String listPath;
    if (!SpecialPaths(folderName, listName, &folder, &listPath))
        return false;
    cIPB_Script list;
    if (!list.Load(listPath.GetString()))
        return false;
    for (uint32_t i = 0; i < list.GetLineCount(); ++i)
    {
        const std::string line = Trimmed(list.GetLine(i)->m_Text.GetString());
        uint16_t code = 0;
        if (!CodeOf(line, &code))
            continue;
        HuxPtr<XImage> image;
        const ImageRead read = ReadImage(std::string(folder.GetString()) + line, &image);
        if (read == ImageRead::Skipped)
            continue;
        // Glyphs already made from earlier lines stay in the table.
        if (read == ImageRead::Failed)
            return false;
        FM_Glyph* glyph = onGlyph(code, image.Get());
        if (glyph == nullptr)
        {
            // The text goes through "%s" so that a percent sign in it is not read as a format.
            cIPB_LogWarning("%s", warning);
            *allHandled = false;
        }
    }
    return true;
}
} // namespace

bool FM_FontManager::LoadSpecialCharacters()
{
    bool allHandled = true;
    bool made = true;
    auto onGlyph = [this, &made](uint16_t code, const XImage* image) -> FM_Glyph* {
        // The special font is made by the first image that loads, so a list without usable images
        // leaves m_pSpecialFont null.
        if (m_pSpecialFont == nullptr && CreateSpecialFont() == nullptr)
        {
            made = false;
            return nullptr;
        }
        FM_Glyph* glyph = m_pSpecialFont->GetTable()->MakeGlyphFromImage(code, image);
        if (glyph != nullptr)
        {
            // The pen moves on by exactly the image's width. An image 20 high gets a yOffset of
            // 15.
            glyph->advance = glyph->width;
            glyph->xOffset = 0.0f;
            glyph->yOffset = 0.75f * glyph->height;
        }
        return glyph;
    };
    if (!LoadImageList("/extra_mobile/", "/specialchars_mobile.txt", "Cannot Load TGA File for special glyph",
                       onGlyph, &allHandled) ||
        !made)
        return false;
    // Released before the new build, so that a build that ends early leaves no page rather than
    // the old one.
    ReleasePage(&m_pSpecialPage);
    if (m_pSpecialFont != nullptr)
        BuildSpecialPage();
    return true;
}

// Puts the images into this font's own table and keeps the metrics MakeGlyphFromImage gave them.
// Unlike the manager's method, it also returns false when a single glyph could not be made, though
// the rest of the list is still loaded.
bool FM_Font::LoadSpecialCharacters()
{
    if (!m_pTable)
        return false;
    bool allHandled = true;
    auto onGlyph = [this](uint16_t code, const XImage* image) { return m_pTable->MakeGlyphFromImage(code, image); };
    return LoadImageList("/extra_pc/", "/specialchars_pc.txt", "Cannot Load TGA File", onGlyph, &allHandled) &&
           allHandled;
}
