// SkurlHUDFuseTimer: the seconds left on the fuse of the payload the HUD follows, shown beside it.
// The HUD manager feeds it every logic frame; until it draws, it keeps what it was told.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseEntity.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_SkurlHUDFuseTimer;

class SkurlHUDFuseTimer : public BaseEntity
{
public:
    void SetVisible(bool on) { m_visible = on; }
    bool IsVisible() const { return m_visible; }
    void SetTime(float seconds) { m_time = seconds; }
    float GetTime() const { return m_time; }
    // World position; z is the timer's depth.
    void SetPosition(const XVector3f& position) { m_position = position; }
    const XVector3f& GetPosition() const { return m_position; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SkurlHUDFuseTimer(HuxClass* record = GetStaticClass());
    ~SkurlHUDFuseTimer() override = default;

private:
    XVector3f m_position{0.0f, 0.0f, 0.0f};
    float m_time = 0.0f;
    bool m_visible = false;
};
