#include "XCtr/HuxContainerArray.h"

constinit HuxContainerArrayManager g_HuxContainerArrayManager;

HuxArrayManager* HuxContainerArray::GetManager()
{
    return &g_HuxContainerArrayManager;
}
