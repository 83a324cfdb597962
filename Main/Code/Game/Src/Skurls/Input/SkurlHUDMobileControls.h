// SkurlHUDMobileControls: the on-screen touch controls of a match. The HUD manager makes it by
// class id among its children; it sets up the touch buttons' pictures, the screen scale and the
// button pool, and drives its touch scheme each logic frame and each render frame.
#pragma once

#include <memory>

#include "Skurls/TaskTree/BaseEntity.h"

extern const CLSID CLSID_SkurlHUDMobileControls;

class SkurlHUDMobileTouchControl;

class SkurlHUDMobileControls : public BaseEntity
{
public:
    static constexpr uint32_t kPooledButtons = 10;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

    void Initialise() override;
    float Update(float gameTime) override;
    float RenderUpdate(float renderTime) override;
    void OnDetached() override;

    // The longest touch that still counts as a tap, in seconds.
    float GetSingleTapThreshold() const { return m_singleTapThreshold; }

    // The scheme in use; null before Initialise and after the detach.
    SkurlHUDMobileTouchControl* GetScheme() const { return m_scheme.get(); }

protected:
    explicit SkurlHUDMobileControls(HuxClass* record = GetStaticClass());
    ~SkurlHUDMobileControls() override;

private:
    std::unique_ptr<SkurlHUDMobileTouchControl> m_scheme;
    float m_singleTapThreshold = 0.5f;
};
