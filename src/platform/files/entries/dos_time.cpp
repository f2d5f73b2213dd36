#include "platform/files/entries/dos_time.h"

#include <algorithm>

namespace files {

namespace {

constexpr int first_year = 1980;
constexpr int last_year = 2107;

PackedTime pack_fields(int year, int month, int day, int hour, int minute, int second) {
    PackedTime packed;
    packed.date = static_cast<uint16_t>(((year - first_year) << 9) | (month << 5) | day);
    packed.time = static_cast<uint16_t>((hour << 11) | (minute << 5) | (second / 2));
    return packed;
}

constexpr int month_days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr std::time_t seconds_per_day = 86400;

int days_in_month(int year, int month) {
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : month_days[month - 1];
}

bool same_fields(const std::tm& a, const std::tm& b) {
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday &&
           a.tm_hour == b.tm_hour && a.tm_min == b.tm_min && a.tm_sec == b.tm_sec;
}

long offset_at(std::time_t host_time, std::tm& parts) {
    return localtime_r(&host_time, &parts) != nullptr ? parts.tm_gmtoff : -1;
}

// The host time of local fields, as mktime finds it. mktime looks at the zone file again on
// every call; localtime_r reads it once. Where the zone's offset is the same from a day before
// to a day after, the fields have exactly one host time and localtime_r shows it; only near a
// change of the offset is mktime asked.
std::time_t local_host_time(std::tm parts) {
    std::tm as_utc = parts;
    std::time_t fields_time = timegm(&as_utc);
    std::tm seen{};
    std::tm around{};
    long offset = offset_at(fields_time, seen);
    std::time_t host_time = fields_time - offset;
    if (offset_at(host_time, seen) == offset && same_fields(seen, parts) &&
        offset_at(host_time - seconds_per_day, around) == offset &&
        offset_at(host_time + seconds_per_day, around) == offset) {
        return host_time;
    }
    parts.tm_isdst = -1;
    return std::mktime(&parts);
}

}  // namespace

PackedTime pack_time(std::time_t host_time) {
    std::tm parts{};
    if (localtime_r(&host_time, &parts) == nullptr) return pack_fields(first_year, 1, 1, 0, 0, 0);
    int year = parts.tm_year + 1900;
    if (year < first_year) return pack_fields(first_year, 1, 1, 0, 0, 0);
    if (year > last_year) return pack_fields(last_year, 12, 31, 23, 59, 58);
    return pack_fields(year, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min,
                       std::min(parts.tm_sec, 59));
}

std::time_t unpack_time(uint16_t date, uint16_t time) {
    int year = first_year + (date >> 9);
    int month = std::clamp((date >> 5) & 0x0F, 1, 12);
    int day = std::clamp(date & 0x1F, 1, days_in_month(year, month));
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = std::min(time >> 11, 23);
    parts.tm_min = std::min((time >> 5) & 0x3F, 59);
    parts.tm_sec = std::min((time & 0x1F) * 2, 58);
    return local_host_time(parts);
}

}  // namespace files
