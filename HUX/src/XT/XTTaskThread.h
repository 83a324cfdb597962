// A worker thread of an XTThreadPoolLocal: it waits for the pool's kick (watching for it a
// moment, then asleep on the start semaphore), runs queued tasks until the batch is exhausted,
// answers the kick and waits again.
// Created, started, stopped and deleted by its pool only.
#pragma once

#include "XT/XTThread.h"

class XTThreadPoolLocal;

class XTTaskThread : public XTThread
{
public:
    explicit XTTaskThread(const char* name) : XTThread(name) {}
    ~XTTaskThread() override = default;

    // The worker loop; userData is the pool.
    int Run(void* userData) override;
    // Tells the pool that this worker's thread has ended.
    void OnExit(int result) override;

private:
    XTThreadPoolLocal* m_pPool = nullptr;
};
