// SceneScriptParser: reads scene-script text into a script, front to back, one statement at a
// time ("Define Surface ", "Define Deferred_Canvas", "Define Canvas ", "Define Pass "), and
// appends each surface, canvas, layer and pass as soon as it is complete; names used by a
// statement must have been defined before it. The first error ends the reading and is logged
// with its line. Made by SceneScript::Parse for one call.
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"
#include "XRender/scenescript/SceneScriptReader.h"

class SceneScript;
class ScenePass;
struct SceneColour;
struct SceneViewport;

class SceneScriptParser
{
public:
    SceneScriptParser(SceneScript* script, const char* text);

    // 0 when the whole text was read and validation passed; E_FAIL otherwise. An unrecognised
    // statement skips validation; any other error still validates what was read.
    HRESULT Run();

private:
    // What a layer statement of a pass body takes from the modifiers before it.
    struct PendingLayer
    {
        uint8_t enabled = 1;
        uint32_t sortFirst = 0;
        uint32_t sortSecond = 1;
        int32_t drMarker = 0;
    };

    HRESULT ReadSurface();
    HRESULT ReadCanvas(bool deferred);
    HRESULT ReadSurfaceReference(const char* keyword, int32_t* index);

    // The pass statement, in its own file.
    HRESULT ReadPass();
    HRESULT ReadPassHeader(ScenePass* pass, int16_t* canvasWidth, int16_t* canvasHeight);
    HRESULT ReadPassOptions(ScenePass* pass, int16_t canvasWidth, int16_t canvasHeight, SceneColour* clearColour,
                            uint8_t* clearColourFlag, uint8_t* clearDepthFlag, SceneViewport* viewport,
                            uint8_t* enabled, XString* shadowFrom);
    // Four components of a parenthesised option; read(i) reads component i at the position.
    template <class ReadComponent> HRESULT ReadFour(const char* option, ReadComponent&& read);
    HRESULT ReadPassBody(ScenePass* pass);
    HRESULT DefineLayer(ScenePass* pass, const XString& name, PendingLayer* pending);
    HRESULT AddSharedLayer(ScenePass* pass, PendingLayer* pending);
    HRESULT AddFunctionCall(ScenePass* pass);
    HRESULT ReadSort(PendingLayer* pending);
    // Forgets the pass in every layer that names it as owner: a failed pass is deleted.
    void DisownLayers(const ScenePass* pass);

    // Skips blanks and comments, then requires keyword.
    HRESULT Require(const char* keyword);
    // Logs the error once, with the current line; answers E_FAIL.
    HRESULT Fail(const char* format, ...) __attribute__((format(printf, 2, 3)));

    SceneScript* m_script;
    SceneScriptReader m_reader;
    bool m_failed = false;
};
