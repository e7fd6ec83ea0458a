#pragma once
// Files as a killed window leaves them: lock files of holders that are gone,
// made as old (or as new) as a test needs.
#include <QByteArrayList>
#include <QDateTime>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

inline void makeOlder(const QString& path, std::chrono::seconds age) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-age.count()),
                                 QFileDevice::FileModificationTime));
}

inline void putFile(const QString& path, const QByteArray& bytes, std::chrono::seconds age) {
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    makeOlder(path, age);
}

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

// A process of this machine that has ended.
inline qint64 endedProcess() {
    QProcess process;
    process.start(QStringLiteral("true"), QStringList());
    if (!process.waitForStarted()) return 0;
    const qint64 pid = process.processId();
    process.waitForFinished();
    return pid;
}

// What QLockFile writes, with another process number in it.
inline QByteArray lockContentsFor(qint64 pid) {
    QTemporaryDir scratch;
    QLockFile real(scratch.filePath(QStringLiteral("x.lock")));
    if (!real.tryLock(0)) return {};
    QByteArrayList lines = fileBytes(real.fileName()).split('\n');
    lines[0] = QByteArray::number(pid);
    return lines.join('\n');
}

// Keeps the file's time at now, so that it looks just made however long a
// loaded machine takes over the step being tested.
class KeepsFresh {
public:
    explicit KeepsFresh(const QString& path)
        : name_(QFile::encodeName(path)), thread_([this](std::stop_token stop) {
              while (!stop.stop_requested()) {
                  ::utimensat(AT_FDCWD, name_.constData(), nullptr, 0);
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
          }) {
        ::utimensat(AT_FDCWD, name_.constData(), nullptr, 0);
    }

private:
    QByteArray name_;
    std::jthread thread_;
};

// Notices a reader of the FIFO at path, and lets it go on rather than hang
// the test: a writer can open a FIFO without waiting only while a reader
// has it open.
class FifoWatch {
public:
    explicit FifoWatch(const QString& path)
        : name_(QFile::encodeName(path)), thread_([this](std::stop_token stop) {
              while (!stop.stop_requested()) {
                  const int fd = ::open(name_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                  struct stat status {};
                  if (fd >= 0 && ::fstat(fd, &status) == 0 && S_ISFIFO(status.st_mode))
                      opened_ = true;
                  if (fd >= 0) ::close(fd);
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
          }) {}
    bool opened() const { return opened_; }

private:
    QByteArray name_;
    std::atomic<bool> opened_{false};
    std::jthread thread_;
};
