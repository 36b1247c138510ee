#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The positions of the six page margins.
enum class TGdMarginIndex : std::uint8_t { miLeft, miTop, miRight, miBottom, miHeader, miFooter };

// The six margins of a printed page in millimetres. The header margin is the height of the header
// band below the top margin, the footer margin the height of the footer band above the bottom one.
class TGdPageMargins {
public:
    static constexpr std::size_t Count = 6;
    static constexpr double DefaultMarginMM = 12.7; // half an inch

    double Get(TGdMarginIndex Index) const { return FMarginsMM.at(static_cast<std::size_t>(Index)); }
    void Set(TGdMarginIndex Index, double MM) { FMarginsMM.at(static_cast<std::size_t>(Index)) = MM; }

    double GetLeftMarginMM() const { return Get(TGdMarginIndex::miLeft); }
    double GetTopMarginMM() const { return Get(TGdMarginIndex::miTop); }
    double GetRightMarginMM() const { return Get(TGdMarginIndex::miRight); }
    double GetBottomMarginMM() const { return Get(TGdMarginIndex::miBottom); }
    double GetHeaderMarginMM() const { return Get(TGdMarginIndex::miHeader); }
    double GetFooterMarginMM() const { return Get(TGdMarginIndex::miFooter); }
    void SetLeftMarginMM(double MM) { Set(TGdMarginIndex::miLeft, MM); }
    void SetTopMarginMM(double MM) { Set(TGdMarginIndex::miTop, MM); }
    void SetRightMarginMM(double MM) { Set(TGdMarginIndex::miRight, MM); }
    void SetBottomMarginMM(double MM) { Set(TGdMarginIndex::miBottom, MM); }
    void SetHeaderMarginMM(double MM) { Set(TGdMarginIndex::miHeader, MM); }
    void SetFooterMarginMM(double MM) { Set(TGdMarginIndex::miFooter, MM); }

    friend bool operator==(const TGdPageMargins&, const TGdPageMargins&) = default;

private:
    std::array<double, Count> FMarginsMM{DefaultMarginMM, DefaultMarginMM, DefaultMarginMM,
                                         DefaultMarginMM, DefaultMarginMM, DefaultMarginMM};
};
