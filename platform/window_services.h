// Everything a window asks of the outside world: the widget gets it at
// start-up and hands it on to the windows it opens. Injected so that tests
// can set the clock, answer message boxes and dialogs, and listen to the
// player.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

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
// and the executable itself, which a restart starts again.
struct ProgramLocation {
  std::filesystem::path appDir;
  std::string baseName;
  std::filesystem::path executable;
};

}  // namespace tavrel
