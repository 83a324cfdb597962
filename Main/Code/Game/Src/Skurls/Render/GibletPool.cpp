/*
 * Keeps a store of random samples that Update fills and TakeSample empties. After Clear every
 * sample is empty, so filling the store takes 256 updates with no take in between.
 */
#include "Skurls/Render/GibletPool.h"

#include <cstring>

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_GibletPool = {0x2F84D0B6, 0xA15C, 0x4B73, {0x8D, 0x2E, 0x73, 0x0A, 0xC9, 0x4F, 0x16, 0xE5}};

HUX_GAME_CLASS_RECORD(GibletPool, XEntityClass, TaskObject)
HUX_SNAPSHOT_BLOCK_DEFINE(GibletPool, TaskObject, &m_block)

IXUnknown* GibletPool::Create()
{
    return static_cast<IXSerializable*>(new GibletPool);
}

GibletPool::GibletPool(HuxClass* record) : TaskObject(record != nullptr ? record : GetStaticClass())
{
    Clear();
}

GibletPool::~GibletPool()
{
    Clear();
    // Clear leaves this pointer alone, so it is dropped here.
    m_pDatum = nullptr;
    m_name = XString();
}

void GibletPool::Clear()
{
    m_name = "UNDEFINED";
    m_index = -1;
    m_recordCount = 0;
    // The records are only pointed at, never owned.
    for (auto& slot : m_slots)
        for (void*& reference : slot)
            reference = nullptr;
    // Padding too: the block is saved and hashed whole.
    std::memset(static_cast<void*>(&m_block), 0, sizeof(m_block));
}

float GibletPool::Update(float gameTime)
{
    const float step = TaskObject::Update(gameTime);
    // With samples 3 and 5 empty, this update fills 3 and the next one fills 5.
    for (RandomSample& sample : m_block.samples)
        if (!sample.IsHeld())
        {
            sample.Draw();
            break;
        }
    return step;
}

float GibletPool::TakeSample(uint32_t i)
{
    // An index of 256 or more gives 0 and touches no sample.
    return i < kSamples ? m_block.samples[i].TakeFloat() : 0.0f;
}
