// DeferredRenderer: the game's hold on the render manager's lighting mode and display size. The
// effects helper brings it up on its first frame (Initialise, then deferred mode on) and steps
// it every frame; the application tells it of every display change; the game flow's exit resets
// it. It also builds the full-screen passes the post-processor draws with.
#pragma once

#include <cstdint>

#include "Skurls/Render/FullScreenPass.h"
#include "XBase/HuxPtr.h"

class ScenePass;
class XCamera;
class XGroup;

class DeferredRenderer
{
public:
    // The state word after Initialise and after a release.
    static constexpr int32_t kState_Initialised = -3;
    static constexpr int32_t kState_Released = -2;
    static constexpr const char* kMidLayer = "FWDP_Transparent:WS_RenderGeometry_GameMID";
    static constexpr const char* kOverdrawPass = "DRP_LightOverdraw";

    // The renderer, made (and reset) on first use.
    static DeferredRenderer* GetInstance();
    // The renderer, or null while none exists.
    static DeferredRenderer* PeekInstance();
    static void DestroyInstance();

    // Back to the values of a new renderer: every held object released, not initialised,
    // deferred mode recorded off, a rebuild due.
    void Reset();
    // Reads the display, finds the mid-layer camera; answers 1.
    int32_t Initialise();
    // Nothing before Initialise or when the mode is already on; else the render manager's
    // controller takes the mode and switches the other one off.
    void SetDeferredMode(bool on);
    // A display of this size and flag: raises display changed when it differs.
    void OnDisplayChanged(int32_t width, int32_t height, int32_t flag);
    // The frame step: a due release, then the rebuild, then display changed is cleared.
    void Update();

    // The pass's shader, states and quad, made when the pass has none yet, its shape hung under
    // parent; false when an object cannot be made. tag names the pass family ("POST").
    static bool BuildFullScreenPass(XGroup* parent, FullScreenPass* pass, const char* description, const char* name,
                                    const char* vertexProgram, const char* fragmentProgram, bool depthWrite,
                                    bool depthTest, const char* tag);
    // The render manager's pass of that name, or null.
    static ScenePass* QueryRenderPass(const char* name);

    bool IsInitialised() const { return m_initialised; }
    bool IsDeferredModeOn() const { return m_deferredMode; }
    bool HasDisplayChanged() const { return m_displayChanged; }
    bool AreResourcesDirty() const { return m_resourcesDirty; }
    bool NeedsRebuild() const { return m_needsRebuild; }
    int32_t GetState() const { return m_state; }
    int32_t GetDisplayWidth() const { return m_width; }
    int32_t GetDisplayHeight() const { return m_height; }
    int32_t GetDisplayFlag() const { return m_flag; }
    XCamera* GetMidLayerCamera() const { return m_pMidCamera.Get(); }
    const float* GetAmbient() const { return m_ambient; }
    const float* GetExtents() const { return m_extents; }
    float GetScale() const { return m_scale; }
    // Initialise switches the overdraw pass off once when this is set.
    void SetOverdrawPassSwitch(bool on) { m_overdrawSwitch = on; }
    FullScreenPass& GetPassRecord(int index) { return m_passes[index]; }

private:
    DeferredRenderer();
    ~DeferredRenderer();

    // The render manager's display as this renderer's; display changed when it differs.
    void ReadDisplay();
    void FindMidLayerCamera();
    void ReleaseResources(bool force);
    void Reactivate();
    void ReleaseHeld();

    bool m_deferredMode = false;
    bool m_initialised = false;
    bool m_needsRebuild = false;
    bool m_resourcesDirty = false;
    bool m_displayChanged = false;
    bool m_overdrawSwitch = false;
    int32_t m_width = -1;
    int32_t m_height = -1;
    int32_t m_flag = -1;
    int32_t m_state = 0;
    HuxPtr<XCamera> m_pMidCamera;
    float m_ambient[4] = {};
    float m_extents[4] = {};
    float m_scale = 0.0f;
    float m_floats[2] = {};
    FullScreenPass m_passes[3];
};
