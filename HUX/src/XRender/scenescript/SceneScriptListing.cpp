// The diagnostic listing of a scene script: surfaces, canvases and passes in the statement
// syntax, one line each (a pass's layers one tab-indented line each). It leaves out what the
// diagnostics do not need (viewports, displays, codes of none, deferred surfaces).
#include "XRender/scenescript/SceneScript.h"
#include "XRender/scenescript/SceneScriptWords.h"

namespace
{
// Names go in whole: the formatted appends cut their output at 1,023 bytes.
void AppendQuoted(XString& text, const char* before, const char* name, const char* after)
{
    text += before;
    text += "'";
    text += name;
    text += "'";
    text += after;
}

// A null from GetSurfaceAt is listed as None, the word ReadSurfaceReference turns into the index
// -1. A resolve of 0 is what the parser stores for NoResolve, so the word is written back after
// the reference it belongs to.
void AppendSurfaceReference(XString& text, const SceneScript& script, int32_t index, uint8_t resolve)
{
    if (const SceneSurface* surface = script.GetSurfaceAt(index))
        AppendQuoted(text, "", surface->Name, "");
    else
        text += "None";
    if (resolve == 0)
        text += " NoResolve";
}

void AppendSurface(XString& text, const SceneSurface& surface)
{
    const char* format = GetSceneFormatName(surface.Format);
    AppendQuoted(text, "Define Surface ", surface.Name, " Format ");
    AppendQuoted(text, "", format != nullptr ? format : "Unknown", " Width ");
    // The size is written from the surface's stored texts, not from the Width and Height numbers
    // that size a pass.
    text += surface.WidthText;
    text += " Height ";
    text += surface.HeightText;
    // Options follow the order in which ReadSurface accepts them, and a filter is written only
    // when it is not linear. ESRamOffset, Linear and CPUAlloc are not listed.
    if (surface.MinFilter != SceneSurface::kFilterLinear)
        text += " MinFilter 'Nearest'";
    if (surface.MagFilter != SceneSurface::kFilterLinear)
        text += " MagFilter 'Nearest'";
    if (surface.Clamp != 0)
        text += " Clamp 'True'";
    text += "\n";
}

void AppendLayer(XString& text, const SceneLayer& layer)
{
    text += "\t";
    if (!layer.IsEnabled())
        text += "Disabled ";
    uint32_t first = 0, second = 0;
    layer.GetSortOrders(&first, &second);
    // The orders 0 and 1 are what a layer gets when no Sort( precedes it (the defaults of
    // PendingLayer), so that pair is left out even if the script spelled it out.
    if (first != 0 || second != 1)
    {
        const char* a = GetSceneSortOrderName(first);
        const char* b = GetSceneSortOrderName(second);
        text.AppendFormat("Sort(%s,%s) ", a != nullptr ? a : "Unknown", b != nullptr ? b : "Unknown");
    }
    const XString code = layer.GetCodeText();
    if (!code.IsEmpty())
        AppendQuoted(text, "Code ", code, " ");
    text += layer.GetDefinitionText();
    for (uint32_t i = 0; i < layer.GetFunctionCallCount(); ++i)
    {
        AppendQuoted(text, " Call Function ", layer.GetFunctionCallName(i), "");
        const XString& argument = layer.GetFunctionCallArgument(i);
        if (!argument.IsEmpty())
            AppendQuoted(text, "(", argument, ")");
    }
    // A shared layer's definition ends in a blank; the line does not.
    if (text.GetLength() > 0 && static_cast<const char*>(text)[text.GetLength() - 1] == ' ')
        text.Truncate(text.GetLength() - 1);
    text += "\n";
}

void AppendPass(XString& text, const SceneScript& script, const ScenePass& pass)
{
    AppendQuoted(text, "Define Pass ", pass.GetName(), " ");
    const XString code = pass.GetCodeText();
    if (!code.IsEmpty())
        AppendQuoted(text, "Code ", code, " ");
    // No canvas at the index means the pass draws to the display; ReadPassHeader stores -1 for
    // that.
    if (const SceneCanvas* canvas = script.GetCanvasAt(pass.GetCanvasIndex()))
        AppendQuoted(text, "Using Canvas ", canvas->Name, " ");
    else
        text += "Using Canvas None ";
    if (!pass.GetShadowFrom().IsEmpty())
        AppendQuoted(text, "Shadow From ", pass.GetShadowFrom(), " ");
    if (pass.GetClearColourFlag() != 0)
        text.AppendFormat("Clear Colour(%s) ", static_cast<const char*>(pass.FormatClearColour()));
    if (pass.GetClearDepthFlag() != 0)
        text += "Clear Depth ";
    text += "{\n";
    for (uint32_t k = 0; k < pass.GetLayerCount(); ++k)
    {
        const uint32_t index = pass.GetLayerIndex(k);
        // The test also covers a failed lookup kept as unsigned: -1 becomes 4,294,967,295, fails
        // the comparison, and the layer is passed over.
        if (index < script.GetLayerCount())
            AppendLayer(text, *script.GetLayer(index));
    }
    text += "}\n";
}
} // namespace

// Sections come in dependency order, surfaces before the canvases that name them and canvases
// before passes, with a blank line between. Layers have no section of their own: one shared by two
// passes is listed under both, and one that no pass refers to does not appear.
XString SceneScript::ToText() const
{
    XString text;
    for (const auto& surface : m_surfaces)
        AppendSurface(text, *surface);
    text += "\n";
    for (const auto& canvas : m_canvases)
    {
        AppendQuoted(text, "Define Canvas ", canvas->Name, " Colour ");
        // A deferred canvas takes the same path. Its diffuse surface appears under Colour, because
        // ReadCanvas keeps it in ColourSurface.
        AppendSurfaceReference(text, *this, canvas->ColourSurface, canvas->ResolveColour);
        text += " Depth ";
        AppendSurfaceReference(text, *this, canvas->DepthSurface, canvas->ResolveDepth);
        text += "\n";
    }
    text += "\n";
    for (const auto& pass : m_passes)
        AppendPass(text, *this, *pass);
    return text;
}
