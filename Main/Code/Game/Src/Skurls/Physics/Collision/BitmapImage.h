// BitmapImage: a small raster image with a clip rectangle and per-pixel operations, and its
// one-bit form BitmapImage1, in which the collision masks keep their pixels and the masks
// service keeps the mask sheet. Rows start on 32-bit boundaries and the bits past the width
// are 0, so a row reads as little-endian 32-bit words with pixel x at bit x % 32 of word
// x / 32: the masks' overlap test ANDs whole words and relies on that padding staying clear.
#pragma once

#include <cstdint>
#include <memory>

class BitmapImage
{
public:
    // Blit modes (the low 16 bits; the high 16 would choose a mirrored or turned source).
    static constexpr uint32_t kBlit_Copy = 0;
    static constexpr uint32_t kBlit_Set = 1;
    static constexpr uint32_t kBlit_SetWhereSet = 2;
    static constexpr uint32_t kBlit_SetWhereClear = 3;
    static constexpr uint32_t kBlit_Clear = 4;
    static constexpr uint32_t kBlit_Test = 5;

    // Zero-filled storage of stride x height bytes; the clip rectangle is the whole image.
    // Negative sizes are taken as 0.
    BitmapImage(int32_t width, int32_t height, int32_t bits);
    virtual ~BitmapImage();
    BitmapImage(const BitmapImage&) = delete;
    BitmapImage& operator=(const BitmapImage&) = delete;

    // SetPixel over [x0, x1) x [y0, y1), rows outer.
    virtual void FillRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t value);
    // SetPixel over [x0, x1) of row y.
    virtual void FillRow(int32_t x0, int32_t x1, int32_t y, uint32_t value);
    // 0 in the base; the third argument is ignored.
    virtual uint32_t GetPixel(int32_t x, int32_t y, int32_t ignored = 0) const;
    // Nothing in the base.
    virtual void SetPixel(int32_t x, int32_t y, uint32_t value);
    // 1.
    virtual int32_t GetKind() const;
    // Visits the destination pixels of [x, x + w) x [y, y + h) within the clip rectangle, rows
    // outer, with source pixel (sx + j - x, sy + i - y). 0 when nothing is visited, and mode 5's
    // answer when no pixel is set in both; 1 otherwise. A mode outside 0..5, or one asking for a
    // mirrored or turned source, does nothing and answers 0.
    virtual int32_t Blit(int32_t x, int32_t y, int32_t w, int32_t h, const BitmapImage* source, int32_t sx,
                         int32_t sy, uint32_t mode);
    // FillRect of the part within the clip rectangle; false when the rectangle is empty or
    // misses it.
    virtual bool FillRectClipped(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t value);

    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    int32_t GetStride() const { return m_stride; }
    int32_t GetBitsPerPixel() const { return m_bits; }
    bool InClip(int32_t x, int32_t y) const
    {
        return x >= m_clip[0] && y >= m_clip[1] && x < m_clip[2] && y < m_clip[3];
    }
    const uint8_t* GetBytes() const { return reinterpret_cast<const uint8_t*>(m_storage.get()); }
    uint8_t* GetBytes() { return reinterpret_cast<uint8_t*>(m_storage.get()); }
    // Row y read as words (stride / 4 of them).
    const uint32_t* GetRowWords(int32_t y) const
    {
        return m_storage.get() + size_t(y) * size_t(m_stride / 4);
    }
    uint32_t* GetRowWords(int32_t y) { return m_storage.get() + size_t(y) * size_t(m_stride / 4); }

    // ((width x bits + 7) / 8 + 3) rounded down to a multiple of 4.
    static int32_t StrideFor(int32_t width, int32_t bits);

protected:
    int32_t m_bits;
    int32_t m_stride;
    int32_t m_width;
    int32_t m_height;
    int32_t m_clip[4];
    // Words, so that every row is aligned for the word reads.
    std::unique_ptr<uint32_t[]> m_storage;
};

class BitmapImage1 : public BitmapImage
{
public:
    BitmapImage1(int32_t width, int32_t height) : BitmapImage(width, height, 1) {}

    // Whole bytes when x0 and x1 are multiples of 8 and the rectangle lies within the clip
    // rectangle; otherwise pixel by pixel, which clips.
    void FillRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t value) override;
    // 0 outside the clip rectangle, else the pixel's bit.
    uint32_t GetPixel(int32_t x, int32_t y, int32_t ignored = 0) const override;
    // Nothing outside the clip rectangle; else the bit is set for a non-zero value.
    void SetPixel(int32_t x, int32_t y, uint32_t value) override;
};
