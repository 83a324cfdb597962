/*
 * Loads a script tree once into a function-local static and answers title, text and image queries
 * by child index. A failed look-up of any kind collapses into an empty string.
 */
#include "Skurls/Gui/FrontEnd/HowToPlay.h"

#include "HuxScript/Datum.h"
#include "XBase/HuxPtr.h"

namespace
{
struct Pages
{
    HuxPtr<HuxScript::Datum> root;
    bool loaded = false;
};

Pages& ThePages()
{
    static Pages pages;
    return pages;
}

XString Field(uint32_t page, const char* name)
{
    const Pages& pages = ThePages();
    if (!pages.loaded || !pages.root || page >= pages.root->GetChildCount())
        return XString();
    const HuxScript::Datum* field = pages.root->GetChild(page)->Find(name);
    const char* value = field != nullptr ? field->GetValueText() : nullptr;
    return value != nullptr ? XString(value) : XString();
}
} // namespace

namespace HowToPlay
{
void Load()
{
    if (ThePages().loaded)
        return;
    const HuxPtr<HuxScript::Datum> file = HuxScript::Datum::Load(kPath);
    Load(file.Get());
}

void Load(HuxScript::Datum* file)
{
    Pages& pages = ThePages();
    if (pages.loaded)
        return;
    pages.root = file;
    // Set even when the file is null, so a failed read is remembered and not tried again until
    // Reset.
    pages.loaded = true;
}

int32_t GetPageCount()
{
    const Pages& pages = ThePages();
    // A file that was read but has no children gives 0, which callers can tell from the -1 of a
    // null root.
    return pages.root ? int32_t(pages.root->GetChildCount()) : -1;
}

XString GetPageTitle(uint32_t page)
{
    return Field(page, "Title");
}

XString GetPageText(uint32_t page)
{
    return Field(page, "Text");
}

XString GetPageImage(uint32_t page)
{
    return Field(page, "Image");
}

void Reset()
{
    Pages& pages = ThePages();
    pages.root.Reset();
    pages.loaded = false;
}
} // namespace HowToPlay
