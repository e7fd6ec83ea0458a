#pragma once
// The play driver (the real program with scripted answers) in a process of
// its own, for tests that end it from outside or run two at once.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <functional>

inline constexpr int kWaitMilliseconds = 30000;

inline QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

// What a folder holds, its lock files aside: they are made once and stay.
inline QStringList entries(const QString& folder) {
    QStringList found =
        QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    found.removeIf([](const QString& name) { return name.endsWith(QLatin1String(".lock")); });
    return found;
}

class ProgramProcess {
public:
    ProgramProcess(
        const QString& workDir, const QStringList& arguments,
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
        const std::function<void()>& inChildBeforeStart = {}) {
        process_.setWorkingDirectory(workDir);
        process_.setProcessEnvironment(environment);
        if (inChildBeforeStart) process_.setChildProcessModifier(inChildBeforeStart);
        process_.start(QStringLiteral(LIORKA_PLAY_DRIVER), arguments);
    }
    ~ProgramProcess() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // The first line of standard output that starts with prefix, without
    // it; empty when the process ends or stays silent first.
    QString waitForLine(const QString& prefix) {
        while (true) {
            while (process_.canReadLine()) {
                const QString line = QString::fromUtf8(process_.readLine()).trimmed();
                seen_ << line;
                if (line.startsWith(prefix)) return line.mid(prefix.size());
            }
            if (!process_.waitForReadyRead(kWaitMilliseconds)) return {};
        }
    }
    // Whether the line itself is printed before the process ends or stays silent.
    bool waitForWholeLine(const QString& line) {
        waitForLine(line);
        return seen_.contains(line);
    }
    // Everything printed up to the end of the process.
    QString drain() {
        waitForLine(QStringLiteral("\n"));
        return seen();
    }
    // A line for the driver's commands mode.
    void send(const QString& line) { process_.write((line + QLatin1Char('\n')).toUtf8()); }
    void signal(int number) { ::kill(pid_t(process_.processId()), number); }
    bool finish() { return process_.waitForFinished(kWaitMilliseconds); }
    QProcess& process() { return process_; }
    QString seen() const { return seen_.join('\n'); }

private:
    QProcess process_;
    QStringList seen_;
};
