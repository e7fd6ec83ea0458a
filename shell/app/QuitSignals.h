#pragma once
// SIGTERM, SIGINT and SIGHUP turned into a Qt signal on the GUI thread; a
// signal that was ignored when the program started stays ignored.
// The handler only writes the signal's number into a socket; the event loop
// reads it there, so no Qt code ever runs inside a signal handler.
#include <QObject>
#include <array>
#include <csignal>

class QSocketNotifier;

class QuitSignals : public QObject {
    Q_OBJECT
public:
    // One at a time: the handler finds its socket through a single slot.
    explicit QuitSignals(QObject* parent = nullptr);
    // Puts the previous handlers back.
    ~QuitSignals() override;
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    static constexpr std::array<int, 3> kSignals = {SIGTERM, SIGINT, SIGHUP};

signals:
    void received(int signalNumber);

private:
    void readPending();

    std::array<int, 2> sockets_{-1, -1}; // [0] read by the event loop, [1] written by the handler
    std::array<struct sigaction, kSignals.size()> previous_{};
    std::array<bool, kSignals.size()> installed_{};
    QSocketNotifier* notifier_ = nullptr;
};
