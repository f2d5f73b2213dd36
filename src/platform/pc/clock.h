#pragma once
// The PC's clock, which DOS function 2Ch reads as the time of day. The host's runs from the local
// time at which it was made and on with the host's steady clock, as a PC's clock ran on from the
// time set at boot: a change of the host's time or of summer time does not make it jump. A test
// puts a clock of its own here.
#include <chrono>
#include <cstdint>

namespace pc {

constexpr uint32_t hundredths_per_day = 24u * 60 * 60 * 100;

class Clock {
  public:
    virtual ~Clock() = default;
    // Hundredths of a second since midnight, below hundredths_per_day.
    virtual uint32_t time_of_day() = 0;
};

class HostClock : public Clock {
  public:
    HostClock();
    uint32_t time_of_day() override;

  private:
    std::chrono::steady_clock::time_point set_at;
    uint32_t set_to = 0;  // hundredths since midnight at set_at
};

}  // namespace pc
