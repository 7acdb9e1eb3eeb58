// A picture from a data file: read as the core reads every data file (the
// path's bytes as they are, regular files only), then decoded by Qt.
#pragma once

#include <QPixmap>
#include <filesystem>

namespace tavrel {

// The picture, or a null pixmap when the file cannot be read or decoded.
QPixmap LoadPictureFile(const std::filesystem::path& file);

}  // namespace tavrel
