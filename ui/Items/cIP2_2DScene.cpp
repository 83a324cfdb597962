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
