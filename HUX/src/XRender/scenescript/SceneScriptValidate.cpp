// Validation and resizing of a scene script: the checks that link shadow passes after
// parsing, and the re-evaluation of display-relative surfaces when the display changes.
#include <cstring>

#include "XRender/XRenderModule.h"
#include "XRender/scenescript/SceneScript.h"

namespace
{
// Neither pointer is checked here, so callers rule out null first.
bool SameSize(const SceneSurface* a, const SceneSurface* b)
{
    return a->Width == b->Width && a->Height == b->Height;
}
} // namespace

// ValidatePasses must run before ValidateShadowMaps, which reads the shadow source and ShadowMap
// marks it sets. Resize calls this again on a script that is already linked.
HRESULT SceneScript::Validate()
{
    RenumberLayers();
    // Every check runs, so that the log shows everything that is wrong at once.
    bool valid = ValidateCanvases();
    // The call stands left of && so that an earlier failure cannot short-circuit it. Swapped, a
    // bad canvas would hide the pass errors and leave the shadow links unset.
    valid = ValidatePasses() && valid;
    valid = ValidateShadowMaps() && valid;
    return valid ? S_OK : E_FAIL;
}

// Logs a bad canvas and goes on to the next. One surface is enough for a canvas that is not
// deferred, so a depth-only one passes.
bool SceneScript::ValidateCanvases() const
{
    bool valid = true;
    for (const auto& canvas : m_canvases)
    {
        const SceneSurface* colour = GetSurfaceAt(canvas->ColourSurface);
        const SceneSurface* depth = GetSurfaceAt(canvas->DepthSurface);
        if (colour == nullptr && depth == nullptr)
        {
            XRenderLogError("SceneScript: canvas '%s' has neither a colour nor a depth surface",
                            static_cast<const char*>(canvas->Name));
            valid = false;
            continue;
        }
        if (canvas->Deferred == 0)
        {
            if (colour != nullptr && depth != nullptr && !SameSize(colour, depth))
            {
                XRenderLogError("SceneScript: canvas '%s': colour surface '%s' is %d x %d, depth surface '%s' %d x %d",
                                static_cast<const char*>(canvas->Name), static_cast<const char*>(colour->Name),
                                colour->Width, colour->Height, static_cast<const char*>(depth->Name), depth->Width,
                                depth->Height);
                valid = false;
            }
            continue;
        }
        const SceneSurface* normal = GetSurfaceAt(canvas->NormalSurface);
        const SceneSurface* emissive = GetSurfaceAt(canvas->EmissiveSurface);
        // Comparing three surfaces with colour covers every pair. Nothing is compared unless all
        // four exist.
        if (colour != nullptr && depth != nullptr && normal != nullptr && emissive != nullptr &&
            !(SameSize(colour, depth) && SameSize(colour, normal) && SameSize(colour, emissive)))
        {
            XRenderLogError("SceneScript: deferred canvas '%s': its four surfaces differ in size",
                            static_cast<const char*>(canvas->Name));
            valid = false;
        }
    }
    return valid;
}

// Turns each shadow name into a link to the source pass. If "Main" takes shadows from "Sun", whose
// canvas holds depth surface 2, Main is linked to Sun, Sun becomes a shadow source and surface 2 a
// shadow map.
bool SceneScript::ValidatePasses()
{
    bool valid = true;
    for (const auto& pass : m_passes)
    {
        const char* name = pass->GetName();
        const int32_t canvas = pass->GetCanvasIndex();
        // An index of -1 means no canvas and is accepted. A bad index is logged, but the pass
        // still has its shadow name checked and linked.
        if (canvas != -1 && GetCanvasAt(canvas) == nullptr)
        {
            XRenderLogError("SceneScript: pass '%s': canvas %d does not exist", name, canvas);
            valid = false;
        }
        if (pass->GetShadowFrom().IsEmpty())
            continue;
        ScenePass* source = FindPass(pass->GetShadowFrom());
        if (source == nullptr)
        {
            XRenderLogError("SceneScript: pass '%s': no pass '%s' to take shadows from", name,
                            static_cast<const char*>(pass->GetShadowFrom()));
            valid = false;
            continue;
        }
        pass->SetShadowPass(source);
        source->SetShadowSource(1);
        const SceneCanvas* shadowCanvas = GetCanvasAt(source->GetCanvasIndex());
        if (shadowCanvas == nullptr)
        {
            XRenderLogError("SceneScript: pass '%s': shadow pass '%s' renders into no canvas", name,
                            static_cast<const char*>(source->GetName()));
            valid = false;
            continue;
        }
        if (SceneSurface* colour = GetSurfaceAt(shadowCanvas->ColourSurface))
            colour->ShadowMap = 1;
        if (SceneSurface* depth = GetSurfaceAt(shadowCanvas->DepthSurface))
            depth->ShadowMap = 1;
    }
    return valid;
}

// Only passes that others take shadows from may render into a shadow map. This is a separate walk
// because a source can be named by a pass later in the list, so the marks are complete only after
// ValidatePasses. A pass is logged once per marked surface of its canvas, so twice when colour and
// depth are two marked surfaces.
bool SceneScript::ValidateShadowMaps() const
{
    bool valid = true;
    for (size_t s = 0; s < m_surfaces.size(); ++s)
    {
        if (m_surfaces[s]->ShadowMap == 0)
            continue;
        const int32_t surface = static_cast<int32_t>(s);
        for (size_t c = 0; c < m_canvases.size(); ++c)
        {
            if (m_canvases[c]->ColourSurface != surface && m_canvases[c]->DepthSurface != surface)
                continue;
            for (const auto& pass : m_passes)
            {
                if (pass->GetCanvasIndex() != static_cast<int32_t>(c) || pass->IsShadowSource())
                    continue;
                XRenderLogError("SceneScript: pass '%s' renders into the shadow map '%s' but no pass takes "
                                "shadows from it",
                                static_cast<const char*>(pass->GetName()),
                                static_cast<const char*>(m_surfaces[s]->Name));
                valid = false;
            }
        }
    }
    return valid;
}

// The display size goes first because the size expressions are evaluated against it. S_OK comes
// back whatever validation finds; its errors only reach the log.
HRESULT SceneScript::Resize(int16_t width, int16_t height)
{
    SetDisplaySize(width, height);
    for (const auto& pass : m_passes)
        ResizePass(pass.get());
    Validate();
    return S_OK;
}

void SceneScript::ResizeSurface(SceneSurface* surface)
{
    // The optional callback runs while the surface still has its old size.
    if (m_surfaceResized != nullptr)
        m_surfaceResized(surface->Name);
    // Each call copies the expression before it replaces it.
    surface->EvaluateWidth(surface->WidthText, m_displayWidth);
    surface->EvaluateHeight(surface->HeightText, m_displayHeight);
}

// A pass without a canvas gets the whole display as viewport, and one whose canvas has no relative
// surface is left untouched. On a 1920 x 1080 display, a colour surface of "%50" by "%50" gives a
// 960 x 540 viewport. Passes sharing a canvas evaluate its surfaces again, with the same result.
void SceneScript::ResizePass(ScenePass* pass)
{
    int16_t width = m_displayWidth;
    int16_t height = m_displayHeight;
    if (const SceneCanvas* canvas = GetCanvasAt(pass->GetCanvasIndex()))
    {
        SceneSurface* colour = GetSurfaceAt(canvas->ColourSurface);
        SceneSurface* depth = GetSurfaceAt(canvas->DepthSurface);
        bool resized = false;
        if (colour != nullptr && colour->RelativeSize != 0)
        {
            ResizeSurface(colour);
            width = colour->Width;
            height = colour->Height;
            resized = true;
        }
        // A depth surface follows a resized colour surface even when its own size is absolute.
        if (depth != nullptr && (resized || depth->RelativeSize != 0))
        {
            // Depth comes last, so its size decides the viewport when both surfaces are resized.
            ResizeSurface(depth);
            width = depth->Width;
            height = depth->Height;
            resized = true;
        }
        if (!resized)
            return;
    }
    pass->SetViewport({0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)});
    if (IXRenderTarget* target = pass->GetRenderTarget())
    {
        // The name belongs to the old target, so it must be read before SetCanvas drops that
        // target.
        if (m_passResized != nullptr)
            m_passResized(target->GetName());
        // Setting the pass's own canvas again drops the target: the render manager makes a
        // new one of the new size.
        pass->SetCanvas(pass->GetCanvasIndex());
    }
}
