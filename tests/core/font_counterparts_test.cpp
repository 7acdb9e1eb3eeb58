#include "core/font_counterparts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace tavrel {
namespace {

using Names = std::vector<std::string_view>;

TEST(FontCounterparts, EachSystemsFamilyFindsTheOthers) {
  struct Case {
    std::string_view family;
    Names counterparts;
  };
  const Case cases[] = {
      {"WenQuanYi Micro Hei", {"Microsoft YaHei"}},
      {"Microsoft YaHei", {"WenQuanYi Micro Hei", "Noto Sans CJK SC"}},
      {"Noto Sans CJK SC", {"Microsoft YaHei"}},
      {"SimSun", {"AR PL UMing CN", "Noto Serif CJK SC"}},
      {"DejaVu Sans", {"Verdana"}},
      {"Verdana", {"DejaVu Sans"}},
      {"Courier New", {"Liberation Mono"}},
      // Font names are matched without regard to case on both systems.
      {"microsoft yahei", {"WenQuanYi Micro Hei", "Noto Sans CJK SC"}},
      {"DEJAVU SANS MONO", {"Consolas"}},
      // Only whole names: a family whose name begins like one is another.
      {"DejaVu Sans Condensed", {}},
      {"DejaVu", {}},
      {"", {}},
      {"微软雅黑", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FontCounterparts(c.family), c.counterparts) << c.family;
  }
}

TEST(FontCounterparts, EveryFamilyOnceAndEachPairBothWays) {
  const Names families = CounterpartFamilies();
  EXPECT_EQ(std::set<std::string_view>(families.begin(), families.end()).size(),
            families.size());
  for (std::string_view family : families) {
    const Names counterparts = FontCounterparts(family);
    ASSERT_FALSE(counterparts.empty()) << family;
    for (std::string_view other : counterparts) {
      EXPECT_NE(std::ranges::find(families, other), families.end()) << other;
      const Names back = FontCounterparts(other);
      EXPECT_NE(std::ranges::find(back, family), back.end()) << family << " / " << other;
    }
  }
}

TEST(FontCounterparts, TheDrawnFamilyIsTheNamedOneOrTheFirstInstalledCounterpart) {
  struct Case {
    const char* name;
    std::string_view family;
    std::set<std::string_view> installed;
    std::optional<std::string> drawn;
  };
  const Case cases[] = {
      {"installed itself",
       "Microsoft YaHei",
       {"Microsoft YaHei", "WenQuanYi Micro Hei"},
       "Microsoft YaHei"},
      {"the Linux family on Windows",
       "WenQuanYi Micro Hei",
       {"Microsoft YaHei"},
       "Microsoft YaHei"},
      {"the closer of two counterparts",
       "Microsoft YaHei",
       {"Noto Sans CJK SC", "WenQuanYi Micro Hei"},
       "WenQuanYi Micro Hei"},
      {"the second when the first is missing",
       "Microsoft YaHei",
       {"Noto Sans CJK SC"},
       "Noto Sans CJK SC"},
      {"no counterpart installed", "DejaVu Sans", {"Microsoft YaHei"}, std::nullopt},
      {"a family the table does not name", "Comic Neue", {"DejaVu Sans"}, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto installed = [&c](std::string_view name) {
      return c.installed.contains(name);
    };
    EXPECT_EQ(DrawnFamily(c.family, installed), c.drawn) << c.name;
  }
}

}  // namespace
}  // namespace tavrel
