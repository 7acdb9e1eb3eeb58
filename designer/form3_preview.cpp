// The designer's preview: the background picture, reloaded on a
// double-click, dragged inside its frame by itself or by the frame, and the
// modules dragged over it.
#include "core/app_files.h"
#include "designer/form3.h"
#include "platform/defaults.h"
#include "platform/picture_file.h"
#include "platform/see_through.h"

namespace tavrel {

void Form3::LoadPicture() {
  const Background background = LoadBackground(location_.appDir(), DefaultBackground);
  if (background.problem) ReportProblems({*background.problem});
  ShowPicture(background.picture);
}

std::filesystem::path Form3::BackgroundFile() const {
  return AppFile(location_.appDir(), kBackgroundFileName);
}

QPixmap Form3::UserPicture() const { return LoadPictureFile(BackgroundFile()); }

void Form3::ShowPicture(const QPixmap& picture) {
  // See-through pixels show the frame behind, as the face shows the desktop;
  // the modules stay drawn over them, so that one moved there can be seen
  // and dragged back.
  QPixmap shown = picture;
  const QBitmap part = ShownPart(picture.toImage());
  if (!part.isNull()) shown.setMask(part);
  Picture1->setPixmap(shown);
  Picture1->resize(picture.size());
  FitLayout();
}

bool Form3::RefreshPicture() {
  const QPixmap picture = UserPicture();
  if (picture.isNull()) {
    ReportProblems(
        {"无法载入背景图片“" + BackgroundFile().string() + "”，预览保留原来的图片。"});
    return false;
  }
  ShowPicture(picture);
  return true;
}

void Form3::Label6_MouseMove(int index, int buttons, double x, double y) {
  if (buttons != Qt::LeftButton) return;
  const ModuleStyleValues& module = face_.Style(index);
  // The fields' change handling moves the module again, to 5 times their
  // whole number: the drag goes in steps of 5 twips.
  if (!(index == kTextModule && face_.Centred())) {
    face_.SetLeft(index, static_cast<float>(x + module.left - DragAnchor.x()));
    DrawModule(index);
    WritePosition(*Text1, module.left);
  }
  face_.SetTop(index, static_cast<float>(y + module.top - DragAnchor.y()));
  DrawModule(index);
  WritePosition(*Text2, module.top);
}

void Form3::Picture1_MouseDown(int /*any button*/, double x, double y) {
  DragAnchor = QPointF(x, y);
}

void Form3::Picture1_MouseMove(int buttons, double x, double y) {
  if (buttons != Qt::LeftButton) return;
  Picture1->SetLeft(x + Picture1->Left() - DragAnchor.x());
  Picture1->SetTop(y + Picture1->Top() - DragAnchor.y());
}

void Form3::Picture1_DblClick() {
  if (RefreshPicture()) Label5->setText(QStringLiteral("已刷新背景图片"));
}

void Form3::Frame1_MouseDown(int /*any button*/, double x, double y) {
  // The press as seen from the picture's corner, so the picture follows the
  // pointer as if grabbed there, even when it lies outside the frame's view.
  DragAnchor = QPointF(x - Picture1->Left(), y - Picture1->Top());
}

void Form3::Frame1_MouseMove(int buttons, double x, double y) {
  if (buttons != Qt::LeftButton) return;
  Picture1->SetLeft(x - DragAnchor.x());
  Picture1->SetTop(y - DragAnchor.y());
}

}  // namespace tavrel
