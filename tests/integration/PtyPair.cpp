/*
 * Opens a non-blocking pseudo-terminal master in raw mode and keeps the slave's path for the port
 * under test. Whatever that port writes is collected by reading the master until it runs dry.
 * received() keeps the bytes across calls, and drain() throws them away.
 */
#include "PtyPair.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

CPtyPair::CPtyPair()
{
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_master < 0)
        return;
    // Without grantpt and unlockpt the slave cannot be opened. On failure the master is closed, so
    // isValid() reports false.
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
        ::close(m_master);
        m_master = -1;
        return;
    }
    m_slavePath = QString::fromLocal8Bit(ptsname(m_master));
    termios tio{};
    if (tcgetattr(m_master, &tio) == 0) {
        // Raw mode passes bytes through unchanged, with no echo and no line editing.
        cfmakeraw(&tio);
        tcsetattr(m_master, TCSANOW, &tio);
    }
}

CPtyPair::~CPtyPair()
{
    if (m_heldSlave >= 0)
        ::close(m_heldSlave);
    if (m_master >= 0)
        ::close(m_master);
}

void CPtyPair::holdSlave()
{
    if (m_heldSlave < 0)
        m_heldSlave = ::open(m_slavePath.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
}

QByteArray CPtyPair::readWaiting()
{
    QByteArray out;
    char buffer[4096];
    // Because the master is non-blocking, this loop stops as soon as read returns zero or fails.
    for (;;) {
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0)
            break; // EAGAIN: nothing more; EIO: the slave side is closed
        out.append(buffer, static_cast<int>(n));
    }
    return out;
}

QByteArray CPtyPair::received()
{
    m_received += readWaiting();
    return m_received;
}

void CPtyPair::drain()
{
    readWaiting();
    m_received.clear();
}

bool CPtyPair::send(const QByteArray &bytes)
{
    const ssize_t n = ::write(m_master, bytes.constData(), static_cast<size_t>(bytes.size()));
    // A short write counts as failure.
    return n == bytes.size();
}
