/*
 * Forwards each message to the application running at that moment, answering 1 without one.
 */
#include "ios/InputApplicationLink.h"

#include "XApp/HuxTaskAppBase.h"

int32_t InputApplicationLink::HandleMessage(Message* message)
{
    HuxHelp::HuxTaskAppBase* application = HuxHelp::HuxTaskAppBase::GetInstance();
    if (application == nullptr || message == nullptr)
        return 1;
    return application->HandleMessage(message);
}
