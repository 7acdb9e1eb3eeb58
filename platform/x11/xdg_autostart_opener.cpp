#include "platform/x11/xdg_autostart_opener.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/atomic_write.h"
#include "core/autorun_script_reader.h"
#include "core/desktop_entry.h"
#include "core/regular_file.h"
#include "core/result.h"
#include "platform/app_dir.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;

const std::string kCannotImport = "无法导入自动运行脚本";
const std::string kCannotStart = "无法设置开机自动运行：";
const std::string kCannotStop = "无法取消开机自动运行：";
const std::string kPercentWarning =
    "注意：程序的路径含有“%”，基于 GLib "
    "的桌面无法启动它；请把程序移到路径中没有“%”的文件夹。";

// Far above any script of ours, which is a few hundred bytes.
constexpr size_t kMaxScriptBytes = size_t{1} << 20;

// The value name becomes the entry's file name, and a script is outside
// input: it must not reach another folder.
bool IsSafeFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find('/') == std::string_view::npos;
}

// Missing folders are created private to the user, as configuration
// folders should be.
std::error_code MakeFolders(const fs::path& dir) {
  std::error_code error;
  if (fs::is_directory(dir, error)) return {};
  if (dir.has_parent_path() && dir.parent_path() != dir) {
    if (std::error_code parent = MakeFolders(dir.parent_path())) return parent;
  }
  if (::mkdir(dir.c_str(), 0700) == 0) return {};
  int failure = errno;
  if (failure == EEXIST && fs::is_directory(dir, error)) return {};
  return {failure == EEXIST ? ENOTDIR : failure, std::generic_category()};
}

// Why `file` cannot be started, or nothing when it can.
std::optional<std::string> NotStartable(const fs::path& file) {
  std::error_code error;
  fs::file_status status = fs::status(file, error);
  if (!fs::exists(status)) return "找不到程序“" + file.string() + "”。";
  if (!fs::is_regular_file(status) || ::access(file.c_str(), X_OK) != 0) {
    return "“" + file.string() + "”不是可执行的文件。";
  }
  return std::nullopt;
}

}  // namespace

XdgAutostartOpener::XdgAutostartOpener(MessageBox& messages, fs::path autostartDir,
                                       std::optional<Launcher> launcher)
    : ScriptOpener(kReaderForm),
      messages_(messages),
      autostartDir_(std::move(autostartDir)),
      launcher_(std::move(launcher)) {}

fs::path XdgAutostartOpener::DefaultAutostartDir() {
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  if (configHome != nullptr && fs::path(configHome).is_absolute()) {
    return fs::path(configHome) / "autostart";
  }
  // Without an absolute HOME, the password database knows the user's home
  // (Qt would answer "/", and the entry would go to /.config).
  fs::path home;
  if (const char* variable = std::getenv("HOME")) home = variable;
  if (!home.is_absolute()) {
    const passwd* user = ::getpwuid(::getuid());
    home = user && user->pw_dir ? fs::path(user->pw_dir) : fs::path();
  }
  if (!home.is_absolute()) return {};
  return home / ".config" / "autostart";
}

std::optional<XdgAutostartOpener::Launcher> XdgAutostartOpener::LauncherOfThisProgram() {
  const char* launcher = std::getenv("TAVREL_LAUNCHER");
  if (launcher == nullptr || !fs::path(launcher).is_absolute()) return std::nullopt;
  return Launcher{launcher, ExecutablePath()};
}

void XdgAutostartOpener::Open(QWidget* parent, const fs::path& script) {
  std::string sentence;
  try {
    sentence = Import(script);
  } catch (const std::exception& e) {
    sentence = kCannotImport + "：" + e.what();
  }
  messages_.Show(parent, QString::fromStdString(sentence));
}

std::string XdgAutostartOpener::Import(const fs::path& script) const {
  Result<std::string> bytes = ReadRegularFile(script, kMaxScriptBytes);
  if (!bytes) return kCannotImport + "：" + bytes.error().Describe();
  Result<RunValue, ScriptError> value = ReadAutorunScript(bytes.value());
  if (!value) {
    return kCannotImport + "“" + script.string() + "”：" + value.error().Describe();
  }
  const RunValue& run = value.value();
  if (autostartDir_.empty()) {
    return (run.command ? kCannotStart : kCannotStop) +
           "找不到用户的主文件夹（HOME 未设置，用户数据库中也没有）。";
  }
  if (!IsSafeFileName(run.name)) {
    return (run.command ? kCannotStart : kCannotStop) + "值名称“" + run.name +
           "”不能用作文件名。";
  }
  return run.command ? Start(run.name, *run.command) : Stop(run.name);
}

// The script names a program the Windows way: "AppDir\base.exe", quoted.
// Here the program is AppDir/base, or AppDir/base.exe when only that exists.
std::string XdgAutostartOpener::Start(const std::string& name,
                                      const std::string& command) const {
  std::string_view quoted = command;
  size_t joiner = quoted.rfind('\\');
  if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"' ||
      joiner == std::string_view::npos) {
    return kCannotStart + "“" + command + "”不是带引号的“文件夹\\程序”路径。";
  }
  const fs::path appDir(std::string(quoted.substr(1, joiner - 1)));
  std::string base(quoted.substr(joiner + 1, quoted.size() - joiner - 2));
  if (base.ends_with(".exe")) base.resize(base.size() - 4);
  if (!appDir.is_absolute()) {
    return kCannotStart + "程序所在的文件夹“" + appDir.string() + "”不是绝对路径。";
  }
  fs::path program = appDir / base;
  std::error_code error;
  if (!fs::exists(program, error) && fs::exists(appDir / (base + ".exe"), error)) {
    program = appDir / (base + ".exe");
  }
  if (std::optional<std::string> why = NotStartable(program)) return kCannotStart + *why;
  // A launcher that is gone (its package removed while the program ran) must
  // not be replaced by the copy it left behind.
  program = Starter(program);
  if (std::optional<std::string> why = NotStartable(program)) return kCannotStart + *why;

  if (std::error_code made = MakeFolders(autostartDir_)) {
    return kCannotStart + "无法创建文件夹“" + autostartDir_.string() + "”：" +
           made.message() + "。";
  }
  WriteResult written =
      AtomicWriteFile(EntryFile(name), AutostartEntryText(name, program.string()));
  if (!written) return kCannotStart + written.error().Describe();
  std::string done = "已设置开机自动运行：" + program.string();
  if (program.string().find('%') != std::string::npos) {
    // The entry is right, but GLib looks for the program before it reads %%
    // as %, so desktops built on it will not start it.
    done += "\n" + kPercentWarning;
  }
  return done;
}

std::string XdgAutostartOpener::Stop(const std::string& name) const {
  std::error_code error;
  fs::remove(EntryFile(name), error);  // none there is as good as removed
  if (error) {
    return kCannotStop + "无法删除文件“" + EntryFile(name).string() + "”：" +
           error.message() + "。";
  }
  return "已取消开机自动运行。";
}

fs::path XdgAutostartOpener::Starter(const fs::path& program) const {
  std::error_code error;
  if (launcher_ && fs::equivalent(program, launcher_->program, error)) {
    return launcher_->launcher;
  }
  return program;
}

fs::path XdgAutostartOpener::EntryFile(const std::string& name) const {
  return autostartDir_ / (name + ".desktop");
}

}  // namespace tavrel
