/*
 * Seeds each RAND generator's 64-bit state from two 32-bit entropy draws; every Next advances that
 * state and mixes it into a fraction.
 */
#include "formula/GdFormulaRandom.h"

#include <random>

TGdFormulaRandom::TGdFormulaRandom()
{
    std::random_device entropy;
    FState = (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy();
}

// The splitmix64 sequence; the top 53 bits make the fraction.
double TGdFormulaRandom::Next()
{
    std::uint64_t z = (FState += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1p-53;
}
