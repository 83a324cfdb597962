// The things a crate can hold: 64 contents, each granting an equipment (or Nothing) and, for a
// few, naming the vehicle a vehicle crate delivers; and the weighted list a crate type (and each
// crate) draws its content and quantity from.
#pragma once

#include <cstdint>

namespace HuxScript
{
class Datum;
}

constexpr uint32_t kCrateContentCount = 64;

// The content of that exact name, -1 when none.
int32_t FindCrateContent(const char* name);
// The content's name, empty past the table.
const char* GetCrateContentName(uint32_t content);
// The equipment the content grants; Nothing (50) past the table.
uint32_t GetContentEquipment(uint32_t content);
// The vehicle type the content delivers; 0 for one that names none.
uint32_t GetContentVehicleType(uint32_t content);

class CrateContentList
{
public:
    // The list's saved form: a crate in play keeps it in its own snapshot block.
    struct Data
    {
        uint32_t weights[kCrateContentCount];
        uint32_t ranges[kCrateContentCount][2];
        uint32_t total;
    };
    struct Drawn
    {
        uint32_t content;
        uint32_t quantity;
    };

    CrateContentList();
    CrateContentList(const CrateContentList& other);
    CrateContentList& operator=(const CrateContentList& other);
    virtual ~CrateContentList() = default;

    // All weights 0 (the quantity ranges stay).
    void Reset();
    void SetWeight(uint32_t content, uint32_t weight);
    void SetQuantityRange(uint32_t content, uint32_t min, uint32_t max);
    uint32_t GetWeight(uint32_t content) const;
    uint32_t GetMinQuantity(uint32_t content) const;
    uint32_t GetMaxQuantity(uint32_t content) const;
    // The weights' sum, held at the largest count rather than wrapping to a small one.
    uint32_t GetTotalWeight();
    // A content by weight and a quantity from its range, from the logical random numbers: one
    // draw when the range is a single value, two otherwise. An empty list gives content 0.
    Drawn Draw();

    const Data& GetData() const { return m_data; }
    void SetData(const Data& data);

    // Fills the list from a crate type's section ("Weightings", then the "Frequency" level of
    // the craft value: 0 Few, 1 Some, 2 Lots); a missing section leaves it empty.
    void Load(const HuxScript::Datum* section, uint32_t craftValue);

private:
    Data m_data;
    bool m_dirty = true;
};
