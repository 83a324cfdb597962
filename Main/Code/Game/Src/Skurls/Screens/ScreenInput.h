// What the screen callbacks read and take of the UI's input: whether their scene is the flow's
// top one, whether the last input is an accept and on which of their items, and taking it.
#pragma once

#include <cstdint>

#include "Skurls/Screens/SceneItemRef.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"

// The UI's last input code of an accept.
constexpr uint32_t kAcceptInput = 11;

// Whether the 2D scene is the one the flow has on top; false without a flow.
inline bool IsTopScene(const cIP2_2DScene* scene)
{
    const cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    return flow != nullptr && flow->IsTopScene(scene);
}

inline bool IsAcceptInput()
{
    return cIP2_2DSystem::GetInstance()->m_LastInputType == kAcceptInput;
}

// An accept taken by the held item: the one that has the scene's focus.
inline bool IsAcceptedOn(cIP2_2DScene* scene, const SceneItemRef& item)
{
    return IsAcceptInput() && scene != nullptr && item.Is(scene->GetFocusSystem().GetFocusedItem());
}

// The last input is taken: nothing else acts on it.
inline void ClearLastInput()
{
    cIP2_2DSystem::GetInstance()->m_LastInputType = 0;
}
