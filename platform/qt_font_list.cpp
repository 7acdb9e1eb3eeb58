#include "platform/qt_font_list.h"

#include <QFontDatabase>

namespace tavrel {

QStringList QtFontList::Families() const { return QFontDatabase::families(); }

}  // namespace tavrel
