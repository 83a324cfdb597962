#include "Skurls/Input/RawInputTranslator.h"

#include <atomic>

namespace
{
constinit std::atomic<uint32_t> s_lastMethod{RawInputTranslator::kInputMethod_Touch};
}

uint32_t RawInputTranslator::GetLastInputMethod()
{
    return s_lastMethod.load(std::memory_order_relaxed);
}

void RawInputTranslator::SetLastInputMethod(uint32_t method)
{
    s_lastMethod.store(method, std::memory_order_relaxed);
}
