// The engine's three named job pools, "XT-Logical", "XT-Graphical" and "XT-Render", each made
// on first request and not started: whoever needs a pool's workers starts it. One process-wide
// manager, made on first request; the application base destroys it, and its pools, at shutdown.
#pragma once

#include <cstdint>

#include "XT/XTMutex.h"

class XTThreadPoolLocal;

class XTThreadPoolManager
{
public:
    // How the task manager starts the logical pool, on which the logic steps run.
    static constexpr uint32_t kLogicalThreads = 1;
    static constexpr int32_t kLogicalAffinity = 16;
    static constexpr int32_t kLogicalPriority = 300;

    XTThreadPoolManager() = default;
    virtual ~XTThreadPoolManager();
    XTThreadPoolManager(const XTThreadPoolManager&) = delete;
    XTThreadPoolManager& operator=(const XTThreadPoolManager&) = delete;

    static XTThreadPoolManager* GetInstance();
    // Destroys the manager and its pools (joining their workers); the next request makes anew.
    static void DestroyInstance();

    XTThreadPoolLocal* GetLogicalPool();
    XTThreadPoolLocal* GetGraphicalPool();
    XTThreadPoolLocal* GetRenderPool();

private:
    XTThreadPoolLocal* GetPool(XTThreadPoolLocal*& pool, const char* name);

    XTMutex m_lock;
    XTThreadPoolLocal* m_pLogical = nullptr;
    XTThreadPoolLocal* m_pGraphical = nullptr;
    XTThreadPoolLocal* m_pRender = nullptr;
};
