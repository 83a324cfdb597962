#include "ui/Widgets/cIP2_2DTxt.h"

void cIP2_2DTxt::Reset()
{
    cIP2_2DP::Reset();
    m_text.clear();
}
