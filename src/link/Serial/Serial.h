#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <deque>

/// One open serial port: open, line setup, timed writes that never block the caller,
/// reads, purge and close. Port events arrive as the eventsOccurred signal on the thread
/// that owns the object, so every read happens there.
class CSerial : public QObject {
    Q_OBJECT
public:
    /// Result of every operation: 0 on success.
    enum Result {
        Ok = 0,
        ErrorNotOpen,
        ErrorAlreadyOpen,
        ErrorOpen,
        ErrorSetup,
        ErrorInvalidArgument,
        ErrorWrite,
        ErrorRead,
        ErrorTimeout,
    };
    /// Event bits, in the unit's driver numbering (all nine make the mask 0x1FF).
    enum Event {
        EventRecv = 0x0001,    // a character was received
        EventRcvFlag = 0x0002, // the event character was received
        EventSend = 0x0004,    // the output queue ran empty
        EventCTS = 0x0008,
        EventDSR = 0x0010,
        EventRLSD = 0x0020,
        EventBreak = 0x0040,
        EventError = 0x0080,   // a line or device error; the error bits say which
        EventRing = 0x0100,
        EventAll = 0x01FF,
    };
    /// Line error bits passed with EventError.
    enum LineError {
        LineErrorRxOver = 0x0001,
        LineErrorOverrun = 0x0002,
        LineErrorParity = 0x0004,
        LineErrorFrame = 0x0008,
        LineErrorBreak = 0x0010,
        LineErrorTxFull = 0x0100,
        LineErrorIO = 0x0400, // the device went away or failed
    };
    enum Parity { NoParity, OddParity, EvenParity, MarkParity, SpaceParity };
    enum StopBits { OneStopBit, OnePointFiveStopBits, TwoStopBits };
    enum Handshake { HandshakeOff, HandshakeHardware, HandshakeSoftware };
    enum ReadTimeouts { ReadNonBlocking, ReadBlocking };

    explicit CSerial(QObject *parent = nullptr);
    ~CSerial() override;

    /// The path a port name opens: a full path is used as given; otherwise "\\.\COMn" on
    /// Windows (so ports above COM9 open) and "/dev/<name>" elsewhere.
    static QString devicePath(const QString &portName);

    /// Opens the device read/write and exclusively, at the port's current line settings,
    /// with reads non-blocking and the event mask break, line error and received character.
    Result Open(const QString &path);
    Result Setup(int baud, int dataBits, Parity parity, StopBits stopBits);
    Result SetupHandshaking(Handshake handshake);
    /// Only events within the mask are reported.
    Result SetMask(int mask);
    Result SetupReadTimeouts(ReadTimeouts mode);
    /// Queues the bytes and returns at once; *written is the count accepted. Bytes the
    /// driver has not taken within timeoutMs are discarded and lastError() becomes
    /// ErrorTimeout, so a frame that cannot leave simply goes unanswered.
    Result Write(const uint8_t *data, int size, int *written, int timeoutMs);
    /// Reads what has arrived, at most capacity bytes. Non-blocking reads return at once
    /// (zero bytes is not an error); blocking reads wait up to timeoutMs for the first byte.
    Result Read(uint8_t *buffer, int capacity, int *readCount, int timeoutMs);
    /// Drops everything received and not yet read, and everything not yet sent.
    Result Purge();
    Result Close();
    bool IsOpen() const;

    Result lastError() const { return m_lastError; }
    /// Diagnostics of the last failure ("CSerial::Open - Unable to open port").
    QString lastTrace() const { return m_lastTrace; }
    /// The system's text for the port's last error ("Input/output error").
    QString portErrorString() const { return m_port.errorString(); }
    QSerialPort::SerialPortError portError() const { return m_port.error(); }
    int mask() const { return m_mask; }
    /// Bytes queued by Write that the driver has not taken yet.
    qint64 bytesToWrite() const;

signals:
    /// Port events within the mask; errors carries the line error bits with EventError.
    void eventsOccurred(int events, int errors);

private:
    void onPortReadyRead();
    void onPortBytesWritten(qint64 bytes);
    void onPortErrorOccurred(QSerialPort::SerialPortError error);
    void checkWriteDeadlines();
    void armWriteGuard();
    void forgetWrites();
    Result fail(Result result, const char *trace);
    Result succeed();

    /// One Write call still in the driver's hands: it is drained once the bytes written
    /// so far reach endPosition.
    struct PendingWrite {
        qint64 endPosition;
        qint64 deadlineMs;
    };

    QSerialPort m_port;
    QTimer m_writeGuard;
    QElapsedTimer m_clock;
    std::deque<PendingWrite> m_pendingWrites;
    qint64 m_queuedTotal = 0;  // bytes accepted by Write since the last purge
    qint64 m_drainedTotal = 0; // of those, bytes the driver has taken
    int m_mask = 0;
    ReadTimeouts m_readMode = ReadNonBlocking;
    Result m_lastError = Ok;
    QString m_lastTrace;
};
