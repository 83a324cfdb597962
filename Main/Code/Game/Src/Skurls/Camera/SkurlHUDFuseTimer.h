// SkurlHUDFuseTimer: the seconds left on the fuse of the payload the HUD follows, counted down on
// a small plate beside it through the fuse's last five seconds. The HUD manager feeds it every
// logic frame; the plate is re-recorded only when the whole second shown changes.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseEntity.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_SkurlHUDFuseTimer;

class SkurlHUDFuseTimer : public BaseEntity
{
public:
    static constexpr const char* kFont = "Qyv-SerifBold";
    static constexpr uint32_t kFontSize = 20;
    static constexpr int32_t kDepth = 5;
    static constexpr float kLastSeconds = 5.0f;

    // Showing a hidden timer re-records its plate.
    void SetVisible(bool on);
    bool IsVisible() const { return m_visible; }
    // Kept only when its whole seconds differ from those stored, so a fuse ticking within one
    // second never re-records the plate.
    void SetTime(float seconds);
    float GetTime() const { return m_time; }
    // World position; z is the timer's depth.
    void SetPosition(const XVector3f& position) { m_position = position; }
    const XVector3f& GetPosition() const { return m_position; }
    bool IsDirty() const { return m_dirty; }

    void Initialise() override;
    float RenderUpdate(float renderTime) override;
    void OnDetached() override;
    void ReleaseReferences() override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SkurlHUDFuseTimer(HuxClass* record = GetStaticClass());
    ~SkurlHUDFuseTimer() override = default;

private:
    // Records the plate with its number; false when it has no image.
    bool Record();

    XVector3f m_position{0.0f, 0.0f, 0.0f};
    float m_time = 0.0f;
    bool m_visible = false;
    bool m_dirty = true;
    const char* m_plates[3] = {};
    uint32_t m_image = 0;
};
