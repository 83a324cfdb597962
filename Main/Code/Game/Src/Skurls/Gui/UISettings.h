// UISettings: what each creature of the match last chose with its weapons (aim, fuse, magnet
// polarity, confirmed target), so its gadget starts from there in a later turn. The round logic
// makes it by class id last among its managers and attaches it; while it exists it is published.
// Every accessor works on the creature whose turn it is (BaseTurnStats::GetCurrentSkurl); a
// creature outside 0..15 stores nothing and reads the initial values. The block is the snapshot.
#pragma once

#include <cstdint>

#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseEntity.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_UISettings;

class UISettings : public BaseEntity, public PublishedInstance<UISettings>
{
public:
    static constexpr uint32_t kCreatures = 16;
    static constexpr uint8_t kInitialAlternateMode = 1;
    static constexpr float kInitialAimValue = 0.25f;

    // The 632 bytes the snapshot carries; the reserved runs stay zero.
    struct Block
    {
        int32_t reserved0[kCreatures];
        int32_t launchParameter[kCreatures];
        uint8_t reserved1[192];
        uint8_t alternateMode[kCreatures];
        uint8_t reserved2[16];
        float aimValue[kCreatures];
        int32_t fuseSetting[kCreatures];
        uint8_t targetChosen[kCreatures];
        float targetPosition[kCreatures][2];
        float lastFuseTime;
        uint8_t reserved3[4];
    };

    // Copied into a strike's spawn description; nothing sets it.
    int32_t GetLaunchParameter() const;
    // The magnet weapons' polarity (0 or 1).
    void SetAlternateMode(uint8_t mode);
    uint8_t GetAlternateMode() const;
    // The index of the fuse time chosen.
    void SetFuseSetting(int32_t setting);
    int32_t GetFuseSetting() const;
    // Seconds of the fuse entry chosen last, by any creature.
    void SetLastFuseTime(float seconds);
    float GetLastFuseTime() const { return m_block.lastFuseTime; }
    // The aim helper's aim value.
    void SetAimValue(float value);
    float GetAimValue() const;
    // A confirmed target (world x, y); clearing keeps the position.
    void SetTarget(const XVector2f& position);
    void ClearTarget();
    bool HasTarget() const;
    XVector2f GetTarget() const;

    const Block& GetBlock() const { return m_block; }

    HUX_SNAPSHOT_BLOCK_SLOTS

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit UISettings(HuxClass* record = GetStaticClass());
    ~UISettings() override;

private:
    // The current creature's index in 0..15, or -1.
    static int32_t Current();
    void Reset();

    Block m_block;
};
