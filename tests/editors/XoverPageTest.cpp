// The crossover page of the tabbed output editor: made by its kind, showing one output,
// refusing a high-pass above the low-pass, setting the characteristic by its radio buttons,
// and editing its own output only.
#include "app/ScreenTools.h"
#include "controls/ButtonRadio.h"
#include "controls/NumEdit.h"
#include "controls/SkinComboBox.h"
#include "editors/EditorPages.h"
#include "editors/XoverPage.h"
#include "model/Audio_Data.h"
#include "views/CorvaneDoc.h"
#include "views/MdlDView.h"

#include <QtTest>

#include <memory>

namespace {

// Focusing and selecting all first makes the typed digits replace the old text instead of
// appending to it, and Return commits the value the way a user would, so the page's own
// accept-or-refuse handling runs.
void typeInto(CNumEdit *entry, int hz)
{
    entry->setFocus();
    entry->selectAll();
    QTest::keyClicks(entry, QString::number(hz));
    QTest::keyClick(entry, Qt::Key_Return);
}

// Members are built in declaration order and destroyed in reverse, so doc exists before view takes
// its address, and page is destroyed before view and doc.
struct PageScreen {
    CCorvaneDoc doc;
    CMdlDView view{&doc};
    std::unique_ptr<CXoverPage> page;

    explicit PageScreen(int output)
    {
        view.show();
        // The static_cast relies on the Crossover kind producing a CXoverPage, which madeByItsKind
        // confirms. With no parent passed, the unique_ptr alone owns the page.
        page.reset(static_cast<CXoverPage *>(CEditorPages::make(CEditorPages::Crossover, view, nullptr)));
        // The tests call showChannel again after setting filters directly on the model, so the
        // page is reloaded before its widgets are read.
        page->showChannel(false, output);
        page->show();
    }
    // highPass and lowPass reach the document's filters directly, so a test can set up or check
    // the model without going through the page.
    CFilter &highPass(int n) { return doc.program().output(n).eq.highPass(); }
    CFilter &lowPass(int n) { return doc.program().output(n).eq.lowPass(); }
};

} // namespace

class XoverPageTest : public QObject {
    Q_OBJECT

private slots:
    void madeByItsKind();
    void loadsAndRefuses();
    void radioButtonsSetTheCharacteristic_data();
    void radioButtonsSetTheCharacteristic();
    void editsItsOwnOutputOnly();
};

void XoverPageTest::madeByItsKind()
{
    QVERIFY(CEditorPages::canMake(CEditorPages::Crossover));
    PageScreen s(0);
    // qobject_cast returns null unless the object really is a CXoverPage, so this checks the kind
    // rather than trusting the cast in PageScreen.
    QVERIFY(qobject_cast<CXoverPage *>(s.page.get()));
}

void XoverPageTest::loadsAndRefuses()
{
    PageScreen s(3);
    s.highPass(3).setFrequency(300);
    s.lowPass(3).setFrequency(3000);
    s.lowPass(3).setSlope(1);
    // Change flags are cleared here so that the changed counts checked below start from zero.
    s.doc.program().clearChangeFlags();
    s.page->showChannel(false, 3);
    QCOMPARE(s.page->frequencyEntry(true)->text(), QStringLiteral("300"));
    QCOMPARE(s.page->frequencyEntry(false)->text(), QStringLiteral("3000"));
    QCOMPARE(s.page->slopeList(false)->currentText(), QStringLiteral("18dB"));
    // The high-pass characteristic is never set in this test, so Linkwitz-Riley is the expected
    // characteristic of a fresh output. radioButtonsSetTheCharacteristic relies on the same
    // starting value.
    QVERIFY(s.page->familyButton(true, CFilter::LinkwitzRiley)->isChecked());

    // A 5000 Hz high-pass would sit above the 3000 Hz low-pass. The page refuses it: the model
    // keeps 300 with no change flag, the entry goes back to 300, and a message is shown.
    typeInto(s.page->frequencyEntry(true), 5000);
    QCOMPARE(s.highPass(3).freq, 300);
    QCOMPARE(s.highPass(3).changed, 0);
    QCOMPARE(s.page->frequencyEntry(true)->text(), QStringLiteral("300"));
    QVERIFY(!s.page->message().isEmpty());

    // The same rule applies from the other side: a 250 Hz low-pass below the 300 Hz high-pass is
    // refused, and the entry shows 3000 again.
    typeInto(s.page->frequencyEntry(false), 250);
    QCOMPARE(s.lowPass(3).freq, 3000);
    QCOMPARE(s.page->frequencyEntry(false)->text(), QStringLiteral("3000"));

    // 6000 Hz is above the high-pass, so it is stored with one change, and the earlier refusal
    // message is cleared.
    typeInto(s.page->frequencyEntry(false), 6000);
    QCOMPARE(s.lowPass(3).freq, 6000);
    QCOMPARE(s.lowPass(3).changed, 1);
    QVERIFY(s.page->message().isEmpty());

    // an edit made elsewhere on the same output shows on the page
    s.doc.edits().setCrossover(3, true, CEditService::CrossoverPart::Frequency, 120, false);
    QCOMPARE(s.page->frequencyEntry(true)->text(), QStringLiteral("120"));
}

// Each row gives the filter (true for high-pass), a characteristic value, and the caption its
// radio button must carry.
void XoverPageTest::radioButtonsSetTheCharacteristic_data()
{
    QTest::addColumn<bool>("highPass");
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("caption");
    QTest::newRow("high-pass L_R") << true << int(CFilter::LinkwitzRiley) << QStringLiteral("L_R");
    QTest::newRow("high-pass Bessel") << true << int(CFilter::Bessel) << QStringLiteral("Bessel");
    QTest::newRow("high-pass BTWorth") << true << int(CFilter::Butterworth) << QStringLiteral("BTWorth");
    QTest::newRow("low-pass Bessel") << false << int(CFilter::Bessel) << QStringLiteral("Bessel");
    QTest::newRow("low-pass BTWorth") << false << int(CFilter::Butterworth) << QStringLiteral("BTWorth");
}

void XoverPageTest::radioButtonsSetTheCharacteristic()
{
    QFETCH(bool, highPass);
    QFETCH(int, family);
    QFETCH(QString, caption);
    PageScreen s(1);
    // start from another characteristic so that every row changes something
    const int start = family == CFilter::LinkwitzRiley ? CFilter::Butterworth : CFilter::LinkwitzRiley;
    (highPass ? s.highPass(1) : s.lowPass(1)).setFamily(start);
    s.page->showChannel(false, 1);

    CButtonRadio *button = s.page->familyButton(highPass, family);
    QCOMPARE(button->text(), caption);
    button->click();
    QCOMPARE((highPass ? s.highPass(1) : s.lowPass(1)).family, family);
    // Clicking a button changes only its own filter; the other filter keeps the fresh output's
    // Linkwitz-Riley.
    QCOMPARE((highPass ? s.lowPass(1) : s.highPass(1)).family, int(CFilter::LinkwitzRiley));
    // the filter's other two buttons go out; the other filter's stay as they were
    for (int f = 0; f < 3; ++f)
        QCOMPARE(s.page->familyButton(highPass, f)->isChecked(), f == family);
    // The other filter's Linkwitz-Riley button is still checked, so the two filters' button groups
    // are independent.
    QVERIFY(s.page->familyButton(!highPass, CFilter::LinkwitzRiley)->isChecked());
}

void XoverPageTest::editsItsOwnOutputOnly()
{
    PageScreen s(0);
    // Output 1 is grouped with output 0 through the edit service before the page is loaded. The
    // checks below expect edits made on the page to reach output 0 alone.
    s.doc.edits().joinGroup(CEdit::Side::Output, 1, 0);
    s.page->showChannel(false, 0);
    // Emitting activated directly stands in for a user's pick. setCurrentIndex would not emit
    // activated, so it would not reach the page's handler.
    s.page->slopeList(true)->activated(3);
    typeInto(s.page->frequencyEntry(true), 100);
    QCOMPARE(s.highPass(0).slope, 3);
    QCOMPARE(s.highPass(0).freq, 100);
    // Output 1 still holds slope 0 and 20 Hz, the values of a fresh output, so nothing was copied
    // to it through the group.
    QCOMPARE(s.highPass(1).slope, 0);
    QCOMPARE(s.highPass(1).freq, 20);
}

QTEST_MAIN(XoverPageTest)
#include "XoverPageTest.moc"
