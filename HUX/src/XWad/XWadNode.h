// One entry of an open wad: where its bytes lie in the wad file and how they are stored, and
// for the UI's texture atlases the sprite rectangle, sizes, scale and page links. Made by the
// wad reader (WadArchive) and owned by its wad; streams and the UI keep plain pointers to it,
// valid while the wad system lives.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "XWad/XWadFormat.h"
#include "XWad/XWadPageTexture.h"

class WadArchive;
struct XWadGroup;

struct XWadFloatPair
{
    float x = 0.0f;
    float y = 0.0f;
};

struct XWadRect
{
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t width = 0;
    uint32_t height = 0;
};

class XWadNode
{
public:
    // rect and scale: the entry's extension records, or null when it has none (or another type).
    XWadNode(const XWadFormat::EntryRecord& entry, const std::string& name, XWadGroup* group,
             const XWadFormat::RectRecord* rect, const XWadFormat::ScaleRecord* scale);
    virtual ~XWadNode();
    XWadNode(const XWadNode&) = delete;
    XWadNode& operator=(const XWadNode&) = delete;

    const std::string& GetName() const { return m_name; }
    int32_t GetNameHash() const { return m_nameHash; }
    uint32_t GetStoredSize() const { return m_storedSize; }
    uint32_t GetValue144() const { return m_value144; }
    uint32_t GetDataOffset() const { return m_dataOffset; }
    uint64_t GetValue0() const { return m_value0; }
    uint64_t GetValue180() const { return m_value180; }
    XWadGroup* GetGroup() const { return m_group; }
    WadArchive* GetWad() const;
    uint32_t GetPageId() const { return m_pageId; }
    uint32_t GetFlags() const { return m_flags; }
    bool IsPage() const { return (m_flags & XWadFormat::kFlag_Page) != 0; }
    bool IsCompressed() const { return (m_flags & XWadFormat::kFlag_Compressed) != 0; }

    // A sprite's page, or null.
    XWadNode* GetPage() const { return m_page; }
    void SetPage(XWadNode* page) { m_page = page; }
    const XWadRect& GetSpriteRect() const { return m_spriteRect; }
    const XWadFloatPair& GetOffset() const { return m_offset; }
    const XWadFloatPair& GetUntrimmedSize() const { return m_untrimmedSize; }
    uint16_t GetFullWidth() const { return m_fullWidth; }
    uint16_t GetFullHeight() const { return m_fullHeight; }
    float GetScale() const { return m_scale; }
    // The full size divided by the scale (truncated) when the scale is positive and not 1.
    uint32_t GetWidth() const;
    uint32_t GetHeight() const;
    // The type-6 record's four values, zero without one.
    const float* GetExtensionRect() const { return m_extensionRect; }

    // A page with a page id has a holder; every other node answers null.
    XWadPageTexture* GetPageTexture() const { return m_pageTexture.get(); }
    void CreatePageTexture();

private:
    uint32_t Scaled(uint16_t full) const;

    std::string m_name;
    int32_t m_nameHash;
    uint32_t m_storedSize;
    uint32_t m_value144;
    uint32_t m_dataOffset;
    uint64_t m_value0;
    XWadGroup* m_group;
    uint32_t m_pageId;
    uint32_t m_flags;
    XWadNode* m_page = nullptr;
    XWadRect m_spriteRect;
    XWadFloatPair m_offset{0.0f, 0.0f};
    XWadFloatPair m_untrimmedSize{1.0f, 1.0f};
    uint16_t m_fullWidth;
    uint16_t m_fullHeight;
    float m_scale = 1.0f;
    float m_extensionRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    std::unique_ptr<XWadPageTexture> m_pageTexture;
    uint64_t m_value180;
};
