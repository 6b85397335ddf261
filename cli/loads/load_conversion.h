// The one conversion of loads into the units asked for (--units): each
// load multiplied by its column's factor, the exact ratio of the column's
// unit to the unit converted into rounded once (core/unit_vocabulary.h),
// so that each converted load is rounded once. A table's rows (unit_plan.h)
// and the single set's six loads (single_set.h) are converted here.
#pragma once

#include <array>
#include <cstddef>

#include "loads.h"
#include "loads/column_units.h"
#include "loads/loads_settings.h"

class LoadConversion {
public:
    // Converts nothing.
    LoadConversion() = default;

    // Converts each load column c from from[c] into the unit of its kind in
    // `into`; a column without a unit keeps its loads as they are.
    LoadConversion(const LoadUnits& from, const UnitPair& into);

    // Converts the forces from from.force and the moments from from.moment.
    LoadConversion(const UnitPair& from, const UnitPair& into);

    // Multiplies each load by the factor of its column.
    void Apply(LoadSet& loads) const {
        if (!converts_) return;
        for (std::size_t c = 0; c < loads.size(); ++c) loads[c] *= factors_[c];
    }

private:
    std::array<double, LoadSet::size()> factors_{1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
    bool converts_ = false;
};
