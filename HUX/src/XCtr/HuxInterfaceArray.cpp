#include "XCtr/HuxInterfaceArray.h"

constinit HuxInterfaceArrayManager g_HuxInterfaceArrayManager;

HuxArrayManager* HuxInterfaceArray::GetManager()
{
    return &g_HuxInterfaceArrayManager;
}
