// The pass statement of the scene-script parser: the header (name, display, code, canvas),
// the options up to the "{", and the body of layer statements up to the "}". The pass joins
// the script only when the whole statement was read; the layers it defined stay either way.
#include <memory>

#include "XRender/scenescript/SceneDisplays.h"
#include "XRender/scenescript/SceneScript.h"
#include "XRender/scenescript/SceneScriptParser.h"
#include "XRender/scenescript/SceneScriptWords.h"
#include "XRender/scenescript/SceneSize.h"

// Header, options and body are read in turn, each only if the one before succeeded. The header
// sets the canvas and yields its size, which the options need to evaluate a viewport. Option
// results that go through Configure, SetEnabled and SetShadowFrom wait in locals until the body
// has been read.
HRESULT SceneScriptParser::ReadPass()
{
    auto pass = std::make_unique<ScenePass>();
    int16_t width = 0;
    int16_t height = 0;
    SceneColour clearColour;
    uint8_t clearColourFlag = 0;
    uint8_t clearDepthFlag = 0;
    SceneViewport viewport;
    uint8_t enabled = 1;
    XString shadowFrom;
    HRESULT hr = ReadPassHeader(pass.get(), &width, &height);
    if (SUCCEEDED(hr))
    {
        pass->SetTransparencyMode(ScenePass::kTransparencyNone);
        // Until a Viewport option replaces it, the viewport covers the whole target: a canvas of
        // 1280 by 720 gives 0, 0, 1280, 720.
        viewport = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
        hr = ReadPassOptions(pass.get(), width, height, &clearColour, &clearColourFlag, &clearDepthFlag, &viewport,
                             &enabled, &shadowFrom);
    }
    if (SUCCEEDED(hr))
        hr = ReadPassBody(pass.get());
    if (FAILED(hr))
    {
        // Layers already added to the script hold a plain pointer to this pass. They must be
        // cleared before the return, when the unique_ptr deletes the pass.
        DisownLayers(pass.get());
        return hr;
    }
    // The canvas index set by the header is passed back in unchanged; the other values come from
    // the options or their defaults.
    pass->Configure(pass->GetCanvasIndex(), clearColourFlag, clearDepthFlag, clearColour, viewport);
    pass->SetEnabled(enabled);
    pass->SetShadowFrom(shadowFrom);
    m_script->AddPass(pass.release());
    return S_OK;
}

HRESULT SceneScriptParser::ReadPassHeader(ScenePass* pass, int16_t* canvasWidth, int16_t* canvasHeight)
{
    m_reader.ReadQuoted(&pass->GetName()); // a missing name leaves "UNDEFINED"
    m_reader.SkipBlanks();
    // There are three outcomes. A known name gives its own id, an unknown name inside Display(
    // gives kAnyDisplay, and a pass without the option whose lookup fails gets kNoDisplay.
    int32_t displayId = ScenePass::kAnyDisplay;
    if (m_reader.Match("Display("))
    {
        m_reader.SkipBlanks();
        XString name;
        // The name is raw text without quotes, taken up to the parenthesis, so a blank before the
        // ")" becomes part of it. ReadUntil stops on the ")", and the Advance below steps over it.
        if (!m_reader.ReadUntil(')', &name))
            return Fail("text ends inside 'Display('");
        m_reader.Advance(1);
        pass->SetDisplayName(name);
        if (!FindSceneDisplay(name, &displayId))
            displayId = ScenePass::kAnyDisplay;
    }
    else if (!FindSceneDisplay("", &displayId))
        displayId = ScenePass::kNoDisplay;
    pass->SetDisplayId(displayId);

    m_reader.SkipBlanks();
    if (m_reader.Match("Code"))
    {
        XString code;
        m_reader.ReadQuoted(&code); // a missing code is 0
        pass->SetCode(MakeSceneCode(code));
    }

    if (FAILED(Require("Using Canvas ")))
        return E_FAIL;
    // "None" must follow directly; the pass then draws to the display at its size.
    if (m_reader.Match("None"))
    {
        pass->SetCanvas(-1);
        *canvasWidth = m_script->GetDisplayWidth();
        *canvasHeight = m_script->GetDisplayHeight();
        return S_OK;
    }
    XString name;
    m_reader.ReadQuoted(&name);
    const int32_t index = m_script->GetCanvasIndex(name);
    if (index < 0)
        return Fail("no canvas named '%s'", static_cast<const char*>(name));
    pass->SetCanvas(index);
    const SceneCanvas* canvas = m_script->GetCanvas(static_cast<uint32_t>(index));
    // The colour surface gives the size, and the depth surface stands in for a canvas that has
    // only depth. The size becomes the default viewport and the base for sizes in a Viewport
    // option, so a canvas with neither is an error.
    const SceneSurface* surface = m_script->GetSurfaceAt(canvas->ColourSurface);
    if (surface == nullptr)
        surface = m_script->GetSurfaceAt(canvas->DepthSurface);
    if (surface == nullptr)
        return Fail("canvas '%s' has neither a colour nor a depth surface", static_cast<const char*>(name));
    *canvasWidth = surface->Width;
    *canvasHeight = surface->Height;
    return S_OK;
}

// The caller's read(i) must move the cursor past what it uses; the separators are handled here.
// For Clear Colour(255,0,0,255) the loop reads 255, moves to the comma and steps over it, twice
// more for the zeros, then leaves after the last 255 without looking for a comma.
template <class ReadComponent> HRESULT SceneScriptParser::ReadFour(const char* option, ReadComponent&& read)
{
    // Whatever lies between the keyword and "(" and between one component and the next ","
    // is passed over.
    if (!m_reader.SkipTo('('))
        return Fail("text ends before the '(' of '%s'", option);
    m_reader.Advance(1);
    for (int i = 0; i < 4; ++i)
    {
        read(i);
        if (i == 3)
            break;
        // Component i has been read, so the missing one is i + 2 when counted from 1: a text that
        // ends after the first component reports component 2.
        if (!m_reader.SkipTo(','))
            return Fail("text ends before component %d of '%s'", i + 2, option);
        m_reader.Advance(1);
    }
    m_reader.SkipBlanks();
    // After the fourth component only blanks and comments may precede the ")", so a fifth
    // component is an error.
    if (m_reader.Peek() != ')')
        return Fail("')' expected after the four components of '%s'", option);
    m_reader.Advance(1);
    return S_OK;
}

HRESULT SceneScriptParser::ReadPassOptions(ScenePass* pass, int16_t canvasWidth, int16_t canvasHeight,
                                           SceneColour* clearColour, uint8_t* clearColourFlag,
                                           uint8_t* clearDepthFlag, SceneViewport* viewport, uint8_t* enabled,
                                           XString* shadowFrom)
{
    // Clear Emissive and Clear Normal must be well formed, but their values are dropped: Configure
    // takes a single clear colour.
    const auto ignore = [this](int) { m_reader.ReadInteger(); };
    for (;;)
    {
        m_reader.SkipBlanks();
        // The brace is left in place, since ReadPassBody steps over it itself.
        if (m_reader.Peek() == '{')
            return S_OK;
        // One sweep through the options in their order; it must match at least one.
        bool matched = false;
        // Options may come in any order because the sweep repeats. For Disabled Opaque { the first
        // sweep misses Opaque and takes Disabled, the second takes Opaque, and the next round
        // meets the brace. An option given again overwrites the earlier value.
        const auto option = [&](const char* keyword) {
            m_reader.SkipBlanks();
            const bool found = m_reader.Match(keyword);
            matched = matched || found;
            return found;
        };
        if (option("Transparent"))
            pass->SetTransparencyMode(ScenePass::kTransparencyTransparent);
        if (option("Opaque"))
            pass->SetTransparencyMode(ScenePass::kTransparencyOpaque);
        if (option("Compositable"))
            pass->SetCompositable(1);
        if (option("Viewport"))
        {
            float values[4] = {};
            const HRESULT hr = ReadFour("Viewport", [&](int i) {
                // Components 0 and 2 are horizontal and are evaluated against the width; 1 and 3
                // are vertical and use the height. Length is the number of characters the size
                // took up.
                const SceneSize size = EvaluateSize(m_reader.Position(), i % 2 == 0 ? canvasWidth : canvasHeight);
                m_reader.Advance(size.Length);
                values[i] = static_cast<float>(size.Size);
            });
            if (FAILED(hr))
                return hr;
            *viewport = {values[0], values[1], values[2], values[3]};
        }
        if (option("Clear Colour"))
        {
            float values[4] = {};
            const HRESULT hr = ReadFour("Clear Colour", [&](int i) {
                // Components are written on a scale of 0 to 255 and stored as fractions: 255
                // becomes 1.0 and 51 becomes 0.2. Nothing is clamped, so 510 would give 2.0.
                values[i] = static_cast<float>(m_reader.ReadInteger() / 255.0);
            });
            if (FAILED(hr))
                return hr;
            *clearColour = {values[0], values[1], values[2], values[3]};
            *clearColourFlag = 1;
        }
        if (option("Clear Emissive") && FAILED(ReadFour("Clear Emissive", ignore)))
            return E_FAIL;
        if (option("Clear Normal") && FAILED(ReadFour("Clear Normal", ignore)))
            return E_FAIL;
        if (option("Clear Depth"))
            *clearDepthFlag = 1;
        if (option("Disabled"))
            *enabled = 0;
        // The name is kept as text and is not looked up at this point.
        if (option("Shadow From "))
            m_reader.ReadQuoted(shadowFrom); // missing: no shadow source named
        // A sweep without a match has not moved past any word, so another would repeat it for
        // ever. This is also where a text that ends before the brace is caught.
        if (!matched)
            return Fail("pass option or '{' expected in pass '%s'", static_cast<const char*>(pass->GetName()));
    }
}

HRESULT SceneScriptParser::ReadPassBody(ScenePass* pass)
{
    m_reader.Advance(1); // the "{"
    // Modifiers gather here until a quoted layer name uses them up. In Disabled 'a' 'b' only a is
    // disabled, because DefineLayer resets the set. Modifiers still waiting at the "}" are
    // dropped.
    PendingLayer pending;
    for (;;)
    {
        m_reader.SkipBlanks();
        if (m_reader.AtEnd())
            return Fail("text ends inside the body of pass '%s'", static_cast<const char*>(pass->GetName()));
        HRESULT hr = S_OK;
        const char next = m_reader.Peek();
        if (next == '}')
        {
            m_reader.Advance(1);
            m_reader.SkipBlanks();
            return S_OK;
        }
        if (next == '\'' || next == '"')
        {
            XString name;
            // A quote has already been seen at the cursor, so ReadQuoted can fail only because the
            // closing one is missing.
            if (!m_reader.ReadQuoted(&name))
                return Fail("text ends inside a layer name of pass '%s'", static_cast<const char*>(pass->GetName()));
            hr = DefineLayer(pass, name, &pending);
        }
        else if (m_reader.Match("Disabled "))
            pending.enabled = 0;
        else if (m_reader.Match("Sort("))
            hr = ReadSort(&pending);
        else if (m_reader.Match("DRMarker"))
        {
            m_reader.SkipBlanks();
            pending.drMarker = m_reader.ReadInteger();
        }
        else if (m_reader.Match("Shared "))
            hr = AddSharedLayer(pass, &pending);
        else if (m_reader.Match("Call Function "))
            hr = AddFunctionCall(pass);
        else if (m_reader.Match("Code"))
        {
            // A code in the body is passed over and reaches no layer.
            XString ignored;
            m_reader.ReadQuoted(&ignored);
        }
        else
            return Fail("layer statement expected in pass '%s'", static_cast<const char*>(pass->GetName()));
        if (FAILED(hr))
            return hr;
    }
}

HRESULT SceneScriptParser::DefineLayer(ScenePass* pass, const XString& name, PendingLayer* pending)
{
    // The pass name is put in front: layer sky of pass Main becomes Main:sky. Passes with
    // different names can therefore use the same short name, and the colon keeps these names apart
    // from shared ones.
    XString fullName = pass->GetName();
    fullName += ":";
    fullName += name;
    auto* layer = new SceneLayer;
    layer->SetName(fullName);
    // The count before AddLayer is the index the new layer will have, so this must come before the
    // layer is added.
    layer->SetIndex(m_script->GetLayerCount());
    layer->SetEnabled(pending->enabled);
    layer->SetSortOrders(pending->sortFirst, pending->sortSecond);
    layer->SetDRMarker(pending->drMarker);
    m_script->AddLayer(layer);
    // By name, as every lookup of a layer: the first layer of that hash is the one drawn.
    pass->AddLayer(static_cast<uint32_t>(m_script->GetLayerIndex(fullName)));
    layer->SetPass(pass);
    *pending = PendingLayer();
    return S_OK;
}

HRESULT SceneScriptParser::AddSharedLayer(ScenePass* pass, PendingLayer* pending)
{
    XString name;
    m_reader.ReadQuoted(&name); // a missing name shares the layer of the empty name
    // The colon marks names built by DefineLayer, so a pass cannot share another pass's own layer
    // through this statement.
    if (name.FindChar(':') >= 0)
        return Fail("shared layer name '%s' contains ':'", static_cast<const char*>(name));
    // The enabled flag belongs to the layer, not to its use in one pass, so disabling it here
    // would affect the other passes that share it.
    if (pending->enabled == 0)
        return Fail("'Disabled ' cannot apply to the shared layer '%s'", static_cast<const char*>(name));
    int32_t index = m_script->GetLayerIndex(name);
    SceneLayer* layer = index >= 0 ? m_script->GetLayer(static_cast<uint32_t>(index)) : nullptr;
    if (layer == nullptr)
    {
        // Made on first use; a layer shared again takes no modifiers.
        layer = new SceneLayer;
        layer->SetName(name);
        index = static_cast<int32_t>(m_script->GetLayerCount());
        layer->SetIndex(static_cast<uint32_t>(index));
        layer->SetDRMarker(pending->drMarker);
        // Only the marker is used up here. Sort orders stay pending for the next layer the pass
        // defines by name.
        pending->drMarker = 0;
        m_script->AddLayer(layer);
    }
    pass->AddLayer(static_cast<uint32_t>(index));
    // A layer has one owner, so the latest pass to share it replaces the earlier one.
    layer->SetPass(pass);
    return S_OK;
}

HRESULT SceneScriptParser::AddFunctionCall(ScenePass* pass)
{
    XString name;
    m_reader.ReadQuoted(&name); // a missing name finds no function
    XString argument;
    // ReadQuoted has skipped the blanks after the name, so the parenthesis need not touch it.
    // Without one, the argument stays empty.
    if (m_reader.Peek() == '(')
    {
        m_reader.Advance(1);
        m_reader.ReadQuoted(&argument);
        if (m_reader.Peek() == ')')
            m_reader.Advance(1); // a missing ")" is accepted
    }
    if (pass->GetLayerCount() == 0)
        return Fail("'Call Function ' before any layer of pass '%s'", static_cast<const char*>(pass->GetName()));
    SceneFunction function = nullptr;
    if (!m_script->FindFunction(name, &function))
        return Fail("no function named '%s' is registered", static_cast<const char*>(name));
    // The call goes to the layer the pass listed last. If that is a shared layer, the call is
    // added to the layer itself and so is seen by the other passes that use it.
    const uint32_t last = pass->GetLayerIndex(pass->GetLayerCount() - 1);
    m_script->GetLayer(last)->AddFunctionCall(function, argument, name);
    return S_OK;
}

HRESULT SceneScriptParser::ReadSort(PendingLayer* pending)
{
    // Each word runs up to the "," or ")" that ends it: a blank before that belongs to it.
    XString first;
    XString second;
    m_reader.SkipBlanks();
    if (!m_reader.ReadUntil(',', &first))
        return Fail("text ends inside 'Sort('");
    m_reader.Advance(1);
    m_reader.SkipBlanks();
    if (!m_reader.ReadUntil(')', &second))
        return Fail("text ends inside 'Sort('");
    m_reader.Advance(1);
    // A failure on the second word leaves the first already stored, which does no harm because the
    // error ends the parsing.
    if (!FindSceneSortOrder(first, &pending->sortFirst))
        return Fail("unknown sort order '%s'", static_cast<const char*>(first));
    if (!FindSceneSortOrder(second, &pending->sortSecond))
        return Fail("unknown sort order '%s'", static_cast<const char*>(second));
    return S_OK;
}

// The search covers the whole script rather than the pass's own list. DefineLayer marks the layer
// it made as owned, but the list may hold an earlier layer of the same hash, so the list alone
// could miss one.
void SceneScriptParser::DisownLayers(const ScenePass* pass)
{
    for (uint32_t i = 0; i < m_script->GetLayerCount(); ++i)
    {
        if (m_script->GetLayer(i)->GetPass() == pass)
            m_script->GetLayer(i)->SetPass(nullptr);
    }
}
