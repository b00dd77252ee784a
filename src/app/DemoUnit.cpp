/*
 * Runs a virtual unit server inside the editor on a pseudo-terminal and on a local TCP port, and
 * composes a message saying which of the two lines came up. It also switches the model the server
 * acts as. Before each switch, the current unit state is parked in a map keyed by layout code, so
 * that model's memory comes back when it is chosen again. The server is owned through a unique
 * pointer, and every query forwards to it.
 */
#include "app/DemoUnit.h"

#include "UnitEngine.h"
#include "VirtualUnitServer.h"

#include <QHostAddress>

#include <utility>

CDemoUnit::CDemoUnit(QObject *parent) : QObject(parent), m_server(std::make_unique<CVirtualUnitServer>())
{
    m_server->engine().levels().setSwing(kSwingDb);
}

CDemoUnit::~CDemoUnit() = default;

bool CDemoUnit::start(quint16 tcpPort)
{
    const bool pty = m_server->startPty();
    // Read now, before the TCP attempt can replace the server's error text with its own.
    const QString ptyError = pty ? QString() : m_server->errorString();
    const bool tcp = m_server->startTcp(QHostAddress(QString::fromLatin1(kAddress)), tcpPort);
    // When TCP started, this is the port the server reports; otherwise it is the requested port,
    // so the message names the port that was asked for.
    const QString where =
        QStringLiteral("%1:%2").arg(QString::fromLatin1(kAddress)).arg(tcp ? m_server->tcpPort() : tcpPort);

    // Four outcomes, one message each; only the all-failed case makes start return false.
    if (pty && tcp)
        m_message = QStringLiteral("Demo unit on %1 and %2").arg(m_server->ptyPath(), where);
    else if (pty)
        m_message = QStringLiteral("Demo unit on %1 only: %2 is taken (%3)")
                        .arg(m_server->ptyPath(), where, m_server->errorString());
    else if (tcp)
        m_message = QStringLiteral("Demo unit on %1 only: no pseudo-terminal (%2)").arg(where, ptyError);
    else
        m_message = QStringLiteral("Demo unit not started: no pseudo-terminal (%1), %2 is taken (%3)")
                        .arg(ptyError, where, m_server->errorString());
    return pty || tcp;
}

void CDemoUnit::stop()
{
    m_server->stop();
}

QString CDemoUnit::ptyPath() const
{
    return m_server->ptyPath();
}

bool CDemoUnit::servesTcp() const
{
    // A port of 0 is taken to mean that no TCP line is served.
    return m_server->tcpPort() != 0;
}

quint16 CDemoUnit::tcpPort() const
{
    return m_server->tcpPort();
}

bool CDemoUnit::setModel(const QString &model)
{
    const int layout = CUnitState::layoutOfModel(model.toStdString());
    // A negative layout means the text names no known model; the served state is left as it was.
    if (layout < 0)
        return false;
    CUnitState &state = m_server->engine().state();
    // The model already served is neither parked nor reset.
    if (state.layoutCode() == layout)
        return true;
    // Each model's unit keeps its memory while another screen is open: what was stored on
    // the 2x4 demo unit is there again when the 2x4 screen comes back.
    m_parked.insert_or_assign(state.layoutCode(), state);
    const auto parked = m_parked.find(layout);
    // Example: 2x4, then 4x8, then 2x4 parks the 2x4 state, then the 4x8 state, and restores the
    // parked 2x4 copy. A model never served before starts from CUnitState(layout). The restored
    // entry stays in the map and is overwritten when that model is parked again.
    state = parked != m_parked.end() ? parked->second : CUnitState(layout);
    return true;
}

QString CDemoUnit::model() const
{
    return QString::fromStdString(CUnitState::modelOfLayout(m_server->engine().state().layoutCode()));
}
