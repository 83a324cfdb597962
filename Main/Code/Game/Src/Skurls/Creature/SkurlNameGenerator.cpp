/*
 * Builds its pool by cutting one translated text at its commas inside a single private buffer, so
 * the name table holds pointers into that buffer and owns no strings itself. The static calls
 * reach the pool through Instance, which builds it on first use. Names come out by stepping along
 * a table shuffled once per pool, so none comes round again before the whole table has been used.
 * After a release the next call builds and shuffles anew.
 */
#include "Skurls/Creature/SkurlNameGenerator.h"

#include <cstring>

#include "Skurls/Gui/Gui.h"
#include "XBase/HuxClock.h"
#include "XBase/XRandom.h"

namespace
{
SkurlNameGenerator* s_instance = nullptr;

// Holds the instance's reference until the process ends.
struct ExitRelease
{
    ~ExitRelease() { SkurlNameGenerator::ReleaseInstance(); }
} s_exitRelease;
} // namespace

SkurlNameGenerator::~SkurlNameGenerator()
{
    delete[] m_names;
    delete[] m_buffer;
}

SkurlNameGenerator* SkurlNameGenerator::Instance()
{
    if (s_instance == nullptr)
    {
        SkurlNameGenerator* made = new SkurlNameGenerator;
        made->AddRef();
        s_instance = made;
        made->BuildPool();
    }
    return s_instance;
}

void SkurlNameGenerator::ReleaseInstance()
{
    SkurlNameGenerator* held = s_instance;
    s_instance = nullptr;
    if (held != nullptr)
        held->Release();
}

void SkurlNameGenerator::BuildPool()
{
    const XString text = Gui::Translate(kNamesKey);
    const char* source = static_cast<const char*>(text);
    if (source == nullptr)
        source = "";
    const size_t length = std::strlen(source);

    // One more name than commas, so an empty text still gives one empty name and the modulo in
    // GetRandomName has no zero divisor.
    m_count = 1;
    for (size_t i = 0; i < length; ++i)
        if (source[i] == ',')
            ++m_count;

    m_buffer = new char[length + 1];
    std::memcpy(m_buffer, source, length + 1);

    // Not the game's logical stream: the order is the user's, never part of a snapshot.
    XRandom random;
    random.Seed(uint32_t(HuxGetTickCount()));

    m_names = new const char*[m_count];
    m_names[0] = m_buffer;
    char* cursor = m_buffer;
    for (uint32_t i = 1; i < m_count; ++i)
    {
        cursor = std::strchr(cursor, ',');
        *cursor = '\0';
        ++cursor;
        // With i = 2, j is 0, 1 or 2: the name at j moves to the end and the new one takes its
        // place.
        const uint32_t j = random.GetRandU() % (i + 1);
        m_names[i] = m_names[j];
        m_names[j] = cursor;
    }
    m_next = 0;
}

XString SkurlNameGenerator::GetRandomName()
{
    SkurlNameGenerator* pool = Instance();
    XString name(pool->m_names[pool->m_next]);
    pool->m_next = (pool->m_next + 1) % pool->m_count;
    return name;
}

bool SkurlNameGenerator::IsRandomName(const char* name)
{
    if (name == nullptr)
        return false;
    SkurlNameGenerator* pool = Instance();
    for (uint32_t i = 0; i < pool->m_count; ++i)
        if (std::strcmp(pool->m_names[i], name) == 0)
            return true;
    return false;
}
