// ProgressTracker: one gamer's view of the progress locks, held by the tracking module's map and
// reached only through the module's functions. The null tracker stands in for a gamer who is
// not signed in (only "NO_LOCK" open); the yes tracker for a run that ignores locks (every lock
// open but "NEVER_UNLOCKED"). Ids are passed by reference, as the module hands them on.
#pragma once

#include <cstdint>

#include "XBase/HuxAutoObject.h"

namespace ProgressTracking
{
// The three special locks every tracker knows.
constexpr uint32_t kLock_Invalid = 0;
constexpr uint32_t kLock_NoLock = 1;
constexpr uint32_t kLock_NeverUnlocked = 2;

class ProgressTracker : public HuxAutoObject
{
public:
    virtual bool IsUnlocked(const uint32_t& id) = 0;
    virtual void MarkSeen(const uint32_t& id) = 0;
    virtual bool IsNewlyUnlocked(const uint32_t& id) = 0;
    virtual void Unlock(const uint32_t& id) = 0;
    virtual void UnlockWithCriteria(const uint32_t& id) = 0;
    virtual void ResetAll() = 0;

protected:
    ~ProgressTracker() override = default;
};

class NullTracker : public ProgressTracker
{
public:
    bool IsUnlocked(const uint32_t& id) override { return id == kLock_NoLock; }
    void MarkSeen(const uint32_t&) override {}
    bool IsNewlyUnlocked(const uint32_t&) override { return false; }
    void Unlock(const uint32_t&) override {}
    void UnlockWithCriteria(const uint32_t&) override {}
    void ResetAll() override {}
};

class YesTracker : public NullTracker
{
public:
    bool IsUnlocked(const uint32_t& id) override { return id != kLock_NeverUnlocked; }
};
} // namespace ProgressTracking
