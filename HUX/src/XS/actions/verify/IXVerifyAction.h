// IXVerifyAction: walks a scene graph and writes a report of its structural faults to a
// stream, changing nothing. Implemented by XVerifyAction.
#pragma once

#include <cstdint>

#include "XCtr/IXAction.h"

class IXSequentialStream;

extern const IID IID_IXVerifyAction;

class IXVerifyAction : public IXAction
{
public:
    // Takes a reference on the stream (null allowed: messages are then dropped). Answers 0.
    virtual HRESULT SetOutputStream(IXSequentialStream* stream) = 0;
    // No reference added.
    virtual IXSequentialStream* GetOutputStream() = 0;
    // Two values the action keeps at 0.
    virtual uint32_t GetFirstValue() = 0;
    virtual uint32_t GetSecondValue() = 0;
};
