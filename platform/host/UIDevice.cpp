/*
 * Holds the single device record, made on first use.
 */
#include "host/UIDevice.h"

namespace host
{
UIDevice& UIDevice::currentDevice()
{
    static UIDevice device;
    return device;
}
} // namespace host
