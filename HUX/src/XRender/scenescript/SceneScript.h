// SceneScript: the render pipeline in memory: surfaces (render textures), canvases (what a
// pass renders into), passes, layers and the host functions layers call. Made with the display
// size by the game's scene-script service and filled by Parse; the render manager then holds
// it and walks its passes and layers every frame. It owns everything in its lists. Counted, not
// atomically: built on one thread, then only read by the frame (Resize must not overlap one).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/IXUnknown.h"
#include "XBase/XString.h"
#include "XRender/scenescript/SceneCanvas.h"
#include "XRender/scenescript/SceneFunction.h"
#include "XRender/scenescript/SceneLayer.h"
#include "XRender/scenescript/ScenePass.h"
#include "XRender/scenescript/SceneSurface.h"

// Told the name of a surface or render target that a display resize makes stale.
typedef void (*SceneResizeCallback)(const char* name);

class SceneScript : public IXUnknown
{
public:
    // Empty lists, count 0 (the creator takes the first reference), no callbacks.
    SceneScript(int16_t displayWidth, int16_t displayHeight);
    SceneScript(const SceneScript&) = delete;
    SceneScript& operator=(const SceneScript&) = delete;

    // Always E_NOTIMPL: the script answers no interface.
    HRESULT QueryInterface(const IID* iid, void** out) override;
    // Answers the new count.
    uint32_t AddRef() override;
    // Answers the new count; at 0 the script deletes itself.
    uint32_t Release() override;

    // Reads script text (zero-terminated) and validates what it read: 0, or E_FAIL with the
    // first error logged with its line. Host functions must be registered before.
    virtual HRESULT Parse(const char* text);
    // Checks canvases and passes and links shadow passes; every check runs. 0 or E_FAIL.
    virtual HRESULT Validate();

    virtual uint32_t GetPassCount() const { return static_cast<uint32_t>(m_passes.size()); }
    virtual ScenePass* GetPass(uint32_t i) const { return m_passes[i].get(); }
    virtual ScenePass* FindPass(const char* name) const;
    // E_FAIL (the first registration kept) when a function of that name exists.
    virtual HRESULT RegisterFunction(SceneFunction function, const char* name);
    // Whether a function of exactly that name is registered, and which.
    virtual bool FindFunction(const char* name, SceneFunction* function) const;
    virtual uint32_t GetFunctionCount() const { return static_cast<uint32_t>(m_functions.size()); }
    virtual uint32_t GetCanvasCount() const { return static_cast<uint32_t>(m_canvases.size()); }
    virtual SceneCanvas* GetCanvas(uint32_t i) const { return m_canvases[i].get(); }
    virtual SceneCanvas* FindCanvas(const char* name) const;
    virtual int32_t GetCanvasIndex(const char* name) const;
    virtual uint32_t GetLayerCount() const { return static_cast<uint32_t>(m_layers.size()); }
    virtual SceneLayer* GetLayer(uint32_t i) const { return m_layers[i].get(); }
    // The layer at the k-th layer index of pass number pass.
    virtual SceneLayer* GetPassLayer(uint32_t pass, uint32_t k) const;
    // The first layer whose name hash is the name's.
    virtual SceneLayer* FindLayer(const char* name) const;
    virtual int32_t GetLayerIndex(const char* name) const;
    virtual uint32_t GetSurfaceCount() const { return static_cast<uint32_t>(m_surfaces.size()); }
    virtual SceneSurface* GetSurface(uint32_t i) const { return m_surfaces[i].get(); }
    virtual SceneSurface* FindSurface(const char* name) const;
    virtual int32_t GetSurfaceIndex(const char* name) const;
    // The diagnostic listing in the statement syntax; it leaves fields out and is not read back.
    virtual XString ToText() const;

    // Each takes ownership and answers 0.
    virtual HRESULT AddSurface(SceneSurface* surface);
    virtual HRESULT AddCanvas(SceneCanvas* canvas);
    virtual HRESULT AddPass(ScenePass* pass);
    virtual HRESULT AddLayer(SceneLayer* layer);
    // The object of the first attachment of those two names, or null; nothing adds any here.
    virtual IXUnknown* FindAttachment(const char* first, const char* second) const;
    // Every layer's index becomes its position; answers 0.
    virtual HRESULT RenumberLayers();
    virtual HRESULT SetDisplaySize(int16_t width, int16_t height);
    // Stores the display size, recomputes the relative surfaces and the viewports of the
    // passes that use them, tells the callbacks, and validates again; answers 0.
    virtual HRESULT Resize(int16_t width, int16_t height);
    virtual void SetResizeCallbacks(SceneResizeCallback passResized, SceneResizeCallback surfaceResized);

    int16_t GetDisplayWidth() const { return m_displayWidth; }
    int16_t GetDisplayHeight() const { return m_displayHeight; }
    // The surface at a canvas's surface index, or null for -1 or an index that names none.
    SceneSurface* GetSurfaceAt(int32_t index) const;
    SceneCanvas* GetCanvasAt(int32_t index) const;

protected:
    // Deletes layers, registry, passes, canvases and surfaces, in that order, then releases
    // the attachments.
    virtual ~SceneScript();

private:
    struct FunctionEntry
    {
        XString Name;
        SceneFunction Function;
    };
    struct SceneAttachment
    {
        XString First;
        XString Second;
        HuxPtr<IXUnknown> Object;
    };

    // Validation steps; each logs what it found and answers false on a failure.
    bool ValidateCanvases() const;
    bool ValidatePasses();
    bool ValidateShadowMaps() const;
    // Resize steps for one pass: re-evaluates a relative surface and tells the callback.
    void ResizeSurface(SceneSurface* surface);
    void ResizePass(ScenePass* pass);

    uint32_t m_refCount = 0;
    int16_t m_displayWidth;
    int16_t m_displayHeight;
    SceneResizeCallback m_passResized = nullptr;
    SceneResizeCallback m_surfaceResized = nullptr;
    std::vector<std::unique_ptr<SceneSurface>> m_surfaces;
    std::vector<std::unique_ptr<SceneCanvas>> m_canvases;
    std::vector<std::unique_ptr<ScenePass>> m_passes;
    std::vector<FunctionEntry> m_functions;
    std::vector<std::unique_ptr<SceneLayer>> m_layers;
    std::vector<SceneAttachment> m_attachments;
};
