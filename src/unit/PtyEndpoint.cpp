/*
 * Serves the master side of a pseudo-terminal pair as a unit endpoint, so another program can talk
 * to the engine through m_slavePath. open creates and unlocks the master, makes it raw and
 * non-blocking, holds the slave open and watches the master with a socket notifier. Each readable
 * signal drains the master into bytesReceived. writeBytes reports a write that would block as 0
 * bytes.
 */
#include "PtyEndpoint.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

CPtyEndpoint::CPtyEndpoint(CUnitEngine &engine, int bytesPerSecond, QObject *parent)
    : CUnitEndpoint(engine, bytesPerSecond, parent)
{
}

CPtyEndpoint::~CPtyEndpoint()
{
    close();
}

bool CPtyEndpoint::fail(const QString &what)
{
    // The message is built before close, whose calls could change errno.
    m_error = what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
    close();
    return false;
}

bool CPtyEndpoint::open()
{
    // Reopening first releases any earlier pair and notifier.
    close();
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0)
        return fail(QStringLiteral("posix_openpt"));
    if (grantpt(m_master) != 0)
        return fail(QStringLiteral("grantpt"));
    if (unlockpt(m_master) != 0)
        return fail(QStringLiteral("unlockpt"));
    char name[128] = {};
    if (ptsname_r(m_master, name, sizeof name) != 0)
        return fail(QStringLiteral("ptsname"));
    m_slavePath = QString::fromLocal8Bit(name);

    // Raw bytes both ways: no echo, no line editing, no translation of CR, LF or 0x11/0x13.
    termios tio {};
    if (tcgetattr(m_master, &tio) != 0)
        return fail(QStringLiteral("tcgetattr"));
    cfmakeraw(&tio);
    cfsetispeed(&tio, B57600);
    cfsetospeed(&tio, B57600);
    if (tcsetattr(m_master, TCSANOW, &tio) != 0)
        return fail(QStringLiteral("tcsetattr"));

    // Holding the slave open keeps the master usable while no other program has the slave open.
    m_slaveKeepAlive = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_slaveKeepAlive < 0)
        return fail(QStringLiteral("open ") + m_slavePath);
    const int flags = fcntl(m_master, F_GETFL);
    if (flags < 0 || fcntl(m_master, F_SETFL, flags | O_NONBLOCK) != 0)
        return fail(QStringLiteral("fcntl"));

    m_notifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &CPtyEndpoint::onMasterReadable);
    return true;
}

void CPtyEndpoint::close()
{
    discardOutput();
    m_notifier.reset();
    if (m_slaveKeepAlive >= 0)
        ::close(m_slaveKeepAlive);
    if (m_master >= 0)
        ::close(m_master);
    m_slaveKeepAlive = -1;
    m_master = -1;
}

void CPtyEndpoint::onMasterReadable()
{
    uint8_t buffer[512];
    for (;;) {
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n > 0) {
            bytesReceived(buffer, static_cast<size_t>(n));
            // bytesReceived may close the endpoint, so stop before reading a closed descriptor.
            if (m_master < 0)
                return;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // End of file, and errors other than EINTR, also end the loop.
        return; // EAGAIN: drained
    }
}

qint64 CPtyEndpoint::writeBytes(const uint8_t *bytes, size_t size)
{
    if (m_master < 0)
        return -1;
    const ssize_t n = ::write(m_master, bytes, size);
    if (n >= 0)
        return n;
    // 0 means nothing was taken this time and the caller may retry; -1 means a real failure.
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
        return 0;
    return -1;
}
