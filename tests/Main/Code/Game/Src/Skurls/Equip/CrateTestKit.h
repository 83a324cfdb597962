// What the crate tests share: the crate masks cut from the shipped mask sheet at the shipped
// game options' rectangles, so that a crate stands on land as in the game. The fixture land
// builds its masks before any game variables exist; a crate test builds them again once its
// round stands, with the shipped "CollisionMasks" section merged into the round's variables.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "HuxScript/Datum.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Physics/Collision/CollisionMasks.h"
#include "XApp/HuxAppCreate.h"
#include "XBase/HuxPtr.h"

namespace CrateTestKit
{
// The shipped options' path, for a fixture whose scripts folder is its own.
inline std::string ShippedOptions()
{
    return std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData/Scripts/GameOptions.txt";
}

// The masks made again (published in place of the land's); held by the caller.
inline HuxPtr<CollisionMasks> UseShippedMasks()
{
    // Through the mounted scripts, which hold the shipped options (or a copy of them).
    const std::string file = "scripts:/Scripts/GameOptions.txt";
    HuxPtr<HuxScript::Datum> options = HuxScript::Datum::Load(file.c_str());
    HuxScript::Datum* section = options ? const_cast<HuxScript::Datum*>(options->Find("CollisionMasks")) : nullptr;
    HuxScript::Datum* root = GameVars::Get();
    EXPECT_TRUE(section != nullptr && root != nullptr) << file;
    if (section == nullptr || root == nullptr)
        return {};
    root->RemoveChild(section->GetName());
    root->AddChild(section);
    HuxPtr<CollisionMasks> masks = HuxCreateObjectOf<CollisionMasks>();
    for (int step = 0; step < 4 && masks; ++step)
    {
        masks->UpdateEveryFrame(0.0f);
        masks->UpdateScheduled(0.0f);
    }
    EXPECT_TRUE(masks && masks->GetBuildState() == CollisionMasks::kState_Ready);
    return masks;
}
} // namespace CrateTestKit
