/*
 * Runs one CUnitEngine behind a pseudo-terminal endpoint and any number of TCP client endpoints,
 * all sharing that engine. Every endpoint's framesHandled signal lands in onFramesHandled, which
 * restarts a single-shot timer whenever the state's revision differs from the last saved one; the
 * timer then calls saveState. setStateFile loads the file and records its revision, and stop
 * closes every line and writes any unsaved change.
 */
#include "VirtualUnitServer.h"

#include "PtyEndpoint.h"
#include "TcpEndpoint.h"
#include "UnitPacer.h"
#include "UnitStateFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTcpServer>

#include <algorithm>

namespace {
constexpr int kSaveDelayMs = 300; // a bulk store writes 13 frames a slot; save once after it
}

CVirtualUnitServer::CVirtualUnitServer(int deviceId, int layoutCode, QObject *parent)
    : QObject(parent), m_engine(deviceId, layoutCode)
{
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(kSaveDelayMs);
    connect(&m_saveTimer, &QTimer::timeout, this, [this] { saveState(); });
}

CVirtualUnitServer::~CVirtualUnitServer()
{
    stop();
}

bool CVirtualUnitServer::startPty(const QString &linkPath)
{
    // A rate of 0 is passed when pacing is off.
    m_pty = std::make_unique<CPtyEndpoint>(m_engine, m_pacing ? CUnitPacer::kLineBytesPerSecond : 0);
    if (!m_pty->open()) {
        m_error = m_pty->errorString();
        m_pty.reset();
        return false;
    }
    connect(m_pty.get(), &CUnitEndpoint::framesHandled, this, &CVirtualUnitServer::onFramesHandled);
    if (!linkPath.isEmpty()) {
        const QFileInfo old(linkPath);
        // Only a symbolic link is removed; any other file at linkPath stays, QFile::link then
        // fails and the endpoint is dropped again.
        if (old.isSymLink())
            QFile::remove(linkPath);
        if (!QFile::link(m_pty->slavePath(), linkPath)) {
            m_error = QStringLiteral("cannot create the link ") + linkPath;
            m_pty.reset();
            return false;
        }
        m_linkPath = linkPath;
    }
    return true;
}

QString CVirtualUnitServer::ptyPath() const
{
    return m_pty ? m_pty->slavePath() : QString();
}

bool CVirtualUnitServer::startTcp(const QHostAddress &address, quint16 port)
{
    // A second call replaces any earlier listener.
    delete m_tcp;
    m_tcp = new QTcpServer(this);
    connect(m_tcp, &QTcpServer::newConnection, this, &CVirtualUnitServer::onNewConnection);
    if (!m_tcp->listen(address, port)) {
        m_error = m_tcp->errorString();
        delete m_tcp;
        m_tcp = nullptr;
        return false;
    }
    return true;
}

quint16 CVirtualUnitServer::tcpPort() const
{
    return m_tcp ? m_tcp->serverPort() : 0;
}

void CVirtualUnitServer::stop()
{
    // Clients are deleted at once here, whereas onClientGone defers the deletion.
    for (CTcpEndpoint *client : m_clients)
        delete client;
    m_clients.clear();
    delete m_tcp;
    m_tcp = nullptr;
    m_pty.reset();
    if (!m_linkPath.isEmpty()) {
        if (QFileInfo(m_linkPath).isSymLink())
            QFile::remove(m_linkPath);
        m_linkPath.clear();
    }
    // The pending timer is stopped after this save, so it cannot fire a second write later.
    if (!m_statePath.isEmpty() && m_engine.state().revision() != m_savedRevision)
        saveState();
    m_saveTimer.stop();
}

void CVirtualUnitServer::setPacing(bool on)
{
    m_pacing = on;
    if (m_pty)
        m_pty->setBytesPerSecond(on ? CUnitPacer::kLineBytesPerSecond : 0);
}

bool CVirtualUnitServer::setStateFile(const QString &path)
{
    m_statePath = path;
    if (QFileInfo::exists(path)) {
        std::string error;
        if (!CUnitStateFile::load(m_engine.state(), path.toStdString(), &error)) {
            m_error = QString::fromStdString(error);
            m_statePath.clear(); // never overwrite a file the unit could not read
            return false;
        }
    }
    // Taken after the load, which itself raises the revision, so the freshly loaded state does not
    // count as unsaved.
    m_savedRevision = m_engine.state().revision();
    return true;
}

bool CVirtualUnitServer::saveState()
{
    if (m_statePath.isEmpty())
        return false;
    std::string error;
    if (!CUnitStateFile::save(m_engine.state(), m_statePath.toStdString(), &error)) {
        m_error = QString::fromStdString(error);
        return false;
    }
    m_savedRevision = m_engine.state().revision();
    return true;
}

void CVirtualUnitServer::onNewConnection()
{
    // Drains every pending connection, since one signal can stand for several.
    while (QTcpSocket *socket = m_tcp->nextPendingConnection()) {
        auto *client = new CTcpEndpoint(m_engine, socket);
        m_clients.push_back(client);
        connect(client, &CUnitEndpoint::framesHandled, this, &CVirtualUnitServer::onFramesHandled);
        connect(client, &CTcpEndpoint::disconnected, this, [this, client] { onClientGone(client); });
        emit clientConnected();
    }
}

void CVirtualUnitServer::onClientGone(CTcpEndpoint *client)
{
    const auto it = std::find(m_clients.begin(), m_clients.end(), client);
    // A client no longer in the list, as after stop has cleared it, is ignored.
    if (it == m_clients.end())
        return;
    m_clients.erase(it);
    // deleteLater, because the endpoint is still emitting the signal that led here.
    client->deleteLater();
    emit clientDisconnected();
}

void CVirtualUnitServer::onFramesHandled(int count)
{
    // Restarting a running single-shot timer pushes its timeout back, so a burst of frames gives
    // one save 300 ms after the last of them.
    if (!m_statePath.isEmpty() && m_engine.state().revision() != m_savedRevision)
        m_saveTimer.start();
    emit framesHandled(count);
}
