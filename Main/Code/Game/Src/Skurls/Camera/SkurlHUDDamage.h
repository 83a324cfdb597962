// SkurlHUDDamage: one number rising 500 world units from where a creature was hurt (red) or
// healed (green). The HUD manager keeps sixteen and starts the first finished one; the turn and
// the round wait until all have finished. Its block is the only HUD state in the snapshot.
#pragma once

#include <cstdint>

#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseEntity.h"
#include "XBase/XString.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_SkurlHUDDamage;

class SkurlHUDDamage : public BaseEntity
{
public:
    static constexpr float kRise = 500.0f;
    static constexpr float kRisePerFrame = 5.0f;
    // Kinds of Start.
    static constexpr uint32_t kKind_Damage = 0;
    static constexpr uint32_t kKind_Heal = 1;

    // The 44 bytes the snapshot carries.
    struct Block
    {
        float position[3];
        float start[3];
        float colour[4];
        uint8_t finished;
        uint8_t padding[3];
    };

    // Rises from the point showing amount; kind 0 red, 1 green, another keeps the colour.
    void Start(const XVector3f& position, uint32_t amount, uint32_t kind);
    bool IsFinished() const { return m_block.finished != 0; }
    const Block& GetBlock() const { return m_block; }
    const char* GetText() const { return m_text; }

    float Update(float gameTime) override;
    float RenderUpdate(float renderTime) override;
    void ReleaseReferences() override;
    void PostSnapshotLoad() override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SkurlHUDDamage(HuxClass* record = GetStaticClass());
    ~SkurlHUDDamage() override = default;

private:
    Block m_block;
    XString m_text;
    uint32_t m_image = 0;
    bool m_dirty = true;
};
