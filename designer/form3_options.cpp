// The designer's placement and sound options, its reset from the layout file
// and its save, which restarts the program so the widget takes the new face.
#include <QRegularExpression>
#include <utility>

#include "core/app_files.h"
#include "core/encoding.h"
#include "designer/form3.h"
#include "forms/ansi_text.h"
#include "platform/defaults.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/process_starter.h"

namespace tavrel {

void Form3::ShowSoundName() {
  const QString path = FromAnsi(face_.SoundPath());
  // Either separator: a layout saved on Windows names its file with "\".
  static const QRegularExpression separator(QStringLiteral("[/\\\\]"));
  const QString name = path.mid(path.lastIndexOf(separator) + 1);
  Label8->setText(
      Label8->fontMetrics().elidedText(name, Qt::ElideMiddle, Label8->width()));
  Label8->setToolTip(path);
}

void Form3::SetOptionsAsRead(SoundMode openingSound) {
  ShowSoundName();
  // The boxes' click handling sets the sound on the way: a sound that
  // plays is set to play once, then to repeat when the file asked for it.
  Check5->setChecked(face_.Sound() != SoundMode::None);
  if (face_.Sound() == SoundMode::None) {
    Command3->setEnabled(false);
    Check6->setEnabled(false);
  }
  Check6->setChecked(openingSound == SoundMode::Repeat);
}

void Form3::Check4_Click() {
  face_.SetStacking(Check4->isChecked() ? Stacking::AboveOthers : Stacking::Desktop);
}

void Form3::Check5_Click() {
  if (!Check5->isChecked()) {
    Check6->setChecked(false);
    Command3->setEnabled(false);
    Check6->setEnabled(false);
    face_.SetSound(SoundMode::None);
  } else {
    Command3->setEnabled(true);
    Check6->setEnabled(true);
    face_.SetSound(SoundMode::Once);
  }
}

void Form3::Check6_Click() {
  if (!Check5->isChecked()) return;
  face_.SetSound(Check6->isChecked() ? SoundMode::Repeat : SoundMode::Once);
}

void Form3::Command3_Click() {
  const QString chosen = services_.files.ChooseFileToOpen(
      this, QStringLiteral("选择文件"), QStringLiteral("音频文件"),
      {QStringLiteral("*.wav"), QStringLiteral("*.wma"), QStringLiteral("*.mp3"),
       QStringLiteral("*.mid")});
  if (chosen.isEmpty()) return;
  face_.SetSoundPath(Utf8ToAnsi(chosen.toStdString()));
  ShowSoundName();
}

void Form3::Command2_Click() {
  RefreshPicture();
  // Lines 48 and 49, the sound, are not read: the options keep what the
  // user set.
  auto reloaded =
      ReloadLayout(location_.appDir(), face_.Lines(), DefaultFileBytes(kLayoutFileName));
  if (!reloaded) {
    // The preview and every edit stay as they were.
    ReportProblems({reloaded.error().Describe()});
    return;
  }
  const MendedLayout& read = reloaded.value();
  std::vector<std::string> problems;
  for (const MendedLine& line : read.mended) problems.push_back(line.Describe());
  ReportProblems(problems);
  FaceEdit reset(read);
  // Its click handling runs with the selection from before the reset, on
  // the face that is then replaced.
  Check1->setChecked(reset.Centred());
  face_ = std::move(reset);
  for (int m = 0; m < kModuleCount; ++m) DrawModule(m);
  Check4->setChecked(face_.Stacked() != Stacking::Desktop);
  if (face_.Centred()) CentreTextLabel();
  // The module list keeps its entry, whatever the editors now show.
  SelectModule(0);
  EditorRefresh();
}

void Form3::Command1_Click() {
  const WriteResult written = WriteLayoutFile(location_.appDir(), face_);
  if (!written) {
    // Restarting now would bring back the old face: stay, edits and all.
    ReportProblems(
        {written.error().Describe() + "界面设计窗口保持打开，所做的修改仍在。"});
    return;
  }
  // The widget takes a layout only when it starts.
  const std::filesystem::path program = location_.executable();
  if (!services_.processes.Start(program, location_.appDir())) {
    ReportProblems(
        {"界面设置已保存，但无法重新启动程序“" + program.string() + "”，请手动启动。"});
  }
  services_.endProgram();
}

}  // namespace tavrel
