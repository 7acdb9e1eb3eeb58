#include "core/event_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "core/countdown.h"
#include "core/date_time.h"
#include "core/encoding.h"
#include "test_files.h"

namespace tavrel {
namespace {

const std::string kGbkName = Utf8ToAnsi("春节联欢");

TEST(EventFile, WritesFourLinesInTheLineForms) {
  test::TempDir dir;
  ASSERT_TRUE(
      WriteEventFile(dir.path(), kGbkName, "2010-05-01   08:30:00", 4500, -150).ok());
  EXPECT_EQ(
      dir.Read("Time.ini"),
      "\xB4\xBA\xBD\xDA\xC1\xAA\xBB\xB6\r\n2010-05-01   08:30:00\r\n 4500 \r\n-150 \r\n");

  ASSERT_TRUE(WriteEventFile(dir.path(), "", "x", 827.5f, 0).ok());
  EXPECT_EQ(dir.Read("Time.ini"), "\r\nx\r\n 827.5 \r\n 0 \r\n");
}

TEST(EventFile, ReadsBackWhatWasWritten) {
  test::TempDir dir;
  ASSERT_TRUE(
      WriteEventFile(dir.path(), kGbkName, "2010-05-01   08:30:00", 23100, 900).ok());
  auto record = ReadEventFile(dir.path(), EventLines::All);
  ASSERT_TRUE(record.ok());
  EXPECT_EQ(record.value().name, kGbkName);
  EXPECT_EQ(AnsiToUtf8(record.value().name), "春节联欢");
  EXPECT_EQ(record.value().target, "2010-05-01   08:30:00");
  auto place = EventPlace(record.value());
  ASSERT_TRUE(place.ok());
  EXPECT_EQ(place.value().left, 23100);
  EXPECT_EQ(place.value().top, 900);
}

TEST(EventFile, ThePlaceTakesADecimalCommaWhateverTheLocale) {
  test::TempDir dir;
  dir.Write("Time.ini", "a\r\n2030-01-01   00:00:00\r\n 4500,5 \r\n-150,25 \r\n");
  auto record = ReadEventFile(dir.path(), EventLines::All);
  ASSERT_TRUE(record.ok());
  auto place = EventPlace(record.value());
  ASSERT_TRUE(place.ok()) << place.error().Describe();
  EXPECT_EQ(place.value().left, 4500.5f);
  EXPECT_EQ(place.value().top, -150.25f);
}

TEST(EventFile, ReadsOnlyTheLinesAskedFor) {
  test::TempDir dir;
  dir.Write("Time.ini", "n\r\nt\r\n1\r\n2\r\nextra\r\nlines\r\n");
  auto two = ReadEventFile(dir.path(), EventLines::NameAndTarget);
  ASSERT_TRUE(two.ok());
  EXPECT_EQ(two.value().target, "t");
  EXPECT_EQ(two.value().left, "");

  dir.Write("Time.ini", "only a name");
  EXPECT_TRUE(ReadEventFile(dir.path(), EventLines::Name).ok());
  auto all = ReadEventFile(dir.path(), EventLines::All);
  ASSERT_FALSE(all.ok());
  EXPECT_EQ(all.error().line, 2);
}

TEST(EventFile, FindsTheFileWhateverTheCaseAndRewritesThatFile) {
  test::TempDir dir;
  dir.Write("TIME.INI", "n\r\n");
  auto record = ReadEventFile(dir.path(), EventLines::Name);
  ASSERT_TRUE(record.ok());
  EXPECT_EQ(record.value().name, "n");
  ASSERT_TRUE(WriteEventFile(dir.path(), "m", "t", 0, 0).ok());
  EXPECT_EQ(dir.Read("TIME.INI"), "m\r\nt\r\n 0 \r\n 0 \r\n");
  EXPECT_EQ(dir.EntryCount(), 1);
}

TEST(EventFile, MalformedBytesSurviveARoundTrip) {
  test::TempDir dir;
  const std::string odd = "\xB4\xBA\xFF\x80\xB4";  // a lead byte cut short
  dir.Write("Time.ini", odd + "\r\n2030-01-01   00:00:00\r\n 1 \r\n 2 \r\n");
  auto record = ReadEventFile(dir.path(), EventLines::All);
  ASSERT_TRUE(record.ok());
  ASSERT_TRUE(
      WriteEventFile(dir.path(), record.value().name, record.value().target, 1, 2).ok());
  EXPECT_EQ(dir.Read("Time.ini"), odd + "\r\n2030-01-01   00:00:00\r\n 1 \r\n 2 \r\n");
}

TEST(EventFile, BadLinesAreNamedInTheError) {
  test::TempDir dir;
  dir.Write("Time.ini", "n\r\nnot a date\r\n 1 \r\nabc\r\n");
  auto record = ReadEventFile(dir.path(), EventLines::All);
  ASSERT_TRUE(record.ok());

  auto place = EventPlace(record.value());
  ASSERT_FALSE(place.ok());
  EXPECT_EQ(place.error().line, 4);
  EXPECT_EQ(place.error().found, "abc");

  auto seconds = EventRemainingSeconds(record.value(), 0);
  ASSERT_FALSE(seconds.ok());
  EXPECT_EQ(seconds.error().line, 2);
  std::string message = seconds.error().Describe();
  EXPECT_NE(message.find("Time.ini"), std::string::npos) << message;
  EXPECT_NE(message.find("not a date"), std::string::npos) << message;
}

// A shipped event unlike every case's file, so that a fallback shows.
const std::string kShippedEvent =
    "shipped\r\n2028-01-01   00:00:00\r\n 2310 \r\n 900 \r\n";

TEST(EventFile, ALoadFallsBackOnTheShippedEventAndPlaceAndSaysWhy) {
  struct Case {
    const char* name;
    std::function<void(const test::TempDir&)> make;
    EventLines lines;
    std::optional<ReadProblem> unread;
    int badPlaceLine;  // 0: none
    const char* eventName;
    const char* target;
    WindowPlace place;
  };
  const auto file = [](std::string bytes) {
    return [bytes](const test::TempDir& dir) { dir.Write("Time.ini", bytes); };
  };
  const std::string good = "n\r\n2030-01-01   00:00:00\r\n 1234.5 \r\n-150 \r\n";
  const Case cases[] = {
      {"missing",
       [](const test::TempDir&) {},
       EventLines::All,
       ReadProblem::Missing,
       0,
       "shipped",
       "2028-01-01   00:00:00",
       {2310, 900}},
      {"unreadable",
       [](const test::TempDir& dir) {
         std::filesystem::create_directory(dir.path() / "Time.ini");
       },
       EventLines::NameAndTarget,
       ReadProblem::Unreadable,
       0,
       "shipped",
       "2028-01-01   00:00:00",
       {2310, 900}},
      {"short",
       file("n\r\n2030-01-01   00:00:00\r\n"),
       EventLines::All,
       ReadProblem::TooShort,
       0,
       "shipped",
       "2028-01-01   00:00:00",
       {2310, 900}},
      {"left no number",
       file("n\r\nsoon\r\nabc\r\n 1 \r\n"),
       EventLines::All,
       std::nullopt,
       3,
       "n",
       "soon",
       {2310, 900}},
      {"top no number",
       file("n\r\nsoon\r\n 1 \r\n\r\n"),
       EventLines::All,
       std::nullopt,
       4,
       "n",
       "soon",
       {2310, 900}},
      {"good",
       file(good),
       EventLines::All,
       std::nullopt,
       0,
       "n",
       "2030-01-01   00:00:00",
       {1234.5f, -150}},
      // Lines not asked for are neither read nor judged.
      {"name only",
       file("n\r\n"),
       EventLines::Name,
       std::nullopt,
       0,
       "n",
       "",
       {2310, 900}},
      {"bad place unread",
       file("n\r\nsoon\r\nabc\r\n"),
       EventLines::NameAndTarget,
       std::nullopt,
       0,
       "n",
       "soon",
       {2310, 900}},
      // Saved by Notepad as "Unicode": no line of it is code page 936.
      {"UTF-16",
       file(Utf8ToUtf16File("新年\r\n2030-01-01   00:00:00\r\n 1234.5 \r\n-150 \r\n")),
       EventLines::All,
       ReadProblem::Utf16Text,
       0,
       "shipped",
       "2028-01-01   00:00:00",
       {2310, 900}},
      {"UTF-16 mark before code page 936 lines",
       file("\xFF\xFE" + good),
       EventLines::NameAndTarget,
       ReadProblem::Utf16Text,
       0,
       "shipped",
       "2028-01-01   00:00:00",
       {2310, 900}},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    c.make(dir);
    const LoadedEvent loaded = LoadEvent(dir.path(), c.lines, kShippedEvent);
    EXPECT_EQ(loaded.record.name, c.eventName) << c.name;
    EXPECT_EQ(loaded.record.target, c.target) << c.name;
    EXPECT_EQ(loaded.place.left, c.place.left) << c.name;
    EXPECT_EQ(loaded.place.top, c.place.top) << c.name;
    EXPECT_EQ(loaded.unread ? std::optional(loaded.unread->problem) : std::nullopt,
              c.unread)
        << c.name;
    EXPECT_EQ(loaded.badPlace ? loaded.badPlace->line : 0, c.badPlaceLine) << c.name;
    std::vector<std::string> problems;
    for (const auto& problem : {loaded.unread, loaded.badPlace}) {
      if (problem) {
        EXPECT_NE(problem->Describe().find("Time.ini"), std::string::npos) << c.name;
        problems.push_back(problem->Describe());
      }
    }
    EXPECT_EQ(loaded.Problems(), problems) << c.name;
  }
}

TEST(EventFile, RemainingSecondsComeFromLineTwo) {
  test::ScopedTimeZone zone("UTC0");
  EventRecord record{"n", "2030-01-01   00:00:10", "", "", "Time.ini"};
  std::time_t now = LocalToInstant({2030, 1, 1, 0, 0, 0});
  auto seconds = EventRemainingSeconds(record, now);
  ASSERT_TRUE(seconds.ok());
  EXPECT_EQ(seconds.value(), 10);
}

TEST(TargetSlices, CountFromBothEndsAndNeverGiveASignOrALetter) {
  struct Case {
    const char* target;
    TargetSlices slices;
  };
  const Case cases[] = {
      // The editor's form: the slices as they stand, calendar or not.
      {"2010-05-01   08:30:00", {"2010", "05", "01", "08", "30", "00"}},
      {"0999-00-00   24:60:60", {"0999", "00", "00", "24", "60", "60"}},
      {"2027-04-31   00:00:00", {"2027", "04", "31", "00", "00", "00"}},
      // Slices that miss the fields: the date and time the text holds.
      {"02027-01-03   00:00:00", {"2027", "01", "03", "00", "00", "00"}},
      {"02027-12-31   23:59:58", {"2027", "12", "31", "23", "59", "58"}},
      {"2010-05-01 08:30:00", {"2010", "05", "01", "08", "30", "00"}},
      {"2010-5-1   8:30:00", {"2010", "05", "01", "08", "30", "00"}},
      {"2010/5/1 8:30", {"2010", "05", "01", "08", "30", "00"}},
      {"2010.05.01", {"2010", "05", "01", "00", "00", "00"}},
      {"827-5-1   8:30:00", {"827", "05", "01", "08", "30", "00"}},
      // No date: each slice's digits.
      {"", {"", "", "", "", "", ""}},
      {"12", {"12", "12", "12", "12", "12", "12"}},
      {"12345", {"1234", "45", "45", "12", "12", "45"}},
      {"20270-01-03   00:00:00", {"2027", "0", "0", "00", "00", "00"}},
      {"-2027-1-3", {"202", "1", "3", "20", "7", "3"}},
      {"abcd-ef-gh   ij:kl:mn", {"", "", "", "", "", ""}},
  };
  for (const auto& c : cases) {
    TargetSlices s = SliceTarget(c.target);
    EXPECT_EQ((std::array{s.year, s.month, s.day, s.hour, s.minute, s.second}),
              (std::array{c.slices.year, c.slices.month, c.slices.day, c.slices.hour,
                          c.slices.minute, c.slices.second}))
        << '"' << c.target << '"';
  }
}

TEST(TargetSlices, BuildTargetIsTheInverse) {
  std::string target = BuildTarget("2010", "05", "01", "08", "30", "00");
  EXPECT_EQ(target, "2010-05-01   08:30:00");
  TargetSlices s = SliceTarget(target);
  EXPECT_EQ(BuildTarget(s.year, s.month, s.day, s.hour, s.minute, s.second), target);
}

}  // namespace
}  // namespace tavrel
