// Applies the autorun script where there is no registry editor: the Run
// value becomes, or stops being, an entry in the user's XDG autostart
// folder, which the desktop session starts at login.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/message_box.h"
#include "platform/script_opener.h"

namespace tavrel {

class XdgAutostartOpener final : public ScriptOpener {
 public:
  // A program started through a launcher that refreshes it first, as the
  // package's launcher does for each user's copy: an entry that would start
  // `program` starts `launcher`, so the next login runs what the package
  // holds then, and nothing once the package is removed.
  struct Launcher {
    std::filesystem::path launcher;
    std::filesystem::path program;
  };

  explicit XdgAutostartOpener(MessageBox& messages,
                              std::filesystem::path autostartDir = DefaultAutostartDir(),
                              std::optional<Launcher> launcher = std::nullopt);

  // Tells the user what it did, or what it could not do and why; never throws.
  void Open(QWidget* parent, const std::filesystem::path& script) override;

  // $XDG_CONFIG_HOME/autostart, or ~/.config/autostart when that variable is
  // unset or not an absolute path; ~ is $HOME, or the home the password
  // database gives when HOME is unset or not absolute. Empty when there is no absolute
  // home: the opener then says so instead of writing anywhere.
  static std::filesystem::path DefaultAutostartDir();

  // The launcher that started the running program, which names itself in
  // TAVREL_LAUNCHER (an absolute path); none when the variable is unset or
  // relative, as when the program is started directly.
  static std::optional<Launcher> LauncherOfThisProgram();

 private:
  // Each returns the sentence for the user.
  std::string Import(const std::filesystem::path& script) const;
  std::string Start(const std::string& name, const std::string& command) const;
  std::string Stop(const std::string& name) const;
  std::filesystem::path EntryFile(const std::string& name) const;
  std::filesystem::path Starter(const std::filesystem::path& program) const;

  MessageBox& messages_;
  std::filesystem::path autostartDir_;
  std::optional<Launcher> launcher_;
};

}  // namespace tavrel
