#include "Skurls/Screens/FrontEndMarks.h"

namespace
{
int32_t s_returnTarget = 0;
bool s_titleReady = false;
} // namespace

namespace FrontEndMarks
{
int32_t GetReturnTarget()
{
    return s_returnTarget;
}

void SetReturnTarget(int32_t target)
{
    s_returnTarget = target;
}

bool IsTitleReady()
{
    return s_titleReady;
}

void SetTitleReady(bool ready)
{
    s_titleReady = ready;
}

void Reset()
{
    s_returnTarget = 0;
    s_titleReady = false;
}
} // namespace FrontEndMarks
