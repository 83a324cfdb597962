// What the task manager calls of its neighbours in a frame: the resource managers' lock and
// per-frame work, the input service's tick, the audio manager's per-step update and the
// displays' per-step operation. Each neighbour installs itself on the manager when it exists
// and takes itself off before it goes; until then the manager skips that part of the frame.
// The manager holds no reference to an installed neighbour.
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"

extern const IID IID_IXTaskAudio;

// The resource manager (lock and unlock around the frame part) and the graphical resource
// manager (its per-frame update and its release of queued items).
class IXTaskResources
{
public:
    virtual ~IXTaskResources() = default;
    // XResourceManager::Lock: takes the lock and marks the manager busy.
    virtual void Lock() = 0;
    // XResourceManager::Unlock.
    virtual void Unlock() = 0;
    // XGraphicalResourceManager::Update with (now - last frame time) * 0.001.
    virtual void UpdateGraphical(float value) = 0;
    // XGraphicalResourceManager::ReleasePending.
    virtual void ReleasePendingGraphical() = 0;
};

// The input service, ticked once per frame with the frame's time.
class IXTaskInput
{
public:
    virtual ~IXTaskInput() = default;
    virtual HRESULT Tick(float now) = 0;
};

// The display manager: calls XDisplayBase::OnLogicStep on every listed display that is one.
class IXTaskDisplays
{
public:
    virtual ~IXTaskDisplays() = default;
    virtual void OnLogicStep(float stepTime) = 0;
};

// What the task manager asks of the audio manager it creates through the object registry on
// its first logic step; the audio manager's class answers IID_IXTaskAudio.
class IXTaskAudio : public IXUnknown
{
public:
    virtual HRESULT Initialise() = 0;
    // The per-step update with the step time.
    virtual HRESULT Update(float stepTime) = 0;
};
