// SkurlHUDCrateContents: the pop-up of what a collected crate held: the item's icon spinning and
// rising from the crate with its count beside it ("x 3", or "x" and the infinite text), fading
// out at the end of its short life. The HUD manager keeps twelve and starts the first idle one;
// the tuning is read once a match. It adds nothing to the snapshot.
#pragma once

#include <cstdint>

#include "Skurls/Camera/SkurlHUDTexture.h"
#include "Skurls/TaskTree/BaseEntity.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_SkurlHUDCrateContents;

class FM_Font;

class SkurlHUDCrateContents : public BaseEntity
{
public:
    static constexpr const char* kFont = "OrnitonsSerial-Regular";
    static constexpr uint32_t kFontSize = 30;
    static constexpr float kIconSize = 42.0f;
    // A count of 255 stands for an unlimited supply.
    static constexpr uint32_t kInfinite = 255;
    static constexpr float kFadeSeconds = 0.3f;

    // The crate content id, the world point it rises from and how many it gave.
    void Start(uint32_t content, const XVector2f& position, uint32_t count);
    bool IsActive() const { return m_active; }
    bool HasIcon() const { return m_icon.found; }
    const SkurlHUDTexture& GetIcon() const { return m_icon; }
    const XVector2f& GetPosition() const { return m_position; }
    const XVector2f& GetTarget() const { return m_target; }
    float GetAngle() const { return m_angle; }
    float GetAlpha() const { return m_alpha; }
    float GetStartTime() const { return m_startTime; }
    float GetEndTime() const { return m_endTime; }
    uint32_t GetCount() const { return m_count; }
    float GetAliveTime() const { return m_aliveTime; }

    void Initialise() override;
    float Update(float gameTime) override;
    float RenderUpdate(float renderTime) override;
    // The icon and both positions go; the pop-up still ends when its time comes.
    void PostSnapshotLoad() override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SkurlHUDCrateContents(HuxClass* record = GetStaticClass());
    ~SkurlHUDCrateContents() override = default;

private:
    void Reset();
    void ReadTuning();

    SkurlHUDTexture m_icon;
    XVector2f m_position{0.0f, 0.0f};
    XVector2f m_target{0.0f, 0.0f};
    float m_angle = 25.0f;
    float m_alpha = 1.0f;
    float m_startTime = 0.0f;
    float m_endTime = 0.0f;
    uint32_t m_count = 1;
    FM_Font* m_pFont = nullptr;
    bool m_active = false;
    float m_rotationSpeed = 0.666f;
    float m_fadeOutSpeed = 0.03f;
    float m_aliveTime = 1.25f;
    float m_moveStep = 2.43f;
    float m_yTargetOffset = 145.8f;
};
