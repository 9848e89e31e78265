#include "platform/shell/Shell.h"

#include "platform/Clock.h"
#include "platform/ui/Runs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace ld {

namespace {

// A local path, or a URL with a scheme of two letters or more (so "C:" style text and plain
// names count as local paths).
QUrl toUrl(const QString& pathOrAddress) {
    const QUrl url(pathOrAddress, QUrl::StrictMode);
    if (url.isValid() && url.scheme().size() > 1 && !pathOrAddress.startsWith(QLatin1Char('/')))
        return url;
    return QUrl::fromLocalFile(QFileInfo(pathOrAddress).absoluteFilePath());
}

// Starts `program` (a full path) with `arguments` as they stand, no shell between; its input
// is /dev/null, it works in the home folder (never in the program's current folder, a photo
// folder whose volume a viewer left running would keep busy), and it starts with no signal
// blocked or ignored whatever this process does. The child's process id, or -1 when it could
// not be started.
pid_t spawn(const QString& program, const QStringList& arguments) {
    std::vector<QByteArray> texts;
    texts.push_back(QFile::encodeName(program));
    for (const QString& argument : arguments)
        texts.push_back(QFile::encodeName(argument));
    std::vector<char*> argv;
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const QByteArray home =
        QFile::encodeName(QDir(QDir::homePath()).exists() ? QDir::homePath() : QDir::rootPath());
    posix_spawn_file_actions_addchdir_np(&actions, home.constData());
    sigset_t none;
    sigset_t reset;
    sigemptyset(&none);
    sigemptyset(&reset);
    sigaddset(&reset, SIGPIPE);
    sigaddset(&reset, SIGCHLD);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &reset);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

enum class Answer { Pending, Yes, No };

// The answer of a child: pending while it runs; yes for exit status 0.
Answer answerOf(pid_t pid) {
    int status = 0;
    pid_t ended;
    do {
        ended = ::waitpid(pid, &status, WNOHANG);
    } while (ended < 0 && errno == EINTR);
    if (ended == 0)
        return Answer::Pending;
    // Reaped by someone else: its answer is lost, and the start is all there is to go by.
    if (ended < 0)
        return Answer::Yes;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Answer::Yes : Answer::No;
}

} // namespace

// Openers that still ran when their answer was no longer awaited: reaped once they end, so
// none is left behind as a zombie.
class DesktopShell::LateOpeners {
public:
    LateOpeners() {
        timer_.setInterval(1000);
        QObject::connect(&timer_, &QTimer::timeout, [this] { reap(); });
    }
    void add(pid_t pid) {
        pids_.push_back(pid);
        timer_.start();
    }

private:
    void reap() {
        std::erase_if(pids_, [](pid_t pid) { return answerOf(pid) != Answer::Pending; });
        if (pids_.empty())
            timer_.stop();
    }
    std::vector<pid_t> pids_;
    QTimer timer_;
};

DesktopShell::DesktopShell(const Clock& clock, double openerLimitSeconds)
    : clock_(clock), limit_(openerLimitSeconds), late_(std::make_unique<LateOpeners>()) {}

DesktopShell::~DesktopShell() = default;

bool DesktopShell::openDocument(const QString& pathOrAddress) {
    if (pathOrAddress.trimmed().isEmpty())
        return false;
    const QUrl url = toUrl(pathOrAddress);
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return false;
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return false;
    const QString argument =
        url.isLocalFile() ? url.toLocalFile() : QString::fromLatin1(url.toEncoded());
    const pid_t pid = spawn(opener, {argument});
    if (pid < 0)
        return false;
    // Asked until it answers: once reaped, the child is no longer there to ask.
    Answer answer = Answer::Pending;
    ui::takeEventsUntil(clock_, clock_.seconds() + limit_, [&] {
        if (answer == Answer::Pending)
            answer = answerOf(pid);
        return answer != Answer::Pending;
    });
    if (answer == Answer::Pending)
        late_->add(pid);
    return answer != Answer::No;
}

bool DesktopShell::startProgram(const QString& program, const QStringList& arguments) {
    const QFileInfo info(program);
    if (program.isEmpty() || !info.isFile() || !info.isExecutable())
        return false;
    return QProcess::startDetached(info.absoluteFilePath(), arguments);
}

} // namespace ld
