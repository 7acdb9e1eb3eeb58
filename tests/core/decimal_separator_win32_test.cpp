// The decimal separator of the number lines is the one the user set for
// Windows, not the C library's "C" locale, which Windows programs keep.
#include <gtest/gtest.h>

#include <string>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "core/numbers.h"

namespace tavrel {
namespace {

class UserDecimalSeparator {
 public:
  UserDecimalSeparator() {
    wchar_t was[8] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, was, 8);
    was_ = was;
  }
  ~UserDecimalSeparator() { Set(was_.c_str()); }
  UserDecimalSeparator(const UserDecimalSeparator&) = delete;
  UserDecimalSeparator& operator=(const UserDecimalSeparator&) = delete;

  static bool Set(const wchar_t* point) {
    return SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, point) != 0;
  }

 private:
  std::wstring was_;
};

TEST(SystemDecimalSeparator, IsTheUsersRegionalSetting) {
  UserDecimalSeparator keep;
  const struct {
    const wchar_t* set;
    char separator;
  } cases[] = {{L",", ','}, {L".", '.'}, {L"::", '.'}, {L"\u066B", '.'}};
  for (const auto& c : cases) {
    ASSERT_TRUE(UserDecimalSeparator::Set(c.set));
    EXPECT_EQ(SystemDecimalSeparator(), c.separator);
  }
  ASSERT_TRUE(UserDecimalSeparator::Set(L","));
  EXPECT_EQ(NumberLineText(827.5f), " 827,5 ");
}

}  // namespace
}  // namespace tavrel
