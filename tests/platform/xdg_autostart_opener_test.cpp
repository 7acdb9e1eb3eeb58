#include "platform/x11/xdg_autostart_opener.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QString>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "core/autorun_script.h"
#include "core/encoding.h"
#include "tests/core/test_files.h"

extern char** environ;

namespace tavrel {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStarted = "已设置开机自动运行：";
constexpr const char* kStopped = "已取消开机自动运行。";
constexpr const char* kCannotImport = "无法导入自动运行脚本";
constexpr const char* kCannotStart = "无法设置开机自动运行：";
constexpr const char* kCannotStop = "无法取消开机自动运行：";

constexpr const char* kScriptHead =
    "Windows Registry Editor Version 5.00\r\n\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run]\r\n";

// Remembers every box it was asked to show and answers OK.
class RecordingMessageBox final : public MessageBox {
 public:
  struct Shown {
    std::string text;
    MessageButtons buttons;
    QString title;
  };
  MessageAnswer Show(QWidget*, const QString& text, MessageButtons buttons,
                     const QString& title) override {
    shown.push_back({text.toStdString(), buttons, title});
    return MessageAnswer::Ok;
  }
  std::vector<Shown> shown;
};

// Runs a program with arguments and no shell; returns its exit status.
int RunProgram(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    return -1;
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class XdgAutostartOpenerTest : public ::testing::Test {
 protected:
  // An executable that writes how it was started ($0 and the number of
  // arguments) into the marker file.
  fs::path MakeProgram(const std::string& folder, const std::string& file,
                       fs::perms permissions = fs::perms::owner_all) const {
    fs::create_directories(dir.path() / folder);
    fs::path program = dir.path() / folder / file;
    std::ofstream(program) << "#!/bin/sh\nprintf '%s|%s' \"$0\" \"$#\" > '"
                           << Marker().string() << "'\n";
    fs::permissions(program, permissions);
    return program;
  }

  // The script exactly as the program writes it for a UTF-8 folder path.
  fs::path WriteScript(const fs::path& appDir, const std::string& baseName,
                       AutorunChoice choice) const {
    return WriteScriptBytes(
        AutorunScriptText(appDir.string(), baseName, choice, kReaderForm));
  }
  fs::path WriteScriptBytes(const std::string& bytes) const {
    dir.Write("Autorun.reg", bytes);
    return dir.path() / "Autorun.reg";
  }

  // Opens the script and returns the one message the user saw.
  std::string Open(const fs::path& script) { return Open(script, opener); }
  std::string Open(const fs::path& script, XdgAutostartOpener& with) {
    messages.shown.clear();
    with.Open(nullptr, script);
    if (messages.shown.size() != 1) {
      ADD_FAILURE() << messages.shown.size() << " messages instead of one";
      return {};
    }
    EXPECT_EQ(messages.shown[0].buttons, MessageButtons::Ok);
    EXPECT_TRUE(messages.shown[0].title.isEmpty());
    return messages.shown[0].text;
  }

  fs::path Marker() const { return dir.path() / "marker"; }
  std::string Entry(const std::string& name = "tavrel") const {
    std::ifstream in(autostart / (name + ".desktop"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  test::TempDir dir;
  fs::path autostart = dir.path() / "config" / "autostart";
  RecordingMessageBox messages;
  XdgAutostartOpener opener{messages, autostart};
};

TEST_F(XdgAutostartOpenerTest, StartWritesAnEntryInANewPrivateFolder) {
  fs::path program = MakeProgram("app", "tavrel");
  EXPECT_EQ(Open(WriteScript(dir.path() / "app", "tavrel", AutorunChoice::Start)),
            kStarted + program.string());
  EXPECT_EQ(Entry(),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=tavrel\n"
            "Exec=\"" +
                program.string() +
                "\"\n"
                "TryExec=" +
                program.string() +
                "\n"
                "X-GNOME-Autostart-enabled=true\n"
                "Terminal=false\n");
  struct stat folder {};
  ASSERT_EQ(::stat(autostart.c_str(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 07777, 0700u);
}

TEST_F(XdgAutostartOpenerTest, ExecQuotesEveryCharacterTheLauncherWouldInterpret) {
  const std::string folder = "a b \"q\" $HOME `id` \\z %u 'c' 中文";
  fs::path program = MakeProgram(folder, "tavrel");
  EXPECT_EQ(Open(WriteScript(dir.path() / folder, "tavrel", AutorunChoice::Start))
                .rfind(kStarted + program.string(), 0),
            0u);
  // Inside the quotes " ` $ \ get a backslash and % is doubled; then the
  // file's string type doubles every backslash once more.
  const std::string exec = "Exec=\"" + dir.path().string() +
                           "/a b \\\\\"q\\\\\" \\\\$HOME \\\\`id\\\\` \\\\\\\\z %%u 'c' "
                           "中文/tavrel\"\n";
  EXPECT_NE(Entry().find(exec), std::string::npos) << Entry();
}

// The written entry handed to a real Desktop Entry launcher starts exactly
// the program: the marker holds the program's own path and no arguments.
TEST_F(XdgAutostartOpenerTest, ALauncherStartsExactlyTheProgram) {
  struct Case {
    const char* label;
    std::string folder;
    std::string baseName;
  };
  // Programs the launcher leaves behind become children of this process.
  ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  const Case cases[] = {
      {"plain", "app", "tavrel"},
      {"blanks and Chinese", "my apps 程序", "倒计时"},
      {"shell and launcher characters", "a b \"q\" $HOME `id` \\z \\\"x %u 'c' ; 中文",
       "tavrel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove(Marker());
    fs::path program = MakeProgram(c.folder, c.baseName);
    // GLib checks that the program named in Exec exists before it turns
    // %% into %, so a program path with % needs a stand-in at the %% spelling
    // to be loaded at all; the marker then shows which of the two it ran.
    std::string standIn = c.folder;
    for (size_t at = standIn.find('%'); at != std::string::npos;
         at = standIn.find('%', at + 2)) {
      standIn.insert(at, "%");
    }
    if (standIn != c.folder) MakeProgram(standIn, c.baseName);

    ASSERT_EQ(Open(WriteScript(dir.path() / c.folder, c.baseName, AutorunChoice::Start))
                  .rfind(kStarted + program.string(), 0),
              0u);
    ASSERT_EQ(
        RunProgram({"gio", "launch", (autostart / (c.baseName + ".desktop")).string()}),
        0);
    // The launcher leaves the program running on its own; as its new parent
    // this process waits for it to end.
    while (::waitpid(-1, nullptr, 0) > 0 || errno == EINTR) {
    }
    EXPECT_EQ(dir.Read("marker"), program.string() + "|0");
  }
}

// GLib looks for the program named in Exec before it reads %% as %, so
// desktops built on it cannot start a program whose path holds a %: the
// entry is written all the same (it is right), and the user is told.
TEST_F(XdgAutostartOpenerTest, TellsThatAPathWithAPercentWillNotStartEverywhere) {
  struct Case {
    const char* folder;
    bool told;
  };
  const Case cases[] = {{"app", false}, {"100% app", true}, {"%u", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    fs::path program = MakeProgram(c.folder, "tavrel");
    const std::string message =
        Open(WriteScript(dir.path() / c.folder, "tavrel", AutorunChoice::Start));
    EXPECT_EQ(message.rfind(kStarted + program.string(), 0), 0u) << message;
    EXPECT_EQ(message.find("基于 GLib 的桌面无法启动") != std::string::npos, c.told)
        << message;
    EXPECT_NE(Entry().find("Exec="), std::string::npos);
  }
}

// The running program names itself by its base name; the entry must start
// that very file, whatever dots its name holds.
TEST_F(XdgAutostartOpenerTest, StartFindsTheProgramThatWroteTheScript) {
  struct Case {
    const char* folder;
    std::vector<std::string> files;
    const char* running;
  };
  const Case cases[] = {
      {"plain", {"tavrel"}, "tavrel"},
      {"exe", {"tavrel.exe"}, "tavrel.exe"},
      {"both", {"tavrel", "tavrel.exe"}, "tavrel"},
      {"dotted", {"tavrel-1.2"}, "tavrel-1.2"},
      {"dotted beside its stem", {"tavrel-1", "tavrel-1.2"}, "tavrel-1.2"},
      {"dotted exe", {"tavrel-1.2.exe"}, "tavrel-1.2.exe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    for (const std::string& file : c.files) MakeProgram(c.folder, file);
    const fs::path program = dir.path() / c.folder / c.running;
    const std::string baseName = ProgramBaseName(c.running, NameCase::Matters);
    EXPECT_EQ(Open(WriteScript(dir.path() / c.folder, baseName, AutorunChoice::Start)),
              kStarted + program.string());
    EXPECT_NE(Entry(baseName).find("\nExec=\"" + program.string() + "\"\n"),
              std::string::npos);
  }
}

// Started through the package's launcher, the program's entry starts that
// launcher, which refreshes the user's copy first (as a menu start does),
// and requires it, so a removed package starts nothing at login. Any other
// program's entry still starts that program.
TEST_F(XdgAutostartOpenerTest, TheLaunchersProgramStartsThroughTheLauncher) {
  const fs::path copy = MakeProgram("copy", "tavrel");
  const fs::path launcher = MakeProgram("bin", "tavrel");
  const fs::path portable = MakeProgram("portable", "tavrel");
  fs::create_directory_symlink(dir.path() / "copy", dir.path() / "linked");
  const fs::path gone = dir.path() / "removed" / "tavrel";
  struct Case {
    const char* label;
    const char* scriptFolder;
    fs::path launcher;
    fs::path starts;  // empty: refused, with the reason naming `launcher`
  };
  const Case cases[] = {
      {"the launcher's program", "copy", launcher, launcher},
      {"that program through a link", "linked", launcher, launcher},
      {"another folder's program", "portable", launcher, portable},
      {"launcher removed while the program ran", "copy", gone, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove(autostart / "tavrel.desktop");
    XdgAutostartOpener routed{messages, autostart,
                              XdgAutostartOpener::Launcher{c.launcher, copy}};
    const std::string message = Open(
        WriteScript(dir.path() / c.scriptFolder, "tavrel", AutorunChoice::Start), routed);
    if (c.starts.empty()) {
      EXPECT_EQ(message, kCannotStart + ("找不到程序“" + c.launcher.string() + "”。"));
      EXPECT_FALSE(fs::exists(autostart / "tavrel.desktop"));
      continue;
    }
    EXPECT_EQ(message, kStarted + c.starts.string());
    EXPECT_NE(Entry().find("\nExec=\"" + c.starts.string() +
                           "\"\nTryExec=" + c.starts.string() + "\n"),
              std::string::npos)
        << Entry();
  }
}

TEST_F(XdgAutostartOpenerTest, StopRemovesOnlyItsOwnEntryAndIsQuietWhenOff) {
  // Off before anything was set: no folder is made for nothing.
  EXPECT_EQ(Open(WriteScript(dir.path() / "app", "tavrel", AutorunChoice::Stop)),
            kStopped);
  EXPECT_FALSE(fs::exists(autostart));

  MakeProgram("app", "tavrel");
  MakeProgram("moved", "tavrel");
  Open(WriteScript(dir.path() / "app", "tavrel", AutorunChoice::Start));
  Open(WriteScript(dir.path() / "moved", "tavrel", AutorunChoice::Start));
  EXPECT_NE(Entry().find("/moved/tavrel\""), std::string::npos) << "replaced";
  std::ofstream(autostart / "other.desktop") << "[Desktop Entry]\n";

  EXPECT_EQ(Open(WriteScript(dir.path() / "moved", "tavrel", AutorunChoice::Stop)),
            kStopped);
  EXPECT_FALSE(fs::exists(autostart / "tavrel.desktop"));
  EXPECT_TRUE(fs::exists(autostart / "other.desktop"));
  EXPECT_EQ(Open(WriteScript(dir.path() / "moved", "tavrel", AutorunChoice::Stop)),
            kStopped);
}

// A script that cannot be applied changes nothing and says why.
TEST_F(XdgAutostartOpenerTest, RefusesWhatItCannotApplyAndSaysWhy) {
  MakeProgram("app", "tavrel");
  MakeProgram("not executable", "tavrel", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_directories(dir.path() / "folder instead" / "tavrel");
  fs::create_directories(dir.path() / "script is a folder");
  const std::string app = (dir.path() / "app").string();
  auto start = [&](const std::string& appDir) {
    return AutorunScriptText(appDir, "tavrel", AutorunChoice::Start, kReaderForm);
  };
  auto valueLine = [](const std::string& line) {
    return std::string(kScriptHead) + line + "\r\n";
  };
  struct Case {
    const char* label;
    std::optional<std::string> script;  // none: no script file at all
    const char* prefix;
    const char* because;
  };
  const Case cases[] = {
      {"no script", std::nullopt, kCannotImport, "找不到文件"},
      {"empty script", "", kCannotImport, "第 1 行应为"},
      {"other format", "REGEDIT4\r\n\r\n" + start(app).substr(40), kCannotImport,
       "第 1 行应为"},
      {"other key",
       "Windows Registry Editor Version 5.00\r\n\r\n"
       "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]\r\n"
       "\"tavrel\"=-\r\n",
       kCannotImport, "第 3 行的键无法导入"},
      {"value outside a key", "Windows Registry Editor Version 5.00\r\n\"tavrel\"=-\r\n",
       kCannotImport, "第 2 行的值不在任何键中"},
      {"no value", kScriptHead, kCannotImport, "Run 键中没有值"},
      {"two values", valueLine("\"a\"=-\r\n\"b\"=-"), kCannotImport,
       "第 5 行：Run 键中只能有一个值"},
      {"unterminated", valueLine("\"tavrel\"=\"\\\"/x\\\\tavrel.exe\\\""), kCannotImport,
       "第 4 行应为"},
      {"number value", valueLine("\"tavrel\"=dword:00000001"), kCannotImport,
       "第 4 行应为"},
      {"unknown escape", valueLine("\"ta\\vrel\"=-"), kCannotImport, "第 4 行应为"},
      {"NUL in the name", valueLine(std::string("\"ta\0vrel\"=-", 11)), kCannotImport,
       "第 4 行应为"},
      {"text after the value", valueLine("\"tavrel\"=\"x\" ;"), kCannotImport,
       "第 4 行应为"},
      {"script is a folder", std::nullopt, kCannotImport, "无法读取文件"},
      {"empty name", valueLine("\"\"=\"\\\"" + app + "\\\\tavrel.exe\\\"\""),
       kCannotStart, "值名称“”不能用作文件名"},
      {"name .", valueLine("\".\"=-"), kCannotStop, "值名称“.”不能用作文件名"},
      {"name ..", valueLine("\"..\"=-"), kCannotStop, "值名称“..”不能用作文件名"},
      {"name with /", valueLine("\"../../x\"=\"\\\"" + app + "\\\\tavrel.exe\\\"\""),
       kCannotStart, "值名称“../../x”不能用作文件名"},
      {"unquoted path", valueLine("\"tavrel\"=\"" + app + "/tavrel\""), kCannotStart,
       "不是带引号的"},
      {"no backslash", valueLine("\"tavrel\"=\"\\\"" + app + "/tavrel\\\"\""),
       kCannotStart, "不是带引号的"},
      {"relative folder", start("app"), kCannotStart, "“app”不是绝对路径"},
      {"missing program", start(app + "/gone"), kCannotStart, "找不到程序"},
      {"not executable", start(Utf8ToAnsi((dir.path() / "not executable").string())),
       kCannotStart, "不是可执行的文件"},
      {"folder instead of program",
       start(Utf8ToAnsi((dir.path() / "folder instead").string())), kCannotStart,
       "不是可执行的文件"},
  };
  fs::create_directories(autostart);
  std::ofstream(autostart / "tavrel.desktop") << "before";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    fs::path script = c.script ? WriteScriptBytes(*c.script)
                               : dir.path() / (c.label == std::string("no script")
                                                   ? "missing.reg"
                                                   : "script is a folder");
    const std::string message = Open(script);
    EXPECT_EQ(message.rfind(c.prefix, 0), 0u) << message;
    EXPECT_NE(message.find(c.because), std::string::npos) << message;
    EXPECT_EQ(Entry(), "before");
    EXPECT_EQ(std::distance(fs::directory_iterator(autostart), fs::directory_iterator()),
              1);
  }
}

TEST_F(XdgAutostartOpenerTest, ReportsAnEntryThatCannotBeWrittenOrRemoved) {
  fs::path program = MakeProgram("app", "tavrel");
  // Root may write anywhere, so the folders are blocked by what is in their
  // place rather than by permissions.
  fs::create_directories(autostart.parent_path());
  std::ofstream(autostart) << "a file where the folder should be";
  std::string message =
      Open(WriteScript(dir.path() / "app", "tavrel", AutorunChoice::Start));
  EXPECT_EQ(message.rfind(kCannotStart, 0), 0u) << message;
  EXPECT_NE(message.find("无法创建文件夹"), std::string::npos) << message;

  fs::remove(autostart);
  fs::create_directories(autostart / "tavrel.desktop" / "busy");
  message = Open(WriteScript(dir.path() / "app", "tavrel", AutorunChoice::Start));
  EXPECT_EQ(message.rfind(kCannotStart, 0), 0u) << message;
  EXPECT_NE(message.find("无法保存文件"), std::string::npos) << message;
  message = Open(WriteScript(dir.path() / "app", "tavrel", AutorunChoice::Stop));
  EXPECT_EQ(message.rfind(kCannotStop, 0), 0u) << message;
  EXPECT_NE(message.find("无法删除文件"), std::string::npos) << message;
  EXPECT_TRUE(fs::exists(autostart / "tavrel.desktop" / "busy"));
}

// Sets or clears an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Without a usable HOME, the home folder comes from the password database,
// never "/" (which made the program try /.config/autostart).
TEST(XdgAutostartOpener, DefaultFolderWithoutHomeIsTheUsersHome) {
  const passwd* user = ::getpwuid(::getuid());
  ASSERT_NE(user, nullptr);
  ASSERT_TRUE(fs::path(user->pw_dir).is_absolute());
  const fs::path expected = fs::path(user->pw_dir) / ".config" / "autostart";
  ScopedEnv configHome("XDG_CONFIG_HOME", nullptr);
  for (const char* home : {static_cast<const char*>(nullptr), "", "relative"}) {
    SCOPED_TRACE(home ? home : "unset");
    ScopedEnv unset("HOME", home);
    EXPECT_EQ(XdgAutostartOpener::DefaultAutostartDir(), expected);
  }
}

// With no home folder at all, the opener says so and writes nothing.
TEST_F(XdgAutostartOpenerTest, SaysSoWhenThereIsNoHomeFolder) {
  MakeProgram("app", "tavrel");
  XdgAutostartOpener homeless{messages, fs::path()};
  for (AutorunChoice choice : {AutorunChoice::Start, AutorunChoice::Stop}) {
    messages.shown.clear();
    homeless.Open(nullptr, WriteScript(dir.path() / "app", "tavrel", choice));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("找不到用户的主文件夹"), std::string::npos)
        << messages.shown[0].text;
  }
  EXPECT_FALSE(fs::exists(autostart));
  EXPECT_FALSE(fs::exists("tavrel.desktop"));  // nor beside the test
}

// The launcher names itself in the environment of the program it starts;
// a program started any other way has no launcher.
TEST(XdgAutostartOpener, TheLauncherIsTheOneTheEnvironmentNames) {
  struct Case {
    const char* variable;
    const char* launcher;  // none expected when null
  };
  const Case cases[] = {
      {nullptr, nullptr},
      {"", nullptr},
      {"bin/tavrel", nullptr},
      {"/usr/bin/tavrel", "/usr/bin/tavrel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variable ? c.variable : "unset");
    ScopedEnv variable("TAVREL_LAUNCHER", c.variable);
    const auto launcher = XdgAutostartOpener::LauncherOfThisProgram();
    ASSERT_EQ(launcher.has_value(), c.launcher != nullptr);
    if (!launcher) continue;
    EXPECT_EQ(launcher->launcher, fs::path(c.launcher));
    EXPECT_EQ(launcher->program, fs::read_symlink("/proc/self/exe"));
  }
}

TEST(XdgAutostartOpener, DefaultFolderFollowsXdgConfigHome) {
  struct Case {
    const char* configHome;
    const char* folder;
  };
  const Case cases[] = {
      {nullptr, "/home/user/.config/autostart"},
      {"", "/home/user/.config/autostart"},
      {"relative/config", "/home/user/.config/autostart"},
      {"/srv/config", "/srv/config/autostart"},
  };
  ScopedEnv home("HOME", "/home/user");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.configHome ? c.configHome : "unset");
    ScopedEnv configHome("XDG_CONFIG_HOME", c.configHome);
    EXPECT_EQ(XdgAutostartOpener::DefaultAutostartDir(), fs::path(c.folder));
  }
}

}  // namespace
}  // namespace tavrel
