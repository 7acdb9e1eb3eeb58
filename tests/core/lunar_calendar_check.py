#!/usr/bin/python3
"""Holds the core's lunar calendar against python3-lunardate, the
table-based library its table was made from, on every day of the table's
range and every lunar date of its years, both ways.

Usage: lunar_calendar_check.py DUMP_PROGRAM

DUMP_PROGRAM (tests/core/lunar_calendar_dump.cpp) prints the core's answers;
this script writes the library's answers to the same questions in the same
form and compares them line by line.
"""

import datetime
import subprocess
import sys

from lunardate import LunarDate

# The years the library knows (its documented range: it gives wrong dates,
# not errors, outside them).
FIRST_YEAR, LAST_YEAR = 1900, 2099


def month_days(year, month, leap=False):
    try:
        LunarDate(year, month, 30, leap).toSolarDate()
        return 30
    except ValueError:
        return 29


def iso(date):
    return "%04d-%02d-%02d" % (date.year, date.month, date.day)


def expected_lines():
    first = LunarDate(FIRST_YEAR, 1, 1).toSolarDate()
    last = (LunarDate(LAST_YEAR, 12, 1).toSolarDate()
            + datetime.timedelta(days=month_days(LAST_YEAR, 12) - 1))
    day = datetime.date(FIRST_YEAR - 1, 12, 1)
    while day <= datetime.date(LAST_YEAR + 1, 3, 31):
        answer = "-"
        if first <= day <= last:
            lunar = LunarDate.fromSolarDate(day.year, day.month, day.day)
            answer = "%d %d %d %d" % (lunar.year, lunar.month, lunar.day,
                                      lunar.isLeapMonth)
        yield "G %s %s" % (iso(day), answer)
        day += datetime.timedelta(days=1)
    for year in range(FIRST_YEAR - 1, LAST_YEAR + 2):
        for month in range(1, 13):
            for leap in (0, 1):
                for day in range(1, 31):
                    answer = "-"
                    if FIRST_YEAR <= year <= LAST_YEAR:
                        try:
                            answer = iso(LunarDate(year, month, day, leap).toSolarDate())
                        except ValueError:
                            pass
                    yield "L %d %d %d %d %s" % (year, month, day, leap, answer)


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    actual = subprocess.run([argv[1]], check=True, capture_output=True,
                            text=True).stdout.splitlines()
    expected = list(expected_lines())
    wrong = [(want, got) for want, got in zip(expected, actual) if want != got]
    for want, got in wrong[:20]:
        print("expected %-32s got %s" % (want, got))
    if len(actual) != len(expected):
        print("expected %d lines, got %d" % (len(expected), len(actual)))
    if wrong or len(actual) != len(expected):
        print("%d of %d answers differ from lunardate" % (len(wrong), len(expected)))
        return 1
    print("%d answers agree with lunardate" % len(expected))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
