#include "HUX/src/XRender/draw/DrawTestKit.h"

#include "XS/actions/XSActions.h"

namespace DrawTest
{
namespace
{
// The scene actions are made by class id and nothing else names them: naming the link step
// brings their files, and so their class records, into the program before its start-up runs.
[[maybe_unused]] uint32_t (*const s_linkActions)(HuxClass**, uint32_t) = &XSLinkActions;
} // namespace
} // namespace DrawTest
