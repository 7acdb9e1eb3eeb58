// Everything the widget asks of the outside world, injected so that tests
// can set the clock, answer message boxes and listen to the player.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace tavrel {

class Clock;
class FontList;
class MediaPlayer;
class MessageBox;
class ScriptOpener;
class Screens;
class WindowManager;

struct WidgetServices {
  const Clock& clock;
  MessageBox& messages;
  MediaPlayer& player;
  WindowManager& windows;
  ScriptOpener& scripts;
  const Screens& screens;
  const FontList& fonts;
  // Ends the program at once.
  std::function<void()> endProgram;
};

// Where the program runs from: its folder and its file name without the
// extension.
struct ProgramLocation {
  std::filesystem::path appDir;
  std::string baseName;
};

}  // namespace tavrel
