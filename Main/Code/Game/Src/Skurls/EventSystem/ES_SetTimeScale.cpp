#include "Skurls/EventSystem/ES_SetTimeScale.h"

#include <cmath>

#include "Skurls/App/SkurlsModule.h"
#include "XApp/HuxTaskAppBase.h"

ES_SetTimeScale::ES_SetTimeScale()
{
    SetFunctionName("Set Time Scale");
    AddArgument("Amount", "float32", &m_amount, 4);
}

float ES_SetTimeScale::HeldScale(float amount)
{
    if (std::isnan(amount))
        return 1.0f;
    return amount < kMinScale ? kMinScale : amount > kMaxScale ? kMaxScale : amount;
}

bool ES_SetTimeScale::Run()
{
    const float scale = HeldScale(m_amount);
    if (!(scale == m_amount))
        GameLogWarning("ES_SetTimeScale: the amount %g is outside %g to %g: the time scale is %g", double(m_amount),
                       double(kMinScale), double(kMaxScale), double(scale));
    if (HuxHelp::HuxTaskAppBase* app = HuxHelp::HuxTaskAppBase::GetInstance())
        app->SetTimeScale(scale);
    return true;
}
