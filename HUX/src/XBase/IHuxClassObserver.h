// Told by the class machinery when a class record finishes initialising. Observers are kept,
// counted, in one process-wide array (HuxClass::AddObserver) and called in the order added;
// the render-state manager is the one the engine adds.
#pragma once

#include "XBase/IXUnknown.h"

extern const IID IID_IHuxClassObserver;

class IHuxClassObserver : public IXUnknown
{
public:
    // After the record's field registration; the result is not looked at.
    virtual HRESULT OnClassInitialised(HuxClass* record) = 0;
    // Kept for the slot order; the class machinery never calls it.
    virtual HRESULT OnClassRemoved(HuxClass* record) = 0;
};
