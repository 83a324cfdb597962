#include "Skurls/EventSystem/ES_SetTimeScale.h"

#include "XApp/HuxTaskAppBase.h"

ES_SetTimeScale::ES_SetTimeScale()
{
    SetFunctionName("Set Time Scale");
    AddArgument("Amount", "float32", &m_amount, 4);
}

bool ES_SetTimeScale::Run()
{
    if (HuxHelp::HuxTaskAppBase* app = HuxHelp::HuxTaskAppBase::GetInstance())
        app->SetTimeScale(m_amount);
    return true;
}
