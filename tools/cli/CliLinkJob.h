#pragma once

#include "CliProgress.h"
#include "CliStreams.h"

#include "link/LinkScreen.h"

#include <QEventLoop>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class CAudio_Data;
class CCliLinkTarget;
class CLinkRunner;
class CLinkSession;

/// One link command's connection: the editor's link (the session, pacing and timer of one
/// model's screen, the 4x8's unless told) run in a local event loop until a condition holds
/// or the link fails. The connect flow is that screen's: program names, its settings reads,
/// then the unit's current program into document(), whose model code is the screen's.
/// Failures print the system's own message and give exit code 3.
class CCliLinkJob {
public:
    /// command names the messages ("corvane-cli pull: ..."); progress goes to io.err when
    /// showProgress is set.
    CCliLinkJob(CCliStreams io, QString command, bool showProgress,
                CLinkScreen::Kind screen = CLinkScreen::Mdl4x8);
    ~CCliLinkJob();
    CCliLinkJob(const CCliLinkJob &) = delete;
    CCliLinkJob &operator=(const CCliLinkJob &) = delete;

    CAudio_Data &document() { return *m_document; }
    CLinkRunner &runner() { return *m_runner; }
    CLinkSession &session();

    /// Opens the link and runs the connect flow until the unit's current program is in
    /// document(). CliExit::kOk, or kLink after printing the message.
    int connect(const CCliLinkTarget &target);
    /// Runs the link until done() holds (kOk) or the link fails (kLink, message printed).
    /// done() is checked after each thing the link reports and every few milliseconds.
    int waitUntil(const std::function<bool()> &done);
    /// Runs a bulk transfer queued by `queue` under a progress bar named `label` until its
    /// last frame has been answered. When the unit stops answering part-way, the link is
    /// opened again and the transfer resumed from its first unanswered frame, up to
    /// retries() times. kOk; kIncomplete after printing what did not arrive; kLink when
    /// the link could not be opened again.
    int runTransfer(const std::string &label, const std::function<bool()> &queue);
    /// How often a transfer that stopped part-way is resumed (default 2).
    void setRetries(int retries) { m_retries = retries; }
    int retries() const { return m_retries; }
    /// Times a transfer was resumed so far.
    int resumes() const { return m_resumes; }
    /// No frame of a bulk transfer is left in the queue: the last one has been answered.
    bool transferAnswered() const;
    /// Prints "corvane-cli <command>: message" (ending a progress line first); returns kLink.
    int linkError(const QString &message);

    int programsReceived() const { return m_programs; }
    int levelsReceived() const { return m_levels; }

private:
    void fail(const QString &message, int code);
    void check();
    /// After a failed wait: resumes the transfer while retries are left and waits again.
    /// After retries it returns `giveUpCode`.
    int resumeOrGiveUp(int code, const std::function<bool()> &done, int giveUpCode);
    void note(const QString &message);

    CCliStreams m_io;
    QString m_command;
    CCliProgress m_progress;
    std::unique_ptr<CAudio_Data> m_document;
    std::unique_ptr<CLinkRunner> m_runner;
    QEventLoop m_loop;
    QTimer m_poll;
    std::function<bool()> m_done;
    QString m_failure;
    bool m_failed = false;
    int m_failCode = 3; // CliExit::kLink
    int m_retries = 2;
    int m_resumes = 0;
    int m_stalls = 0; // resumes in a row after which the transfer got no further
    std::string m_label;
    const CCliLinkTarget *m_target = nullptr;
    int m_programs = 0;
    int m_levels = 0;
};
