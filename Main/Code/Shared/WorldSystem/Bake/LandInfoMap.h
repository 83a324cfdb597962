// LandInfoMap: one byte per land pixel (8192 x 4096, row 0 at world y = -2048): bit 0 foreground
// cover, bits 3..5 the building index, 0x40 indestructible, 0x80 solid. The bake writes it from
// the land-info pass, a baked world load from its tiles; the baked land queries read it.
#pragma once

#include <cstdint>
#include <memory>

class LandInfoMap
{
public:
    static constexpr uint32_t kWidth = 8192;
    static constexpr uint32_t kHeight = 4096;
    static constexpr uint8_t kForeground = 0x01;
    static constexpr uint8_t kBuildingMask = 0x38;
    static constexpr uint8_t kIndestructible = 0x40;
    static constexpr uint8_t kSolid = 0x80;

    // Allocated and cleared.
    LandInfoMap();
    LandInfoMap(const LandInfoMap&) = delete;
    LandInfoMap& operator=(const LandInfoMap&) = delete;

    uint32_t GetWidth() const { return kWidth; }
    uint32_t GetHeight() const { return kHeight; }
    uint8_t* GetData() { return m_data.get(); }
    const uint8_t* GetData() const { return m_data.get(); }
    void Clear();

    // (x, y) must lie on the map.
    uint8_t Get(uint32_t x, uint32_t y) const { return m_data[size_t(y) * kWidth + x]; }
    uint8_t& At(uint32_t x, uint32_t y) { return m_data[size_t(y) * kWidth + x]; }
    // Field 0 the building index (0..7), 1 indestructible, 2 solid (non-zero sets); any other
    // field does nothing.
    void SetField(uint32_t x, uint32_t y, int32_t field, uint32_t value);
    // Field 0 the building index, 1 the 0x40 bit, 2 the 0x80 bit (masked, not 1); others 0.
    uint32_t GetField(uint32_t x, uint32_t y, int32_t field) const;
    // The three fields at once (bits 3..5, 0x40, 0x80).
    uint32_t GetFields(uint32_t x, uint32_t y) const { return Get(x, y) & (kBuildingMask | kIndestructible | kSolid); }

private:
    std::unique_ptr<uint8_t[]> m_data;
};
