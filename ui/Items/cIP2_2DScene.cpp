#include "ui/Items/cIP2_2DScene.h"

#include <algorithm>

#include "ui/Items/cIP2_2DP.h"

cIP2_2DP* cIP2_2DScene::FindItem(const cIP2_2DScene* scene, uint32_t id)
{
    if (scene == nullptr || id == 0)
        return nullptr;
    for (cIP2_2DP* item : scene->m_items)
    {
        if (item->GetID() == id)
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
