#include "platform/qt/qt_instance_lock.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>

#include "platform/app_dir.h"

namespace tavrel {
namespace {

const QByteArray kComeForward = "come-forward\n";
const QByteArray kComing = "coming\n";
// A copy that holds the lock may still be starting: its socket opens just
// after it takes the lock, but a busy machine may take its time.
constexpr int kAnswerWaitMs = 5000;
constexpr int kRetryMs = 100;

// One name per folder (and user, where the system has users in its
// identity): copies in other folders never meet, and a folder keeps its
// name when it is renamed or moved while its copy runs.
QString SocketName(const std::filesystem::path& folder) {
  const QByteArray identity = QByteArray::fromStdString(FolderIdentity(folder));
  return QStringLiteral("tavrel-") +
         QString::fromLatin1(
             QCryptographicHash::hash(identity, QCryptographicHash::Sha256)
                 .toHex()
                 .left(32));
}

}  // namespace

QtInstanceLock::QtInstanceLock(const std::filesystem::path& appDir)
    : folder_(appDir), socketName_(SocketName(appDir)), lock_(appDir) {
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  QObject::connect(&server_, &QLocalServer::newConnection, &server_,
                   [this] { Answer(); });
}

QtInstanceLock::Claim QtInstanceLock::Take(std::function<void()> comeForward) {
  comeForward_ = std::move(comeForward);
  switch (lock_.Take()) {
    case FolderLockState::Held:
      break;
    case FolderLockState::NotAFile:
      return Claim::LockIsNotAFile;
    case FolderLockState::NoLock:
      // A folder that gives no lock (read-only, with no lock file): the
      // socket alone finds a copy running from it.
      if (AskOtherCopy()) return Claim::OtherCameForward;
      break;
    case FolderLockState::Busy: {
      const QDeadlineTimer deadline(kAnswerWaitMs);
      while (true) {
        if (AskOtherCopy()) return Claim::OtherCameForward;
        // The other copy may have ended meanwhile.
        if (lock_.Take() == FolderLockState::Held) break;
        if (deadline.hasExpired()) return Claim::OtherDoesNotAnswer;
        QThread::msleep(kRetryMs);
      }
      break;
    }
  }
  Listen();
  return Claim::Ours;
}

void QtInstanceLock::Release() {
  server_.close();
  lock_.Release();
}

QString QtInstanceLock::Folder() const { return PathText(folder_); }

QString QtInstanceLock::LockFile() const { return PathText(lock_.file()); }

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
