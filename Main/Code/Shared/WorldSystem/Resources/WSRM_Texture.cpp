/*
 * Fills a texture in one of two ways: with the bytes of its own file, or as a sub-image of an
 * archive page. Load chooses by the opened stream; the page route runs through SetAtlasRegion and
 * SetEntryMetrics, which store the rectangle, UVs and sizes that GetDrawInfo later turns into a
 * draw record. Acquire and Release share m_acquireCount, and the base class and the owner's
 * release callback are reached only at the ends of that count. Collision rectangles take a
 * separate path, from a side file through ReadCollisionRects.
 */
#include "WorldSystem/Resources/WSRM_Texture.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <new>

#include "WorldSystem/Files/WSRM_String.h"
#include "WorldSystem/Files/WS_ReadWholeFile.h"
#include "WorldSystem/Resources/WSRM_Manager.h"
#include "XBase/XFile.h"
#include "XRender/primitives/XPrimitive.h"
#include "XWad/XWadNode.h"
#include "XWad/XWadStream.h"
#include "XWad/XWadSystem.h"

namespace
{
float ReadLittleEndianFloat(const uint8_t* bytes)
{
    // Each byte is widened before its shift, because a plain byte promotes to signed int and 0x80
    // or more shifted by 24 would run into the sign bit. The bytes 00 00 80 3F give 0x3F800000,
    // which is 1.0.
    const uint32_t bits = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                          (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
    float value;
    // Copies the bit pattern; reading it through a cast pointer would break the aliasing rules.
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// Cut toward zero to a whole number, as an integer conversion does: -0.5 gives 0, not -0.
float CutTowardZero(float value)
{
    // trunc keeps the sign and yields -0.0 for -0.5; adding positive zero clears that sign and
    // changes no other value.
    return std::trunc(value) + 0.0f;
}

// The renderer texture of the current set of an atlas page; null when it is not loaded.
void* PageTexture(XWadNode* page)
{
    XWadSystem* wads = XWadSystem::PeekInstance();
    XWadPageTexture* holder = page != nullptr ? page->GetPageTexture() : nullptr;
    void** slot = wads != nullptr && holder != nullptr ? wads->GetPageTexture(holder) : nullptr;
    return slot != nullptr ? *slot : nullptr;
}
} // namespace

WSRM_Texture::WSRM_Texture()
{
    // m_collision has no initialiser of its own, so without this loop its entries would start
    // indeterminate. ResetOwn does not repeat it.
    for (WSRM_CollisionRect& rect : m_collision)
        rect = {0.0f, 0.0f, 1.0f, 1.0f};
    ResetOwn();
}

void WSRM_Texture::Reset()
{
    WSRM_Resource::Reset();
    ResetOwn();
}

// Shared by the constructor and Reset. It only forgets the handle and the user count and calls no
// release callback itself, so a texture still in use has to go through Release first.
void WSRM_Texture::ResetOwn()
{
    // Clearing the flag lets EnsureExtraData run the loader again after a reset.
    if (m_extraDataLoaded != 0)
    {
        m_extraDataLoaded = 0;
        m_collisionCount = 0;
    }
    m_subImage = 0;
    m_twoDimensional = 0;
    m_atlasRect[0] = m_atlasRect[1] = 0.0f;
    m_atlasRect[2] = m_atlasRect[3] = 1.0f;
    m_entryOffset[0] = m_entryOffset[1] = 0.0f;
    m_untrimmedSize[0] = m_untrimmedSize[1] = 0.0f;
    m_size[0] = m_size[1] = 0.0f;
    m_width = 0;
    m_height = 0;
    m_apiHandle = nullptr;
    m_icon = 0;
    m_scale = 1.0f;
    m_uv[0] = m_uv[1] = 0.0f;
    m_uv[2] = m_uv[3] = 1.0f;
    m_archiveImage = nullptr;
    m_acquireCount = 0;
    m_pointSampled = 0;
}

bool WSRM_Texture::NeedsFileLoad() const
{
    return m_subImage == 0;
}

bool WSRM_Texture::Load()
{
    if (m_fullPath.IsEmpty())
        return false;
    // Keeps a repeated load from acquiring the page texture a second time.
    if (m_subImage != 0)
        return true;
    XFile file;
    if (FAILED(file.Open(m_fullPath.GetText(), kXStorage_Read)))
        return false;
    // Runs only once the open has succeeded, so a failed open leaves the earlier bytes in place.
    FreeFileData();

    IXStream* stream = file.GetStream();
    // The downcast has no runtime check of its own; IsWadEntry is what justifies it.
    XWadNode* entry = stream != nullptr && stream->IsWadEntry() != 0 ? static_cast<XWadStream*>(stream)->GetNode()
                                                                    : nullptr;
    XWadNode* page = entry != nullptr ? entry->GetPage() : nullptr;
    if (page != nullptr && page->GetPageTexture() != nullptr)
    {
        // An atlas sub-image draws from its page's texture and keeps no bytes of its own.
        m_archiveEntry = entry;
        // Has to come before the handle is read, since PageTexture answers null for a page that is
        // not loaded. SetAtlasRegion reads the handle again and relies on the same order.
        XWadSystem::GetInstance()->AcquirePageTexture(page->GetPageTexture());
        m_apiHandle = PageTexture(page);
        m_subImage = 1;
        SetAtlasRegion(entry);
        SetEntryMetrics(entry);
    }
    else
    {
        // Also taken by an archive entry whose page has no page texture: it is read as whole
        // bytes, like a loose file.
        if (!WS_ReadOpenFile(file, m_fileData, m_fileSize))
            return false;
    }
    file.Close();
    return true;
}

void* WSRM_Texture::Acquire()
{
    // The count rises before the outcome is known, so a failed first acquire still needs its
    // Release. Until the count is back at zero, later acquires answer m_asset as it stands and do
    // not try again.
    const int32_t before = m_acquireCount++;
    if (before > 0)
        return m_asset;
    return WSRM_Resource::Acquire();
}

bool WSRM_Texture::Release()
{
    // An unmatched release must not leave the count owing: the next acquire would then make
    // the texture without counting its user.
    if (m_acquireCount > 0)
        --m_acquireCount;
    if (m_acquireCount > 0)
        return true;
    // Reached whenever the count is zero, also after an unmatched release. The handle nulled below
    // keeps the callback from running twice for one texture.
    FreeFileData();
    const WSRM_ReleaseFunc release = m_owner != nullptr ? m_owner->GetReleaseCallback() : nullptr;
    if (m_apiHandle != nullptr && release != nullptr)
    {
        // The callback gets the whole texture, so the handle is cleared only after it returns.
        release(this);
        m_asset = nullptr;
        m_apiHandle = nullptr;
    }
    return true;
}

void WSRM_Texture::WriteListEntry(IXSequentialStream* stream) const
{
    if (m_icon != 0)
        return;
    WriteBaseListLines(stream);
    const WSRM_String file = GetBareFileName();
    WSRM_String line;
    line.Format("#-- TEXTURE --> ID [%d] --> Filename [%s]\n", static_cast<int>(m_ID.GetIndex()), file.GetText());
    WSRM_WriteListText(stream, line.GetText());
    if (m_subImage != 0)
    {
        // The numbers are x, y, width and height as SetAtlasRegion stored them, not two corners.
        line.Format("[SUBTEX] %d %d %d %d\n", static_cast<int>(m_atlasRect[0]), static_cast<int>(m_atlasRect[1]),
                    static_cast<int>(m_atlasRect[2]), static_cast<int>(m_atlasRect[3]));
        WSRM_WriteListText(stream, line.GetText());
    }
    if (m_pointSampled != 0)
        WSRM_WriteListText(stream, "[POINTSAMPLE]\n");
    line.Format("[TEXTURE] %d \"%s\" \n\n", static_cast<int>(m_ID.GetIndex()), file.GetText());
    WSRM_WriteListText(stream, line.GetText());
}

void WSRM_Texture::GetDrawInfo(XPrimitive& record) const
{
    // A zero on either axis means there is no trim data, as after ResetOwn; the plain size and a
    // zero pivot then apply.
    if (m_untrimmedSize[0] == 0.0f || m_untrimmedSize[1] == 0.0f)
    {
        record.width = static_cast<float>(m_width);
        record.height = static_cast<float>(m_height);
        record.pivotX = 0.0f;
        record.pivotY = 0.0f;
    }
    else
    {
        record.width = m_size[0];
        record.height = m_size[1];
        // A trimmed sub-image sits off the centre of its untrimmed frame by whole texels.
        record.pivotX = CutTowardZero(m_entryOffset[0] + m_size[0] / 2.0f - m_untrimmedSize[0] / 2.0f);
        // An image 41 high at offset 10 in a frame 100 high gives 10 + 20.5 - 50 = -19.5, cut to
        // -19.
        record.pivotY = CutTowardZero(m_entryOffset[1] + m_size[1] / 2.0f - m_untrimmedSize[1] / 2.0f);
    }
    // Otherwise record.scale is left untouched, so the caller must have set it beforehand.
    if (m_scale > 0.0f && m_scale != 1.0f)
        record.scale = m_scale;
}

bool WSRM_Texture::LoadCollisionRects()
{
    // Built in local strings, so m_fullPath goes on naming the image: land/grass.png leads to
    // land/collision/grass.tco.
    WSRM_String path;
    m_fullPath.GetFolder(path);
    WSRM_String name;
    m_fullPath.GetFileName(name);
    name.SetExtension("tco");
    path.Append("/collision/");
    path.Append(name);
    path.NormaliseSeparators();

    uint32_t size = 0;
    const std::unique_ptr<uint8_t[]> bytes(WS_ReadWholeFile(path.GetText(), size));
    if (!bytes)
        return false;
    return ReadCollisionRects(bytes.get(), size);
}

bool WSRM_Texture::ReadCollisionRects(const uint8_t* bytes, uint32_t size)
{
    // Also keeps the subtraction below from wrapping around for a short file.
    if (bytes == nullptr || size < kCollisionHeaderBytes)
        return false;
    // The count byte is trusted no further than the rectangles the file holds.
    uint32_t count = bytes[4];
    if (count > kMaxCollisionRects)
        count = kMaxCollisionRects;
    // Whole rectangles only: 50 bytes hold (50 - 8) / 16 = 2, so a count byte of 5 becomes 2 and
    // the last 10 bytes are ignored.
    const uint32_t held = (size - kCollisionHeaderBytes) / kCollisionRectBytes;
    if (count > held)
        count = held;
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint8_t* rect = bytes + kCollisionHeaderBytes + i * kCollisionRectBytes;
        m_collision[i] = {ReadLittleEndianFloat(rect), ReadLittleEndianFloat(rect + 4),
                          ReadLittleEndianFloat(rect + 8), ReadLittleEndianFloat(rect + 12)};
    }
    // Entries from count onward keep their earlier values, so readers must stop at the count.
    m_collisionCount = count;
    return true;
}

void WSRM_Texture::EnsureExtraData()
{
    const WSRM_ExtraDataFunc loader = m_owner != nullptr ? m_owner->GetExtraDataLoader() : nullptr;
    if (m_extraDataLoaded != 0 || loader == nullptr)
        return;
    // The flag is set whatever the loader achieved, so a failed one is not run again before a
    // reset. With no loader the flag stays clear and a later call can still run one.
    loader(this);
    m_extraDataLoaded = 1;
}

bool WSRM_Texture::WantsPointSampling() const
{
    if (m_pointSampled != 0)
        return true;
    XWadNode* page = m_archiveEntry != nullptr ? m_archiveEntry->GetPage() : nullptr;
    const XWadSystem* wads = XWadSystem::PeekInstance();
    return page != nullptr && wads != nullptr && wads->GetTextureSet() == 1 && PageTexture(page) != nullptr;
}

void WSRM_Texture::SetAtlasRegion(XWadNode* entry)
{
    XWadNode* page = entry != nullptr ? entry->GetPage() : nullptr;
    // Without a page the UVs span the whole image and the rectangle takes m_width and m_height,
    // which must be set by then.
    if (page == nullptr)
    {
        m_uv[0] = m_uv[1] = 0.0f;
        m_uv[2] = m_uv[3] = 1.0f;
        m_atlasRect[0] = m_atlasRect[1] = 0.0f;
        m_atlasRect[2] = static_cast<float>(m_width);
        m_atlasRect[3] = static_cast<float>(m_height);
        return;
    }
    m_archiveEntry = entry;
    m_apiHandle = PageTexture(page);
    const XWadRect& rect = entry->GetSpriteRect();
    m_atlasRect[0] = static_cast<float>(rect.x);
    m_atlasRect[1] = static_cast<float>(rect.y);
    m_atlasRect[2] = static_cast<float>(rect.width);
    m_atlasRect[3] = static_cast<float>(rect.height);
    const XWadPageTexture* holder = page->GetPageTexture();
    const float pageWidth = holder != nullptr ? static_cast<float>(holder->width) : 0.0f;
    const float pageHeight = holder != nullptr ? static_cast<float>(holder->height) : 0.0f;
    // The UVs are two corners, unlike the rectangle: x 256 and width 128 on a page 1024 wide give
    // 0.25 and 0.375.
    m_uv[0] = m_atlasRect[0] / pageWidth;
    m_uv[1] = m_atlasRect[1] / pageHeight;
    m_uv[2] = m_uv[0] + m_atlasRect[2] / pageWidth;
    m_uv[3] = m_uv[1] + m_atlasRect[3] / pageHeight;
    // Set here too, so a direct call also makes NeedsFileLoad false and Load return early.
    m_subImage = 1;
}

void WSRM_Texture::SetEntryMetrics(XWadNode* entry)
{
    if (entry == nullptr)
    {
        m_entryOffset[0] = m_entryOffset[1] = 0.0f;
        m_untrimmedSize[0] = m_untrimmedSize[1] = 0.0f;
        m_size[0] = m_size[1] = 0.0f;
        m_scale = 1.0f;
        return;
    }
    m_entryOffset[0] = entry->GetOffset().x;
    m_entryOffset[1] = entry->GetOffset().y;
    m_untrimmedSize[0] = entry->GetUntrimmedSize().x;
    m_untrimmedSize[1] = entry->GetUntrimmedSize().y;
    m_size[0] = static_cast<float>(entry->GetWidth());
    m_size[1] = static_cast<float>(entry->GetHeight());
    // The scale belongs to the page, so sub-images of one page share it.
    m_scale = entry->GetPage() != nullptr ? entry->GetPage()->GetScale() : 1.0f;
}
