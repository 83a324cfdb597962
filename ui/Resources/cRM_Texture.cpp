/*
 * Loads the bytes or the page reference behind a UI texture, works out which part of which Metal
 * texture it draws, and fits a quad onto that part. LoadRaw opens the path: an entry on a wad page
 * goes through SetPackedSource and SetPackedSizes, while other files keep their bytes for later
 * decoding. The texture of a page is looked up afresh through the wad system and may be null.
 * cRM_ApplyTextureToQuad combines the rectangle with the sizes through MapToSubTexture, which
 * leaves a quad alone while those sizes are zero.
 */
#include "ui/Resources/cRM_Texture.h"

#include <cstring>

#include "XRender/primitives/XPrimitive.h"
#include "XWad/XWadNode.h"
#include "XWad/XWadStream.h"
#include "XWad/XWadSystem.h"
#include "ui/Base/cIPB_Log.h"
#include "ui/Resources/cRM_Manager.h"

namespace
{
// The page node of an entry when it lies on a texture page, else null.
XWadNode* PageNode(XWadNode* entry)
{
    // Both the page and its texture holder must exist. An entry whose page has no holder counts as
    // unpacked, so callers can use the holder without testing it.
    XWadNode* page = entry != nullptr ? entry->GetPage() : nullptr;
    return page != nullptr && page->GetPageTexture() != nullptr ? page : nullptr;
}

// Null stands for no wad system, no holder, no slot, or a slot that is empty at the moment.
HMetalTexture* CurrentPageTexture(XWadPageTexture* holder)
{
    XWadSystem* wads = XWadSystem::PeekInstance();
    void** slot = wads != nullptr && holder != nullptr ? wads->GetPageTexture(holder) : nullptr;
    return slot != nullptr ? static_cast<HMetalTexture*>(*slot) : nullptr;
}

// The entry's size divided by its scale when that is positive and not 1.
float Unscaled(uint16_t size, float scale)
{
    // A size of 100 at scale 0.5 gives 200. A scale of 0 or below leaves 100, which also keeps the
    // division away from zero.
    return scale > 0.0f && scale != 1.0f ? static_cast<float>(size) / scale : static_cast<float>(size);
}
} // namespace

cRM_Texture::cRM_Texture()
{
    // A virtual call in a constructor goes no further down than this class, so a derived Reset
    // would not run here.
    Reset();
}

cRM_Texture::~cRM_Texture()
{
    // Its Metal texture or page reference goes with it.
    Unload();
}

// Returns the fields to an unpacked texture that covers its whole image. The assignments below
// clear the pointers without releasing what they point at.
void cRM_Texture::Reset()
{
    cRM_Resource::Reset();
    m_2d = m_packed = m_cursor = m_pointSample = m_fromMemory = false;
    m_pageTexture = nullptr;
    m_width = m_height = 0;
    m_cursorNumber = 0;
    m_subRect[0] = m_subRect[1] = 0.0f;
    m_subRect[2] = m_subRect[3] = 1.0f;
    m_offset[0] = m_offset[1] = 0.0f;
    m_logicalSize[0] = m_logicalSize[1] = 0.0f;
    m_actualSize[0] = m_actualSize[1] = 0.0f;
    m_textureRect[0] = m_textureRect[1] = 0.0f;
    m_textureRect[2] = m_textureRect[3] = 1.0f;
    m_bytesPerPixel = 0;
    m_page = nullptr;
}

// Raw bytes already present count as success, so pixels given to CreateFromMemory are not looked
// for as a file under their name. A packed texture needs its wad entry as well as the flag; while
// it has both, a repeated call takes no second page reference.
bool cRM_Texture::LoadRaw()
{
    if (m_path.IsEmpty())
        return false;
    // A packed texture whose page reference was given back (by an unload) reads its entry again.
    if ((m_packed && m_wadEntry != nullptr) || m_rawData != nullptr)
        return true;
    if (FAILED(m_file.Open(m_path.GetString(), kXStorage_Read)))
    {
        cIPB_LogWarning("Problem Loading Resource File Raw Data [%s]\n", m_path.GetString());
        return false;
    }
    XStreamStat stat;
    m_file.Stat(&stat);
    IXStream* stream = m_file.GetStream();
    XWadNode* entry = stream != nullptr && stream->IsWadEntry() != 0
                          ? static_cast<XWadStream*>(stream)->GetNode()
                          : nullptr;
    if (XWadNode* page = PageNode(entry))
    {
        // A packed sprite draws from its page: a reference on the page, no bytes of its own.
        m_wadEntry = entry;
        // The reference is taken before the look-up, so the page is already held when the sprite
        // starts pointing at its texture.
        XWadSystem::GetInstance()->AcquirePageTexture(page->GetPageTexture());
        m_pageTexture = CurrentPageTexture(page->GetPageTexture());
        m_packed = true;
        SetPackedSource(entry);
        SetPackedSizes(entry);
    }
    else if (stat.size != 0)
    {
        // An empty file does not reach this branch: the method still returns true, with no raw
        // data.
        auto* data = new uint8_t[stat.size];
        uint32_t read = 0;
        // A short read is a failure too. The array has not been handed to SetRawData yet, so it
        // has to be freed here.
        if (FAILED(m_file.Read(data, stat.size, &read)) || read != stat.size)
        {
            delete[] data;
            m_file.Close();
            return false;
        }
        SetRawData(data, stat.size);
    }
    m_file.Close();
    return true;
}

// Keeps the rectangle twice: in page pixels and as fractions of the page. A 128 x 64 sprite at
// (256, 128) on a 1024 x 512 page gives the fractions 0.25, 0.25, 0.375, 0.375.
void cRM_Texture::SetPackedSource(XWadNode* entry)
{
    XWadNode* page = PageNode(entry);
    if (page == nullptr)
    {
        // The pixel rectangle falls back to the image size, which is 0 x 0 until SetImageSize or
        // CreateFromMemory has set it. m_packed keeps its value.
        m_textureRect[0] = m_textureRect[1] = 0.0f;
        m_textureRect[2] = m_textureRect[3] = 1.0f;
        m_subRect[0] = m_subRect[1] = 0.0f;
        m_subRect[2] = static_cast<float>(m_width);
        m_subRect[3] = static_cast<float>(m_height);
        return;
    }
    XWadPageTexture* holder = page->GetPageTexture();
    m_pageTexture = CurrentPageTexture(holder);
    const XWadRect& rect = entry->GetSpriteRect();
    m_subRect[0] = static_cast<float>(rect.x);
    m_subRect[1] = static_cast<float>(rect.y);
    m_subRect[2] = static_cast<float>(rect.width);
    m_subRect[3] = static_cast<float>(rect.height);
    const float pageWidth = static_cast<float>(holder->width);
    const float pageHeight = static_cast<float>(holder->height);
    m_textureRect[0] = m_subRect[0] / pageWidth;
    m_textureRect[1] = m_subRect[1] / pageHeight;
    m_textureRect[2] = (m_subRect[0] + m_subRect[2]) / pageWidth;
    m_textureRect[3] = (m_subRect[1] + m_subRect[3]) / pageHeight;
    m_packed = true;
}

// The logical size is the untrimmed one that layout works with; the actual size is the entry's
// full size with its scale divided out. MapToSubTexture needs both to be non-zero.
void cRM_Texture::SetPackedSizes(XWadNode* entry)
{
    if (entry == nullptr)
    {
        m_offset[0] = m_offset[1] = 0.0f;
        m_logicalSize[0] = m_logicalSize[1] = 0.0f;
        m_actualSize[0] = m_actualSize[1] = 0.0f;
        return;
    }
    m_offset[0] = entry->GetOffset().x;
    m_offset[1] = entry->GetOffset().y;
    m_logicalSize[0] = entry->GetUntrimmedSize().x;
    m_logicalSize[1] = entry->GetUntrimmedSize().y;
    m_actualSize[0] = Unscaled(entry->GetFullWidth(), entry->GetScale());
    m_actualSize[1] = Unscaled(entry->GetFullHeight(), entry->GetScale());
}

// Width and height switch source together: a logical size of 64 x 0 falls back to the image for
// both. Fractions are cut, so 63.5 gives 63.
uint32_t cRM_Texture::GetWidth() const
{
    return m_logicalSize[0] != 0.0f && m_logicalSize[1] != 0.0f ? static_cast<uint32_t>(m_logicalSize[0])
                                                                : m_width;
}

uint32_t cRM_Texture::GetHeight() const
{
    return m_logicalSize[0] != 0.0f && m_logicalSize[1] != 0.0f ? static_cast<uint32_t>(m_logicalSize[1])
                                                                : m_height;
}

// With logical width 100, actual width 80 and offset 10, a quad 200 wide becomes 160 wide and its
// offset 10 * 160 / 80 = 20. The offset uses the width already scaled, so the order of the steps
// matters. Offsets are cut to whole units. Any zero size leaves the quad as it was.
void cRM_Texture::MapToSubTexture(cRM_SpriteQuad* quad) const
{
    if (quad == nullptr || m_logicalSize[0] == 0.0f || m_logicalSize[1] == 0.0f || m_actualSize[0] == 0.0f ||
        m_actualSize[1] == 0.0f)
        return;
    quad->width *= m_actualSize[0] / m_logicalSize[0];
    quad->height *= m_actualSize[1] / m_logicalSize[1];
    quad->spriteOffset[0] =
        static_cast<float>(static_cast<int32_t>(m_offset[0] * quad->width / m_actualSize[0]));
    quad->spriteOffset[1] =
        static_cast<float>(static_cast<int32_t>(m_offset[1] * quad->height / m_actualSize[1]));
}

bool cRM_Texture::IsPageLoaded() const
{
    // Point-sampled textures skip the page test altogether.
    if (m_pointSample)
        return true;
    // The page of the wad entry goes first; m_page, set when the asset was created, serves when
    // there is no such entry.
    XWadNode* page = PageNode(m_wadEntry);
    XWadPageTexture* holder = page != nullptr ? page->GetPageTexture() : m_page;
    const XWadSystem* wads = XWadSystem::PeekInstance();
    if (holder == nullptr || wads == nullptr)
        return false;
    return wads->GetTextureSet() == 1 && CurrentPageTexture(holder) != nullptr;
}

// The caller keeps its pixels, since a copy is stored. The name becomes the path, which later
// labels the texture. The 8192 limit on the sides is checked in cRM_CreateMemoryTexture, not here.
bool cRM_Texture::CreateFromMemory(const uint8_t* pixels, uint32_t width, uint32_t height,
                                   uint32_t bytesPerPixel, const char* name)
{
    if (pixels == nullptr || width == 0 || height == 0 || bytesPerPixel == 0 || name == nullptr ||
        name[0] == '\0')
        return false;
    const uint64_t size = uint64_t(width) * height * bytesPerPixel;
    if (size > UINT32_MAX)
        return false;
    auto* copy = new uint8_t[size];
    std::memcpy(copy, pixels, size);
    SetRawData(copy, static_cast<uint32_t>(size));
    m_fromMemory = true;
    m_width = width;
    m_height = height;
    m_bytesPerPixel = bytesPerPixel;
    SetPath(name);
    return true;
}

void cRM_Texture::WriteListEntry(cRM_ListWriter& writer)
{
    WriteFolderLines(writer);
    const int id = GetID()->GetIndex();
    const char* name = m_fileName.IsEmpty() ? "" : m_fileName.GetString();
    const int x = static_cast<int>(m_subRect[0]);
    const int y = static_cast<int>(m_subRect[1]);
    const int w = static_cast<int>(m_subRect[2]);
    const int h = static_cast<int>(m_subRect[3]);
    // Index 1 gets its own form and returns before the cursor and packed cases, so no [SUBTEX]
    // line is written for it.
    if (id == 1)
    {
        writer.Print("#-- MEGA TEXTURE --> ID [%d] --> Filename [%s]\n", id, name);
        writer.Print("[TEXTURE] %d %s\n\n", id, name);
        return;
    }
    if (m_cursor)
    {
        writer.Print("#-- CURSOR --> ID [%d] --> Filename [%s]\n", id, name);
        if (m_packed)
            writer.Print("[SUBTEX] %d %d %d %d\n", x, y, w, h);
        writer.Print("[CURSOR] %d %d %s\n\n", id, m_cursorNumber, name);
        return;
    }
    writer.Print("#-- TEXTURE --> ID [%d] --> Filename [%s]\n", id, name);
    if (m_packed)
    {
        // The rectangle is written ahead of the entry it belongs to, as in the cursor case.
        writer.Print("[SUBTEX] %d %d %d %d\n", x, y, w, h);
        writer.Print("[TEXTURE] %d %s\n\n", id, name);
    }
    else if (m_pointSample)
    {
        writer.Print("[TEXTURE_POINTSAMPLE] %d %s\n\n", id, name);
    }
    else
    {
        writer.Print("[TEXTURE] %d %s\n\n", id, name);
    }
}

// Scales the quad's present size in place, so a caller that reuses a quad must set its position
// and size again before each call.
void cRM_ApplyTextureToQuad(cRM_Texture& texture, XPrimitive* quad, const float uv[4])
{
    if (quad == nullptr)
        return;
    // Only a texture with an asset knows its size and rectangle; any other draws the whole page.
    static constexpr float kWhole[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    const bool prepared = texture.GetAsset() != nullptr;
    const float* rect = prepared ? texture.GetTextureRect() : kWhole;
    const float* part = uv != nullptr ? uv : kWhole;
    const float spanU = rect[2] - rect[0];
    const float spanV = rect[3] - rect[1];
    quad->texture0 = texture.GetPageTexture();
    // The uv fractions are taken within the texture's own rectangle: for one from 0.25 to 0.375, a
    // uv from 0.5 to 1 gives 0.3125 to 0.375.
    quad->uLeft = rect[0] + part[0] * spanU;
    quad->vTop = rect[1] + part[1] * spanV;
    quad->uRight = rect[0] + part[2] * spanU;
    quad->vBottom = rect[1] + part[3] * spanV;
    if (prepared && texture.GetWidth() > 0 && texture.GetHeight() > 0)
    {
        quad->textureWidth = static_cast<int32_t>(texture.GetWidth());
        quad->textureHeight = static_cast<int32_t>(texture.GetHeight());
    }
    // The offsets start at zero, so the quad does not move when MapToSubTexture returns early.
    cRM_SpriteQuad sprite;
    sprite.width = quad->width;
    sprite.height = quad->height;
    texture.MapToSubTexture(&sprite);
    quad->width = sprite.width;
    quad->height = sprite.height;
    // The offset runs right and down from the corner; y grows upward here.
    quad->x += sprite.spriteOffset[0];
    quad->y -= sprite.spriteOffset[1];
}
