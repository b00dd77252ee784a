/*
 * Builds and runs the outputs' limiter page. Each output column has threshold, attack and release
 * entries with spins; where hasCompressor holds, it also has a clip limit entry and type, ratio
 * and mode lists. loadColumn fills a column from the output record, showing the effective attack
 * and release and disabling what the mode or type leaves unused. Every control goes through
 * editOutput, which applies one CAudio_OutData setter through the edit service and reloads all
 * columns. The release entry holds read-only text that showReleaseText rebuilds from the release
 * and attack codes whenever either entry changes.
 */
#include "editors/LimitPage.h"

#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "model/Audio_Data.h"
#include "scales/ScaleSet.h"
#include "views/ProcessorView.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

#include <algorithm>
#include <array>

namespace {

// the release is this many times the attack
constexpr std::array<int, 6> kReleaseFactors = {2, 4, 6, 8, 16, 32};
// the screens whose limiter pages carry the compressor (the smaller units have a limiter only)
constexpr CLinkScreen::Kind kCompressorScreens[] = {CLinkScreen::Mdl4x8};
constexpr int kLimitLegendWidth = 96;
constexpr int kLimitColumnWidth = 112; // "16X (800ms)", "compressor"
constexpr int kReleaseTextChars = 16; // "32X (3200ms)" is longer than a number box holds

} // namespace

CLimitPage::CLimitPage(CProcessorView &view, Form form, QWidget *parent)
    : CChannelsPage(view, form, OutputsOnly, parent)
{
}

bool CLimitPage::hasCompressor() const
{
    if (form() == OneChannel)
        return false;
    const CLinkScreen::Kind kind = screenRow().kind;
    return std::find(std::begin(kCompressorScreens), std::end(kCompressorScreens), kind) != std::end(kCompressorScreens);
}

int CLimitPage::columnWidth() const { return kLimitColumnWidth; }

int CLimitPage::thresholdMax() const
{
    // the whole range in both forms: the factory threshold (+20 dBu) is its top
    return CScaleSet::forModel(modelCode()).limThreshold.maximum();
}

QString CLimitPage::releaseText(int releaseCode, int attackCode)
{
    // Codes outside the factor table give an empty text instead of reading past it.
    if (releaseCode < 0 || releaseCode >= static_cast<int>(kReleaseFactors.size()))
        return {};
    const int factor = kReleaseFactors[static_cast<size_t>(releaseCode)];
    const QString prefix = QStringLiteral("%1X (").arg(factor);
    // Above 6 the attack code counts whole milliseconds, code 7 being 1 ms: code 10 with release
    // code 1 (factor 4) gives (10 - 6) x 4 = 16, so "4X (16ms)". At 6 or below it counts tenths
    // from 0.3 ms: code 0 with release code 0 gives 0.3 x 2 = 0.6, so "2X (0.6ms)".
    if (attackCode > 6) // whole milliseconds
        return prefix + QString::number((attackCode - 6) * factor) + QStringLiteral("ms)");
    const double attackMs = (attackCode + 3) * 0.1;
    return prefix + QString::number(attackMs * factor, 'f', 1) + QStringLiteral("ms)");
}

QComboBox *CLimitPage::makeList(QWidget &box, const QStringList &items, const QString &tip) const
{
    auto *list = new QComboBox(&box);
    list->addItems(items);
    list->setFixedSize(columnWidth(), kRowHeight);
    list->setToolTip(tip);
    return list;
}

void CLimitPage::buildColumn(int column, QWidget &box, QVBoxLayout &rows)
{
    const CScaleSet &scales = CScaleSet::forModel(modelCode());
    Column c;
    c.threshold = makeSpinEntry(box, scales.limThreshold.withRange(0, thresholdMax()), tr("Threshold in dBu"));
    c.attack = makeSpinEntry(box, scales.attack, tr("Attack time in ms"));
    // the release box shows the multiple and the time; its text is the page's own
    c.release = makeSpinEntry(box, CValueScale(CValueScale::Untouched).withRange(0, int(kReleaseFactors.size()) - 1),
                              tr("Release: a multiple of the attack time"));
    // The entry is read-only so only showReleaseText writes its text. The spin still steps the
    // release code, which is the index into kReleaseFactors.
    c.release.entry->setReadOnly(true);
    c.release.entry->setMaxLength(kReleaseTextChars);
    rows.addWidget(c.threshold.row);
    rows.addWidget(c.attack.row);
    rows.addWidget(c.release.row);
    // The rows are added in the same order as the captions in buildLegend, so the two must change
    // together.
    if (hasCompressor()) {
        c.clip = makeSpinEntry(box, scales.clipLimit, tr("Clip limit in dB (compressor)"));
        c.type = makeList(box, {QStringLiteral("limit"), QStringLiteral("compressor")}, tr("Limiter or compressor"));
        QStringList ratios;
        for (int code = scales.ratio.minimum(); code <= scales.ratio.maximum(); ++code)
            ratios << QString::fromStdString(scales.ratio.text(code));
        c.ratio = makeList(box, ratios, tr("Compression ratio (compressor)"));
        c.mode = makeList(box, {QStringLiteral("manual"), QStringLiteral("auto")},
                          tr("auto: the attack follows the output's high-pass"));
        rows.addWidget(c.clip.row);
        rows.addWidget(c.ratio);
        rows.addWidget(c.mode);
        rows.addWidget(c.type);
    }

    // Takes a pointer to a CAudio_OutData setter and returns a slot that applies it, with the code
    // received, to this column's output. For the lists, that code is the item index.
    auto dynamics = [this, column](auto setter) {
        return [this, column, setter](int code) { editOutput(column, [&](CAudio_OutData &out) { (out.*setter)(code); }); };
    };
    const auto onThreshold = dynamics(&CAudio_OutData::setLimThreshold);
    const auto onAttack = dynamics(&CAudio_OutData::setLimAttack);
    const auto onRelease = dynamics(&CAudio_OutData::setLimRelease);
    connect(c.threshold.entry, &CNumEdit::valueEdited, this, onThreshold);
    connect(c.threshold.spin, &CNumSpin::valueEdited, this, onThreshold);
    connect(c.attack.entry, &CNumEdit::valueEdited, this, onAttack);
    connect(c.attack.spin, &CNumSpin::valueEdited, this, onAttack);
    connect(c.release.entry, &CNumEdit::valueEdited, this, onRelease);
    connect(c.release.spin, &CNumSpin::valueEdited, this, onRelease);
    // a held spin shows every step before the record hears of it; the release text follows
    connect(c.attack.entry, &CNumEdit::valueChanged, this, [this, column] { showReleaseText(column); });
    connect(c.release.entry, &CNumEdit::valueChanged, this, [this, column] { showReleaseText(column); });
    if (c.clip.entry) {
        const auto onClip = dynamics(&CAudio_OutData::setClipLimit);
        connect(c.clip.entry, &CNumEdit::valueEdited, this, onClip);
        connect(c.clip.spin, &CNumSpin::valueEdited, this, onClip);
        // The item index is stored as the type: 0 for "limit", 1 for "compressor". loadColumn
        // reads any nonzero type back as compressor.
        connect(c.type, qOverload<int>(&QComboBox::activated), this, dynamics(&CAudio_OutData::setDynType));
        connect(c.ratio, qOverload<int>(&QComboBox::activated), this, dynamics(&CAudio_OutData::setCompRatio));
        connect(c.mode, qOverload<int>(&QComboBox::activated), this, [this, column](int index) {
            editOutput(column, [&](CAudio_OutData &out) {
                // The timing is written only when the choice differs from what is stored, with
                // nonzero read as auto. Re-picking the shown item therefore leaves the record as
                // it is.
                if ((out.dynTiming != 0) != (index == Auto))
                    out.setDynTiming(index);
            });
        });
    }
    m_columns.push_back(c);
}

void CLimitPage::buildLegend(QWidget &box, QVBoxLayout &rows, bool buttonRow)
{
    box.setFixedWidth(kLimitLegendWidth);
    if (buttonRow)
        rows.addSpacing(kRowHeight + rows.spacing());
    // Each caption row is kRowHeight high, like the entries and lists in the columns, so captions
    // and controls line up row by row.
    auto addRow = [&](const QString &caption, const QString &unit) {
        auto *row = new QWidget(&box);
        row->setFixedHeight(kRowHeight);
        auto *across = new QHBoxLayout(row);
        across->setContentsMargins(0, 0, 4, 0);
        across->addWidget(new QLabel(caption, row));
        across->addStretch(1);
        if (!unit.isEmpty())
            across->addWidget(new QLabel(unit, row));
        rows.addWidget(row);
    };
    addRow(QStringLiteral("Threshold"), QStringLiteral("dBu"));
    addRow(QStringLiteral("Attack"), QStringLiteral("Ms"));
    addRow(QStringLiteral("Release "), QString());
    if (hasCompressor()) {
        addRow(QStringLiteral("ClipLim"), QStringLiteral("dB"));
        addRow(QStringLiteral("Ratio"), QString());
        addRow(QStringLiteral("Mode"), QString());
        addRow(QStringLiteral("CompSwi"), QString());
    }
}

void CLimitPage::loadColumn(int column)
{
    const Column &c = m_columns.at(column);
    const CAudio_OutData &out = program().output(channelOf(column));
    const bool automatic = out.dynTiming != 0;
    showCode(*c.threshold.entry, out.limThreshold);
    // in "auto" the unit works with the attack of the high-pass and its fixed release:
    // that is what is shown, and the stored values come back with "manual"
    showCode(*c.attack.entry, out.effectiveAttack());
    showCode(*c.release.entry, out.effectiveRelease());
    // In auto the stored attack and release are not in use, so their entry and spin are disabled.
    // Clip limit and ratio are enabled only when the type is compressor.
    c.attack.setEnabled(!automatic);
    c.release.setEnabled(!automatic);
    showReleaseText(column);
    if (!c.clip.entry)
        return;
    const bool compressor = out.dynType != 0;
    showCode(*c.clip.entry, out.clipLimit);
    c.type->setCurrentIndex(compressor ? Compressor : Limit);
    // A stored ratio outside the list shows as the nearest item rather than leaving no item
    // selected.
    c.ratio->setCurrentIndex(std::clamp(out.compRatio, 0, c.ratio->count() - 1));
    c.mode->setCurrentIndex(automatic ? Auto : Manual);
    c.clip.setEnabled(compressor);
    c.ratio->setEnabled(compressor);
}

void CLimitPage::showReleaseText(int column) const
{
    const Column &c = m_columns.at(column);
    c.release.entry->setText(releaseText(c.release.entry->storedValue(), c.attack.entry->storedValue()));
    // Puts the cursor at the start, so text wider than the box shows from its first character.
    c.release.entry->setCursorPosition(0);
}

void CLimitPage::editOutput(int column, const std::function<void(CAudio_OutData &)> &apply)
{
    const int n = channelOf(column);
    // The record is looked up by channel inside the lambda, so apply writes program().output(n) as
    // it stands when the edit service runs it.
    edits().edit(CEdit::Side::Output, n, CEdit::Aspect::Dynamics, [&] { apply(program().output(n)); }, token());
    // the linked outputs took every dynamics value; show them all again
    showAll();
}
