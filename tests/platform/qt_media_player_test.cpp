// The real player and media backend playing sound files made at test time
// into the null sink that with-sound.sh sets up. Only what the sink's
// monitor records proves anything: without a sound server the player still
// plays each file to its end, into nothing, and reports no error.
#include "platform/qt/qt_media_player.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/qt/lazy_media_player.h"

namespace tavrel {
namespace {

constexpr int kSampleRate = 44100;
// A sound is heard at -50 dBFS or more (the organ chord of the MIDI file
// comes out of the synthesizer at about -30 dBFS); with nothing playing the
// null sink gives exact zeros.
constexpr double kHeard = 0.003;
constexpr double kSilent = 0.0005;

// Runs a tool that makes a test file; empty when it succeeded, else why not.
QString Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    return program + " failed: " + process.errorString() + " " +
           QString::fromLocal8Bit(process.readAllStandardError());
  }
  return {};
}

// A 440 Hz tone at half of full scale, in any format sox writes.
QString MakeTone(const QString& path, double seconds) {
  return Run("sox", {"-n", "-r", QString::number(kSampleRate), "-c", "2", path, "synth",
                     QString::number(seconds), "sine", "440", "vol", "0.5"});
}

QString MakeWav(const QDir& dir) { return MakeTone(dir.filePath("tone.wav"), 4); }
QString MakeMp3(const QDir& dir) { return MakeTone(dir.filePath("tone.mp3"), 4); }

QString MakeWma(const QDir& dir) {
  if (QString error = MakeTone(dir.filePath("source.wav"), 4); !error.isEmpty()) {
    return error;
  }
  return Run("gst-launch-1.0",
             {"-q", "filesrc", "location=" + dir.filePath("source.wav"), "!", "wavparse",
              "!", "audioconvert", "!", "avenc_wmav2", "!", "asfmux", "!", "filesink",
              "location=" + dir.filePath("tone.wma")});
}

// A Standard MIDI File: a C major chord on a church organ, which sounds at
// full strength for as long as it is held, held for 4 s (3840 ticks of 480
// per beat at the default 120 beats a minute).
QString MakeMid(const QDir& dir) {
  const QByteArray track = QByteArray::fromHex(
      "00c013"      // program 19, church organ
      "00903c7f"    // C on, loudest
      "0090407f"    // E on
      "0090437f"    // G on
      "9e00803c00"  // 3840 ticks later: C off
      "00804000"    // E off
      "00804300"    // G off
      "00ff2f00");  // end of track
  QByteArray file = QByteArray::fromHex(
      "4d546864"  // "MThd"
      "00000006"  // the header's length
      "0000"      // format 0
      "0001"      // one track
      "01e0");    // 480 ticks per beat
  file += "MTrk";
  for (int shift : {24, 16, 8, 0}) file += static_cast<char>(track.size() >> shift);
  file += track;
  QFile out(dir.filePath("tone.mid"));
  if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size()) {
    return "cannot write " + out.fileName();
  }
  return {};
}

// Records the null sink's monitor. It runs from before the first sound:
// a recorder that joins while a sound plays unsettles the sink's timing.
class SinkRecorder {
 public:
  SinkRecorder() {
    parec_.start("parec", {"--device=@DEFAULT_MONITOR@", "--format=s16le",
                           "--rate=" + QString::number(kSampleRate), "--channels=1",
                           "--latency-msec=20"});
    Record(0.2);
  }
  ~SinkRecorder() {
    parec_.kill();
    parec_.waitForFinished();
  }

  // What the sink plays during the next `seconds`, as mono samples.
  QByteArray Record(double seconds) {
    const qsizetype wanted = qRound(seconds * kSampleRate) * 2;
    QByteArray samples;
    QEventLoop loop;
    const auto take = [&] {
      samples += parec_.readAllStandardOutput();
      if (samples.size() >= wanted) loop.quit();
    };
    parec_.readAllStandardOutput();  // from before now
    QObject::connect(&parec_, &QProcess::readyReadStandardOutput, &loop, take);
    QObject::connect(&parec_, &QProcess::finished, &loop, &QEventLoop::quit);
    // Only a recorder that stopped delivering runs into this.
    QTimer::singleShot(qRound(seconds * 1000) + 10000, &loop, &QEventLoop::quit);
    loop.exec();
    if (samples.size() < wanted) {
      ADD_FAILURE() << "parec delivered " << samples.size() << " of " << wanted
                    << " bytes: " << parec_.readAllStandardError().toStdString();
    }
    return samples.left(wanted);
  }

  // Root mean square of the next `seconds`, as a fraction of full scale.
  double Rms(double seconds) { return RmsOf(Record(seconds)); }

  // The root mean square of the quietest half second of the next `seconds`.
  double QuietestHalfSecond(double seconds) {
    double quietest = std::numeric_limits<double>::infinity();
    for (double done = 0; done < seconds; done += 0.5) {
      quietest = std::min(quietest, Rms(0.5));
    }
    return quietest;
  }

  // Listens until a sound is heard, for at most `seconds`: a loaded machine
  // may take seconds to load a decoder or a synthesizer's sound font.
  bool WaitForSound(double seconds) {
    for (double waited = 0; waited < seconds; waited += 0.1) {
      if (Rms(0.1) > kHeard) return true;
    }
    return false;
  }

 private:
  static double RmsOf(const QByteArray& samples) {
    const auto* values = reinterpret_cast<const qint16*>(samples.constData());
    const qsizetype count = samples.size() / 2;
    if (count == 0) return std::numeric_limits<double>::quiet_NaN();
    double sum = 0;
    for (qsizetype i = 0; i < count; ++i) sum += double(values[i]) * values[i];
    return std::sqrt(sum / count) / 32768;
  }

  QProcess parec_;
};

class QtMediaPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  QString Make(QString (*make)(const QDir&), const QString& name) {
    const QString error = make(QDir(dir_.path()));
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return dir_.filePath(name);
  }

  QTemporaryDir dir_;
  SinkRecorder sink_;
};

bool MappedInThisProcess(const QByteArray& library) {
  QFile maps("/proc/self/maps");
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

TEST_F(QtMediaPlayerTest, LoadsNoMediaBackendBeforeTheFirstSound) {
  if (MappedInThisProcess("mediaplugin.so")) {
    GTEST_SKIP() << "an earlier test in this process loaded the media backend";
  }
  const QString wav = Make(MakeWav, "tone.wav");
  ASSERT_FALSE(HasFailure());
  QtMediaPlayer player;
  player.SetLoop(true);
  player.Stop();
  EXPECT_FALSE(MappedInThisProcess("mediaplugin.so"));

  player.SetUrl(wav);
  EXPECT_TRUE(MappedInThisProcess("libgstreamermediaplugin.so"));
  EXPECT_FALSE(MappedInThisProcess("libffmpegmediaplugin.so"));
  player.Stop();
}

// The program's player: the module with Qt Multimedia comes in at the first
// sound, and plays it.
TEST_F(QtMediaPlayerTest, TheProgramsPlayerLoadsItsModuleAtTheFirstSound) {
  const QString wav = Make(MakeWav, "tone.wav");
  ASSERT_FALSE(HasFailure());
  LazyMediaPlayer player(QStringLiteral(TAVREL_SOUND_MODULE));
  player.SetLoop(true);
  player.Stop();
  EXPECT_FALSE(MappedInThisProcess("libtavrel-sound.so"));

  player.SetUrl(wav);
  EXPECT_TRUE(player.Loaded());
  EXPECT_TRUE(MappedInThisProcess("libtavrel-sound.so"));
  ASSERT_TRUE(sink_.WaitForSound(20));
  player.Stop();
  sink_.Record(0.25);
  EXPECT_LT(sink_.Rms(1.0), kSilent);
}

TEST_F(QtMediaPlayerTest, WithoutItsModuleTheProgramsPlayerStaysSilent) {
  const QString wav = Make(MakeWav, "tone.wav");
  ASSERT_FALSE(HasFailure());
  LazyMediaPlayer player(dir_.filePath(QStringLiteral("no-such-module")));
  player.SetUrl(wav);
  player.SetUrl(wav);
  player.Stop();
  EXPECT_FALSE(player.Loaded());
  EXPECT_LT(sink_.Rms(1.5), kSilent);
}

struct SoundKind {
  const char* name;
  QString (*make)(const QDir&);
  const char* file;
};

class QtMediaPlayerKindTest : public QtMediaPlayerTest,
                              public ::testing::WithParamInterface<SoundKind> {};

TEST_P(QtMediaPlayerKindTest, PlaysTheFileUntilStopped) {
  const QString path = Make(GetParam().make, GetParam().file);
  ASSERT_FALSE(HasFailure());
  QtMediaPlayer player;

  player.SetUrl(path);
  ASSERT_TRUE(sink_.WaitForSound(20));
  EXPECT_GT(sink_.Rms(1.0), kHeard);  // the sound goes on

  // The file has seconds left to play when it is stopped.
  player.Stop();
  sink_.Record(0.25);  // what the sink held already
  EXPECT_LT(sink_.Rms(1.0), kSilent);
}

INSTANTIATE_TEST_SUITE_P(Kinds, QtMediaPlayerKindTest,
                         ::testing::Values(SoundKind{"Wav", MakeWav, "tone.wav"},
                                           SoundKind{"Mp3", MakeMp3, "tone.mp3"},
                                           SoundKind{"Wma", MakeWma, "tone.wma"},
                                           SoundKind{"Mid", MakeMid, "tone.mid"}),
                         [](const auto& testInfo) {
                           return std::string(testInfo.param.name);
                         });

QString MakeBlip(const QDir& dir) { return MakeTone(dir.filePath("blip.wav"), 0.5); }

enum class Loop { kNone, kSetBeforeThePlayerExists, kSetAfterThePlayerExists };

class QtMediaPlayerLoopTest : public QtMediaPlayerTest,
                              public ::testing::WithParamInterface<Loop> {};

TEST_P(QtMediaPlayerLoopTest, RepeatsAShortSoundOnlyWhenLooping) {
  const QString blip = Make(MakeBlip, "blip.wav");
  ASSERT_FALSE(HasFailure());
  QtMediaPlayer player;
  if (GetParam() == Loop::kSetBeforeThePlayerExists) player.SetLoop(true);
  if (GetParam() == Loop::kSetAfterThePlayerExists) {
    player.SetUrl(blip);
    player.Stop();
    player.SetLoop(true);
  }

  player.SetUrl(blip);
  ASSERT_TRUE(sink_.WaitForSound(20));
  if (GetParam() == Loop::kNone) {
    sink_.Record(1.5);  // three times the sound's length
    EXPECT_LT(sink_.Rms(1.0), kSilent);
  } else {
    // Twelve rounds: replaying through Qt's own looping falls silent after
    // a few.
    EXPECT_GT(sink_.QuietestHalfSecond(6.0), kHeard);
  }

  player.Stop();
  sink_.Record(0.25);
  EXPECT_LT(sink_.Rms(1.0), kSilent);
}

INSTANTIATE_TEST_SUITE_P(Loops, QtMediaPlayerLoopTest,
                         ::testing::Values(Loop::kNone, Loop::kSetBeforeThePlayerExists,
                                           Loop::kSetAfterThePlayerExists),
                         [](const auto& testInfo) {
                           switch (testInfo.param) {
                             case Loop::kNone:
                               return std::string("NoLoop");
                             case Loop::kSetBeforeThePlayerExists:
                               return std::string("LoopSetBeforeThePlayerExists");
                             case Loop::kSetAfterThePlayerExists:
                               return std::string("LoopSetAfterThePlayerExists");
                           }
                           return std::string();
                         });

TEST_F(QtMediaPlayerTest, PlaysTheNextSoundAfterAMissingFile) {
  const QString wav = Make(MakeWav, "tone.wav");
  ASSERT_FALSE(HasFailure());
  QtMediaPlayer player;

  player.SetUrl(dir_.filePath("missing.wav"));
  EXPECT_LT(sink_.Rms(1.0), kSilent);

  player.SetUrl(wav);
  EXPECT_TRUE(sink_.WaitForSound(20));
  player.Stop();
}

// GStreamer takes only the plugins of the sets the package depends on (and
// of the core library), when it is not running in this process already.
// Returns why not, or nothing when it is done.
QString UseOnlyTheRequiredPlugins(const QDir& dir) {
  if (MappedInThisProcess("libgstreamer-1.0")) {
    return "an earlier test in this process started GStreamer";
  }
  QProcess dpkg;
  dpkg.start("dpkg", {"-L", "libgstreamer1.0-0", "gstreamer1.0-plugins-base",
                      "gstreamer1.0-plugins-good"});
  if (!dpkg.waitForFinished(60000) || dpkg.exitCode() != 0) return "dpkg -L failed";
  dir.mkdir("plugins");
  for (const QString& file :
       QString::fromLocal8Bit(dpkg.readAllStandardOutput()).split('\n')) {
    if (file.contains("/gstreamer-1.0/libgst") && file.endsWith(".so")) {
      QFile::link(file, dir.filePath("plugins/" + file.section('/', -1)));
    }
  }
  qputenv("GST_PLUGIN_SYSTEM_PATH_1_0", dir.filePath("plugins").toLocal8Bit());
  qputenv("GST_PLUGIN_PATH_1_0", "");
  qputenv("GST_REGISTRY_1_0", dir.filePath("registry.bin").toLocal8Bit());
  return {};
}

// The plugin sets and the sound font the package only recommends are not
// needed for .wav and .mp3; a .mid, which needs them, is told to the user
// (once, from the event loop) with what to install, through the program's
// own player and its module.
TEST_F(QtMediaPlayerTest, WithTheRequiredPluginsOnlyAMidiFileIsToldAsUnplayable) {
  if (QString why = UseOnlyTheRequiredPlugins(QDir(dir_.path())); !why.isEmpty()) {
    GTEST_SKIP() << why.toStdString();
  }
  QStringList problems;
  LazyMediaPlayer player(QStringLiteral(TAVREL_SOUND_MODULE),
                         [&problems](const QString& sentence) {
                           problems << sentence;
                           // The user reads it in a modal box, whose loop
                           // runs whatever the player queued meanwhile.
                           QTest::qWait(1000);
                         });
  for (const SoundKind& kind :
       {SoundKind{"Wav", MakeWav, "tone.wav"}, SoundKind{"Mp3", MakeMp3, "tone.mp3"}}) {
    SCOPED_TRACE(kind.name);
    const QString path = Make(kind.make, kind.file);
    ASSERT_FALSE(HasFailure());
    player.SetUrl(path);
    EXPECT_TRUE(sink_.WaitForSound(20));
    player.Stop();
    sink_.Record(0.25);
  }
  EXPECT_EQ(problems, QStringList());

  const QString mid = Make(MakeMid, "tone.mid");
  ASSERT_FALSE(HasFailure());
  player.SetUrl(mid);
  EXPECT_TRUE(problems.isEmpty()) << "told from inside SetUrl";
  EXPECT_TRUE(QTest::qWaitFor([&problems] { return !problems.isEmpty(); }, 20000));
  EXPECT_LT(sink_.Rms(1.0), kSilent);
  ASSERT_EQ(problems.size(), 1) << problems.join('\n').toStdString();
  EXPECT_TRUE(problems[0].startsWith("无法播放声音文件“" + mid + "”："))
      << problems[0].toStdString();
  EXPECT_TRUE(problems[0].contains("gstreamer1.0-plugins-bad"))
      << problems[0].toStdString();
  EXPECT_TRUE(problems[0].contains("fluid-soundfont-gm")) << problems[0].toStdString();
  player.Stop();
}

}  // namespace
}  // namespace tavrel
