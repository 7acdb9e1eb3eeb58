// Everything a window asks of the outside world: the widget gets it at
// start-up and hands it on to the windows it opens. Injected so that tests
// can set the clock, answer message boxes and dialogs, and listen to the
// player.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/held_folder.h"

namespace tavrel {

class Clock;
class FileDialog;
class FontList;
class MediaPlayer;
class MessageBox;
class ProcessStarter;
class ScriptOpener;
class Screens;
class WindowManager;

struct WindowServices {
  const Clock& clock;
  MessageBox& messages;
  MediaPlayer& player;
  WindowManager& windows;
  ScriptOpener& scripts;
  const Screens& screens;
  const FontList& fonts;
  FileDialog& files;
  ProcessStarter& processes;
  // Ends the program at once.
  std::function<void()> endProgram;
};

// Where the program runs from: its folder, its base name (ProgramBaseName),
// and the executable's file name there, which a restart starts again. Both
// paths are asked for anew at each use, since the user may rename or move
// the folder while the program runs.
struct ProgramLocation {
  std::shared_ptr<const HeldFolder> folder;
  std::string baseName;
  std::filesystem::path executableName;

  std::filesystem::path appDir() const { return folder->Path(); }
  std::filesystem::path executable() const { return appDir() / executableName; }
};

}  // namespace tavrel
