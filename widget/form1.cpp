#include "widget/form1.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/countdown.h"
#include "core/encoding.h"
#include "core/event_file.h"
#include "platform/clock.h"

namespace tavrel {
namespace {

constexpr double kTwipsPerPixel = 15;

}  // namespace

Form1::Form1(std::filesystem::path appDir, const Clock& clock)
    : appDir_(std::move(appDir)), clock_(clock) {
  setWindowTitle(QStringLiteral("Tavrel"));
  auto* column = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  const QString units[] = {QStringLiteral("天"), QStringLiteral("时"),
                           QStringLiteral("分"), QStringLiteral("秒")};
  for (int i = 0; i < 5; ++i) Label1[i] = new QLabel(this);
  column->addWidget(Label1[4]);
  for (int i = 0; i < 4; ++i) {
    row->addWidget(Label1[i]);
    row->addWidget(new QLabel(units[i], this));
  }
  column->addLayout(row);
  connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

Result<std::monostate> Form1::Form_Load() {
  auto record = ReadEventFile(appDir_, EventLines::All);
  if (!record) return record.error();
  auto place = EventPlace(record.value());
  if (!place) return place.error();
  auto remaining = EventRemainingSeconds(record.value(), clock_.Now());
  if (!remaining) return remaining.error();

  Label1[4]->setText(QString::fromStdString(AnsiToUtf8(record.value().name)));
  CountdownTexts texts = SplitCountdown(remaining.value());
  for (int i = 0; i < 4; ++i) Label1[i]->setText(QString::fromStdString(texts[i]));
  move(qRound(place.value().left / kTwipsPerPixel),
       qRound(place.value().top / kTwipsPerPixel));
  Timer1.start(1000);
  return std::monostate{};
}

void Form1::Timer1_Timer() {
  CountdownTexts texts;
  for (int i = 0; i < 4; ++i) texts[i] = Label1[i]->text().toStdString();
  if (Tick(texts) == TickResult::Ended) {
    Timer1.stop();
    return;
  }
  for (int i = 0; i < 4; ++i) Label1[i]->setText(QString::fromStdString(texts[i]));
}

}  // namespace tavrel
