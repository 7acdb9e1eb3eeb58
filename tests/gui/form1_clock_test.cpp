// The widget against a clock that jumps and a local time that changes its
// offset: the face always shows the real seconds left, by the next tick.
#include <gtest/gtest.h>

#include <QStringList>
#include <chrono>

#include "../core/test_files.h"
#include "core/countdown.h"
#include "core/date_time.h"
#include "program_folder.h"

namespace tavrel {
namespace {

using namespace std::chrono_literals;

class ClockTest : public test::ProgramFolderTest {
 protected:
  void SetClock(const LocalDateTime& local, std::chrono::milliseconds plus = 0ms) {
    fakes.clock.now =
        Clock::TimePoint(std::chrono::seconds(LocalToInstant(local))) + plus;
  }

  // The face's four numbers.
  QStringList Numbers() const { return Face().mid(0, 4); }

  static QStringList Split(std::int64_t seconds) {
    QStringList texts;
    for (const std::string& text : SplitCountdown(seconds)) {
      texts << QString::fromStdString(text);
    }
    return texts;
  }
};

TEST_F(ClockTest, FollowsAClockSetForwardOrBackWithinATick) {
  WriteEvent("n", "2026-06-02   12:00:00");  // a day ahead of the clock
  Form1& w = LoadWidget();
  struct Step {
    const char* name;
    std::chrono::milliseconds jump;  // the second a tick counts included
    std::int32_t remaining;
  };
  const Step steps[] = {
      {"a plain tick", 1s, 86399},
      {"set back an hour", 1s - 1h, 89998},
      {"set back the second a tick counts", 0s, 89998},
      {"set forward a day and a minute", 24h + 1min, 3538},
      {"set back a little", -5s, 3543},
  };
  for (const Step& step : steps) {
    fakes.clock.Advance(step.jump);
    w.Timer1_Timer();
    EXPECT_EQ(Numbers(), Split(step.remaining)) << step.name;
  }
}

TEST_F(ClockTest, TicksWithTheClocksSecondsAgainAfterAJump) {
  WriteEvent("n", "2026-06-02   12:00:00");
  SetClock({2026, 6, 1, 12, 0, 0}, 100ms);
  Form1& w = LoadWidget();
  // Ticks land just after each second of the clock begins.
  EXPECT_EQ(w.Timer1.interval(), 900 + 15);
  w.Timer1.setInterval(1000);
  fakes.clock.Advance(1s);
  w.Timer1_Timer();
  EXPECT_EQ(w.Timer1.interval(), 1000) << "a tick in step is left alone";

  // A pause of 10.4 s: the timer wakes in the middle of a second.
  fakes.clock.Advance(10400ms);
  w.Timer1_Timer();
  EXPECT_EQ(Numbers(), Split(86400 - 11));
  EXPECT_TRUE(w.Timer1.isActive());
  EXPECT_EQ(w.Timer1.interval(), 500 + 15);
}

TEST_F(ClockTest, CountsRealSecondsAcrossDaylightSavingChanges) {
  test::ScopedTimeZone centralEurope(test::kCentralEurope);
  struct Case {
    const char* name;
    LocalDateTime start;
    const char* target;
    QStringList atStart;  // noon to noon, the day the change falls in
    // From the start to the last second before the change, real seconds.
    std::chrono::seconds toChange;
    // One second before the change and at it: the wall clock says an hour
    // more (spring) or less (autumn) is left.
    QStringList beforeChange;
    QStringList atChange;
  };
  const Case cases[] = {
      {"spring forward",
       {2026, 3, 28, 12, 0, 0},
       "2026-03-29   12:00:00",
       {"000", "23", "00", "00"},
       14h - 1s,
       {"000", "09", "00", "01"},
       {"000", "09", "00", "00"}},
      {"fall back",
       {2026, 10, 24, 12, 0, 0},
       "2026-10-25   12:00:00",
       {"001", "01", "00", "00"},
       15h - 1s,
       {"000", "10", "00", "01"},
       {"000", "10", "00", "00"}},
  };
  for (const Case& c : cases) {
    WriteEvent("n", c.target);
    SetClock(c.start);
    Form1& w = LoadWidget();
    EXPECT_EQ(Numbers(), c.atStart) << c.name;
    fakes.clock.Advance(c.toChange);
    w.Timer1_Timer();
    EXPECT_EQ(Numbers(), c.beforeChange) << c.name;
    fakes.clock.Advance(1s);
    w.Timer1_Timer();
    EXPECT_EQ(Numbers(), c.atChange) << c.name;
  }
}

// A machine whose clock is set far ahead (a flat battery, a typo) still
// gets the right count: years past 2262 do not fit in nanoseconds.
TEST_F(ClockTest, CountsRightWithAClockPastTheYear2262) {
  struct Case {
    const char* name;
    const char* target;
    QStringList atStart;
    QStringList afterATick;
    QStringList messages;
  };
  const Case cases[] = {
      {"a day ahead", "2300-06-02   12:00:00", Split(86400), Split(86399), {}},
      {"long over", "2030-01-01   00:00:00", Split(0), Split(0), {"Time's UP!"}},
  };
  for (const Case& c : cases) {
    WriteEvent("n", c.target);
    SetClock({2300, 6, 1, 12, 0, 0});
    Form1& w = LoadWidget();
    EXPECT_EQ(Numbers(), c.atStart) << c.name;
    fakes.clock.Advance(1s);
    w.Timer1_Timer();
    EXPECT_EQ(Numbers(), c.afterATick) << c.name;
    EXPECT_EQ(fakes.messages.texts, c.messages) << c.name;
  }
}

// Further than a 32-bit count of seconds reaches, the face neither stops at
// its largest number nor wraps: it ticks, and the end comes when the clock
// reaches the target.
TEST_F(ClockTest, CountsAndEndsPastA32BitCount) {
  test::ScopedTimeZone utc("UTC0");
  constexpr std::int64_t kFar = (std::int64_t{1} << 31) + 60;
  SetClock({2026, 12, 14, 12, 0, 0});
  const std::time_t start = LocalToInstant({2026, 12, 14, 12, 0, 0});
  WriteEvent("n", "2095-01-01   15:15:08");
  ASSERT_EQ(LocalToInstant({2095, 1, 1, 15, 15, 8}) - start, kFar);
  Form1& w = LoadWidget();
  EXPECT_EQ(Numbers(), (QStringList{"24855", "03", "15", "08"}));
  for (std::int64_t tick = 1; tick <= 3; ++tick) {
    fakes.clock.Advance(1s);
    w.Timer1_Timer();
    EXPECT_EQ(Numbers(), Split(kFar - tick));
  }
  // Decades on, two seconds before the target.
  fakes.clock.Advance(std::chrono::seconds(kFar - 3 - 2));
  for (int tick = 0; tick < 3; ++tick) {
    w.Timer1_Timer();
    fakes.clock.Advance(1s);
  }
  EXPECT_EQ(Numbers(), Split(0));
  EXPECT_TRUE(fakes.messages.texts.isEmpty());
  w.Timer1_Timer();
  EXPECT_EQ(fakes.messages.texts, QStringList{"Time's UP!"});

  // The furthest target the editor writes: every day shown.
  SetClock({2026, 12, 14, 12, 0, 0});
  WriteEvent("n", "9999-12-31   23:59:59");
  LoadWidget();
  EXPECT_EQ(Numbers(), (QStringList{"2912095", "11", "59", "59"}));
}

}  // namespace
}  // namespace tavrel
