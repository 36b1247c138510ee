/*
 * Stores a set of enumerators as a 32-bit mask in which enumerator n is the bit 1 << n.
 * Membership, union, intersection and difference are each a single bitwise operation, and equality
 * compares the masks.
 */
#pragma once

#include <cstdint>
#include <initializer_list>

// A small set of enumerators, in the manner of a Pascal "set of": each enumerator is a bit.
// Enumerators must be plain values 0..31.
template <typename Enum>
class TGdSet {
public:
    constexpr TGdSet() = default;
    constexpr TGdSet(std::initializer_list<Enum> items)
    {
        for (Enum item : items) Include(item);
    }

    // The mask is taken as given; bits with no enumerator stay, and they count for Empty and for
    // equality.
    static constexpr TGdSet FromBits(std::uint32_t bits) { TGdSet s; s.FBits = bits; return s; }
    constexpr std::uint32_t Bits() const { return FBits; }

    constexpr bool Contains(Enum item) const { return (FBits & Bit(item)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr TGdSet& Include(Enum item) { FBits |= Bit(item); return *this; }
    constexpr TGdSet& Exclude(Enum item) { FBits &= ~Bit(item); return *this; }
    constexpr TGdSet& Set(Enum item, bool on) { return on ? Include(item) : Exclude(item); }

    friend constexpr TGdSet operator|(TGdSet a, TGdSet b) { return FromBits(a.FBits | b.FBits); }
    friend constexpr TGdSet operator&(TGdSet a, TGdSet b) { return FromBits(a.FBits & b.FBits); }
    // Clears b's bits: {0,1,2} - {1} leaves bits 0 and 2, which is mask 5.
    friend constexpr TGdSet operator-(TGdSet a, TGdSet b) { return FromBits(a.FBits & ~b.FBits); }
    friend constexpr bool operator==(TGdSet a, TGdSet b) = default;

private:
    static constexpr std::uint32_t Bit(Enum item) { return std::uint32_t{1} << static_cast<unsigned>(item); }
    std::uint32_t FBits = 0;
};
