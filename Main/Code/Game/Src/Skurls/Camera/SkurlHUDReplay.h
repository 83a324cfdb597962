// SkurlHUDReplay: the blinking record sign in the screen's upper left corner while an instant
// replay of the last turn plays. The HUD manager sets its state every logic frame: 0 nothing,
// 1 a replay is requested for this turn's end, 2 a replay plays. The blink eases in and out at
// 30 % of the remaining distance per 1/60 s, whatever the render rate.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseEntity.h"

extern const CLSID CLSID_SkurlHUDReplay;

class SkurlHUDReplay : public BaseEntity
{
public:
    static constexpr const char* kPlayingIcon = "HU_RecordR_01.png";

    void SetState(int32_t state) { m_state = state; }
    int32_t GetState() const { return m_state; }
    float GetAlpha() const { return m_alpha; }
    // 0 fading in towards 1, 1 fading out towards 0.
    int32_t GetFadeDirection() const { return m_fadeDirection; }

    void Initialise() override;
    float RenderUpdate(float renderTime) override;
    void OnDetached() override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SkurlHUDReplay(HuxClass* record = GetStaticClass());
    ~SkurlHUDReplay() override = default;

private:
    // The icon's texture (its name) and size; none for an empty name.
    struct Icon
    {
        const char* name = nullptr;
        float width = 0.0f;
        float height = 0.0f;
    };
    void Blink(float renderTime);

    int32_t m_state = 0;
    Icon m_playing;
    // State 1 has an icon slot, but no image is given to it.
    Icon m_requested;
    float m_alpha = 1.0f;
    int32_t m_fadeDirection = 1;
    float m_lastTime = 0.0f;
};
