#include "platform/qt/qt_instance_lock.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>

#include "core/peer_user.h"
#include "platform/app_dir.h"

namespace tavrel {
namespace {

const QByteArray kComeForward = "come-forward\n";
const QByteArray kComing = "coming\n";
// A copy that holds the lock may still be starting: its socket opens just
// after it takes the lock, but a busy machine may take its time.
constexpr int kAnswerWaitMs = 5000;
constexpr int kRetryMs = 100;

// Where copies meet must not hang on the environment (TMPDIR differs
// between a terminal and the menu, or is unset, unwritable or too long for
// a socket's path): on Linux a name in the abstract namespace, which has no
// file; elsewhere the system's own place (a named pipe on Windows). Either
// is open to other users, so the peer's user is checked on both ends.
#ifdef Q_OS_LINUX
constexpr bool kAbstract = true;
#else
constexpr bool kAbstract = false;
#endif
constexpr QLocalServer::SocketOptions kServerOptions =
    kAbstract ? QLocalServer::AbstractNamespaceOption : QLocalServer::UserAccessOption;
constexpr QLocalSocket::SocketOptions kClientOptions =
    kAbstract ? QLocalSocket::AbstractNamespaceOption : QLocalSocket::NoOptions;

// One name per folder, the same for every user, so that a start can tell
// that another account runs the folder's copy: copies in other folders
// never meet, and a folder keeps its name when it is renamed or moved while
// its copy runs.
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
  server_.setSocketOptions(kServerOptions);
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
      // socket alone finds a copy running from it. Without a lock to say
      // that the folder is held, another account's listener may be anyone's,
      // and this copy runs.
      if (AskOtherCopy() == Reply::CameForward) return Claim::OtherCameForward;
      break;
    case FolderLockState::Busy: {
      const QDeadlineTimer deadline(kAnswerWaitMs);
      bool reached = false;
      while (true) {
        const Reply reply = AskOtherCopy();
        if (reply == Reply::CameForward) return Claim::OtherCameForward;
        if (reply == Reply::OtherAccount) return Claim::OtherAccount;
        reached = reached || reply == Reply::Silent;
        // The other copy may have ended meanwhile.
        if (lock_.Take() == FolderLockState::Held) break;
        if (deadline.hasExpired()) {
          return reached ? Claim::OtherDoesNotAnswer : Claim::OtherUnreachable;
        }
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

QtInstanceLock::Reply QtInstanceLock::AskOtherCopy() {
  QLocalSocket socket;
  socket.setSocketOptions(kClientOptions);
  socket.connectToServer(socketName_);
  if (!socket.waitForConnected(kAnswerWaitMs)) {
    switch (socket.error()) {
      case QLocalSocket::ServerNotFoundError:
      case QLocalSocket::ConnectionRefusedError:
        return Reply::NoOneListens;
      case QLocalSocket::SocketAccessError:
        // A pipe only its own user may open (Windows).
        return Reply::OtherAccount;
      default:
        return Reply::Silent;
    }
  }
  // Whoever listens under the name but runs as another user is not this
  // user's copy: told, and never asked.
  if (!PeerIsThisUser(socket.socketDescriptor())) return Reply::OtherAccount;
  socket.write(kComeForward);
  if (!socket.waitForBytesWritten(kAnswerWaitMs)) return Reply::Silent;
  while (!socket.canReadLine()) {
    if (!socket.waitForReadyRead(kAnswerWaitMs)) return Reply::Silent;
  }
  return socket.readLine() == kComing ? Reply::CameForward : Reply::Silent;
}

void QtInstanceLock::Listen() {
  // A socket file left under the name is a killed copy's: the folder is
  // ours. (A name in the abstract namespace goes with its listener.)
  if (!kAbstract) QLocalServer::removeServer(socketName_);
  if (!server_.listen(socketName_)) listenError_ = server_.errorString();
}

void QtInstanceLock::Answer() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!PeerIsThisUser(socket->socketDescriptor())) {
      socket->disconnectFromServer();
      continue;
    }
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
