#pragma once

// Date-times are day numbers: whole days since 1899-12-30, the time of day as the fraction.
using TDateTime = double;

// The current date and time, injected so that every result is reproducible in tests.
class IGdClock {
public:
    virtual ~IGdClock() = default;
    virtual TDateTime Now() const = 0;
    TDateTime Today() const;
};

// The machine's local clock, for the application.
class TGdSystemClock final : public IGdClock {
public:
    TDateTime Now() const override;
};
