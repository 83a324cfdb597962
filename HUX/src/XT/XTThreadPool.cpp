#include "XT/XTThreadPool.h"

XTThreadPool::XTThreadPool()
{
    SetName("XTT - Gen");
}

const char* XTThreadPool::GetName() const
{
    return "XTThreadPool";
}

XTThreadPool* XTThreadPool::GetInstance()
{
    // Never destroyed: jobs may still be waited for while static objects are torn down at exit.
    static XTThreadPool* pool = new XTThreadPool;
    return pool;
}
