/*
 * Gives the HUD's model markers their meshes, tints, places and clip calls, working on instances
 * the caller owns. A marker gets a hidden mesh from Make, or from MakeTinted, which also finds its
 * tint uniform; it then colours it through Tint, puts it at a ScreenAt point with Place, and lets
 * Show decide whether it is seen. FindGoIndex supplies the clip index that PlayClip and PoseClip
 * take. The only state kept here is the recorder pointer.
 */
#include "Skurls/Camera/SkurlHUDModel.h"

#include "Skurls/App/GameVars.h"
#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassKind.h"
#include "XS/uniforms/XUniformVector4f.h"
#include "XSAnim/IXAnimClipLibrary.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/instances/XrmNodeSearch.h"
#include "Xrm/meshes/XMeshDescriptor.h"
#include "Xrm/meshes/XMeshInstance.h"

namespace SkurlHUDModel
{
namespace
{
constexpr const char* kSelectedTintKey = "ReticuleSelectedTint";
// Borrowed, not owned: whoever installs a recorder must call SetRecorder(nullptr) before that
// vector goes, or the next clip call writes to a dead one.
std::vector<ClipCall>* s_pRecorder = nullptr;

void Keep(ClipCall::Kind kind, const XMeshInstance* mesh, int32_t clip, float time)
{
    if (s_pRecorder != nullptr)
        s_pRecorder->push_back(ClipCall{kind, mesh, clip, time});
}
} // namespace

void SetRecorder(std::vector<ClipCall>* recorder)
{
    s_pRecorder = recorder;
}

int32_t FindGoIndex(const char* resource)
{
    XGraphicalResourceManager* manager = XGraphicalResourceManager::PeekInstance();
    IXBaseResourceDescriptor* found = manager != nullptr ? manager->FindResource(resource) : nullptr;
    // The type is tested before the static_cast below, which checks nothing itself.
    if (found == nullptr || found->GetResourceType() != kResourceType_Mesh)
        return -1;
    HuxPtr<IXAnimClipLibrary> clips;
    clips.Attach(static_cast<XMeshDescriptor*>(found)->GetAnimClipLibrary());
    const XAnimLibraryHeader* header = clips != nullptr ? clips->GetHeader() : nullptr;
    if (header == nullptr)
        return -1;
    // Every clip is looked at: a library naming "Go" twice plays the last.
    int32_t go = -1;
    for (uint32_t i = 0; i < header->ClipCount; ++i)
    {
        const XAnimClipRecord* clip = clips->GetClip(i);
        if (clip != nullptr && clip->Name == kGoClip)
            go = int32_t(i);
    }
    return go;
}

HuxPtr<XMeshInstance> Make(const char* resource, const char* pass)
{
    // Only a manager the program made: a HUD drawn before (or without) one asks nothing of it.
    XGraphicalResourceManager* manager = XGraphicalResourceManager::PeekInstance();
    HuxPtr<IXResourceInstance> made;
    if (manager == nullptr || FAILED(manager->QueryResource(resource, made.Receive(), pass, 0)) || made == nullptr ||
        made->GetResourceType() != kResourceType_Mesh)
        return {};
    HuxPtr<XMeshInstance> mesh(static_cast<XMeshInstance*>(made.Get()));
    // Hidden at first, so nothing is drawn before the caller has placed the mesh and shown it.
    mesh->SetVisibility(false);
    mesh->SetRotation({0.0f, 0.0f, 0.0f}, 0);
    return mesh;
}

// Searches twice: for the material under the mesh's root group, then for the uniform under that
// material. The result is a plain pointer, so the caller must keep the mesh alive while using it.
XUniformVector4f* FindTint(XMeshInstance* mesh, const char* material)
{
    if (mesh == nullptr)
        return nullptr;
    HuxPtr<IXSearchAction> search = XrmMakeSearchAction();
    XContainer* found = XrmSearchNode(search, mesh->GetRootGroup(), material);
    if (found == nullptr)
        return nullptr;
    // The uniform is looked for below the material only, so another material's is never taken.
    HuxPtr<IXSearchAction> below = XrmMakeSearchAction();
    return XSCast<XUniformVector4f>(XrmSearchNode(below, found, kTintUniform));
}

void Tint(XUniformVector4f* uniform, const float rgba[4])
{
    if (uniform == nullptr)
        return;
    uniform->SetValue({rgba[0], rgba[1], rgba[2], rgba[3]});
    XSMarkChanged(uniform);
}

void TeamColour(float rgba[4])
{
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    const uint32_t colour = team >= 0 ? MatchSpec::GetTeamColour(uint32_t(team)) : 0xFFFFFFFFu;
    // Red sits in the lowest byte: 0x000080FF gives red 1, green 128 / 255 (about 0.5) and blue 0.
    // The top byte is ignored.
    for (uint32_t i = 0; i < 3; ++i)
        rgba[i] = float((colour >> (8 * i)) & 0xFFu) / 255.0f;
    rgba[3] = 1.0f;
}

void ReadSelectedTint(float rgba[4])
{
    XVector3f tint{0.0f, 0.0f, 0.0f};
    // On failure the array is left untouched, so the caller must fill in its default colour first.
    if (GameVars::ToVector3(kSelectedTintKey, &tint) != S_OK)
        return;
    rgba[0] = tint.x / 255.0f;
    rgba[1] = tint.y / 255.0f;
    rgba[2] = tint.z / 255.0f;
    rgba[3] = 1.0f;
}

// The tint is searched for again on each call that has a model, so a caller stops calling once it
// answers true. When no model can be made, *tint is not written.
bool MakeTinted(HuxPtr<XMeshInstance>* model, XUniformVector4f** tint, const char* resource, const char* material)
{
    if (*model == nullptr)
        *model = Make(resource, kForegroundPass);
    if (*model == nullptr)
        return false;
    *tint = FindTint(model->Get(), material);
    return *tint != nullptr;
}

bool Show(XMeshInstance* mesh, bool drawn, int32_t creature)
{
    // The viewer test runs only for a mesh that is to be drawn. The mesh itself must not be null
    // here, unlike in Place.
    const bool shows = drawn && !IsHiddenFromViewer(creature);
    mesh->SetVisibility(shows);
    return shows;
}

XVector2f ScreenAt(const XVector3f& world)
{
    const SkurlHUDMan* hud = SkurlHUDMan::GetInstance();
    return hud != nullptr ? hud->WorldToScreen(world) : XVector2f{0.0f, 0.0f};
}

void Place(XMeshInstance* mesh, const XVector2f& screen, float z)
{
    if (mesh != nullptr)
        mesh->SetPosition({screen.x, screen.y, z}, 0);
}

void PlayClip(XMeshInstance* mesh, int32_t clip)
{
    if (mesh == nullptr || clip < 0)
        return;
    // Recorded after the guards, so a call dropped for a null mesh or for clip -1 leaves no entry.
    Keep(ClipCall::kPlay, mesh, clip, 0.0f);
    int32_t id = -1;
    mesh->ScheduleAnim(uint32_t(clip), &id, 0, 0, 1.0f, 0.0f, 0.0f);
}

void PoseClip(XMeshInstance* mesh, int32_t clip, float time)
{
    if (mesh == nullptr || clip < 0)
        return;
    Keep(ClipCall::kPose, mesh, clip, time);
    mesh->SetAnimPose(uint32_t(clip), time, 1.0f);
}

bool IsHiddenFromViewer(int32_t creature)
{
    SkurlMan* creatures = SkurlMan::GetInstance();
    // Without a creature manager nothing counts as hidden.
    return creatures != nullptr && creatures->IsHiddenFromLocalUser(creature);
}
} // namespace SkurlHUDModel
