// WS_SceneBakePass: the bake pass of the render pipeline: the pass "BakePass" drawing its layer
// "BakePass:PPL_BAKE_1" into the 8192 x 4096 surface "DRS_Bake" through an orthographic camera
// over the whole world, read back once the GPU has finished with it. The pass belongs to the
// render manager's scene script, which a stopped game takes down and the next start makes anew
// while the baker keeps this object: it is looked up whenever used, never kept.
#pragma once

#include <cstdint>

#include "WorldSystem/Bake/WS_Baker.h"
#include "XBase/HuxPtr.h"

class ScenePass;
class XCamera;

class WS_SceneBakePass final : public WS_BakePass
{
public:
    static constexpr const char* kPassName = "BakePass";
    static constexpr const char* kLayerName = "BakePass:PPL_BAKE_1";
    static constexpr const char* kSurfaceName = "DRS_Bake";
    // How long a read-back waits for the GPU before the job fails.
    static constexpr uint32_t kReadBackTimeoutMs = 2000;

    WS_SceneBakePass();
    ~WS_SceneBakePass() override;

    // 0: the pass, its layer and camera found and the pass switched on (stays 0 without the
    // render pipeline's pass); 2: ready once the surface exists, the pass switched off.
    int32_t Advance(int32_t state) override;
    void Switch(bool on) override;
    bool IsOn() const override { return m_on; }
    void Draw(const BakeJob& job, uint32_t frameWait) override;
    bool ReadBack(uint8_t* image, uint32_t width, uint32_t height) override;
    // The bake layer's index in the current script; -1 without the pass or the layer.
    int32_t GetLayer() const override;

private:
    // The current script's pass, looking (with its layer) through the bake camera: a pass
    // without it is one of a script made since the last use, and gets it. Null without the
    // pass or its layer.
    ScenePass* Bind();

    HuxPtr<XCamera> m_pCamera;
    bool m_on = false;
};
