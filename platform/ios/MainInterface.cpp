// The application's main interface, what the phone's interface resource says: the first view
// controller is a ViewController whose view is a Metal view.
#include "host/UIApplication.h"

namespace
{
const host::MainInterfaceRecord s_mainInterface("ViewController", "MTKView");
} // namespace
