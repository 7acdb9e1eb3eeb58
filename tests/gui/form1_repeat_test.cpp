// The widget with Repeat.ini beside Time.ini: an event that comes back ends
// as any event does, then counts to its next occurrence; one that counts
// after its end counts up; a bad file costs only itself.
#include <gtest/gtest.h>

#include <QStringList>
#include <chrono>

#include "core/repeat_file.h"
#include "program_folder.h"

namespace tavrel {
namespace {

using namespace std::chrono_literals;

const QString kEnd = QStringLiteral("已经结束");

class RepeatTest : public test::ProgramFolderTest {
 protected:
  void SetClock(const LocalDateTime& local) {
    fakes.clock.now = Clock::TimePoint(std::chrono::seconds(LocalToInstant(local)));
  }
  void WriteRepeat(Repeat rule, bool countAfterEnd = false) {
    ASSERT_TRUE(WriteRepeatFile(dir.path(), {rule, countAfterEnd}));
  }
  // From one second before the target: the zeros, then the end a tick later.
  void TickToTheEnd(Form1& w) {
    for (int i = 0; i < 2; ++i) {
      fakes.clock.Advance(1s);
      w.Timer1_Timer();
    }
  }
  void ExpectCounting(const Form1& w, const char* name) {
    EXPECT_TRUE(w.Timer1.isActive()) << name;
    EXPECT_FALSE(w.Timer2.isActive()) << name;
  }
};

TEST_F(RepeatTest, EndsWithItsMessageThenCountsToTheNextOccurrence) {
  struct Case {
    const char* name;
    Repeat rule;
    const char* target;  // one second after the clock
    QStringList afterEnd;
  };
  // The clock at the end's tick is 12:00:02, a second past the target.
  const Case cases[] = {
      {"daily", Repeat::Daily, "2026-06-01   12:00:01", {"000", "23", "59", "59", "n"}},
      {"weekly", Repeat::Weekly, "2026-06-01   12:00:01", {"006", "23", "59", "59", "n"}},
      {"yearly: the same day next year",
       Repeat::Yearly,
       "2026-06-01   12:00:01",
       {"364", "23", "59", "59", "n"}},
  };
  for (const Case& c : cases) {
    SetClock({2026, 6, 1, 12, 0, 0});
    WriteEvent("n", c.target);
    WriteRepeat(c.rule);
    fakes.messages.texts.clear();
    Form1& w = LoadWidget();
    EXPECT_EQ(Face(), (QStringList{"000", "00", "00", "01", "n"})) << c.name;
    TickToTheEnd(w);
    EXPECT_EQ(fakes.messages.texts, QStringList{"Time's UP!"}) << c.name;
    EXPECT_EQ(Face(), c.afterEnd) << c.name;
    ExpectCounting(w, c.name);
    fakes.clock.Advance(1s);
    w.Timer1_Timer();
    EXPECT_EQ(Face().mid(3), (QStringList{"58", "n"})) << c.name;
  }
}

TEST_F(RepeatTest, AMonthlyThirtyFirstEndsOnTheLastDayOfShorterMonths) {
  SetClock({2026, 5, 31, 12, 0, 0});
  WriteEvent("n", "2026-05-31   12:00:01");
  WriteRepeat(Repeat::Monthly);
  Form1& w = LoadWidget();
  TickToTheEnd(w);
  // To 30 June 12:00:01.
  EXPECT_EQ(Face(), (QStringList{"029", "23", "59", "59", "n"}));

  // That occurrence is an end of its own, with its own message; then 31 July.
  SetClock({2026, 6, 30, 12, 0, 0});
  TickToTheEnd(w);
  EXPECT_EQ(fakes.messages.texts, (QStringList{"Time's UP!", "Time's UP!"}));
  EXPECT_EQ(Face(), (QStringList{"030", "23", "59", "59", "n"}));
  ExpectCounting(w, "after the second end");
}

TEST_F(RepeatTest, APassedOccurrenceIsNotAnnouncedAtStart) {
  WriteEvent("n", "2026-01-01   00:00:00");
  WriteRepeat(Repeat::Yearly);
  Form1& w = LoadWidget();
  // From 1 June 12:00 to 1 January 2027.
  EXPECT_EQ(Face(), (QStringList{"213", "12", "00", "00", "n"}));
  fakes.clock.Advance(1s);
  w.Timer1_Timer();
  EXPECT_EQ(Face(), (QStringList{"213", "11", "59", "59", "n"}));
  EXPECT_TRUE(fakes.messages.texts.isEmpty());
}

TEST_F(RepeatTest, CountsUpAfterTheEndWhenAsked) {
  WriteEvent("n", "2026-06-01   12:00:01");
  WriteRepeat(Repeat::None, true);
  Form1& w = LoadWidget();
  TickToTheEnd(w);
  EXPECT_EQ(fakes.messages.texts, QStringList{"Time's UP!"});
  EXPECT_EQ(Face(), (QStringList{"000", "00", "00", "01", "n"}));
  ExpectCounting(w, "after the end");
  fakes.clock.Advance(1s);
  w.Timer1_Timer();
  EXPECT_EQ(Face(), (QStringList{"000", "00", "00", "02", "n"}));
  fakes.clock.Advance(25h);
  w.Timer1_Timer();
  EXPECT_EQ(Face(), (QStringList{"001", "01", "00", "02", "n"}));

  // Shown again: the count goes on up from the event at once, without the
  // end's message.
  w.Form_Activate();
  EXPECT_EQ(Face(), (QStringList{"001", "01", "00", "02", "n"}));
  fakes.clock.Advance(1s);
  w.Timer1_Timer();
  EXPECT_EQ(Face(), (QStringList{"001", "01", "00", "03", "n"}));
  EXPECT_EQ(fakes.messages.texts.size(), 1);
}

TEST_F(RepeatTest, ABadRepeatFileCostsOnlyItself) {
  WriteEvent("n", "2026-06-01   12:00:01");
  dir.Write("Repeat.ini", "每年\r\nFalse\r\n");
  Form1& w = LoadWidget();
  ASSERT_EQ(fakes.messages.texts.size(), 1) << "told once, at start and activation";
  EXPECT_TRUE(fakes.messages.texts[0].contains("Repeat.ini"));
  EXPECT_EQ(Face(), (QStringList{"000", "00", "00", "01", "n"}));
  TickToTheEnd(w);
  // Does not repeat: the end blinks as ever.
  EXPECT_EQ(fakes.messages.texts.mid(1), QStringList{"Time's UP!"});
  EXPECT_EQ(w.Label1[4]->text(), kEnd);
  EXPECT_TRUE(w.Timer2.isActive());
  EXPECT_FALSE(w.Timer1.isActive());
}

TEST_F(RepeatTest, ALunarEventPastTheTableIsToldOnceAndEnds) {
  SetClock({2099, 6, 1, 12, 0, 0});
  WriteEvent("n", "2099-06-01   12:00:01");
  WriteRepeat(Repeat::LunarYearly);
  Form1& w = LoadWidget();
  EXPECT_EQ(Face(), (QStringList{"000", "00", "00", "01", "n"}));
  TickToTheEnd(w);
  ASSERT_EQ(fakes.messages.texts.size(), 2);
  EXPECT_EQ(fakes.messages.texts[0], "Time's UP!");
  EXPECT_TRUE(fakes.messages.texts[1].contains("2099"));
  EXPECT_TRUE(w.Timer2.isActive());
  EXPECT_EQ(w.Label1[4]->text(), kEnd);

  // Shown again: the same end, told no more.
  w.Form_Activate();
  TickToTheEnd(w);
  EXPECT_EQ(fakes.messages.texts.size(), 2);
  EXPECT_TRUE(w.Timer2.isActive());
}

}  // namespace
}  // namespace tavrel
