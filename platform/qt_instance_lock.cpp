#include "platform/qt_instance_lock.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace tavrel {
namespace {

const QString kLockFileName = QStringLiteral(".tavrel.lock");
const QByteArray kComeForward = "come-forward\n";
const QByteArray kComing = "coming\n";
// A copy that holds the lock may still be starting: its socket opens just
// after it takes the lock, but a busy machine may take its time.
constexpr int kAnswerWaitMs = 5000;
constexpr int kRetryMs = 100;

QString FolderPath(const std::filesystem::path& appDir) {
  return QFile::decodeName(QByteArray::fromStdString(appDir.string()));
}

// One name per folder and user: copies in other folders, or of other
// users, never meet.
QString SocketName(const QString& folder) {
  QString canonical = QFileInfo(folder).canonicalFilePath();
  if (canonical.isEmpty()) canonical = QDir::cleanPath(folder);
  QByteArray key = canonical.toUtf8();
#ifndef Q_OS_WIN
  key += '\0' + QByteArray::number(static_cast<qulonglong>(getuid()));
#endif
  return QStringLiteral("tavrel-") +
         QString::fromLatin1(
             QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32));
}

}  // namespace

QtInstanceLock::QtInstanceLock(const std::filesystem::path& appDir)
    : socketName_(SocketName(FolderPath(appDir))),
      lock_(FolderPath(appDir) + QLatin1Char('/') + kLockFileName) {
  // Only a lock whose copy is gone is stale, however old it is.
  lock_.setStaleLockTime(0);
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  QObject::connect(&server_, &QLocalServer::newConnection, &server_,
                   [this] { Answer(); });
}

QtInstanceLock::Claim QtInstanceLock::Take(std::function<void()> comeForward) {
  comeForward_ = std::move(comeForward);
  if (!lock_.tryLock(0) && lock_.error() == QLockFile::LockFailedError) {
    const QDeadlineTimer deadline(kAnswerWaitMs);
    while (true) {
      if (AskOtherCopy()) return Claim::OtherCameForward;
      // The other copy may have ended meanwhile.
      if (lock_.tryLock(0)) break;
      if (deadline.hasExpired()) return Claim::OtherDoesNotAnswer;
      QThread::msleep(kRetryMs);
    }
  } else if (!lock_.isLocked() && AskOtherCopy()) {
    // A folder that takes no lock file (read-only): the socket alone finds
    // a copy running from it.
    return Claim::OtherCameForward;
  }
  Listen();
  return Claim::Ours;
}

void QtInstanceLock::Release() {
  server_.close();
  lock_.unlock();
}

bool QtInstanceLock::AskOtherCopy() {
  QLocalSocket socket;
  socket.connectToServer(socketName_);
  if (!socket.waitForConnected(kAnswerWaitMs)) return false;
  socket.write(kComeForward);
  if (!socket.waitForBytesWritten(kAnswerWaitMs)) return false;
  while (!socket.canReadLine()) {
    if (!socket.waitForReadyRead(kAnswerWaitMs)) return false;
  }
  return socket.readLine() == kComing;
}

void QtInstanceLock::Listen() {
  // The folder is ours: a socket left under its name is a killed copy's.
  QLocalServer::removeServer(socketName_);
  server_.listen(socketName_);
}

void QtInstanceLock::Answer() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
      if (!socket->canReadLine()) return;
      const bool asked = socket->readLine() == kComeForward;
      if (asked) {
        socket->write(kComing);
        socket->flush();
      }
      socket->disconnectFromServer();
      if (asked && comeForward_) comeForward_();
    });
  }
}

}  // namespace tavrel
