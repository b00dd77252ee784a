#include "controls/NumKind.h"

#include "model/DataDefine.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Fixed-point text without the C library's locale and without a "-0.0".
QString fixed(double value, int decimals)
{
    if (std::fabs(value) < 0.5 * std::pow(10.0, -decimals))
        value = 0.0;
    return QString::number(value, 'f', decimals);
}

// Typed numbers may be anything atof accepts; keep them inside what a code can hold.
constexpr double kCodeLimit = 2.0e9;
long long rounded(double value) { return std::llround(std::clamp(value, -kCodeLimit, kCodeLimit)); }
long long truncated(double value) { return static_cast<long long>(std::clamp(value, -kCodeLimit, kCodeLimit)); }

const std::array<const char *, 4> kSlopeTexts = {"12", "18", "24", "48"};
const std::array<int, 4> kSlopeDb = {12, 18, 24, 48};
// the last ratio is the unit's limiter, shown with the box's own spelling
const std::array<const char *, 8> kRatioTexts = {"1:1", "1:2", "1:4", "1:8", "1:16", "1:32", "1:64", "1:maxmum"};
const std::array<int, 7> kRatioDenominators = {1, 2, 4, 8, 16, 32, 64};

// The delay boxes of the smaller units show codes up to 475 in 0.021 ms steps and from 476
// on in whole milliseconds, 476 being 10 ms.
constexpr int kSmallFineLast = 475;
double smallBoxDelayMs(int code)
{
    if (code <= kSmallFineLast)
        return DataDefine::smallUnitDelayMs(code);
    return code - 466.0;
}
QString smallDelayText(double value, double ms)
{
    return fixed(value, ms < 10.0 ? 3 : 1);
}

} // namespace

double CNumKind::leadingNumber(const QString &text)
{
    static const QRegularExpression number(
        QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return 0.0;
    bool ok = false;
    const double value = match.captured(1).toDouble(&ok); // QString reads the C locale
    return ok && std::isfinite(value) ? value : 0.0;
}

QString CNumKind::text(int code) const
{
    using namespace DataDefine;
    const uint32_t samples = code < 0 ? 0u : static_cast<uint32_t>(code);
    switch (kind) {
    case DelayMs:
        return fixed(inputDelayMs(samples), 4);
    case DelayMetres:
        return fixed(delayMetres(inputDelayMs(samples), tempC), 4);
    case DelayFeet:
        return fixed(metresToFeet(delayMetres(inputDelayMs(samples), tempC)), 4);
    case Centred:
        return fixed((code - maximum / 2) * step, 1);
    case Attack:
        return code <= 6 ? fixed(attackMs(code), 1) : QString::number(code - 6);
    case Untouched:
        return {};
    case FineBandwidth:
        return fixed(bandwidthOct(code, kModelDefault), 2);
    case CoarseBandwidth:
        return fixed(bandwidthOct(code, kModel2x4), 2);
    case Scaled:
        return fixed(code * step - offset, 1);
    case FineQ:
        return fixed(qOfIndex(code, kModelDefault), 3);
    case CoarseQ:
        return fixed(qOfIndex(code, kModel2x4), 3);
    case SmallDelayMs: {
        const double ms = smallBoxDelayMs(code);
        return smallDelayText(ms, ms);
    }
    case SmallDelayMetres: {
        const double ms = smallBoxDelayMs(code);
        return smallDelayText(delayMetres(ms, tempC), ms);
    }
    case SmallDelayFeet: {
        const double ms = smallBoxDelayMs(code);
        return smallDelayText(metresToFeet(delayMetres(ms, tempC)), ms);
    }
    case Slope:
        return code >= 0 && code < int(kSlopeTexts.size()) ? QString::fromLatin1(kSlopeTexts[code]) : QString();
    case Ratio:
        return code >= 0 && code < int(kRatioTexts.size()) ? QString::fromLatin1(kRatioTexts[code]) : QString();
    case Temperature: {
        const long fahrenheit = std::lround(code * 1.8 + 32.0);
        return QStringLiteral("%1C(%2F)").arg(code).arg(fahrenheit);
    }
    case Hertz:
    case HighPassHz:
    case LowPassHz:
    default: // the unused kinds show the bare code
        return QString::number(code);
    }
}

std::optional<int> CNumKind::code(const QString &typed) const
{
    const std::optional<long long> raw = rawCode(typed);
    if (!raw)
        return std::nullopt;
    return clampToRange(*raw);
}

int CNumKind::clampToRange(long long code) const
{
    if (code < minimum)
        return minimum;
    if (code > maximum)
        return maximum > minimum ? maximum : minimum;
    return static_cast<int>(code);
}

// Distances come back to ms through a division; a hair over the step keeps a text that is
// exactly on a step from falling to the step below.
constexpr double kStepNudge = 1e-7;

// A typed delay in ms on the 4x8 scale: below 0 the minimum, above 1000 ms the maximum,
// fine steps of 1/96 ms up to 100 ms and coarse steps of 1/48 ms above; fractions of a
// step are cut off.
int CNumKind::fromDelayMs(double ms) const
{
    if (ms < 0.0)
        return minimum;
    if (ms > 1000.0)
        return maximum;
    if (ms > 100.0)
        return static_cast<int>((ms - 100.0) * 48.0 + 9600.0 + kStepNudge);
    return static_cast<int>(ms * 96.0 + kStepNudge);
}

// A typed delay on the smaller units' scale: whole ms from 9.996 ms on (cut off), else the
// nearest 0.021 ms step.
int CNumKind::fromSmallDelayMs(double ms) const
{
    if (ms < 0.0)
        return minimum;
    if (ms > 999.0)
        return maximum;
    if (ms > 9.996)
        return static_cast<int>((ms - 9.996) + 476.0 + kStepNudge);
    return static_cast<int>(std::lround(ms / 0.021));
}

// Distances typed into the metre and feet boxes go back to ms of delay at the box's
// temperature.
double CNumKind::toMs(double typed) const
{
    double metres = typed;
    if (kind == DelayFeet || kind == SmallDelayFeet)
        metres = typed / 3.28;
    if (kind == DelayMetres || kind == DelayFeet || kind == SmallDelayMetres || kind == SmallDelayFeet)
        return metres * 1000.0 / DataDefine::soundSpeed(tempC);
    return typed;
}

std::optional<long long> CNumKind::rawCode(const QString &typed) const
{
    const double value = leadingNumber(typed);
    switch (kind) {
    case DelayMs:
    case DelayMetres:
    case DelayFeet:
        return fromDelayMs(toMs(value));
    case SmallDelayMs:
    case SmallDelayMetres:
    case SmallDelayFeet:
        return fromSmallDelayMs(toMs(value));
    case Centred:
        if (step == 0.0)
            return std::nullopt;
        return rounded(value / step) + maximum / 2;
    case Attack:
        if (value < 1.0)
            return rounded(value * 10.0) - 3;
        return rounded(value) + 6;
    case Untouched:
        return std::nullopt;
    case FineBandwidth:
        return rounded((value - 0.05) / 0.01);
    case CoarseBandwidth:
        return rounded((value - 0.05) / 0.05);
    case Scaled:
        if (step == 0.0)
            return std::nullopt;
        return rounded((value + offset) / step);
    case FineQ:
        return DataDefine::qToFineIndex(value);
    case CoarseQ:
        return DataDefine::qToCoarseIndex(value);
    case Slope: {
        // the nearest of the four slopes
        int best = 0;
        for (int i = 1; i < int(kSlopeDb.size()); ++i)
            if (std::fabs(value - kSlopeDb[i]) < std::fabs(value - kSlopeDb[best]))
                best = i;
        return best;
    }
    case Ratio: {
        // "1:8" and "8" both mean 1:8; anything beyond 1:64, or no number after "1:", is the maximum
        QString rest = typed.trimmed();
        if (rest.startsWith(QLatin1String("1:"))) {
            rest = rest.mid(2);
            if (leadingNumber(rest) == 0.0)
                return int(kRatioTexts.size()) - 1;
        }
        const double denominator = leadingNumber(rest);
        if (denominator > kRatioDenominators.back())
            return int(kRatioTexts.size()) - 1;
        int best = 0;
        for (int i = 0; i < int(kRatioDenominators.size()); ++i)
            if (kRatioDenominators[i] <= denominator)
                best = i;
        return best;
    }
    case Temperature:
        // the unit's air temperature lies in 0..50 C
        return truncated(std::clamp(value, 0.0, 50.0));
    case Hertz:
    case HighPassHz:
    case LowPassHz:
    default:
        if (std::fabs(value) > 2.0e9)
            return value < 0 ? minimum : maximum;
        return rounded(value);
    }
}
