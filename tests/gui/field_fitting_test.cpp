// Widening a control in its row, the rule the designer's fields fit by.
// (The width that shows a field's widest value whole is checked on the
// designer's own fields, at scale 1 and 2.)
#include "forms/field_fitting.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <map>
#include <string>

namespace tavrel {
namespace {

TEST(FieldFitting, AWidenedControlPushesOnlyWhatStandsRightOfItInItsRow) {
  struct Case {
    const char* name;
    int width;                            // asked of "field"
    std::map<std::string, QRect> places;  // every control afterwards
  };
  // Row 10: left, field, right, far; row 40: below, right of the field too.
  const std::map<std::string, QRect> before = {{"left", {0, 10, 30, 20}},
                                               {"field", {40, 10, 50, 20}},
                                               {"right", {100, 10, 30, 20}},
                                               {"far", {140, 10, 30, 20}},
                                               {"below", {100, 40, 30, 20}}};
  auto after = [&before](int by, int width) {
    std::map<std::string, QRect> places = before;
    places["field"].setWidth(width);
    for (const char* moved : {"right", "far"}) places[moved].translate(by, 0);
    return places;
  };
  const Case cases[] = {
      {"wider", 75, after(25, 75)},
      {"one pixel", 51, after(1, 51)},
      {"as wide", 50, before},
      // Never narrowed: a field keeps room it was given.
      {"narrower", 20, before},
  };
  for (const Case& c : cases) {
    QWidget window;
    std::map<std::string, QWidget*> controls;
    for (const auto& [name, place] : before) {
      controls[name] = new QWidget(&window);
      controls[name]->setGeometry(place);
    }
    WidenInRow(*controls["field"], c.width);
    for (const auto& [name, place] : c.places) {
      EXPECT_EQ(controls[name]->geometry(), place) << c.name << ": " << name;
    }
  }
}

}  // namespace
}  // namespace tavrel
