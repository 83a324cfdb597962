// WSRM_Texture: a world texture (land, dressing, editor icons), possibly a sub-image of an
// archive atlas page whose renderer texture it then shares. Its users acquire and release it by
// count, so the renderer texture is made once and freed after the last release. It also holds
// up to 200 collision rectangles read from a ".tco" file beside it, which texture nodes test for
// overlaps.
#pragma once

#include <cstdint>

#include "WorldSystem/Resources/WSRM_Resource.h"

struct XPrimitive;

struct WSRM_CollisionRect
{
    float x0, y0, x1, y1;
};

class WSRM_Texture : public WSRM_Resource
{
public:
    static constexpr uint32_t kMaxCollisionRects = 200;
    // Count byte at 4, rectangles of four little-endian floats from 8.
    static constexpr uint32_t kCollisionHeaderBytes = 8;
    static constexpr uint32_t kCollisionRectBytes = 16;

    WSRM_Texture();

    void Reset() override;
    // False for an atlas sub-image, which reads no file of its own.
    bool NeedsFileLoad() const override;
    bool Load() override;
    // Counted: the first acquire makes the asset, later ones answer it.
    void* Acquire() override;
    // Counted: the last release frees the file data and the renderer texture.
    bool Release() override;
    // Nothing for an icon; otherwise the base lines and the texture lines.
    void WriteListEntry(IXSequentialStream* stream) const override;

    // Size, offset and, for a scale other than 1, scale of the draw record.
    void GetDrawInfo(XPrimitive& record) const;
    // Reads "<folder>/collision/<name>.tco"; false when it is missing or shorter than its header.
    bool LoadCollisionRects();
    // The rectangles of a collision file's bytes: count = min(n, 200, what the bytes hold).
    // False for fewer than 8 bytes.
    bool ReadCollisionRects(const uint8_t* bytes, uint32_t size);
    // Runs the table's extra-data loader once.
    void EnsureExtraData();
    bool WantsPointSampling() const;
    // From an archive entry: the atlas page's texture and the sub-image's place in it.
    void SetAtlasRegion(XWadNode* entry);
    void SetEntryMetrics(XWadNode* entry);

    bool IsSubImage() const { return m_subImage != 0; }
    bool IsTwoDimensional() const { return m_twoDimensional != 0; }
    void SetTwoDimensional(bool on) { m_twoDimensional = on ? 1 : 0; }
    bool IsIcon() const { return m_icon != 0; }
    void SetIcon(bool on) { m_icon = on ? 1 : 0; }
    bool IsPointSampled() const { return m_pointSampled != 0; }
    void SetPointSampled(bool on) { m_pointSampled = on ? 1 : 0; }
    bool IsExtraDataLoaded() const { return m_extraDataLoaded != 0; }

    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }
    void SetSize(uint32_t width, uint32_t height)
    {
        m_width = width;
        m_height = height;
    }
    void* GetAPIHandle() const { return m_apiHandle; }
    void SetAPIHandle(void* handle) { m_apiHandle = handle; }
    void* GetArchiveImage() const { return m_archiveImage; }
    void SetArchiveImage(void* record) { m_archiveImage = record; }
    const float* GetNormalisedUV() const { return m_uv; }
    const float* GetAtlasRect() const { return m_atlasRect; }
    float GetScale() const { return m_scale; }
    // The size of an atlas image before its empty border was trimmed; 0 when not trimmed.
    float GetUntrimmedWidth() const { return m_untrimmedSize[0]; }
    float GetUntrimmedHeight() const { return m_untrimmedSize[1]; }
    int32_t GetAcquireCount() const { return m_acquireCount; }
    uint32_t GetCollisionRectCount() const { return m_collisionCount; }
    const WSRM_CollisionRect* GetCollisionRects() const { return m_collision; }

private:
    void ResetOwn();

    uint8_t m_subImage = 0;
    uint8_t m_twoDimensional = 0;
    uint8_t m_extraDataLoaded = 0;
    uint8_t m_pointSampled = 0;
    float m_atlasRect[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    float m_entryOffset[2] = {0.0f, 0.0f};
    float m_untrimmedSize[2] = {0.0f, 0.0f};
    float m_size[2] = {0.0f, 0.0f};
    float m_scale = 1.0f;
    float m_uv[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    void* m_apiHandle = nullptr;
    uint8_t m_icon = 0;
    WSRM_CollisionRect m_collision[kMaxCollisionRects];
    uint32_t m_collisionCount = 0;
    void* m_archiveImage = nullptr;
    int32_t m_acquireCount = 0;
};
