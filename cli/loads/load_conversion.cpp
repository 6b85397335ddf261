#include "loads/load_conversion.h"

LoadConversion::LoadConversion(const LoadUnits& from, const UnitPair& into) : converts_(true) {
    for (std::size_t c = 0; c < factors_.size(); ++c) {
        if (from[c]) factors_[c] = ConversionFactor(from[c]->unit, into.Of(c).unit);
    }
}

LoadConversion::LoadConversion(const UnitPair& from, const UnitPair& into)
    : LoadConversion(LoadUnits{from.force, from.force, from.force, from.moment, from.moment, from.moment}, into) {}
