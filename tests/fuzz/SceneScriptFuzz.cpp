// Scene-script text as the game's service reads it: parsed (the text ends at its first zero
// byte) into a script made at a phone's display size with the host functions registered, then
// listed and resized twice. Whatever the text, every index the script holds must name
// something it owns, and no layer may keep a pass that is gone as its owner.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "SceneScriptFuzzSupport.h"
#include "XRender/scenescript/SceneScript.h"

namespace
{
bool InRange(int32_t index, uint32_t count)
{
    return index == -1 || (index >= 0 && static_cast<uint32_t>(index) < count);
}

bool OwnsPass(const SceneScript& script, const ScenePass* pass)
{
    for (uint32_t i = 0; i < script.GetPassCount(); ++i)
    {
        if (script.GetPass(i) == pass)
            return true;
    }
    return pass == nullptr;
}

void CheckIndices(const SceneScript& script)
{
    for (uint32_t i = 0; i < script.GetCanvasCount(); ++i)
    {
        const SceneCanvas& canvas = *script.GetCanvas(i);
        for (int32_t surface : {canvas.ColourSurface, canvas.DepthSurface, canvas.NormalSurface, canvas.EmissiveSurface})
        {
            if (!InRange(surface, script.GetSurfaceCount()))
                __builtin_trap();
        }
    }
    for (uint32_t i = 0; i < script.GetPassCount(); ++i)
    {
        const ScenePass& pass = *script.GetPass(i);
        if (!InRange(pass.GetCanvasIndex(), script.GetCanvasCount()))
            __builtin_trap();
        for (uint32_t k = 0; k < pass.GetLayerCount(); ++k)
        {
            if (pass.GetLayerIndex(k) >= script.GetLayerCount())
                __builtin_trap();
        }
        if (!OwnsPass(script, pass.GetShadowPass()))
            __builtin_trap();
    }
    for (uint32_t i = 0; i < script.GetLayerCount(); ++i)
    {
        if (!OwnsPass(script, script.GetLayer(i)->GetPass()))
            __builtin_trap();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::RegisterSceneClassesOnce();
    const std::string text = Fuzz::AsString(data, size);
    HuxPtr<SceneScript> script = Fuzz::MakeSceneScript();
    script->Parse(text.c_str());
    CheckIndices(*script);
    script->ToText();
    script->Resize(2048, 1536);
    script->Resize(1136, 640);
    CheckIndices(*script);
    return 0;
}
