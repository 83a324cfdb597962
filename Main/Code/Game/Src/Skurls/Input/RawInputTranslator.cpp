#include "Skurls/Input/RawInputTranslator.h"

#include <atomic>

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_RawInputTranslator = {
    0x5094CBA3, 0x61C1, 0x429E, {0x9A, 0xB4, 0x2D, 0xC2, 0xD9, 0x0E, 0x8A, 0xAD}};

HUX_GAME_CLASS_RECORD(RawInputTranslator, XServiceClass, Service)

namespace
{
constinit std::atomic<uint32_t> s_lastMethod{RawInputTranslator::kInputMethod_Touch};
}

RawInputTranslator::RawInputTranslator() : PublishedService(GetStaticClass()) {}

uint32_t RawInputTranslator::GetLastInputMethod()
{
    return s_lastMethod.load(std::memory_order_relaxed);
}

void RawInputTranslator::SetLastInputMethod(uint32_t method)
{
    s_lastMethod.store(method, std::memory_order_relaxed);
}
