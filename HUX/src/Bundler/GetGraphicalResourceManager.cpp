#include "Bundler/GetGraphicalResourceManager.h"

#include "XBase/Huxmo.h"

namespace
{
// The graphical resource manager's class id; the manager registers its class under it.
const CLSID kGraphicalResourceManagerId = {
    0xD22C035C, 0xEE5A, 0x42E1, {0xB2, 0xBF, 0x33, 0x62, 0x94, 0x3D, 0xBE, 0x5B}};
} // namespace

IXUnknown* GetGraphicalResourceManager()
{
    return Huxmo::GetInstance()->GetSingleton(&kGraphicalResourceManagerId);
}
