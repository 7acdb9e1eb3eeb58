// The designer's placement and sound options, its reset from the layout file
// and its save, which restarts the program so the widget takes the new face.
#include <QRegularExpression>

#include "core/app_files.h"
#include "core/encoding.h"
#include "core/numbers.h"
#include "designer/form3.h"
#include "forms/ansi_text.h"
#include "platform/defaults.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/process_starter.h"

namespace tavrel {

void Form3::ShowSoundName() {
  const QString path = FromAnsi(layout_.soundPath);
  // Either separator: a layout saved on Windows names its file with "\".
  static const QRegularExpression separator(QStringLiteral("[/\\\\]"));
  const QString name = path.mid(path.lastIndexOf(separator) + 1);
  Label8->setText(
      Label8->fontMetrics().elidedText(name, Qt::ElideMiddle, Label8->width()));
  Label8->setToolTip(path);
}

void Form3::SetOptionsAsRead(const std::string& openingSoundMode) {
  ShowSoundName();
  // The boxes' click handling rewrites the sound mode on the way: a mode
  // other than zero becomes "1", or "2" when the file asked for repeating.
  // A mode that is no number plays once, as on the widget.
  Check5->setChecked(StrictNumber(layout_.soundMode, kNumberLineSeparator) != 0);
  if (StrictNumber(layout_.soundMode, kNumberLineSeparator) == 0) {
    Command3->setEnabled(false);
    Check6->setEnabled(false);
  }
  Check6->setChecked(StrictNumber(openingSoundMode, kNumberLineSeparator) == 2);
}

void Form3::Check4_Click() { layout_.zOrder = Check4->isChecked() ? "-1" : "-2"; }

void Form3::Check5_Click() {
  if (!Check5->isChecked()) {
    Check6->setChecked(false);
    Command3->setEnabled(false);
    Check6->setEnabled(false);
    layout_.soundMode = "0";
  } else {
    Command3->setEnabled(true);
    Check6->setEnabled(true);
    layout_.soundMode = "1";
  }
}

void Form3::Check6_Click() {
  if (!Check5->isChecked()) return;
  layout_.soundMode = Check6->isChecked() ? "2" : "1";
}

void Form3::Command3_Click() {
  const QString chosen = services_.files.ChooseFileToOpen(
      this, QStringLiteral("选择文件"), QStringLiteral("音频文件"),
      {QStringLiteral("*.wav"), QStringLiteral("*.wma"), QStringLiteral("*.mp3"),
       QStringLiteral("*.mid")});
  if (chosen.isEmpty()) return;
  layout_.soundPath = Utf8ToAnsi(chosen.toStdString());
  ShowSoundName();
}

void Form3::Command2_Click() {
  RefreshPicture();
  // Lines 48 and 49, the sound, are not read: the options keep what the
  // user set.
  auto reloaded =
      ReloadLayout(location_.appDir, layout_, DefaultFileBytes(kLayoutFileName));
  if (!reloaded) {
    // The preview and every edit stay as they were.
    ReportProblems({reloaded.error().Describe()});
    return;
  }
  const MendedLayout& read = reloaded.value();
  std::vector<std::string> problems;
  for (const MendedLine& line : read.mended) problems.push_back(line.Describe());
  ReportProblems(problems);
  const LayoutValues& values = read.values;
  layout_ = read.settings;
  // Its click handling runs with the selection from before the reset; the
  // steps below set anew what it changes.
  Check1->setChecked(StrictInt32(layout_.centre, kNumberLineSeparator) == 1);
  for (int m = 0; m < kModuleCount; ++m) {
    Label6[m]->Style(values.styles[m], values.colours[m].colour);
  }
  Check4->setChecked(layout_.zOrder != "-2");
  if (StrictNumber(layout_.centre, kNumberLineSeparator) == 1) CentreTextLabel();
  // The module list keeps its entry, whatever the editors now show.
  SelectModule(0);
  EditorRefresh();
}

void Form3::Command1_Click() {
  std::array<ModuleStyleValues, kModuleCount> styles;
  for (int m = 0; m < kModuleCount; ++m) {
    const PreviewLabel& label = *Label6[m];
    styles[m] = {
        static_cast<float>(label.Left()),
        static_cast<float>(label.Top()),
        label.FontSize(),
        Utf8ToAnsiKeeping(label.FontName().toStdString(), layout_.styles[m].fontName),
        label.Bold(),
        label.Italic()};
  }
  const WriteResult written = WriteLayoutFile(location_.appDir, styles, layout_);
  if (!written) {
    // Restarting now would bring back the old face: stay, edits and all.
    ReportProblems(
        {written.error().Describe() + "界面设计窗口保持打开，所做的修改仍在。"});
    return;
  }
  // The widget takes a layout only when it starts.
  const std::filesystem::path& program = location_.executable;
  if (!services_.processes.Start(program, location_.appDir)) {
    ReportProblems(
        {"界面设置已保存，但无法重新启动程序“" + program.string() + "”，请手动启动。"});
  }
  services_.endProgram();
}

}  // namespace tavrel
