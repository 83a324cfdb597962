// cIP2_StyleGuide: the widgets' looks, read once from the UI system folder's "styleguide.txt":
// per item type (7000 to 7999) up to 100 named styles in the order they were read. A widget
// finds the style its m_Style names under its own type, then the states it knows by name.
// Owned by the 2D system; main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/Items/cIP2_Style.h"

class cIP2_StyleGuide
{
public:
    static constexpr uint32_t kFirstType = 7000;
    static constexpr uint32_t kRowCount = 1000;
    static constexpr uint32_t kMaxStylesPerRow = 100;
    // Longer lines are cut here.
    static constexpr uint32_t kMaxLine = 2047;

    cIP2_StyleGuide() = default;
    cIP2_StyleGuide(const cIP2_StyleGuide&) = delete;
    cIP2_StyleGuide& operator=(const cIP2_StyleGuide&) = delete;

    // Once: reads the file (null: the UI system folder's "styleguide.txt"); true when it was
    // read. A second call after a success answers true and reads nothing.
    bool Load(const char* path = nullptr);
    bool IsLoaded() const { return m_bLoaded; }
    void Clear();

    // The first style of the type's row with that name (case-sensitive), or null.
    const cIP2_Style* FindStyle(uint32_t type, const char* name) const;
    static const cIP2_StyleState* FindState(const cIP2_Style* style, const char* name);
    // Adds the style to the type's row under the name; false (the style not taken) when the
    // row has the name already, is full, or the type has no row.
    bool AddStyle(uint32_t type, const std::string& name, std::unique_ptr<cIP2_Style>& style);

    // The text form of the file, as Load reads it.
    void Parse(const char* data, int32_t length);

private:
    struct SoundSet
    {
        std::string name;
        std::string select;
        std::string highlight;
    };
    struct Reader;

    bool m_bLoaded = false;
    std::vector<std::unique_ptr<cIP2_Style>> m_rows[kRowCount];
};
