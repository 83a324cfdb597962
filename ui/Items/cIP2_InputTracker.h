// cIP2_InputTracker: what the 2D input system tells the flow's pointer tracker once a frame, and
// the drag it reads back. The flow gives the input system its tracker; without one the pointer
// steps tell nobody.
#pragma once

class cIP2_InputTracker
{
public:
    virtual ~cIP2_InputTracker() = default;
    virtual void TrackerPress(float x, float y) = 0;
    virtual void TrackerRelease(float x, float y) = 0;
    virtual void TrackerHold(float x, float y) = 0;
    virtual void TrackerMove(float x, float y) = 0;
    virtual void TrackerDoubleTap(float x, float y) = 0;
    virtual void TrackerSecondaryPress(float x, float y) = 0;
    virtual void TrackerSecondaryRelease(float x, float y) = 0;
    virtual bool IsDragging() const = 0;
    virtual void ClearDrag() = 0;
    virtual void GetLastDelta(float* x, float* y) const = 0;
    virtual float GetReleaseSpeed() const = 0;
    virtual float GetDirection() const = 0;
};
