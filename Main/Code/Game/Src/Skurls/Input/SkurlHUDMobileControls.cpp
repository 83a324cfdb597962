#include "Skurls/Input/SkurlHUDMobileControls.h"

#include "Skurls/App/GameVars.h"
#include "Skurls/Gui/TouchButton.h"
#include "Skurls/Input/SkurlHUDMobileTouchControl.h"
#include "Skurls/Input/TouchButtonIcons.h"
#include "Skurls/Input/TouchLayout.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_SkurlHUDMobileControls = {0x8EAF4351, 0x7DC4, 0x56E6, {0xB9, 0x38, 0xFA, 0x7B, 0x01, 0xDA, 0x3D, 0x8A}};

HUX_GAME_CLASS_RECORD(SkurlHUDMobileControls, XEntityClass, BaseEntity)

IXUnknown* SkurlHUDMobileControls::Create()
{
    return static_cast<IXSerializable*>(new SkurlHUDMobileControls);
}

SkurlHUDMobileControls::SkurlHUDMobileControls(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass()) {}

SkurlHUDMobileControls::~SkurlHUDMobileControls() = default;

void SkurlHUDMobileControls::Initialise()
{
    BaseEntity::Initialise();
    GameVars::ToFloat("?SingleTapThreshold", &m_singleTapThreshold);
    TouchButtonIcons::Build();
    TouchLayout::ComputeTouchScreenScale();
    TouchButtonPool::Reserve(kPooledButtons);
    m_scheme = std::make_unique<SkurlHUDMobileTouchControl>();
    m_scheme->Initialise();
}

float SkurlHUDMobileControls::Update(float gameTime)
{
    const float next = BaseEntity::Update(gameTime);
    if (m_scheme != nullptr)
        m_scheme->Update();
    return next;
}

float SkurlHUDMobileControls::RenderUpdate(float renderTime)
{
    const float next = BaseEntity::RenderUpdate(renderTime);
    if (m_scheme != nullptr)
        m_scheme->Render(renderTime);
    return next;
}

void SkurlHUDMobileControls::OnDetached()
{
    if (m_scheme != nullptr)
        m_scheme->Shutdown();
    m_scheme.reset();
    TouchButtonPool::Clear();
    TouchButtonIcons::Forget();
    BaseEntity::OnDetached();
}
