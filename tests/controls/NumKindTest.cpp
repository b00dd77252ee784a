/*
 * Checks CNumKind, a value that holds a kind, a range, a step, an offset and a temperature. Its
 * text() turns an integer code into display text, and its code() turns typed text back into a
 * code. The scale in each row is given as plain numbers, and scaleFromRow() fetches them for the
 * current row into a CNumKind, so both helpers only work inside a data-driven test whose data
 * function called addScaleColumns(). code() returns an empty optional for the Untouched kind; in
 * the other rows it yields a code clamped to the range. leadingNumber() reads a number at the
 * start of a string and ignores whatever follows.
 */
#include "controls/NumKind.h"

#include <QtTest>

// Every display kind: the text of representative codes, and the code a typed text comes back
// as (range limits, rounding and truncation included).
class NumKindTest : public QObject
{
    Q_OBJECT

private:
    // These column names must match the QFETCH names in scaleFromRow(), otherwise fetching fails
    // at run time.
    static void addScaleColumns()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("offset");
        QTest::addColumn<int>("tempC");
    }
    // QFETCH reads the row of the test that is running, so this is only valid while a test whose
    // data function added these columns is running.
    static CNumKind scaleFromRow()
    {
        QFETCH(int, kind);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(double, step);
        QFETCH(double, offset);
        QFETCH(int, tempC);
        CNumKind scale;
        scale.kind = kind;
        scale.minimum = minimum;
        scale.maximum = maximum;
        scale.step = step;
        scale.offset = offset;
        scale.tempC = tempC;
        return scale;
    }

private slots:
    void textOfCode_data();
    void textOfCode();
    void codeOfTypedText_data();
    void codeOfTypedText();
    void textOfEveryCodeReadsBackAsThatCode_data();
    void textOfEveryCodeReadsBackAsThatCode();
    void untouchedKindNeitherBuildsNorReadsText();
    void leadingNumberReadsLikeAtofInAnyLocale();
};

void NumKindTest::textOfCode_data()
{
    addScaleColumns();
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    using K = CNumKind;
    // kind, min, max, step, offset, temp, code, text
    QTest::newRow("delay 0") << int(K::DelayMs) << 0 << 52800 << 0.0 << 0.0 << 0 << 0 << "0.0000";
    // Delay codes are samples at 96 per ms: 1 / 96 is 0.0104 to four places, and 9600 / 96 is 100.
    QTest::newRow("delay one sample") << int(K::DelayMs) << 0 << 52800 << 0.0 << 0.0 << 0 << 1 << "0.0104";
    QTest::newRow("delay 9600 is 100 ms") << int(K::DelayMs) << 0 << 52800 << 0.0 << 0.0 << 0 << 9600 << "100.0000";
    QTest::newRow("delay 9648 is 101 ms") << int(K::DelayMs) << 0 << 52800 << 0.0 << 0.0 << 0 << 9648 << "101.0000";
    QTest::newRow("delay largest") << int(K::DelayMs) << 0 << 52800 << 0.0 << 0.0 << 0 << 52800 << "1000.0000";
    // Distance is the delay times the speed of sound at tempC: 100 ms is 34.3 m at 20 C and 33.1 m
    // at 0 C.
    QTest::newRow("metres at 20 C") << int(K::DelayMetres) << 0 << 52800 << 0.0 << 0.0 << 20 << 9600 << "34.3000";
    QTest::newRow("metres at 0 C") << int(K::DelayMetres) << 0 << 52800 << 0.0 << 0.0 << 0 << 9600 << "33.1000";
    // Feet here are metres × 3.28, so 34.3 × 3.28 = 112.504.
    QTest::newRow("feet at 20 C") << int(K::DelayFeet) << 0 << 52800 << 0.0 << 0.0 << 20 << 9600 << "112.5040";
    // Centred codes count from the middle of 0..40 in steps of 0.5: (20 − 20) × 0.5 = 0.0, (0 −
    // 20) × 0.5 = −10.0, and (25 − 20) × 0.5 = 2.5.
    QTest::newRow("centred middle") << int(K::Centred) << 0 << 40 << 0.5 << 0.0 << 0 << 20 << "0.0";
    QTest::newRow("centred low") << int(K::Centred) << 0 << 40 << 0.5 << 0.0 << 0 << 0 << "-10.0";
    QTest::newRow("centred high") << int(K::Centred) << 0 << 40 << 0.5 << 0.0 << 0 << 25 << "2.5";
    QTest::newRow("hertz") << int(K::Hertz) << 20 << 20000 << 0.0 << 0.0 << 0 << 1000 << "1000";
    // Attack runs in 0.1 ms steps from 0.3 up to code 6 (0.9), then in whole milliseconds from
    // code 7 (1) up to 106 (100).
    QTest::newRow("attack 0") << int(K::Attack) << 0 << 106 << 0.0 << 0.0 << 0 << 0 << "0.3";
    QTest::newRow("attack 6") << int(K::Attack) << 0 << 106 << 0.0 << 0.0 << 0 << 6 << "0.9";
    QTest::newRow("attack 7 whole ms") << int(K::Attack) << 0 << 106 << 0.0 << 0.0 << 0 << 7 << "1";
    QTest::newRow("attack 106") << int(K::Attack) << 0 << 106 << 0.0 << 0.0 << 0 << 106 << "100";
    // Fine bandwidth is 0.05 + 0.01 × code octaves, so 52 gives 0.57 and 295 gives 3.00.
    QTest::newRow("fine bandwidth 0") << int(K::FineBandwidth) << 0 << 295 << 0.0 << 0.0 << 0 << 0 << "0.05";
    QTest::newRow("fine bandwidth 52") << int(K::FineBandwidth) << 0 << 295 << 0.0 << 0.0 << 0 << 52 << "0.57";
    QTest::newRow("fine bandwidth 295") << int(K::FineBandwidth) << 0 << 295 << 0.0 << 0.0 << 0 << 295 << "3.00";
    QTest::newRow("high-pass hertz") << int(K::HighPassHz) << 20 << 20000 << 0.0 << 0.0 << 0 << 20 << "20";
    QTest::newRow("low-pass hertz") << int(K::LowPassHz) << 20 << 20000 << 0.0 << 0.0 << 0 << 20000 << "20000";
    // Scaled is code × step − offset, so 399 × 0.1 − 40 = −0.1; a negative offset adds instead, as
    // in 20 × 0.1 + 2 = 4.0.
    QTest::newRow("gain 0 dB") << int(K::Scaled) << 0 << 460 << 0.1 << 40.0 << 0 << 400 << "0.0";
    QTest::newRow("gain just below 0 dB") << int(K::Scaled) << 0 << 460 << 0.1 << 40.0 << 0 << 399 << "-0.1";
    QTest::newRow("gain -40 dB") << int(K::Scaled) << 0 << 460 << 0.1 << 40.0 << 0 << 0 << "-40.0";
    QTest::newRow("threshold top") << int(K::Scaled) << 0 << 500 << 0.1 << 30.0 << 0 << 500 << "20.0";
    QTest::newRow("clip limit, negative offset") << int(K::Scaled) << 0 << 100 << 0.1 << -2.0 << 0 << 20 << "4.0";
    // Q follows the bandwidth of the same code: 0 is 0.05 octave (Q 28.852), 95 is one octave
    // (1.414), and 295 is three octaves (0.404).
    QTest::newRow("fine Q narrowest") << int(K::FineQ) << 0 << 295 << 0.0 << 0.0 << 0 << 0 << "28.852";
    QTest::newRow("fine Q widest") << int(K::FineQ) << 0 << 295 << 0.0 << 0.0 << 0 << 295 << "0.404";
    QTest::newRow("fine Q one octave") << int(K::FineQ) << 0 << 295 << 0.0 << 0.0 << 0 << 95 << "1.414";
    // Small-delay codes up to 475 are 0.021 ms apart and shown to three places (475 × 0.021 =
    // 9.975); from 476 on each code is a whole millisecond, from 476 = 10.0 up to 1465 = 999.0.
    QTest::newRow("small delay 0") << int(K::SmallDelayMs) << 0 << 1465 << 0.0 << 0.0 << 0 << 0 << "0.000";
    QTest::newRow("small delay 238") << int(K::SmallDelayMs) << 0 << 1465 << 0.0 << 0.0 << 0 << 238 << "4.998";
    QTest::newRow("small delay 475 fine") << int(K::SmallDelayMs) << 0 << 1465 << 0.0 << 0.0 << 0 << 475 << "9.975";
    QTest::newRow("small delay 476 coarse") << int(K::SmallDelayMs) << 0 << 1465 << 0.0 << 0.0 << 0 << 476 << "10.0";
    QTest::newRow("small delay largest") << int(K::SmallDelayMs) << 0 << 1465 << 0.0 << 0.0 << 0 << 1465 << "999.0";
    // Small distances follow the small delay: 9.975 ms at 343 m/s is 3.421 m, and coarse codes are
    // shown to one place, so 10 ms gives 3.4 m and 11.3 ft.
    QTest::newRow("small metres fine") << int(K::SmallDelayMetres) << 0 << 1465 << 0.0 << 0.0 << 20 << 475 << "3.421";
    QTest::newRow("small metres coarse") << int(K::SmallDelayMetres) << 0 << 1465 << 0.0 << 0.0 << 20 << 476 << "3.4";
    QTest::newRow("small feet coarse") << int(K::SmallDelayFeet) << 0 << 1465 << 0.0 << 0.0 << 20 << 476 << "11.3";
    // The coarse kinds have 60 codes 0.05 octave apart, so code 19 is 20 × 0.05 = 1.00 octave and
    // code 59 is 3 octaves, which is Q 0.404.
    QTest::newRow("coarse Q narrowest") << int(K::CoarseQ) << 0 << 59 << 0.0 << 0.0 << 0 << 0 << "28.852";
    QTest::newRow("coarse Q widest") << int(K::CoarseQ) << 0 << 59 << 0.0 << 0.0 << 0 << 59 << "0.404";
    QTest::newRow("coarse bandwidth 0") << int(K::CoarseBandwidth) << 0 << 59 << 0.0 << 0.0 << 0 << 0 << "0.05";
    QTest::newRow("coarse bandwidth one octave") << int(K::CoarseBandwidth) << 0 << 59 << 0.0 << 0.0 << 0 << 19 << "1.00";
    QTest::newRow("slope 12") << int(K::Slope) << 0 << 3 << 0.0 << 0.0 << 0 << 0 << "12";
    QTest::newRow("slope 48") << int(K::Slope) << 0 << 3 << 0.0 << 0.0 << 0 << 3 << "48";
    // A slope or ratio code past its table gives an empty text rather than the code.
    QTest::newRow("slope past the table") << int(K::Slope) << 0 << 3 << 0.0 << 0.0 << 0 << 4 << "";
    // Ratio denominators double with each code, from 1:1 at 0 to 1:64 at 6, and code 7 shows the
    // maximum text.
    QTest::newRow("ratio 1:1") << int(K::Ratio) << 0 << 7 << 0.0 << 0.0 << 0 << 0 << "1:1";
    QTest::newRow("ratio 1:64") << int(K::Ratio) << 0 << 7 << 0.0 << 0.0 << 0 << 6 << "1:64";
    QTest::newRow("ratio maximum, the box's spelling") << int(K::Ratio) << 0 << 7 << 0.0 << 0.0 << 0 << 7 << "1:maxmum";
    QTest::newRow("ratio past the table") << int(K::Ratio) << 0 << 7 << 0.0 << 0.0 << 0 << 8 << "";
    // Fahrenheit is C × 9 / 5 + 32, rounded: 25 gives 77, and 1 gives 33.8, which rounds to 34.
    QTest::newRow("temperature 25") << int(K::Temperature) << 0 << 50 << 0.0 << 0.0 << 0 << 25 << "25C(77F)";
    QTest::newRow("temperature 0") << int(K::Temperature) << 0 << 50 << 0.0 << 0.0 << 0 << 0 << "0C(32F)";
    QTest::newRow("temperature 1 rounds F") << int(K::Temperature) << 0 << 50 << 0.0 << 0.0 << 0 << 1 << "1C(34F)";
    QTest::newRow("temperature 50") << int(K::Temperature) << 0 << 50 << 0.0 << 0.0 << 0 << 50 << "50C(122F)";
    // A kind number that no other row uses shows the code as a plain number.
    QTest::newRow("unused kind shows the code") << 30 << 0 << 100 << 0.0 << 0.0 << 0 << 42 << "42";
}

void NumKindTest::textOfCode()
{
    const CNumKind scale = scaleFromRow();
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(scale.text(code), text);
}

void NumKindTest::codeOfTypedText_data()
{
    addScaleColumns();
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("code");
    using K = CNumKind;
    // kind, min, max, step, offset, temp, typed, code
    QTest::newRow("delay 40 ms") << int(K::DelayMs) << 0 << 52800 << 0.0 << 0.0 << 0 << "40" << 3840;
    // Typed milliseconds are multiplied by 96 and clamped to the range, so 1000.5 becomes 52800
    // and −1 becomes 0.
    QTest::newRow("delay above 1000 is the maximum") << int(K::DelayMs) << 0 << 52800 << 0.0 << 0.0 << 0 << "1000.5" << 52800;
    QTest::newRow("delay below 0 is the minimum") << int(K::DelayMs) << 0 << 52800 << 0.0 << 0.0 << 0 << "-1" << 0;
    QTest::newRow("delay coarse step") << int(K::DelayMs) << 0 << 52800 << 0.0 << 0.0 << 0 << "100.5" << 9624;
    // 0.0208 × 96 = 1.9968, which is cut off to 1 rather than rounded to 2.
    QTest::newRow("delay fraction of a step cut off") << int(K::DelayMs) << 0 << 52800 << 0.0 << 0.0 << 0 << "0.0208" << 1;
    QTest::newRow("delay 1000 exactly") << int(K::DelayMs) << 0 << 52800 << 0.0 << 0.0 << 0 << "1000" << 52800;
    // A leading space and trailing unit letters are ignored; a text with no number reads as 0,
    // which is the minimum.
    QTest::newRow("delay with trailing letters") << int(K::DelayMs) << 0 << 52800 << 0.0 << 0.0 << 0 << " 12.5ms" << 1200;
    QTest::newRow("delay, no number") << int(K::DelayMs) << 0 << 52800 << 0.0 << 0.0 << 0 << "abc" << 0;
    // Typed distance goes back through the speed of sound at 20 C: 34.3 m is 100 ms, which is
    // 9600; 400 m is past 1000 ms and clamps.
    QTest::newRow("metres back to samples") << int(K::DelayMetres) << 0 << 52800 << 0.0 << 0.0 << 20 << "34.3" << 9600;
    QTest::newRow("metres beyond 1000 ms") << int(K::DelayMetres) << 0 << 52800 << 0.0 << 0.0 << 20 << "400" << 52800;
    QTest::newRow("feet back to samples") << int(K::DelayFeet) << 0 << 52800 << 0.0 << 0.0 << 20 << "112.504" << 9600;
    // Centred text goes back as 2.5 / 0.5 + 20 = 25.
    QTest::newRow("centred") << int(K::Centred) << 0 << 40 << 0.5 << 0.0 << 0 << "2.5" << 25;
    QTest::newRow("centred low end") << int(K::Centred) << 0 << 40 << 0.5 << 0.0 << 0 << "-10" << 0;
    QTest::newRow("centred beyond the range") << int(K::Centred) << 0 << 40 << 0.5 << 0.0 << 0 << "99" << 40;
    // Hertz rounds to the nearest code rather than cutting off, and 1e300 clamps to the maximum.
    QTest::newRow("hertz rounds") << int(K::Hertz) << 20 << 20000 << 0.0 << 0.0 << 0 << "1000.7" << 1001;
    QTest::newRow("hertz below the range") << int(K::Hertz) << 20 << 20000 << 0.0 << 0.0 << 0 << "5" << 20;
    QTest::newRow("hertz above the range") << int(K::Hertz) << 20 << 20000 << 0.0 << 0.0 << 0 << "50000" << 20000;
    QTest::newRow("hertz, a huge number") << int(K::Hertz) << 20 << 20000 << 0.0 << 0.0 << 0 << "1e300" << 20000;
    // Attack text is read back through both parts: 0.9 gives 6, 1 gives 7, 50 gives 50 + 6 = 56,
    // and anything below 0.3 gives 0.
    QTest::newRow("attack 0.3") << int(K::Attack) << 0 << 106 << 0.0 << 0.0 << 0 << "0.3" << 0;
    QTest::newRow("attack 0.9") << int(K::Attack) << 0 << 106 << 0.0 << 0.0 << 0 << "0.9" << 6;
    QTest::newRow("attack 1") << int(K::Attack) << 0 << 106 << 0.0 << 0.0 << 0 << "1" << 7;
    QTest::newRow("attack 50") << int(K::Attack) << 0 << 106 << 0.0 << 0.0 << 0 << "50" << 56;
    QTest::newRow("attack below 0.3") << int(K::Attack) << 0 << 106 << 0.0 << 0.0 << 0 << "0.1" << 0;
    QTest::newRow("fine bandwidth") << int(K::FineBandwidth) << 0 << 295 << 0.0 << 0.0 << 0 << "0.57" << 52;
    QTest::newRow("fine bandwidth 3 octaves") << int(K::FineBandwidth) << 0 << 295 << 0.0 << 0.0 << 0 << "3" << 295;
    // (−12.3 + 40) / 0.1 = 277.
    QTest::newRow("gain -12.3 dB") << int(K::Scaled) << 0 << 460 << 0.1 << 40.0 << 0 << "-12.3" << 277;
    QTest::newRow("gain 0 dB") << int(K::Scaled) << 0 << 460 << 0.1 << 40.0 << 0 << "0" << 400;
    // a typed value past the range must not reach the unit as an out-of-range code
    QTest::newRow("gain above the range") << int(K::Scaled) << 0 << 460 << 0.1 << 40.0 << 0 << "10" << 460;
    QTest::newRow("gain below the range") << int(K::Scaled) << 0 << 460 << 0.1 << 40.0 << 0 << "-50" << 0;
    // With a negative offset the code is (4 − 2) / 0.1 = 20.
    QTest::newRow("clip limit") << int(K::Scaled) << 0 << 100 << 0.1 << -2.0 << 0 << "4" << 20;
    QTest::newRow("fine Q narrowest") << int(K::FineQ) << 0 << 295 << 0.0 << 0.0 << 0 << "28.852" << 0;
    // A Q below the smallest one shown (0.404 at code 295) goes to that widest code.
    QTest::newRow("fine Q below the table") << int(K::FineQ) << 0 << 295 << 0.0 << 0.0 << 0 << "0.1" << 295;
    QTest::newRow("fine Q one octave") << int(K::FineQ) << 0 << 295 << 0.0 << 0.0 << 0 << "1.414" << 95;
    // 5 / 0.021 = 238.1, so 5 ms is code 238 (4.998); 20 ms is the coarse code 476 + 10 = 486.
    QTest::newRow("small delay 5 ms") << int(K::SmallDelayMs) << 0 << 1465 << 0.0 << 0.0 << 0 << "5" << 238;
    QTest::newRow("small delay 20 ms") << int(K::SmallDelayMs) << 0 << 1465 << 0.0 << 0.0 << 0 << "20" << 486;
    QTest::newRow("small delay 10 ms") << int(K::SmallDelayMs) << 0 << 1465 << 0.0 << 0.0 << 0 << "10" << 476;
    QTest::newRow("small delay fine text") << int(K::SmallDelayMs) << 0 << 1465 << 0.0 << 0.0 << 0 << "9.975" << 475;
    QTest::newRow("small delay below 0") << int(K::SmallDelayMs) << 0 << 1465 << 0.0 << 0.0 << 0 << "-1" << 0;
    // 999.5 is past 999 and clamps to the top code.
    QTest::newRow("small delay above 999") << int(K::SmallDelayMs) << 0 << 1465 << 0.0 << 0.0 << 0 << "999.5" << 1465;
    // 3.43 m at 20 C is 10 ms, which is code 476; 11.2504 ft is 3.43 × 3.28.
    QTest::newRow("small metres") << int(K::SmallDelayMetres) << 0 << 1465 << 0.0 << 0.0 << 20 << "3.43" << 476;
    QTest::newRow("small feet") << int(K::SmallDelayFeet) << 0 << 1465 << 0.0 << 0.0 << 20 << "11.2504" << 476;
    QTest::newRow("coarse Q widest") << int(K::CoarseQ) << 0 << 59 << 0.0 << 0.0 << 0 << "0.404" << 59;
    QTest::newRow("coarse bandwidth one octave") << int(K::CoarseBandwidth) << 0 << 59 << 0.0 << 0.0 << 0 << "1" << 19;
    // Slope text is matched against its table: 24 is code 2, and 40 goes to the nearest entry, 48,
    // which is code 3.
    QTest::newRow("slope exact") << int(K::Slope) << 0 << 3 << 0.0 << 0.0 << 0 << "24" << 2;
    QTest::newRow("slope nearest") << int(K::Slope) << 0 << 3 << 0.0 << 0.0 << 0 << "40" << 3;
    // Ratio text is read by its denominator: 8 is 2³, so code 3, and the written-out 1:16 gives 4
    // rather than being read as its leading 1.
    QTest::newRow("ratio by denominator") << int(K::Ratio) << 0 << 7 << 0.0 << 0.0 << 0 << "8" << 3;
    QTest::newRow("ratio written out") << int(K::Ratio) << 0 << 7 << 0.0 << 0.0 << 0 << "1:16" << 4;
    // 3 lies between 2 and 4 and goes down to code 1; 100 is past 64 and gives the maximum code.
    QTest::newRow("ratio between steps goes down") << int(K::Ratio) << 0 << 7 << 0.0 << 0.0 << 0 << "3" << 1;
    QTest::newRow("ratio past 1:64") << int(K::Ratio) << 0 << 7 << 0.0 << 0.0 << 0 << "100" << 7;
    QTest::newRow("ratio maximum text") << int(K::Ratio) << 0 << 7 << 0.0 << 0.0 << 0 << "1:maxmum" << 7;
    QTest::newRow("temperature") << int(K::Temperature) << 0 << 50 << 0.0 << 0.0 << 0 << "25" << 25;
    // Only the leading 25 is read from the shown text.
    QTest::newRow("temperature with its text") << int(K::Temperature) << 0 << 50 << 0.0 << 0.0 << 0 << "25C(77F)" << 25;
    // Temperature is held to 50 even when the maximum is 100.
    QTest::newRow("temperature above 50") << int(K::Temperature) << 0 << 100 << 0.0 << 0.0 << 0 << "60" << 50;
    QTest::newRow("temperature below 0") << int(K::Temperature) << 0 << 50 << 0.0 << 0.0 << 0 << "-5" << 0;
}

void NumKindTest::codeOfTypedText()
{
    const CNumKind scale = scaleFromRow();
    QFETCH(QString, typed);
    QFETCH(int, code);
    const std::optional<int> got = scale.code(typed);
    // Every row expects a code; a text with no number still gives the minimum rather than an empty
    // result.
    QVERIFY(got.has_value());
    QCOMPARE(*got, code);
}

void NumKindTest::textOfEveryCodeReadsBackAsThatCode_data()
{
    addScaleColumns();
    using K = CNumKind;
    // the kinds whose texts are exact enough to name each code on their own
    QTest::newRow("hertz") << int(K::Hertz) << 20 << 20000 << 0.0 << 0.0 << 0;
    QTest::newRow("attack") << int(K::Attack) << 0 << 106 << 0.0 << 0.0 << 0;
    QTest::newRow("fine bandwidth") << int(K::FineBandwidth) << 0 << 295 << 0.0 << 0.0 << 0;
    QTest::newRow("coarse bandwidth") << int(K::CoarseBandwidth) << 0 << 59 << 0.0 << 0.0 << 0;
    QTest::newRow("gain") << int(K::Scaled) << 0 << 460 << 0.1 << 40.0 << 0;
    QTest::newRow("small gain") << int(K::Scaled) << 0 << 560 << 0.1 << 40.0 << 0;
    QTest::newRow("centred") << int(K::Centred) << 0 << 40 << 0.5 << 0.0 << 0;
    QTest::newRow("small delay") << int(K::SmallDelayMs) << 0 << 1465 << 0.0 << 0.0 << 0;
    QTest::newRow("coarse Q") << int(K::CoarseQ) << 0 << 59 << 0.0 << 0.0 << 0;
    QTest::newRow("slope") << int(K::Slope) << 0 << 3 << 0.0 << 0.0 << 0;
    QTest::newRow("ratio") << int(K::Ratio) << 0 << 7 << 0.0 << 0.0 << 0;
    QTest::newRow("temperature") << int(K::Temperature) << 0 << 50 << 0.0 << 0.0 << 0;
}

void NumKindTest::textOfEveryCodeReadsBackAsThatCode()
{
    const CNumKind scale = scaleFromRow();
    // Round trip for every code: text(code) must read back through code() as the same code.
    // DelayMs is not among these rows, because code 1 shows 0.0104 and 0.0104 × 96 = 0.998, which
    // cuts to 0.
    for (int code = scale.minimum; code <= scale.maximum; ++code) {
        const QString text = scale.text(code);
        const std::optional<int> back = scale.code(text);
        QVERIFY2(back.has_value(), qPrintable(text));
        // QVERIFY2 returns from the test when it fails, so *back is only read once it is known to
        // hold a value.
        QVERIFY2(*back == code, qPrintable(QStringLiteral("%1 -> \"%2\" -> %3").arg(code).arg(text).arg(*back)));
    }
}

void NumKindTest::untouchedKindNeitherBuildsNorReadsText()
{
    CNumKind scale;
    scale.kind = CNumKind::Untouched;
    scale.maximum = 100;
    // Untouched neither converts text nor gives a code for "42", even though 42 is inside the
    // range.
    QVERIFY(!scale.convertsText());
    QVERIFY(!scale.code(QStringLiteral("42")).has_value());
}

void NumKindTest::leadingNumberReadsLikeAtofInAnyLocale()
{
    const QLocale saved;
    // The default locale is changed to show that leadingNumber reads "." as the point in any
    // locale; it is put back before the other checks.
    QLocale::setDefault(QLocale(QLocale::German)); // "," would be its decimal point
    QCOMPARE(CNumKind::leadingNumber(QStringLiteral("12.5")), 12.5);
    QLocale::setDefault(saved);
    // Leading spaces are skipped, and reading stops at the first character that cannot continue
    // the number.
    QCOMPARE(CNumKind::leadingNumber(QStringLiteral("  -3.25dB")), -3.25);
    QCOMPARE(CNumKind::leadingNumber(QStringLiteral(".5")), 0.5);
    QCOMPARE(CNumKind::leadingNumber(QStringLiteral("7.")), 7.0);
    QCOMPARE(CNumKind::leadingNumber(QStringLiteral("1e3")), 1000.0);
    // An invalid start such as "--5" gives 0, and so does an empty string.
    QCOMPARE(CNumKind::leadingNumber(QStringLiteral("--5")), 0.0);
    QCOMPARE(CNumKind::leadingNumber(QStringLiteral("")), 0.0);
    // Reading stops at ":", so "1:8" is 1.
    QCOMPARE(CNumKind::leadingNumber(QStringLiteral("1:8")), 1.0);
}

QTEST_MAIN(NumKindTest)
#include "NumKindTest.moc"
