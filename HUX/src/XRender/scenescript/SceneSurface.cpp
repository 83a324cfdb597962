#include "XRender/scenescript/SceneSurface.h"

#include <string>

#include "XRender/scenescript/SceneSize.h"

namespace
{
uint32_t Evaluate(const char* text, int32_t dimension, int16_t* size, XString* expression, uint8_t* relative)
{
    const SceneSize result = EvaluateSize(text, dimension);
    // The text may be the expression's own storage (a resize), so copy it before replacing it.
    const std::string written(text, result.Length);
    *size = result.Size;
    *expression = written.c_str();
    *relative = result.Relative ? 1 : 0;
    return result.Length;
}
} // namespace

uint32_t SceneSurface::EvaluateWidth(const char* text, int32_t displayWidth)
{
    return Evaluate(text, displayWidth, &Width, &WidthText, &RelativeSize);
}

uint32_t SceneSurface::EvaluateHeight(const char* text, int32_t displayHeight)
{
    return Evaluate(text, displayHeight, &Height, &HeightText, &RelativeSize);
}
