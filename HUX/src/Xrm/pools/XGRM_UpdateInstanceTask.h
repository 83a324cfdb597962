// XGRM_UpdateInstanceTask: one instance's update as a job of the graphical resource manager's
// "AnimTP" pool. The process holds 5,000 of these records from program start; each threaded
// frame fills them from the first on, kicks them, waits for them and clears them again. An
// update that must touch more than its own instance (moving the child instances, which reads
// matrices other jobs write) asks for a step after the join instead, which the frame runs on
// its own thread once every job is done.
#pragma once

#include <cstdint>

#include "XT/XTTask.h"

class IXResourceInstance;

// A step of an instance's update that runs after the jobs have joined.
typedef void (*XGrmAfterJoinStep)(IXResourceInstance* instance);

class XGRM_UpdateInstanceTask : public XTTask
{
public:
    static constexpr uint32_t kRecordCount = 5000;

    XGRM_UpdateInstanceTask() = default;
    ~XGRM_UpdateInstanceTask() override = default;

    // Calls the instance's Update with the record's elapsed seconds.
    int Run() override;

    void Fill(void* manager, IXResourceInstance* instance, float elapsed);
    void Clear() { Fill(nullptr, nullptr, 0.0f); }
    // The step to run with this record's instance once the batch has joined.
    void DeferToJoin(XGrmAfterJoinStep step) { m_afterJoin = step; }
    XGrmAfterJoinStep GetAfterJoinStep() const { return m_afterJoin; }

    // The record whose Run the calling thread is in, or null outside a job.
    static XGRM_UpdateInstanceTask* GetCurrent();

    void* GetManager() const { return m_pManager; }
    IXResourceInstance* GetInstance() const { return m_pInstance; }
    float GetElapsed() const { return m_elapsed; }

    // The process's records; a frame uses them from index 0.
    static XGRM_UpdateInstanceTask* GetRecords();

private:
    void* m_pManager = nullptr;
    IXResourceInstance* m_pInstance = nullptr;
    float m_elapsed = 0.0f;
    XGrmAfterJoinStep m_afterJoin = nullptr;
};
