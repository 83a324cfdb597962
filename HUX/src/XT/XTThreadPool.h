// The engine's general job pool, "XTT - Gen": one process-wide instance, made on first request
// and kept until the process ends. The game starts it with one worker per hardware thread and
// stops it as it shuts down; physics, creature and AI jobs queue on it and the game's task
// manager kicks and waits.
#pragma once

#include "XT/XTThreadPoolLocal.h"

class XTThreadPool : public XTThreadPoolLocal
{
public:
    XTThreadPool();
    ~XTThreadPool() override = default;

    const char* GetName() const override;

    // The general pool (not started until its owner starts it).
    static XTThreadPool* GetInstance();
};
