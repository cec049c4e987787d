#pragma once
// Today's date. The system clock honours OMBRY_TODAY=yymmdd so that tests and
// scripted runs are deterministic. Qt-free.
#include <optional>
#include <string>

struct LocalDate
{
    int year = 2000; // four digits
    int month = 1;
    int day = 1;
};

class Clock
{
  public:
    virtual ~Clock() = default;
    virtual LocalDate today() const = 0;
};

// yymmdd with a valid month and day -> the date in 2000..2099; anything else -> nothing.
std::optional<LocalDate> parseTodayText(const std::string& text);

class SystemClock : public Clock
{
  public:
    LocalDate today() const override;
};

class FixedClock : public Clock
{
  public:
    explicit FixedClock(LocalDate date) : m_date(date) {}
    explicit FixedClock(const std::string& yymmdd) : m_date(parseTodayText(yymmdd).value_or(LocalDate{})) {}
    LocalDate today() const override { return m_date; }

  private:
    LocalDate m_date;
};
