// Test helper for the start-up run: bundles a test carries itself (string tables listing
// callback names, a "ParticleInstance" custom resource whose callbacks are the particle
// service's three hooks), and a probe that, in the frames of the running application, gives the
// graphical resource manager that resource, makes an emitter through the particle service in a
// layer drawn on the display, records what the frames made of it, and takes it all down again
// before the run ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/HuxTypes.h"
#include "XS/actions/camera/XCamera.h"
#include "XS/nodes/XGroup.h"
#include "XSPx/service/XEmitterEntity.h"

class IXSerializable;

namespace StartupTest
{
// A graph set holding the one graph under its type and name, as a binary object archive.
std::string GraphArchive(IXSerializable* graph, const GUID& type, const char* name);
// String tables as the bundler writes them, listing these callback names in this order.
std::string StringTablesArchive(const std::vector<const char*>& callbacks);
// The three hook names in the order ParticleInstanceBundle's indices name them.
std::vector<const char*> ParticleHookNames();
// A bundle of one custom resource "ParticleInstance" naming the hooks by those indices.
std::string ParticleInstanceBundle();

class ParticleFrameProbe
{
public:
    // The display frame the emitter is made in, and the one everything is taken down in.
    static constexpr uint32_t kSetUpFrame = 8;
    static constexpr uint32_t kNewRootFrame = 12;
    static constexpr uint32_t kTakeDownFrame = 16;
    // A layer of the main canvas, as the game's effects use, under a screen camera.
    static constexpr const char* kLayer = "FWDP_Transparent:ParticlesFront";
    static constexpr const char* kSurface = "DRS_MainColour";
    // The particle's half-size in clip space, at the centre; its colour.
    static constexpr float kHalfSize = 0.2f;
    static constexpr uint8_t kColour[4] = {0, 255, 0, 255};
    // Points of the canvas read back (clip space), inside the particle's quad or not.
    struct Point
    {
        float x, y;
        bool inside;
    };
    static constexpr Point kPoints[] = {{0.0f, 0.0f, true},
                                        {0.9f * kHalfSize, 0.9f * kHalfSize, true},
                                        {-0.9f * kHalfSize, -0.9f * kHalfSize, true},
                                        {1.5f * kHalfSize, 0.0f, false},
                                        {0.0f, -1.5f * kHalfSize, false}};

    // Called at the start of every display frame (frame counts from 1).
    void OnDisplayFrame(uint32_t frame);

    // ---- what the frames made of it ----
    bool setUp = false;
    bool tornDown = false;
    std::string failure;              // the first step that did not work
    uint32_t particlesDrawn = 0;      // the emitter's live particles in the frame before take-down
    bool instanceInLayer = false;     // the instance's root among the layer group's children
    bool shapeDrawsTheSet = false;    // the instance's one shape holds the emitter's geometry
    bool rootUnderSceneRoot = false;  // the render root under the resource manager's root node
    bool rootReplaced = false;        // a new render root took the old one's place there
    bool instanceLeftLayer = false;   // gone from the layer once the emitter was let go
    // RGBA of the canvas at each of kPoints after the frames drew the particle; empty when the
    // canvas could not be read.
    std::vector<std::vector<uint8_t>> pixels;

private:
    void SetUp();
    void ReadCanvas();
    void TakeDown();

    HuxPtr<XEmitterEntity> m_entity;
    HuxPtr<XGroup> m_renderRoot;
    HuxPtr<XGroup> m_newRoot;
    HuxPtr<XCamera> m_camera;
    IXSerializable* m_instanceRoot = nullptr; // compared, never followed: it goes with the emitter
};
} // namespace StartupTest
