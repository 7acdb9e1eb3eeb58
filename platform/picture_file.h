// A picture from a data file: read as the core reads every data file (the
// path's bytes as they are, regular files only), then decoded by Qt.
#pragma once

#include <QPixmap>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tavrel {

// The picture, or a null pixmap when the file cannot be read or decoded.
QPixmap LoadPictureFile(const std::filesystem::path& file);

// The face's background from the program's folder; when that cannot be
// loaded, the picture the program ships, and the sentence that tells so.
struct Background {
  QPixmap picture;
  std::optional<std::string> problem;
};
Background LoadBackground(const std::filesystem::path& appDir,
                          const std::function<QPixmap()>& shipped);

}  // namespace tavrel
