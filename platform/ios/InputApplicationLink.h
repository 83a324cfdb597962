// InputApplicationLink: hands the input service's application messages (Escape and Enter with
// right Alt) to the running application's HandleMessage. The view controller owns it, installs
// it with InputService::SetApplication at its first load and takes it off when it goes; the
// application is looked up at each message, so it may come and go in between.
#pragma once

#include <cstdint>

#include "HuxInput/IXInputApplication.h"

class InputApplicationLink final : public IXInputApplication
{
public:
    // The application's answer; 1 (not handled) while there is no application or no message.
    int32_t HandleMessage(Message* message) override;
};
