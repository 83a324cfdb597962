// What the capture folder's program tests share: the frame the legal screen stands, loaded, as
// the flow's current scene, with the view controller there to take host input.
#pragma once

#include <string>

#include "ios/ViewController.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Flow/cIP2_RFlowSystem.h"

namespace LegalScreenKit
{
inline bool IsLegalShown()
{
    cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    if (flow == nullptr || ViewController::GetPublished() == nullptr)
        return false;
    auto* shown = dynamic_cast<cIP2_RFlowScene*>(flow->GetCurrentScene());
    return shown != nullptr && shown->GetName() == std::string("Legal") && shown->IsLoaded();
}
} // namespace LegalScreenKit
