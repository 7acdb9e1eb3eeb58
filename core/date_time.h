// Local date-times: the strict text-to-date conversion and the passage from
// a local wall-clock time to a real instant.
#pragma once

#include <ctime>
#include <optional>
#include <string_view>

namespace tavrel {

struct LocalDateTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

// Reads a date and an optional time: "2010-05-01   08:30:00" as the editor
// writes it, and the forms people write by hand ("2010/5/1 8:30",
// "2010.05.01"): year first, one separator ("-", "/" or ".") used twice,
// one- or two-digit month and day, blanks before a time of h:mm or h:mm:ss.
// Dates the calendar lacks give no value. Hour 24, minute 60 and second 60
// are carried into the next day, hour or minute (24:00:00 is the midnight
// that ends the day), so the result always holds a normal time.
std::optional<LocalDateTime> ParseDateTime(std::string_view text);

// The instant that the local time zone's rules give the wall-clock time. A
// time that a daylight-saving change skips or repeats resolves to the later
// of its candidate instants.
std::time_t LocalToInstant(const LocalDateTime& local);

// The wall-clock time the local time zone shows at `instant`.
LocalDateTime InstantToLocal(std::time_t instant);

}  // namespace tavrel
