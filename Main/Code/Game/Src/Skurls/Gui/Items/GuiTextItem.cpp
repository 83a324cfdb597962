#include "Skurls/Gui/Items/GuiTextItem.h"

namespace Gui
{
bool TextItemImpl::IsKindOf(Hash type) const
{
    return type == TypeHash(kType_TextItemImpl) || BaseItemImpl::IsKindOf(type);
}

Hash TextItemImpl::GetTypeHash() const
{
    return TypeHash(kType_TextItemImpl);
}
} // namespace Gui
