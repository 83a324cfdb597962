/*
 * Runs the statement loop of the parser and reads surface and canvas statements, handing pass
 * statements to ReadPass. Each reader fills an object held by a unique_ptr and releases it to the
 * script only once it is complete, so an early return leaves no partial object behind. Names are
 * resolved to indexes against what the script holds at that moment, which is why definitions must
 * precede their uses. Errors in the text go through Fail, whose E_FAIL travels up through the
 * readers and ends the loop in Run.
 */
#include "XRender/scenescript/SceneScriptParser.h"

#include <cstdarg>
#include <memory>

#include "XRender/XRenderModule.h"
#include "XRender/scenescript/SceneScript.h"
#include "XRender/scenescript/SceneScriptWords.h"

SceneScriptParser::SceneScriptParser(SceneScript* script, const char* text) : m_script(script), m_reader(text)
{
}

HRESULT SceneScriptParser::Fail(const char* format, ...)
{
    if (!m_failed)
    {
        m_failed = true;
        XString message;
        va_list args;
        va_start(args, format);
        message.FormatV(format, args);
        va_end(args);
        XRenderLogError("SceneScript: line %u: %s", m_reader.GetLine(), static_cast<const char*>(message));
    }
    return E_FAIL;
}

HRESULT SceneScriptParser::Require(const char* keyword)
{
    m_reader.SkipBlanks();
    return m_reader.Match(keyword) ? S_OK : Fail("'%s' expected", keyword);
}

HRESULT SceneScriptParser::Run()
{
    // An empty text holds no statement to read, but validation still decides the result.
    if (m_reader.AtEnd())
        return m_script->Validate();
    HRESULT result = S_OK;
    for (;;)
    {
        m_reader.SkipBlanks();
        HRESULT hr;
        // No opening is a prefix of another, so the order of these tests is free. The blanks
        // inside an opening must match exactly: two spaces after Define match nothing.
        if (m_reader.Match("Define Surface "))
            hr = ReadSurface();
        else if (m_reader.Match("Define Deferred_Canvas"))
            hr = ReadCanvas(true);
        else if (m_reader.Match("Define Canvas "))
            hr = ReadCanvas(false);
        else if (m_reader.Match("Define Pass "))
            hr = ReadPass();
        else
            return Fail("unrecognised statement"); // nothing is validated
        if (FAILED(hr))
        {
            result = hr;
            break;
        }
        // Each statement has read the blanks and comments after it.
        if (m_reader.AtEnd())
            break;
    }
    const HRESULT validated = m_script->Validate();
    // A validation failure takes precedence over the statement's error; if validation passes, the
    // statement's error is still returned.
    return FAILED(validated) ? validated : result;
}

HRESULT SceneScriptParser::ReadSurface()
{
    auto surface = std::make_unique<SceneSurface>();
    if (!m_reader.ReadQuoted(&surface->Name))
        return Fail("surface name expected");
    // References find a surface by name alone, so a second one of the same name is refused.
    if (m_script->FindSurface(surface->Name) != nullptr)
        return Fail("a surface named '%s' exists already", static_cast<const char*>(surface->Name));
    if (FAILED(Require("Format ")))
        return E_FAIL;
    XString format;
    if (!m_reader.ReadQuoted(&format))
        return Fail("format name expected");
    ImageFormat value;
    if (!FindSceneFormat(format, &value))
        return Fail("unknown format '%s'", static_cast<const char*>(format));
    surface->Format = value;
    if (FAILED(Require("Width ")))
        return E_FAIL;
    m_reader.SkipBlanks();
    // The evaluator works on the raw text at the cursor and answers how many characters it used,
    // which Advance then passes over. The display width is handed in for the evaluation.
    m_reader.Advance(surface->EvaluateWidth(m_reader.Position(), m_script->GetDisplayWidth()));
    if (FAILED(Require("Height ")))
        return E_FAIL;
    m_reader.SkipBlanks();
    m_reader.Advance(surface->EvaluateHeight(m_reader.Position(), m_script->GetDisplayHeight()));

    // The options, each once and in this order.
    struct FilterOption
    {
        const char* keyword;
        uint32_t* filter;
    };
    const FilterOption filters[] = {{"MinFilter", &surface->MinFilter}, {"MagFilter", &surface->MagFilter}};
    // One pass over the table fixes the order. After a MagFilter, a MinFilter is no longer looked
    // for; the surface ends there and Run fails on the word as an unrecognised statement.
    for (const FilterOption& option : filters)
    {
        m_reader.SkipBlanks();
        if (!m_reader.Match(option.keyword))
            continue;
        XString value;
        if (!m_reader.ReadQuoted(&value))
            return Fail("quoted value expected after '%s'", option.keyword);
        // A quoted value other than these two words is accepted and leaves the filter as it was.
        if (value.Compare("Nearest") == 0)
            *option.filter = SceneSurface::kFilterNearest;
        else if (value.Compare("Linear") == 0)
            *option.filter = SceneSurface::kFilterLinear;
    }
    m_reader.SkipBlanks();
    if (m_reader.Match("Clamp"))
    {
        XString value;
        if (!m_reader.ReadQuoted(&value))
            return Fail("quoted value expected after 'Clamp'");
        if (value.Compare("True") == 0)
            surface->Clamp = 1;
        else if (value.Compare("False") == 0)
            surface->Clamp = 0;
    }
    m_reader.SkipBlanks();
    if (m_reader.Match("ESRamOffset"))
    {
        m_reader.SkipBlanks();
        surface->ESRamOffset = m_reader.ReadInteger();
    }
    m_reader.SkipBlanks();
    // This bare word selects the colour space; the filter value of the same spelling is quoted and
    // was consumed above.
    if (m_reader.Match("Linear"))
        surface->ColourSpace = 0;
    m_reader.SkipBlanks();
    if (m_reader.Match("CPUAlloc"))
        surface->CPUAlloc = 1;
    // Run tests for the end of the text straight after a statement. Without this skip, a final
    // line feed would start another round and fail as an unrecognised statement.
    m_reader.SkipBlanks();
    m_script->AddSurface(surface.release());
    return S_OK;
}

HRESULT SceneScriptParser::ReadSurfaceReference(const char* keyword, int32_t* index)
{
    if (FAILED(Require(keyword)))
        return E_FAIL;
    m_reader.SkipBlanks();
    // Only the bare word means no surface; a quoted 'None' is looked up like any other name.
    if (m_reader.Match("None"))
    {
        *index = -1;
        return S_OK;
    }
    XString name;
    if (!m_reader.ReadQuoted(&name))
        return Fail("surface name or None expected after '%s'", keyword);
    *index = m_script->GetSurfaceIndex(name);
    if (*index < 0)
        return Fail("no surface named '%s'", static_cast<const char*>(name));
    return S_OK;
}

HRESULT SceneScriptParser::ReadCanvas(bool deferred)
{
    auto canvas = std::make_unique<SceneCanvas>();
    canvas->Deferred = deferred ? 1 : 0;
    if (!m_reader.ReadQuoted(&canvas->Name))
        return Fail("canvas name expected");
    if (m_script->FindCanvas(canvas->Name) != nullptr)
        return Fail("a canvas named '%s' exists already", static_cast<const char*>(canvas->Name));
    if (deferred)
    {
        // The four references are required in this order, and the first failure stops the rest
        // from being read. The diffuse surface uses ColourSurface, so code that sizes a pass by
        // that field works for both kinds of canvas.
        if (FAILED(ReadSurfaceReference("Diffuse ", &canvas->ColourSurface)) ||
            FAILED(ReadSurfaceReference("Normal ", &canvas->NormalSurface)) ||
            FAILED(ReadSurfaceReference("Emissive ", &canvas->EmissiveSurface)) ||
            FAILED(ReadSurfaceReference("Depth ", &canvas->DepthSurface)))
            return E_FAIL;
    }
    else
    {
        if (FAILED(ReadSurfaceReference("Colour ", &canvas->ColourSurface)))
            return E_FAIL;
        m_reader.SkipBlanks();
        // NoResolve applies to the reference just read, so it is looked for before the next
        // keyword is required.
        if (m_reader.Match("NoResolve"))
            canvas->ResolveColour = 0;
        if (FAILED(ReadSurfaceReference("Depth ", &canvas->DepthSurface)))
            return E_FAIL;
        m_reader.SkipBlanks();
        if (m_reader.Match("NoResolve"))
            canvas->ResolveDepth = 0;
    }
    m_reader.SkipBlanks();
    m_script->AddCanvas(canvas.release());
    return S_OK;
}
