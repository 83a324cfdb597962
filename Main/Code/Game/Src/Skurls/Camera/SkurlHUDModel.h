// SkurlHUDModel: what the HUD's model markers share (the aim reticle, the current arrow, the
// selection marker, the power bar and the target square): the index of a resource's "Go" clip,
// a hidden instance made in a HUD pass, the tint uniform of a named material, the current
// team's colour, placing an instance in screen space and the clip calls. Tests install a
// recorder to see the clip calls, which the instance does not answer back. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XMath/XVector.h"

class XMeshInstance;
class XUniformVector4f;

namespace SkurlHUDModel
{
constexpr const char* kForegroundPass = "FWDP_Transparent:PPL_GUIGAMEFG";
constexpr const char* kBackgroundPass = "FWDP_Transparent:PPL_GUIGAMEBG";
constexpr const char* kTintMaterial = "UI_Trans_Emiss_Tinted";
constexpr const char* kTintUniform = "TintColor";
constexpr const char* kGoClip = "Go";
// Markers over a creature stand this many HUD pixels above its point.
constexpr float kRaise = 175.0f;

// One clip call as the recorder keeps it.
struct ClipCall
{
    enum Kind : uint32_t
    {
        kPlay, // started from its beginning at speed 1
        kPose, // held at a time
    };
    Kind kind = kPlay;
    const XMeshInstance* mesh = nullptr;
    int32_t clip = -1;
    float time = 0.0f;
};
void SetRecorder(std::vector<ClipCall>* recorder);

// The index of the resource's clip named "Go" (the last of that name), or -1.
int32_t FindGoIndex(const char* resource);
// A new hidden instance of the resource in the pass, its rotation zeroed; null when the
// resource is unknown or is no mesh.
HuxPtr<XMeshInstance> Make(const char* resource, const char* pass);
// The uniform "TintColor" of the material of that name on the instance, or null.
XUniformVector4f* FindTint(XMeshInstance* mesh, const char* material);
// Writes the colour and marks the uniform changed, so the material is rebuilt.
void Tint(XUniformVector4f* uniform, const float rgba[4]);
// The current team's colour (its low three bytes / 255), alpha 1; white without a team.
void TeamColour(float rgba[4]);
// "ReticuleSelectedTint" (0..255 each of x, y, z) / 255 and alpha 1; a missing key keeps it.
void ReadSelectedTint(float rgba[4]);
// Makes the instance if it has none yet and looks for the tint of the material on it; true
// once both are found. A model without its tint is kept and searched again on the next call.
bool MakeTinted(HuxPtr<XMeshInstance>* model, XUniformVector4f** tint, const char* resource, const char* material);
// Shows the instance when it is to be drawn and the creature (-1 the current one) is not hidden
// from this machine's viewer; hides it otherwise. Answers whether it shows.
bool Show(XMeshInstance* mesh, bool drawn, int32_t creature);
// The HUD point of a world point; the origin before the HUD exists.
XVector2f ScreenAt(const XVector3f& world);
// The instance at a HUD point at depth z.
void Place(XMeshInstance* mesh, const XVector2f& screen, float z);
// The clip from its start at speed 1; nothing for -1.
void PlayClip(XMeshInstance* mesh, int32_t clip);
// The clip held at the time; nothing for -1.
void PoseClip(XMeshInstance* mesh, int32_t clip, float time);
// Whether the creature (-1 the current one) is one this machine's viewer must not see marked.
bool IsHiddenFromViewer(int32_t creature);
} // namespace SkurlHUDModel
