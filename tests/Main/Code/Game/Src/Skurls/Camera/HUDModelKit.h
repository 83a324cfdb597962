// What the tests of the HUD's model markers share: a bundle of fixture models under the HUD's
// resource names loaded into the graphical resource manager before the HUD is made (each with
// or without its "Go" clip and its tint material, as a test asks), the HUD world over it, and
// recorders of the clip calls and the draws.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../GameTestKit.h"
#include "HUX/src/Xrm/XrmTestSupport.h"
#include "HUX/src/Xrm/meshes/MeshFixture.h"
#include "HUDTestWorld.h"
#include "Skurls/Camera/SkurlHUDModel.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/Huxmo.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/uniforms/XUniformVector4f.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/meshes/XMeshInstance.h"

namespace HUDTesting
{
constexpr const char* kModelBundle = "bundles:/HUDModels.bdl";

struct Model
{
    const char* name;
    bool go = true;
    bool material = true;
    // The tint material's name when it is not the markers' own.
    const char* materialName = SkurlHUDModel::kTintMaterial;
    // A second clip named "Go" after the first: the last one counts.
    bool twoGo = false;
};

// The five HUD models, each with "Aim" then "Go" (the library keeps its clips sorted by name) and the tint material.
inline std::vector<Model> AllModels()
{
    return {{"HU_Reticle_01"},
            {"HU_TurnArrow_01"},
            {"HU_SkurlSelect_01"},
            {"HU_PowerBar_01"},
            {"HU_TargetSquare_01", true, true, "HU_Reticle_01_UI_Trans_Emiss_Tinted"}};
}

struct ModelBundle
{
    explicit ModelBundle(const std::vector<Model>& models)
    {
        // The bundle is written from classes made by class id: the start-up passes run first,
        // as a test alone in its process (each one under ctest) has no harness before it.
        ok = GameTestKit::StartClassPasses();
        manager = XGraphicalResourceManager::GetInstance();
        ok = ok && manager->Initialise(nullptr, nullptr) == S_OK;
        script = XrmTest::MakeSceneScript({SkurlHUDModel::kForegroundPass, SkurlHUDModel::kBackgroundPass});
        manager->SetSceneScript(script);
        std::vector<MeshTest::MeshSpec> specs;
        for (const Model& model : models)
        {
            MeshTest::MeshSpec& spec = specs.emplace_back();
            spec.name = model.name;
            spec.clipList = {{"Aim", 1.0f}};
            if (model.go)
                spec.clipList.push_back({"Go", 1.0f});
            if (model.twoGo)
                spec.clipList.push_back({"Go", 0.5f});
            if (model.material)
                spec.tintMaterials = {model.materialName};
        }
        const std::string bytes = MeshTest::BundleOfMeshes(specs);
        ok = ok && manager->LoadBundle(kModelBundle, bytes.data(), uint32_t(bytes.size())) == S_OK;
        SkurlHUDModel::SetRecorder(&clips);
    }
    ~ModelBundle()
    {
        SkurlHUDModel::SetRecorder(nullptr);
        // A round's scene may have let the manager go before this: ask for it again.
        manager = XGraphicalResourceManager::GetInstance();
        manager->ShutdownQueuedInstances();
        manager->UnloadBundle(kModelBundle);
        manager->SetSceneScript(nullptr);
        script.Reset();
        Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XGraphicalResourceManager);
    }
    ModelBundle(const ModelBundle&) = delete;
    ModelBundle& operator=(const ModelBundle&) = delete;

    XGraphicalResourceManager* manager = nullptr;
    HuxPtr<SceneScript> script;
    std::vector<SkurlHUDModel::ClipCall> clips;
    bool ok = false;
};

// A world whose own scene script replaced the models' gets the HUD's two layers added to it.
inline void AddHUDLayers(XGraphicalResourceManager* manager)
{
    SceneScript* script = manager->GetSceneScript();
    if (script == nullptr)
        return;
    for (const char* pass : {SkurlHUDModel::kForegroundPass, SkurlHUDModel::kBackgroundPass})
    {
        SceneLayer* layer = new SceneLayer;
        layer->SetName(pass);
        script->AddLayer(layer);
    }
    script->RenumberLayers();
}

// The bundle first, so the HUD's entities find their clips as they are made.
// The game variables of the models' tests: the selected tint.
constexpr const char* kModelVars = "GameVars = { ReticuleSelectedTint = { x = 255; y = 220; z = 0; } }";

struct ModelWorld
{
    explicit ModelWorld(const std::vector<Model>& models = AllModels(), const char* gameVars = kModelVars)
        : bundle(models), world(gameVars)
    {
    }
    ~ModelWorld() { TaskMan::BroadcastReleaseReferences(world.harness.root); }
    ModelWorld(const ModelWorld&) = delete;
    ModelWorld& operator=(const ModelWorld&) = delete;

    SkurlHUDMan& HUD() { return world.HUD(); }
    // One logic frame and one render walk.
    void Frame()
    {
        world.harness.tasks->Update(1.0f / 60.0f);
        renderTime += 1.0f / 60.0f;
        world.harness.tasks->Render(renderTime);
    }
    // The clip calls on a model since the last Clear.
    std::vector<SkurlHUDModel::ClipCall> ClipsOf(const XMeshInstance* mesh) const
    {
        std::vector<SkurlHUDModel::ClipCall> calls;
        for (const SkurlHUDModel::ClipCall& call : bundle.clips)
            if (call.mesh == mesh)
                calls.push_back(call);
        return calls;
    }
    void Clear()
    {
        bundle.clips.clear();
        world.drawn.clear();
    }

    ModelBundle bundle;
    HUDWorld world;
    float renderTime = 0.0f;
};

inline bool Shown(XMeshInstance* mesh)
{
    return mesh != nullptr && mesh->GetVisibility() != 0;
}

inline std::vector<float> Tint(const XUniformVector4f* uniform)
{
    if (uniform == nullptr)
        return {};
    const XVector4f& value = uniform->GetValue();
    return {value.x, value.y, value.z, value.w};
}
} // namespace HUDTesting
