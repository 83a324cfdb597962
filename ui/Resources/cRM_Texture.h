// cRM_Texture: a UI texture resource (type 9003): a loose image file decoded into a Metal
// texture of its own, a sprite packed in a wad texture page (it then draws from the page's
// texture through its sub-rectangle), or pixels handed over in memory (player pictures). The
// texture loaders fill it; UI items and the HUD read its size and rectangles and map their
// sprite quads onto its packed sub-rectangle.
#pragma once

#include <cstdint>

#include "ui/Resources/cRM_Resource.h"

class HMetalTexture;
class XWadNode;
struct XPrimitive;
struct XWadPageTexture;

// The fields of a 2D primitive that MapToSubTexture reads and rewrites.
struct cRM_SpriteQuad
{
    float width = 0.0f;
    float height = 0.0f;
    float spriteOffset[2] = {0.0f, 0.0f};
};

class cRM_Texture : public cRM_Resource
{
public:
    // The largest width a memory texture may have.
    static constexpr uint32_t kMaxMemoryWidth = 8192;

    cRM_Texture();
    ~cRM_Texture() override;

    void Reset() override;
    // Packed sprites need no bytes of their own.
    bool NeedsRawLoad() const override { return !m_packed; }
    bool LoadRaw() override;
    void WriteListEntry(cRM_ListWriter& writer) override;

    // The sub-rectangle in the page and the page fractions from the entry (the whole image
    // without a page).
    void SetPackedSource(XWadNode* entry);
    // Offset, logical and actual size from the entry (all 0 without one).
    void SetPackedSizes(XWadNode* entry);
    // The logical size when both logical values are set, else the image's.
    uint32_t GetWidth() const;
    uint32_t GetHeight() const;
    // Scales the quad from the trimmed to the logical size and sets its sprite offset.
    void MapToSubTexture(cRM_SpriteQuad* quad) const;
    // True for point-sampled textures; else whether its wad page's texture is there in UI mode.
    bool IsPageLoaded() const;
    // Takes a copy of w x h x b bytes of pixels, to be made a texture at preparation; false when
    // anything is missing or zero.
    bool CreateFromMemory(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t bytesPerPixel,
                          const char* name);

    bool Is2D() const { return m_2d; }
    bool IsPacked() const { return m_packed; }
    bool IsCursor() const { return m_cursor; }
    bool IsPointSampled() const { return m_pointSample; }
    bool IsFromMemory() const { return m_fromMemory; }
    int32_t GetCursorNumber() const { return m_cursorNumber; }
    void Set2D(bool on) { m_2d = on; }
    void SetPointSampled(bool on) { m_pointSample = on; }
    // A texture drawn from part of a larger one (a sprite of a page): its texture rectangle is
    // that part.
    void SetSubTexture(float left, float top, float right, float bottom)
    {
        m_packed = true;
        SetTextureRect(left, top, right, bottom);
    }
    void SetCursor(int32_t number)
    {
        m_cursor = true;
        m_cursorNumber = number;
    }

    HMetalTexture* GetPageTexture() const { return m_pageTexture; }
    void SetPageTexture(HMetalTexture* texture) { m_pageTexture = texture; }
    XWadPageTexture* GetPage() const { return m_page; }
    void SetPage(XWadPageTexture* page) { m_page = page; }
    void SetImageSize(uint32_t width, uint32_t height)
    {
        m_width = width;
        m_height = height;
    }
    uint32_t GetImageWidth() const { return m_width; }
    uint32_t GetImageHeight() const { return m_height; }
    uint32_t GetBytesPerPixel() const { return m_bytesPerPixel; }
    const float* GetSubRect() const { return m_subRect; }
    const float* GetTextureRect() const { return m_textureRect; }
    // The rectangle of the page the texture draws (fractions: left, top, right, bottom).
    void SetTextureRect(float left, float top, float right, float bottom)
    {
        m_textureRect[0] = left;
        m_textureRect[1] = top;
        m_textureRect[2] = right;
        m_textureRect[3] = bottom;
    }
    const float* GetOffset() const { return m_offset; }
    const float* GetLogicalSize() const { return m_logicalSize; }
    const float* GetActualSize() const { return m_actualSize; }

private:
    void SetPackedEntry(XWadNode* entry);

    bool m_2d = false;
    bool m_packed = false;
    bool m_cursor = false;
    bool m_pointSample = false;
    bool m_fromMemory = false;
    HMetalTexture* m_pageTexture = nullptr;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    int32_t m_cursorNumber = 0;
    float m_subRect[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    float m_offset[2] = {0.0f, 0.0f};
    float m_logicalSize[2] = {0.0f, 0.0f};
    float m_actualSize[2] = {0.0f, 0.0f};
    float m_textureRect[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    uint32_t m_bytesPerPixel = 0;
    XWadPageTexture* m_page = nullptr;
};

// Gives a quad primitive (its x, y the top-left corner, y up, and its size already set) the
// texture to draw: the page texture, its rectangle in the page (uv, fractions of the texture's
// own rectangle: left, top, right, bottom; a swapped pair mirrors it) and the texture's size,
// then moves and sizes the quad onto the trimmed sprite the page holds.
void cRM_ApplyTextureToQuad(cRM_Texture& texture, XPrimitive* quad, const float uv[4] = nullptr);
