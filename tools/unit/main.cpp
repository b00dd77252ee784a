// corvane-unit: a virtual processor on a pseudo-terminal and/or a TCP port.

#include "UnitSamplePrograms.h"
#include "VirtualUnitServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

// Accepts decimal or a case-insensitive 0x hex prefix and checks an inclusive range; value is
// written only on success, so "0x48" gives 72 within 0..255, while "300" for 0..255 fails and
// leaves value unchanged.
bool parseInt(const QString &text, int &value, int low, int high)
{
    bool ok = false;
    const int v = text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)
        ? text.mid(2).toInt(&ok, 16)
        : text.toInt(&ok, 10);
    if (!ok || v < low || v > high)
        return false;
    value = v;
    return true;
}

// Splits at the last colon, so an address that itself holds colons keeps them, as in "::1:9000"
// giving "::1" and port 9000; with no colon only the port is read and the caller's address stays.
bool parseTcp(const QString &text, QHostAddress &address, quint16 &port)
{
    QString portText = text;
    const int colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0) {
        if (!address.setAddress(text.left(colon)))
            return false;
        portText = text.mid(colon + 1);
    }
    int value = 0;
    // Port 0 is within range and is passed on to startTcp as given.
    if (!parseInt(portText, value, 0, 65535))
        return false;
    port = static_cast<quint16>(value);
    return true;
}

// Written as !(v >= 0 && v <= 1) so that NaN, for which both comparisons are false, is refused
// too.
bool parseRate(const QString &text, double &value)
{
    bool ok = false;
    const double v = text.toDouble(&ok); // always a decimal point, whatever the locale
    if (!ok || !(v >= 0.0 && v <= 1.0))
        return false;
    value = v;
    return true;
}

// Takes any 64-bit unsigned value in decimal or 0x hex, with no further range check.
bool parseSeed(const QString &text, uint64_t &value)
{
    bool ok = false;
    const qulonglong v = text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)
        ? text.mid(2).toULongLong(&ok, 16)
        : text.toULongLong(&ok, 10);
    if (!ok)
        return false;
    value = v;
    return true;
}

// Exit status 2 for a bad argument, apart from whatever app.exec() returns on a normal stop.
int fail(const QString &text)
{
    std::fprintf(stderr, "corvane-unit: %s\n", qPrintable(text));
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    // SIGINT and SIGTERM arrive through a descriptor, so a stop saves the state and removes
    // the link like any other shutdown.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Blocking must come before QCoreApplication, because threads made later inherit this mask; a
    // stop signal then stays pending instead of running the default action that would end the
    // process at once.
    sigprocmask(SIG_BLOCK, &stopSignals, nullptr);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("corvane-unit"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "A virtual Corvane processor: answers the editor's frames on a pseudo-terminal "
        "and/or a TCP port."));
    parser.addHelpOption();
    const QCommandLineOption ptyOption(QStringLiteral("pty"), QStringLiteral("Serve on a pseudo-terminal; prints its path."));
    const QCommandLineOption linkOption(QStringLiteral("link"), QStringLiteral("Also make PATH a symbolic link to the pseudo-terminal (implies --pty)."), QStringLiteral("PATH"));
    const QCommandLineOption tcpOption(QStringLiteral("tcp"), QStringLiteral("Serve on TCP [ADDR:]PORT (default 127.0.0.1:8899 when given as 'default')."), QStringLiteral("ADDR:PORT"));
    // Because this option has a default value, parser.value() yields "1" when --id is absent, so
    // the range check always runs.
    const QCommandLineOption idOption(QStringLiteral("id"), QStringLiteral("Device id 1..250 (default 1; the network link always uses 1)."), QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption layoutOption(QStringLiteral("layout"), QStringLiteral("Hardware layout: 0x24, 0x26, 0x36 (3x6) or 0x48 (default)."), QStringLiteral("CODE"), QStringLiteral("0x48"));
    const QCommandLineOption modelOption(QStringLiteral("model"), QStringLiteral("Hardware model: 2x4, 2x6, 3x6 or 4x8 (the same as --layout 0x24, 0x26, 0x36, 0x48)."), QStringLiteral("MODEL"));
    const QCommandLineOption stateOption(QStringLiteral("state"), QStringLiteral("Keep the unit's memory in FILE between runs."), QStringLiteral("FILE"));
    const QCommandLineOption noPaceOption(QStringLiteral("no-pace"), QStringLiteral("Send at once instead of at 57600 baud on the pseudo-terminal."));
    const QCommandLineOption signalOption(QStringLiteral("signal"), QStringLiteral("Source level of every input in dBu (default -12), or 'off' for silence."), QStringLiteral("DBU"));
    const QCommandLineOption steadyOption(QStringLiteral("steady"), QStringLiteral("Keep levels steady instead of letting them swing."));
    const QCommandLineOption dropOption(QStringLiteral("drop-every"), QStringLiteral("Fault: do not send every Nth reply."), QStringLiteral("N"));
    const QCommandLineOption corruptOption(QStringLiteral("corrupt-every"), QStringLiteral("Fault: send every Nth reply with a wrong checksum."), QStringLiteral("N"));
    const QCommandLineOption splitOption(QStringLiteral("split"), QStringLiteral("Fault: send each reply in N pieces."), QStringLiteral("N"));
    const QCommandLineOption splitGapOption(QStringLiteral("split-gap"), QStringLiteral("Fault: pause MS between the pieces of a reply."), QStringLiteral("MS"));
    const QCommandLineOption garbageOption(QStringLiteral("garbage"), QStringLiteral("Fault: send N noise bytes before replies."), QStringLiteral("N"));
    const QCommandLineOption garbageEveryOption(QStringLiteral("garbage-every"), QStringLiteral("Fault: ... before every Nth reply only."), QStringLiteral("N"));
    const QCommandLineOption delayOption(QStringLiteral("delay"), QStringLiteral("Fault: answer MS late."), QStringLiteral("MS"));
    const QCommandLineOption verboseOption(QStringLiteral("verbose"), QStringLiteral("Print every frame and the answer to it."));
    const QCommandLineOption silentOption(QStringLiteral("silent-after"), QStringLiteral("Fault: stop answering after N frames."), QStringLiteral("N"));
    const QCommandLineOption dropRateOption(QStringLiteral("drop-rate"), QStringLiteral("Fault: do not send a reply with probability P (0..1); the frame is still applied."), QStringLiteral("P"));
    const QCommandLineOption corruptRateOption(QStringLiteral("corrupt-rate"), QStringLiteral("Fault: flip one bit of a reply with probability P, so its checksum fails."), QStringLiteral("P"));
    const QCommandLineOption noiseRateOption(QStringLiteral("noise-rate"), QStringLiteral("Fault: send a burst of line noise (any byte, false starts 5B B1 included) before a reply with probability P."), QStringLiteral("P"));
    const QCommandLineOption noiseBytesOption(QStringLiteral("noise-bytes"), QStringLiteral("Fault: the longest noise burst, 2..4096 bytes (default 16)."), QStringLiteral("N"));
    const QCommandLineOption loseRateOption(QStringLiteral("lose-rate"), QStringLiteral("Fault: lose a request on the way in with probability P: neither applied nor answered."), QStringLiteral("P"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Seed of the random faults (default 1); the same seed and traffic give the same faults."), QStringLiteral("S"));
    const QCommandLineOption sampleOption(QStringLiteral("sample-slots"), QStringLiteral("Fill the 30 stored slots with varied sample programs made from SEED (replaces what --state loaded)."), QStringLiteral("SEED"));
    parser.addOptions({ptyOption, linkOption, tcpOption, idOption, layoutOption, modelOption, stateOption,
                       noPaceOption, signalOption, steadyOption, dropOption, corruptOption,
                       splitOption, splitGapOption, garbageOption, garbageEveryOption, delayOption,
                       silentOption, dropRateOption, corruptRateOption, noiseRateOption,
                       noiseBytesOption, loseRateOption, seedOption, sampleOption, verboseOption});
    // process() handles --help and unknown options itself and exits before any of the parsing
    // below.
    parser.process(app);

    int id = 1;
    if (!parseInt(parser.value(idOption), id, 1, 250))
        return fail(QStringLiteral("--id takes 1..250"));
    int layout = CUnitState::kLayout48;
    // A number in byte range is still refused when modelOfLayout() gives an empty name for it.
    if (!parseInt(parser.value(layoutOption), layout, 0, 255) || CUnitState::modelOfLayout(layout).empty())
        return fail(QStringLiteral("--layout takes 0x24, 0x26, 0x36 or 0x48"));
    // --model overrides the layout and is refused only when --layout was given explicitly and maps
    // to another code; without --layout, the 0x48 default never conflicts.
    if (parser.isSet(modelOption)) {
        const int byModel = CUnitState::layoutOfModel(parser.value(modelOption).toStdString());
        if (byModel < 0)
            return fail(QStringLiteral("--model takes 2x4, 2x6, 3x6 or 4x8"));
        if (parser.isSet(layoutOption) && byModel != layout)
            return fail(QStringLiteral("--model %1 and --layout %2 name different units; give one of them")
                            .arg(parser.value(modelOption), parser.value(layoutOption)));
        layout = byModel;
    }

    CVirtualUnitServer server(id, layout);
    server.setPacing(!parser.isSet(noPaceOption));
    // A swing of 0.0 keeps levels fixed; 3.0 is used otherwise.
    server.engine().levels().setSwing(parser.isSet(steadyOption) ? 0.0 : 3.0);
    if (parser.isSet(signalOption)) {
        const QString text = parser.value(signalOption);
        bool ok = true;
        const double dbu = text.toDouble(&ok);
        if (text != QStringLiteral("off") && !ok)
            return fail(QStringLiteral("--signal takes a level in dBu or 'off'"));
        for (int i = 0; i < CUnitProgram::kInputs; ++i)
            server.engine().levels().setInputSignal(i, text == QStringLiteral("off") ? std::nullopt : std::optional<double>(dbu));
    }

    // Each entry binds an option to a field of server.faults() by reference, so parseInt writes
    // the setting in place; an absent option leaves the server's own value.
    struct FaultOption {
        const QCommandLineOption &option;
        int &field;
    };
    CUnitFaults::Settings &faults = server.faults();
    const FaultOption faultOptions[] = {
        {dropOption, faults.dropEvery},       {corruptOption, faults.corruptEvery},
        {splitOption, faults.splitPieces},    {splitGapOption, faults.splitGapMs},
        {garbageOption, faults.garbageBytes}, {garbageEveryOption, faults.garbageEvery},
        {delayOption, faults.delayMs},        {silentOption, faults.silentAfter},
    };
    for (const FaultOption &f : faultOptions) {
        if (parser.isSet(f.option) && !parseInt(parser.value(f.option), f.field, 0, 1000000))
            return fail(QStringLiteral("--%1 takes a number").arg(f.option.names().first()));
    }

    struct RateOption {
        const QCommandLineOption &option;
        double &field;
    };
    const RateOption rateOptions[] = {
        {dropRateOption, faults.dropRate},
        {corruptRateOption, faults.corruptRate},
        {noiseRateOption, faults.noiseRate},
        {loseRateOption, faults.loseRate},
    };
    for (const RateOption &r : rateOptions) {
        if (parser.isSet(r.option) && !parseRate(parser.value(r.option), r.field))
            return fail(QStringLiteral("--%1 takes a probability from 0 to 1, such as 0.05").arg(r.option.names().first()));
    }
    // Outside the loops because its range, 2..4096, differs from the other counts.
    if (parser.isSet(noiseBytesOption) && !parseInt(parser.value(noiseBytesOption), faults.noiseMaxBytes, 2, 4096))
        return fail(QStringLiteral("--noise-bytes takes 2..4096"));
    if (parser.isSet(seedOption) && !parseSeed(parser.value(seedOption), faults.seed))
        return fail(QStringLiteral("--seed takes a whole number"));

    if (parser.isSet(verboseOption)) {
        // Captured by reference: the engine belongs to server, which outlives app.exec(), so the
        // observer never sees a dead object.
        const CUnitFaults &committed = server.engine().faults();
        server.engine().setFrameObserver([&committed](const CUnitFrame &request, const CUnitFrame &reply) {
            // lastFaults() is a bit mask for the frame just handled; each set bit adds one
            // bracketed tag, so a corrupted reply after noise shows both.
            const unsigned f = committed.lastFaults();
            std::printf("<- %02X prog %2u blk %u code %02X grp %02X len %3zu   -> %02X len %zu%s%s%s%s%s\n", request.kind,
                        request.program, request.block, request.code, request.param, request.data.size(),
                        reply.kind, reply.data.size(), f & CUnitFaults::kLost ? "  [request lost]" : "",
                        f & CUnitFaults::kDropped ? "  [dropped]" : "", f & CUnitFaults::kCorrupted ? "  [corrupted]" : "",
                        f & CUnitFaults::kNoise ? "  [after noise]" : "", f & CUnitFaults::kFalseStart ? "  [false start]" : "");
            // Flushed per frame so a pipe or log sees each line as it happens, not when the buffer
            // fills.
            std::fflush(stdout);
        });
    }

    // The state file is loaded before --sample-slots runs, so the sample programs replace the
    // loaded slots and not the other way round.
    if (parser.isSet(stateOption) && !server.setStateFile(parser.value(stateOption)))
        return fail(server.errorString());
    if (parser.isSet(sampleOption)) {
        uint64_t sampleSeed = 0;
        if (!parseSeed(parser.value(sampleOption), sampleSeed))
            return fail(QStringLiteral("--sample-slots takes a whole number"));
        CUnitSamplePrograms::fill(server.state(), sampleSeed);
    }

    const bool wantTcp = parser.isSet(tcpOption);
    // The pseudo-terminal is the default: "--tcp default" alone serves TCP only, "--tcp 9000
    // --pty" serves both, and no option at all serves the pseudo-terminal.
    const bool wantPty = parser.isSet(ptyOption) || parser.isSet(linkOption) || !wantTcp;
    if (wantPty) {
        // When --link is absent, parser.value() is empty; the link line is printed only when
        // linkPath() is not empty.
        if (!server.startPty(parser.value(linkOption)))
            return fail(server.errorString());
        std::printf("pty %s\n", qPrintable(server.ptyPath()));
        if (!server.linkPath().isEmpty())
            std::printf("link %s\n", qPrintable(server.linkPath()));
    }
    if (wantTcp) {
        QHostAddress address(QHostAddress::LocalHost);
        quint16 port = CVirtualUnitServer::kDefaultTcpPort;
        const QString value = parser.value(tcpOption);
        if (value != QStringLiteral("default") && !parseTcp(value, address, port))
            return fail(QStringLiteral("--tcp takes [ADDR:]PORT"));
        if (!server.startTcp(address, port))
            return fail(QStringLiteral("cannot listen on %1:%2: %3").arg(address.toString()).arg(port).arg(server.errorString()));
        // Prints tcpPort() from the server rather than the requested port, so a request for port 0
        // shows the port the system actually bound.
        std::printf("tcp %s:%u\n", qPrintable(address.toString()), static_cast<unsigned>(server.tcpPort()));
    }
    std::printf("unit id %d, layout 0x%02X (%s)\n", id, layout, CUnitState::modelOfLayout(layout).c_str());
    // Flushed before the event loop so a parent reading stdout gets the paths and the unit line at
    // once.
    std::fflush(stdout);

    // Made after all setup; a signal that arrived meanwhile is still pending under the mask and is
    // read here, so an early Ctrl-C leads to the same orderly stop once the loop runs.
    const int signalFd = signalfd(-1, &stopSignals, SFD_CLOEXEC | SFD_NONBLOCK);
    QSocketNotifier stopNotifier(signalFd, QSocketNotifier::Read);
    QObject::connect(&stopNotifier, &QSocketNotifier::activated, &app, [&] {
        signalfd_siginfo info;
        // The descriptor is nonblocking, so this drains every queued record and ends when read()
        // finds none; left unread, the notifier would keep firing.
        while (::read(signalFd, &info, sizeof info) > 0) {
        }
        // Either signal only ends the event loop; the shutdown itself happens after exec()
        // returns.
        QCoreApplication::quit();
    });

    const int rc = app.exec();
    // Runs after the loop for every way it ends, before the counters are read.
    server.stop();
    const CUnitStats &stats = server.stats();
    // Statistics go to stderr, keeping stdout for the pty, tcp and verbose frame lines.
    std::fprintf(stderr, "corvane-unit: %lld frames, %lld writes applied, %lld rejected, %lld reads answered, %lld refused\n",
                 stats.framesReceived, stats.framesApplied, stats.framesRejected, stats.readsAnswered, stats.readsRefused);
    const CUnitFaults &f = server.engine().faults();
    // The summary appears only when some fault happened; false starts are not added to the sum
    // because the message counts them within the replies after noise.
    if (f.dropped() + f.corrupted() + f.noisy() + f.lost() > 0)
        std::fprintf(stderr, "corvane-unit: faults: %lld replies dropped, %lld corrupted, %lld after noise (%lld with a false start), %lld requests lost\n",
                     f.dropped(), f.corrupted(), f.noisy(), f.falseStarts(), f.lost());
    ::close(signalFd);
    // Returns the event loop's result; argument errors returned 2 earlier.
    return rc;
}
