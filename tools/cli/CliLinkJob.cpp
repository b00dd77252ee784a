#include "CliLinkJob.h"

#include "CliLinkTarget.h"

#include "link/transport/LinkRunner.h"
#include "model/Audio_Data.h"

namespace {
/// How often the condition is looked at besides the link's own reports; the link writes
/// at most one frame per 30 ms tick.
constexpr int kPollMs = 5;
const char *const kProgram = "corvane-cli";
} // namespace

CCliLinkJob::CCliLinkJob(CCliStreams io, QString command, bool showProgress, CLinkScreen::Kind screen)
    : m_io(io), m_command(std::move(command)), m_progress(io.err, showProgress),
      m_document(std::make_unique<CAudio_Data>()), m_runner(std::make_unique<CLinkRunner>(*m_document, screen))
{
    // As the screen does when it first shows: a model with a code of its own (the 2x4's 0)
    // puts it into the program, which scales and offsets what goes on the wire.
    const CLinkScreen &link = CLinkScreen::of(screen);
    if (link.modelCode != m_document->modelCode)
        m_document->setModel(link.modelCode);
    CLinkRunner *r = m_runner.get();
    QObject::connect(r, &CLinkRunner::openFailed, &m_loop, [this](const QString &m) { fail(m, CliExit::kLink); });
    QObject::connect(r, &CLinkRunner::linkLost, &m_loop, [this](const QString &m) { fail(m, CliExit::kNoAnswer); });
    QObject::connect(r, &CLinkRunner::programReceived, &m_loop, [this] {
        ++m_programs;
        check();
    });
    QObject::connect(r, &CLinkRunner::levelsReceived, &m_loop, [this] {
        ++m_levels;
        check();
    });
    QObject::connect(r, &CLinkRunner::libraryProgramReceived, &m_loop, [this] { check(); });
    QObject::connect(r, &CLinkRunner::pacingFellBack, &m_loop, [this](const QString &m) { note(m); });
    QObject::connect(r, &CLinkRunner::progressRange, &m_loop, [this](int last) { m_progress.setRange(last); });
    QObject::connect(r, &CLinkRunner::progress, &m_loop, [this](int step) { m_progress.setStep(step); });
    m_poll.setInterval(kPollMs);
    QObject::connect(&m_poll, &QTimer::timeout, &m_loop, [this] { check(); });
}

CCliLinkJob::~CCliLinkJob()
{
    m_progress.finish(false);
    m_runner.reset(); // closes the link before the program it edits goes
}

CLinkSession &CCliLinkJob::session()
{
    return m_runner->session();
}

int CCliLinkJob::connect(const CCliLinkTarget &target)
{
    m_target = &target;
    m_retries = target.retries;
    m_runner->session().setFastTransfer(target.fast);
    m_label = "connect";
    m_progress.begin(m_label);
    if (target.isNetwork())
        m_runner->openNetwork(target.host, target.tcpPort);
    else if (!m_runner->openSerial(target.port, target.deviceId))
        return linkError(m_failure);
    // The current-program read is the last of the connect flow; once it is answered the
    // names, settings and layout have been answered too.
    const auto done = [this] { return m_runner->isOpen() && transferAnswered(); };
    const int code = resumeOrGiveUp(waitUntil(done), done, CliExit::kNoAnswer);
    if (code != CliExit::kOk)
        return code;
    m_progress.finish(true);
    if (m_programs == 0) {
        linkError(QStringLiteral("the unit did not report its current program"));
        return CliExit::kNoAnswer;
    }
    return CliExit::kOk;
}

int CCliLinkJob::runTransfer(const std::string &label, const std::function<bool()> &queue)
{
    m_label = label;
    m_progress.begin(label);
    if (!m_runner->isOpen() || !queue())
        return linkError(QString::fromLatin1(CLinkSession::kPleaseLink).trimmed());
    // While a resumed network link is still connecting the queue is empty too.
    const auto done = [this] { return m_runner->isOpen() && transferAnswered(); };
    const int code = resumeOrGiveUp(waitUntil(done), done, CliExit::kIncomplete);
    if (code == CliExit::kOk)
        m_progress.finish(true);
    return code;
}

int CCliLinkJob::resumeOrGiveUp(int code, const std::function<bool()> &done, int giveUpCode)
{
    int lastUnanswered = -1;
    while (code != CliExit::kOk) {
        const CTransferReport &unfinished = m_runner->session().unfinished();
        if (unfinished.empty())
            return code; // the link failed outside a transfer: the message is printed
        // A resumed transfer that got further before it stopped again starts its count of
        // retries afresh: only retries in a row that move nothing are limited.
        if (lastUnanswered >= 0 && unfinished.count() < lastUnanswered)
            m_stalls = 0;
        lastUnanswered = unfinished.count();
        if (m_stalls >= m_retries) {
            if (m_stalls > 0)
                m_io.err << kProgram << ' ' << m_command.toStdString() << ": gave up after " << m_stalls
                         << (m_stalls == 1 ? " retry" : " retries") << " in a row that got no further"
                         << " (more with --retries N)\n";
            return giveUpCode;
        }
        ++m_stalls;
        ++m_resumes;
        note(QStringLiteral("resuming from the first of %1 unanswered frames (retry %2 of %3)")
                 .arg(unfinished.count())
                 .arg(m_stalls)
                 .arg(m_retries));
        m_failed = false;
        m_failure.clear();
        m_failCode = CliExit::kLink;
        m_progress.begin(m_label);
        if (!m_runner->resumeTransfer())
            return linkError(m_failure.isEmpty() ? QStringLiteral("the link could not be opened again") : m_failure);
        code = waitUntil(done);
    }
    return code;
}

void CCliLinkJob::note(const QString &message)
{
    m_progress.finish(false);
    m_io.err << kProgram << ' ' << m_command.toStdString() << ": " << message.toStdString() << '\n';
}

int CCliLinkJob::waitUntil(const std::function<bool()> &done)
{
    if (m_failed) {
        linkError(m_failure);
        return m_failCode;
    }
    if (done())
        return CliExit::kOk;
    m_done = done;
    m_poll.start();
    const int code = m_loop.exec();
    m_poll.stop();
    m_done = nullptr;
    if (code == CliExit::kOk)
        return code;
    linkError(m_failure);
    return code;
}

bool CCliLinkJob::transferAnswered() const
{
    // Items leave the queue only when answered, or all at once when the link is closed.
    const CSendDataQueue &queue = m_runner->session().queue();
    for (int n = 0; n < queue.count(); ++n) {
        const CSendData &item = queue.at(n);
        if (item.endsRead || item.endsWrite)
            return false;
    }
    return true;
}

int CCliLinkJob::linkError(const QString &message)
{
    m_progress.finish(false);
    m_io.err << kProgram << ' ' << m_command.toStdString() << ": " << message.toStdString() << '\n';
    return CliExit::kLink;
}

void CCliLinkJob::fail(const QString &message, int code)
{
    if (!m_failed) {
        m_failed = true;
        m_failure = message;
        m_failCode = code;
    }
    if (m_loop.isRunning())
        m_loop.exit(m_failCode);
}

void CCliLinkJob::check()
{
    if (m_done && !m_failed && m_loop.isRunning() && m_done())
        m_loop.exit(CliExit::kOk);
}
