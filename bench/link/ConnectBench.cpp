// Measured runs of the real link against the virtual unit served in-process: the 4x8
// connect read (31 names, 5 settings, 12 channel images: 48 exchanges, one per 30 ms tick at
// best, so 1.44 s is the floor), reading all 30 stored programs (360 exchanges), and the
// time from an edit to the unit having applied it. The pseudo-terminal carries the unit's
// replies at 57600 baud. Each transfer runs with the tick pacing and with the fast transfer
// side by side; the edit latency with and without a change taking an unwritten poll's place.
// `wire_ms` is what the bytes of both directions take at 5760 bytes a second.
#include "VirtualUnitServer.h"
#include "link/transport/LinkRunner.h"
#include "model/Audio_Data.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kExchanges = 48;
constexpr int kLibraryExchanges = 360;
constexpr double kTickMs = 30.0;
constexpr double kBytesPerMs = 5.76; // 57600 baud, ten bits a byte
constexpr int kFrameOverhead = 3 + 11; // preamble, header, checksum and end byte
constexpr int kGiveUpMs = 60000;

/// Runs the event loop until `done` holds; false after kGiveUpMs.
bool runUntil(const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > kGiveUpMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

/// A unit, an editor program and the link between them.
struct Rig {
    CVirtualUnitServer unit;
    CAudio_Data document;
    CLinkRunner runner{document};
    int programs = 0;

    long long wireBytes = 0;

    explicit Rig(bool fast = false, bool replacePolls = true)
    {
        QObject::connect(&runner, &CLinkRunner::programReceived, [this] { ++programs; });
        runner.session().setFastTransfer(fast);
        runner.session().setPollReplacement(replacePolls);
        unit.engine().setFrameObserver([this](const CUnitFrame &request, const CUnitFrame &reply) {
            wireBytes += kFrameOverhead + static_cast<long long>(request.data.size());
            if (reply.kind != 0)
                wireBytes += kFrameOverhead + static_cast<long long>(reply.data.size());
        });
    }

    bool open(bool network)
    {
        if (network)
            return unit.startTcp() && (runner.openNetwork(QStringLiteral("127.0.0.1"), unit.tcpPort()), true);
        return unit.startPty() && runner.openSerial(unit.ptyPath(), 1);
    }
    bool connected() const { return programs > 0 && !runner.session().isBusy(); }
};

void connectRead(benchmark::State &state, bool network, bool fast)
{
    double worstMs = 0;
    double wireMs = 0;
    for (auto _ : state) {
        auto rig = std::make_unique<Rig>(fast);
        QElapsedTimer clock;
        clock.start();
        if (!rig->open(network) || !runUntil([&] { return rig->connected(); })) {
            state.SkipWithError("the connect read did not finish");
            return;
        }
        const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        worstMs = std::max(worstMs, ms);
        wireMs = static_cast<double>(rig->wireBytes) / kBytesPerMs;
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["floor_ms"] = kExchanges * kTickMs;
    state.counters["wire_ms"] = wireMs;
    state.counters["worst_ms"] = worstMs;
}

/// The connect read of a smaller model's screen against a unit of that model over the
/// pseudo-terminal: the 31 names, the screen's settings and its channels, one per 200 ms
/// tick at best.
void BM_ConnectReadModel(benchmark::State &state)
{
    const auto kind = static_cast<CLinkScreen::Kind>(state.range(0));
    const CLinkScreen &screen = CLinkScreen::of(kind);
    const int exchanges = 31 + screen.settingsReadCount + screen.inputs + screen.outputs;
    double worstMs = 0;
    for (auto _ : state) {
        CVirtualUnitServer unit(1, CUnitState::layoutOfModel(screen.label));
        auto document = std::make_unique<CAudio_Data>();
        if (screen.modelCode != document->modelCode)
            document->setModel(screen.modelCode); // as the 2x4 screen does when it shows
        CLinkRunner runner(*document, kind);
        int programs = 0;
        QObject::connect(&runner, &CLinkRunner::programReceived, [&programs] { ++programs; });
        QElapsedTimer clock;
        clock.start();
        if (!unit.startPty() || !runner.openSerial(unit.ptyPath(), 1)
            || !runUntil([&] { return programs > 0 && !runner.session().isBusy(); })) {
            state.SkipWithError("the connect read did not finish");
            return;
        }
        const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        worstMs = std::max(worstMs, ms);
        state.SetIterationTime(ms / 1000.0);
    }
    state.SetLabel(screen.label);
    state.counters["exchanges"] = exchanges;
    state.counters["floor_ms"] = exchanges * static_cast<double>(screen.periodMs);
    state.counters["worst_ms"] = worstMs;
}

void BM_ConnectRead4x8Serial(benchmark::State &state) { connectRead(state, false, false); }
void BM_ConnectRead4x8SerialFast(benchmark::State &state) { connectRead(state, false, true); }
void BM_ConnectRead4x8Network(benchmark::State &state) { connectRead(state, true, false); }
void BM_ConnectRead4x8NetworkFast(benchmark::State &state) { connectRead(state, true, true); }

/// Reading all 30 stored programs after connecting (360 channel reads).
void loadAll(benchmark::State &state, bool network, bool fast)
{
    double worstMs = 0;
    double wireMs = 0;
    for (auto _ : state) {
        auto rig = std::make_unique<Rig>(fast);
        int arrived = 0;
        QObject::connect(&rig->runner, &CLinkRunner::libraryProgramReceived, [&] { ++arrived; });
        if (!rig->open(network) || !runUntil([&] { return rig->connected(); })) {
            state.SkipWithError("the link did not connect");
            return;
        }
        rig->wireBytes = 0;
        QElapsedTimer clock;
        clock.start();
        if (!rig->runner.session().queueLoadAllPrograms() || !runUntil([&] { return arrived == 30; })) {
            state.SkipWithError("the 30 programs did not arrive");
            return;
        }
        const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        worstMs = std::max(worstMs, ms);
        wireMs = static_cast<double>(rig->wireBytes) / kBytesPerMs;
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["floor_ms"] = kLibraryExchanges * kTickMs;
    state.counters["wire_ms"] = wireMs;
    state.counters["worst_ms"] = worstMs;
}

void BM_LoadAllProgramsSerial(benchmark::State &state) { loadAll(state, false, false); }
void BM_LoadAllProgramsSerialFast(benchmark::State &state) { loadAll(state, false, true); }
void BM_LoadAllProgramsNetworkFast(benchmark::State &state) { loadAll(state, true, true); }

void editLatency(benchmark::State &state, bool network, bool replacePolls)
{
    Rig rig(false, replacePolls);
    if (!rig.open(network) || !runUntil([&] { return rig.connected(); })) {
        state.SkipWithError("the link did not connect");
        return;
    }
    const CUnitProgram &live = rig.unit.state().current();
    const int offset = rig.unit.state().gainOffset();
    int gain = 300;
    int n = 0;
    double worstMs = 0;
    double totalMs = 0;
    std::vector<double> samples;
    for (auto _ : state) {
        // Make each edit from a timer of its own, at a different point of the link's tick,
        // as an operator's drag would.
        gain = gain == 300 ? 301 : 300;
        QElapsedTimer clock;
        bool edited = false;
        QTimer::singleShot(5 + (n++ * 7) % 30, Qt::PreciseTimer, [&] {
            clock.start();
            rig.document.output(3).setGain(gain);
            edited = true;
        });
        if (!runUntil([&] { return edited; }) || !runUntil([&] { return CUnitProgram::word(&live.outputs[3][CUnitProgram::kOutGain]) == gain + offset; })) {
            state.SkipWithError("the edit never reached the unit");
            return;
        }
        const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        worstMs = std::max(worstMs, ms);
        totalMs += ms;
        samples.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    std::sort(samples.begin(), samples.end());
    if (!samples.empty()) {
        state.counters["median_ticks"] = samples[samples.size() / 2] / kTickMs;
        state.counters["p90_ticks"] = samples[samples.size() * 9 / 10] / kTickMs;
    }
    state.counters["worst_ms"] = worstMs;
    state.counters["mean_ticks"] = n ? totalMs / n / kTickMs : 0;
    state.counters["worst_ticks"] = worstMs / kTickMs;
}

void BM_EditLatencySerial(benchmark::State &state) { editLatency(state, false, true); }
void BM_EditLatencySerialBehindPolls(benchmark::State &state) { editLatency(state, false, false); }
void BM_EditLatencyNetwork(benchmark::State &state) { editLatency(state, true, true); }
void BM_EditLatencyNetworkBehindPolls(benchmark::State &state) { editLatency(state, true, false); }

/// Level polls answered per second on an idle link: one per tick at best (33 a second).
void idlePolls(benchmark::State &state, bool network, bool replacePolls)
{
    Rig rig(false, replacePolls);
    if (!rig.open(network) || !runUntil([&] { return rig.connected(); })) {
        state.SkipWithError("the link did not connect");
        return;
    }
    int levels = 0;
    QObject::connect(&rig.runner, &CLinkRunner::levelsReceived, [&] { ++levels; });
    for (auto _ : state) {
        levels = 0;
        QElapsedTimer clock;
        clock.start();
        runUntil([&] { return clock.elapsed() >= 2000; });
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        state.counters["polls_per_s"] = levels / (static_cast<double>(clock.nsecsElapsed()) / 1e9);
    }
}

void BM_IdlePollsSerial(benchmark::State &state) { idlePolls(state, false, true); }
void BM_IdlePollsSerialNoReplacement(benchmark::State &state) { idlePolls(state, false, false); }
void BM_IdlePollsNetwork(benchmark::State &state) { idlePolls(state, true, true); }

} // namespace

BENCHMARK(BM_IdlePollsSerial)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdlePollsSerialNoReplacement)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdlePollsNetwork)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConnectReadModel)
    ->Arg(CLinkScreen::Mdl2x4)
    ->Arg(CLinkScreen::Mdl2x6)
    ->Arg(CLinkScreen::Mdl3x6)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConnectRead4x8Serial)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConnectRead4x8SerialFast)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConnectRead4x8Network)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConnectRead4x8NetworkFast)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAllProgramsSerial)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAllProgramsSerialFast)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAllProgramsNetworkFast)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditLatencySerial)->Iterations(60)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditLatencySerialBehindPolls)->Iterations(60)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditLatencyNetwork)->Iterations(60)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditLatencyNetworkBehindPolls)->Iterations(60)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
