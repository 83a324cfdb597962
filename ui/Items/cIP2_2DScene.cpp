#include "ui/Items/cIP2_2DScene.h"

#include <algorithm>

#include "ui/Items/cIP2_2DP.h"

namespace
{
XUID* s_globalIDPool = nullptr;
}

cIP2_2DScene::cIP2_2DScene()
{
    m_idPool.Initialise(kIDCapacity, false);
}

cIP2_2DScene::~cIP2_2DScene()
{
    for (cIP2_2DP* item : m_items)
        item->SetScene(nullptr);
}

XUID* cIP2_2DScene::GetGlobalIDPool()
{
    return s_globalIDPool;
}

void cIP2_2DScene::SetGlobalIDPool(XUID* pool)
{
    s_globalIDPool = pool;
}

void cIP2_2DScene::DeleteItem(uint32_t id)
{
    if (cIP2_2DP* item = FindItem(this, id))
        RemoveItem(item);
}

cIP2_2DP* cIP2_2DScene::FindItem(const cIP2_2DScene* scene, uint32_t id)
{
    if (scene == nullptr || id == 0)
        return nullptr;
    for (cIP2_2DP* item : scene->m_items)
    {
        if (item->GetFullID() == id)
            return item;
    }
    return nullptr;
}

cIP2_2DP* cIP2_2DScene::FindItemByIndex(const cIP2_2DScene* scene, uint32_t index)
{
    if (scene == nullptr || index == 0)
        return nullptr;
    for (cIP2_2DP* item : scene->m_items)
    {
        if ((item->GetFullID() & 0xFFFFu) == index)
            return item;
    }
    return nullptr;
}

void cIP2_2DScene::AddItem(cIP2_2DP* item)
{
    if (item == nullptr)
        return;
    if (std::find(m_items.begin(), m_items.end(), item) == m_items.end())
        m_items.push_back(item);
    item->SetScene(this);
}

void cIP2_2DScene::RemoveItem(const cIP2_2DP* item)
{
    m_items.erase(std::remove(m_items.begin(), m_items.end(), item), m_items.end());
}

bool cIP2_2DScene::SerialiseIn(const rapidjson::Value&)
{
    return true;
}

uint64_t cIP2_2DScene::HashSignalName(const char* name)
{
    uint64_t hash = 5381;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(name); *c != 0; ++c)
        hash = (hash * 33u) ^ *c;
    return hash;
}

void cIP2_2DScene::SetSignal(const char* name, int32_t value)
{
    if (name == nullptr)
        return;
    const auto inserted = m_signals.try_emplace(HashSignalName(name));
    if (inserted.second)
        inserted.first->second.name.Set(name);
    inserted.first->second.value = value;
}

int32_t cIP2_2DScene::GetSignal(const char* name, bool clear)
{
    if (name == nullptr)
        return 0;
    const auto found = m_signals.find(HashSignalName(name));
    if (found == m_signals.end())
        return 0;
    const int32_t value = found->second.value;
    if (clear)
        found->second.value = 0;
    return value;
}

const char* cIP2_2DScene::GetSignalName(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    const auto found = m_signals.find(HashSignalName(name));
    return found != m_signals.end() ? found->second.name.GetString() : nullptr;
}
