#include "WorldSystem/Runtime/WS_RSGNodeText.h"

WS_RSGNodeText* WS_RSGNodeText::Clone() const
{
    return MakeCopy(*this);
}
