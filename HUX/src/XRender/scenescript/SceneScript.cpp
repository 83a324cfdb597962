/*
 * Stores the script's lists and answers searches over them. Surfaces, canvases and layers are
 * referred to by their position in a list; the Add methods append, so positions handed out earlier
 * stay valid. Parse hands the script itself to a parser, which looks up host functions registered
 * beforehand. Searches run from the front, so the first of several equal names wins; most compare
 * text exactly, but layers are matched by hash.
 */
#include "XRender/scenescript/SceneScript.h"

#include <cstring>

#include "XRender/scenescript/SceneNameHash.h"
#include "XRender/scenescript/SceneScriptParser.h"

SceneScript::SceneScript(int16_t displayWidth, int16_t displayHeight)
    : m_displayWidth(displayWidth), m_displayHeight(displayHeight)
{
}

SceneScript::~SceneScript()
{
    m_layers.clear();
    m_functions.clear();
    m_passes.clear();
    m_canvases.clear();
    m_surfaces.clear();
    m_attachments.clear();
}

HRESULT SceneScript::QueryInterface(const IID*, void** out)
{
    // Cleared even though the call fails, so the caller is not left with an old pointer.
    if (out != nullptr)
        *out = nullptr;
    return E_NOTIMPL;
}

uint32_t SceneScript::AddRef()
{
    return ++m_refCount;
}

uint32_t SceneScript::Release()
{
    // The count is kept in a local because the member no longer exists once the script has deleted
    // itself.
    const uint32_t count = --m_refCount;
    if (count == 0)
        delete this;
    return count;
}

HRESULT SceneScript::Parse(const char* text)
{
    // Null text is parsed as an empty script. The parser lives only for this call.
    SceneScriptParser parser(this, text != nullptr ? text : "");
    return parser.Run();
}

ScenePass* SceneScript::FindPass(const char* name) const
{
    for (const auto& pass : m_passes)
    {
        if (std::strcmp(pass->GetName(), name) == 0)
            return pass.get();
    }
    return nullptr;
}

HRESULT SceneScript::RegisterFunction(SceneFunction function, const char* name)
{
    // Null is passed because only the existence of the name matters here, not which function holds
    // it.
    if (FindFunction(name, nullptr))
        return E_FAIL;
    m_functions.push_back({XString(name), function});
    return S_OK;
}

bool SceneScript::FindFunction(const char* name, SceneFunction* function) const
{
    for (const FunctionEntry& entry : m_functions)
    {
        if (std::strcmp(entry.Name, name) == 0)
        {
            if (function != nullptr)
                *function = entry.Function;
            return true;
        }
    }
    return false;
}

SceneCanvas* SceneScript::FindCanvas(const char* name) const
{
    // The index search is the single place where names are compared; -1 from it becomes null here.
    const int32_t index = GetCanvasIndex(name);
    return index >= 0 ? m_canvases[static_cast<uint32_t>(index)].get() : nullptr;
}

int32_t SceneScript::GetCanvasIndex(const char* name) const
{
    for (size_t i = 0; i < m_canvases.size(); ++i)
    {
        if (std::strcmp(m_canvases[i]->Name, name) == 0)
            return static_cast<int32_t>(i);
    }
    return -1;
}

SceneLayer* SceneScript::GetPassLayer(uint32_t pass, uint32_t k) const
{
    // Two steps: the pass's k-th entry is itself an index into the script's layers. Nothing is
    // range-checked, so pass, k and the stored index must all be valid; if pass 0 lists 4, 7, then
    // k = 1 answers layer 7.
    return m_layers[m_passes[pass]->GetLayerIndex(k)].get();
}

SceneLayer* SceneScript::FindLayer(const char* name) const
{
    const int32_t index = GetLayerIndex(name);
    return index >= 0 ? m_layers[static_cast<uint32_t>(index)].get() : nullptr;
}

int32_t SceneScript::GetLayerIndex(const char* name) const
{
    // The name is hashed once and compared with the hash each layer stored when it was named.
    const uint32_t hash = SceneNameHash(name);
    for (size_t i = 0; i < m_layers.size(); ++i)
    {
        if (m_layers[i]->GetNameHash() == hash)
            return static_cast<int32_t>(i);
    }
    return -1;
}

SceneSurface* SceneScript::FindSurface(const char* name) const
{
    const int32_t index = GetSurfaceIndex(name);
    return index >= 0 ? m_surfaces[static_cast<uint32_t>(index)].get() : nullptr;
}

int32_t SceneScript::GetSurfaceIndex(const char* name) const
{
    for (size_t i = 0; i < m_surfaces.size(); ++i)
    {
        if (std::strcmp(m_surfaces[i]->Name, name) == 0)
            return static_cast<int32_t>(i);
    }
    return -1;
}

SceneSurface* SceneScript::GetSurfaceAt(int32_t index) const
{
    // Unlike GetSurface, this accepts any index, so a canvas slot holding -1 can be passed
    // straight in.
    if (index < 0 || static_cast<size_t>(index) >= m_surfaces.size())
        return nullptr;
    return m_surfaces[static_cast<size_t>(index)].get();
}

SceneCanvas* SceneScript::GetCanvasAt(int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_canvases.size())
        return nullptr;
    return m_canvases[static_cast<size_t>(index)].get();
}

HRESULT SceneScript::AddSurface(SceneSurface* surface)
{
    // The list's unique_ptr will delete the surface, so it must come from new and be added only
    // once; the same holds for the other Add methods.
    m_surfaces.emplace_back(surface);
    return S_OK;
}

HRESULT SceneScript::AddCanvas(SceneCanvas* canvas)
{
    m_canvases.emplace_back(canvas);
    return S_OK;
}

HRESULT SceneScript::AddPass(ScenePass* pass)
{
    m_passes.emplace_back(pass);
    return S_OK;
}

HRESULT SceneScript::AddLayer(SceneLayer* layer)
{
    m_layers.emplace_back(layer);
    return S_OK;
}

IXUnknown* SceneScript::FindAttachment(const char* first, const char* second) const
{
    for (const SceneAttachment& attachment : m_attachments)
    {
        // Both names must match within the same entry. The pointer answered carries no reference
        // of its own; the list keeps the object alive.
        if (std::strcmp(attachment.First, first) == 0 && std::strcmp(attachment.Second, second) == 0)
            return attachment.Object.Get();
    }
    return nullptr;
}

HRESULT SceneScript::RenumberLayers()
{
    // A new layer carries index 0xFFFFFFFF until it is set, so this is what brings the stored
    // indices in line with the list.
    for (size_t i = 0; i < m_layers.size(); ++i)
        m_layers[i]->SetIndex(static_cast<uint32_t>(i));
    return S_OK;
}

HRESULT SceneScript::SetDisplaySize(int16_t width, int16_t height)
{
    // Only the two numbers change here; relative surfaces and pass viewports are left as they
    // were, which is the difference from Resize.
    m_displayWidth = width;
    m_displayHeight = height;
    return S_OK;
}

void SceneScript::SetResizeCallbacks(SceneResizeCallback passResized, SceneResizeCallback surfaceResized)
{
    // Both are replaced together, so passing null for one removes it.
    m_passResized = passResized;
    m_surfaceResized = surfaceResized;
}
