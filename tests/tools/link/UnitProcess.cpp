#include "UnitProcess.h"

namespace {
constexpr int kStartMs = 60000; // generous: a loaded machine may be slow to start a process
}

CUnitProcess::CUnitProcess(const QStringList &options)
{
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(QStringLiteral(CORVANE_UNIT_PATH),
                    QStringList{QStringLiteral("--pty"), QStringLiteral("--tcp"), QStringLiteral("0")} + options);
    if (!m_process.waitForStarted(kStartMs))
        return;
    // The unit prints "pty PATH", "tcp ADDR:PORT" and, last, "unit id N, layout 0xNN".
    while (true) {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(kStartMs))
                return;
        }
        const QString line = QString::fromLocal8Bit(m_process.readLine()).trimmed();
        m_banner += line + QLatin1Char('\n');
        if (line.startsWith(QLatin1String("pty ")))
            m_pty = line.mid(4);
        else if (line.startsWith(QLatin1String("tcp ")))
            m_tcp = line.mid(4);
        else if (line.startsWith(QLatin1String("unit id")))
            return;
    }
}

CUnitProcess::~CUnitProcess()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(kStartMs)) {
        m_process.kill();
        m_process.waitForFinished(kStartMs);
    }
}
