#pragma once

#include <cstdint>

// Uniform numbers in [0, 1) for RAND. Each engine owns its generator, so engines share no state;
// the default seed comes from the system's entropy source.
class TGdFormulaRandom {
public:
    TGdFormulaRandom();
    explicit TGdFormulaRandom(std::uint64_t seed) : FState(seed) {}
    double Next();

private:
    std::uint64_t FState;
};
