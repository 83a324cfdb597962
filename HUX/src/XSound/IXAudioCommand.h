// A deferred audio command: work the game hands the audio manager to run on the frame thread
// at the start of its next update, so that it never runs alongside the update itself. The
// manager holds a reference from QueueCommand until it has performed the command.
#pragma once

#include "XBase/IXUnknown.h"

extern const IID IID_IXAudioCommand;

class IXAudioCommand : public IXTypedObject
{
public:
    // Runs the command once.
    virtual HRESULT Perform() = 0;
};
