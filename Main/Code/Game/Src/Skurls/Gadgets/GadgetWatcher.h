// GadgetWatcher: what a computer player attaches to the current gadget to learn how a use goes,
// simulated or real. The gadget calls it after each deployment and when its use is over; the
// third notification is raised by none of the base gadget's uses.
#pragma once

class GadgetWatcher
{
public:
    virtual void OnDeployed() = 0;
    virtual void OnFinished() = 0;
    virtual void OnThirdNotice() = 0;

protected:
    ~GadgetWatcher() = default;
};
