// XResourceTrie<T>: the graphical resource manager's name table of loaded descriptors, the
// engine's trie keyed by each descriptor's GetName. It stores plain pointers: the bundle and
// description-file records own the descriptors, and take them out before they let them go.
#pragma once

#include "XBase/XTrie.h"

template <class T> class XResourceTrie : public xtl::XTrie<T, xtl::GetName>
{
};
