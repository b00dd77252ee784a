/*
 * Exercises CNumEdit, a line edit that keeps an integer code inside a range and shows it as text
 * according to its kind, step and offset. Typed text stays pending until the box loses focus or
 * gets Enter. While it is pending, isTextChanged() is true and value() reads it, but storedValue()
 * does not. When the text is applied it becomes a code, is clamped and rewritten, and is reported
 * through valueEdited. valueChanged also reports the program's own changes. The helpers send focus
 * and wheel events straight to the widget, so no window has to be shown.
 */
#include "controls/NumEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QtTest>

// The numeric entry box as the block editors use it: typing, leaving, Enter, the character
// filter, pasting, the wheel and the arrow keys.
class NumEditTest : public QObject
{
    Q_OBJECT

private:
    static void leave(CNumEdit &edit, Qt::FocusReason reason = Qt::TabFocusReason)
    {
        // The reason matters: a popup reason leaves pending text alone, and the other reasons used
        // here apply it.
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(&edit, &out);
    }
    static void type(CNumEdit &edit, const QString &keys)
    {
        // Selecting first makes the typed keys replace the whole text instead of inserting at the
        // caret.
        edit.selectAll();
        QTest::keyClicks(&edit, keys);
    }
    static void wheel(CNumEdit &edit, int delta)
    {
        const QPointF at(edit.width() / 2.0, edit.height() / 2.0);
        // Only a vertical angle delta is set, with no pixel delta; 120 is one notch.
        QWheelEvent event(at, edit.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&edit, &event);
    }

private slots:
    void rangeStartsAtMinimumAndValuesOutsideAreRefused();
    void typedTextIsAppliedWhenLeaving_data();
    void typedTextIsAppliedWhenLeaving();
    void enterAppliesAndPutsTheCaretAtTheStart();
    void valueCountsTextNotYetApplied();
    void retypingTheShownTextKeepsTheCode();
    void contextMenuFocusLossDoesNotApply();
    void filterDropsEveryCharacterButDigitsSignAndPoint();
    void pastedTextIsReadAsANumber();
    void textIsLimitedToNineCharacters();
    void wheelStepsOncePerNotch_data();
    void wheelStepsOncePerNotch();
    void arrowKeysStepWithinTheRange();
    void readOnlyBoxIgnoresWheelAndArrows();
    void untouchedKindKeepsItsText();
    void temperatureRebuildsTheDistance();
};

void NumEditTest::rangeStartsAtMinimumAndValuesOutsideAreRefused()
{
    CNumEdit edit;
    edit.setKind(CValueScale::Hertz);
    QSignalSpy changed(&edit, &CNumEdit::valueChanged);
    QSignalSpy edited(&edit, &CNumEdit::valueEdited);
    edit.setRange(20, 20000);
    // Setting the range moves the value to the minimum and shows it.
    QCOMPARE(edit.value(), 20);
    QCOMPARE(edit.text(), QStringLiteral("20"));
    QVERIFY(!edit.setValue(19));
    QVERIFY(!edit.setValue(20001));
    QCOMPARE(edit.value(), 20);
    QVERIFY(edit.setValue(1000));
    QCOMPARE(edit.text(), QStringLiteral("1000"));
    // The two refused values leave no signal, so the two changes are setRange's move to 20 and the
    // accepted 1000.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.last().at(0).toInt(), 1000);
    QCOMPARE(edited.count(), 0); // the program's own changes are not the user's
}

void NumEditTest::typedTextIsAppliedWhenLeaving_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("offset");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    // Worked codes: 40 ms at 96 samples per ms is 3840, gain −12.3 is (−12.3 + 40) / 0.1 = 277,
    // and delays outside the range clamp to 0 or 52800.
    QTest::newRow("delay above 1000 ms") << 0 << 0 << 52800 << 0.0 << 0.0 << "1000.5" << 52800 << "1000.0000";
    QTest::newRow("delay below 0") << 0 << 0 << 52800 << 0.0 << 0.0 << "-1" << 0 << "0.0000";
    QTest::newRow("delay 40 ms") << 0 << 0 << 52800 << 0.0 << 0.0 << "40" << 3840 << "40.0000";
    // Small-delay codes below 476 are 0.021 ms apart, so 5 ms lands on 238, which is shown as 238
    // × 0.021 = 4.998.
    QTest::newRow("small delay 5 ms") << 12 << 0 << 1465 << 0.0 << 0.0 << "5" << 238 << "4.998";
    QTest::newRow("small delay 20 ms") << 12 << 0 << 1465 << 0.0 << 0.0 << "20" << 486 << "20.0";
    QTest::newRow("gain") << 10 << 0 << 460 << 0.1 << 40.0 << "-12.3" << 277 << "-12.3";
    QTest::newRow("attack") << 5 << 0 << 106 << 0.0 << 0.0 << "0.5" << 2 << "0.5";
    QTest::newRow("temperature") << 50 << 0 << 50 << 0.0 << 0.0 << "25" << 25 << "25C(77F)";
    QTest::newRow("bandwidth") << 7 << 0 << 295 << 0.0 << 0.0 << "1" << 95 << "1.00";
}

void NumEditTest::typedTextIsAppliedWhenLeaving()
{
    QFETCH(int, kind);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(double, step);
    QFETCH(double, offset);
    QFETCH(QString, keys);
    QFETCH(int, code);
    QFETCH(QString, text);

    CNumEdit edit;
    edit.setKind(kind);
    edit.setStep(step);
    edit.setOffset(offset);
    edit.setRange(minimum, maximum);
    // start away from the expected code so that a change is always seen
    edit.setValue(code == minimum ? maximum : minimum);
    QSignalSpy edited(&edit, &CNumEdit::valueEdited);

    type(edit, keys);
    // Before the box is left, the text is pending and the stored code is still the starting one.
    QVERIFY(edit.isTextChanged());
    QCOMPARE(edit.storedValue(), code == minimum ? maximum : minimum);
    leave(edit);

    QCOMPARE(edit.value(), code);
    QCOMPARE(edit.text(), text);
    // Leaving applies the text once: it is rewritten in the kind's own format and a single
    // valueEdited carries the new code.
    QVERIFY(!edit.isTextChanged());
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edited.at(0).at(0).toInt(), code);
}

void NumEditTest::enterAppliesAndPutsTheCaretAtTheStart()
{
    CNumEdit edit;
    edit.setRange(0, 52800);
    QSignalSpy edited(&edit, &CNumEdit::valueEdited);
    type(edit, QStringLiteral("40"));
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(edit.value(), 3840);
    // Enter applies the text the same way leaving does: "40" becomes 3840 and is shown back as
    // 40.0000.
    QCOMPARE(edit.text(), QStringLiteral("40.0000"));
    QCOMPARE(edit.cursorPosition(), 0);
    QVERIFY(!edit.hasSelectedText());
    QCOMPARE(edited.count(), 1);
    // leaving afterwards has nothing left to apply
    leave(edit);
    QCOMPARE(edited.count(), 1);
}

void NumEditTest::valueCountsTextNotYetApplied()
{
    CNumEdit edit;
    edit.setRange(0, 52800);
    type(edit, QStringLiteral("40"));
    // value() already reads the pending "40" as 3840, while storedValue() keeps 0 and the text is
    // not yet rewritten.
    QCOMPARE(edit.value(), 3840);
    QCOMPARE(edit.storedValue(), 0);
    QCOMPARE(edit.text(), QStringLiteral("40"));
}

// Guards the ms texts: "0.0104" is one sample, but the typed rule (96 samples per ms, cut
// off) reads it as 0.998 of a sample; an untouched retype must not move the delay.
void NumEditTest::retypingTheShownTextKeepsTheCode()
{
    CNumEdit edit;
    edit.setRange(0, 52800);
    edit.setValue(1);
    QCOMPARE(edit.text(), QStringLiteral("0.0104"));
    QSignalSpy edited(&edit, &CNumEdit::valueEdited);
    type(edit, QStringLiteral("0.0104"));
    leave(edit);
    QCOMPARE(edit.value(), 1);
    QCOMPARE(edited.count(), 0);
}

void NumEditTest::contextMenuFocusLossDoesNotApply()
{
    CNumEdit edit;
    edit.setRange(0, 52800);
    type(edit, QStringLiteral("4"));
    leave(edit, Qt::PopupFocusReason);
    // A popup focus loss keeps "4" pending; the next ordinary leave applies it as 4 × 96 = 384.
    QCOMPARE(edit.storedValue(), 0);
    QVERIFY(edit.isTextChanged());
    leave(edit);
    QCOMPARE(edit.storedValue(), 384);
}

void NumEditTest::filterDropsEveryCharacterButDigitsSignAndPoint()
{
    CNumEdit edit;
    edit.setKind(CValueScale::Scaled);
    edit.setStep(0.1);
    edit.setOffset(40);
    edit.setRange(0, 460);
    // Letters, the space and the comma are dropped as they are typed, so only the sign, digits and
    // point reach the text.
    type(edit, QStringLiteral("a-1b2 .c5,"));
    QCOMPARE(edit.text(), QStringLiteral("-12.5"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.text(), QStringLiteral("-12."));
    QTest::keyClick(&edit, Qt::Key_Return);
    // "-12." reads as −12 dB, which is (−12 + 40) / 0.1 = 280.
    QCOMPARE(edit.value(), 280);
}

void NumEditTest::pastedTextIsReadAsANumber()
{
    CNumEdit edit;
    edit.setRange(0, 52800);
    QGuiApplication::clipboard()->setText(QStringLiteral("12.5ms"));
    edit.selectAll();
    // Pasted text is not filtered, so the letters stay in the box; on leaving only the leading
    // number is read, and 12.5 × 96 = 1200.
    edit.paste();
    QCOMPARE(edit.text(), QStringLiteral("12.5ms"));
    QVERIFY(edit.isTextChanged());
    leave(edit);
    QCOMPARE(edit.value(), 1200);
    QCOMPARE(edit.text(), QStringLiteral("12.5000"));
}

void NumEditTest::textIsLimitedToNineCharacters()
{
    CNumEdit edit;
    edit.setKind(CValueScale::Hertz);
    edit.setRange(0, 20000);
    QCOMPARE(edit.maxLength(), 9);
    type(edit, QStringLiteral("123456789012"));
    // The text keeps only the first nine characters even though that number is far above 20000;
    // nothing is clamped until the text is applied.
    QCOMPARE(edit.text(), QStringLiteral("123456789"));
}

void NumEditTest::wheelStepsOncePerNotch_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("edits");
    QTest::newRow("one notch up") << 5 << QList<int>{120} << 6 << 1;
    QTest::newRow("one notch down") << 5 << QList<int>{-120} << 4 << 1;
    // Deltas are collected, so two half notches make one notch and one step.
    QTest::newRow("half notches add up") << 5 << QList<int>{60, 60} << 6 << 1;
    // Six thirds add up to 240, which is two notches, two steps and two edits.
    QTest::newRow("third notches add up") << 5 << QList<int>{40, 40, 40, 40, 40, 40} << 7 << 2;
    // the collected delta is held within one notch, so a fast spin steps once per message
    QTest::newRow("three notches in one message") << 5 << QList<int>{360} << 6 << 1;
    // Each −60 brings the collected delta back to zero, so no notch is ever completed.
    QTest::newRow("back and forth cancels") << 5 << QList<int>{60, -60, 60, -60} << 5 << 0;
    // A step that would leave the range is not taken and emits no edit.
    QTest::newRow("stops at the maximum") << 10 << QList<int>{120, 120} << 10 << 0;
    QTest::newRow("stops at the minimum") << 0 << QList<int>{-120} << 0 << 0;
    QTest::newRow("up to the maximum and no further") << 9 << QList<int>{120, 120, 120} << 10 << 1;
}

void NumEditTest::wheelStepsOncePerNotch()
{
    QFETCH(int, start);
    QFETCH(QList<int>, deltas);
    QFETCH(int, code);
    QFETCH(int, edits);
    CNumEdit edit;
    edit.setKind(CValueScale::Hertz);
    edit.setRange(0, 10);
    edit.setValue(start);
    QSignalSpy edited(&edit, &CNumEdit::valueEdited);
    for (int delta : deltas)
        wheel(edit, delta);
    QCOMPARE(edit.value(), code);
    // The text is rebuilt after every step, and Hertz shows the plain code.
    QCOMPARE(edit.text(), QString::number(code));
    QCOMPARE(edited.count(), edits);
    if (edits > 0)
        QCOMPARE(edited.last().at(0).toInt(), code);
}

void NumEditTest::arrowKeysStepWithinTheRange()
{
    CNumEdit edit;
    edit.setKind(CValueScale::Hertz);
    edit.setRange(0, 2);
    QSignalSpy edited(&edit, &CNumEdit::valueEdited);
    // The box starts at the minimum 0; the third Up at 2 is refused, so there are two edits.
    QTest::keyClick(&edit, Qt::Key_Up);
    QTest::keyClick(&edit, Qt::Key_Up);
    QTest::keyClick(&edit, Qt::Key_Up);
    QCOMPARE(edit.value(), 2);
    QCOMPARE(edited.count(), 2);
    QTest::keyClick(&edit, Qt::Key_Down);
    QCOMPARE(edit.value(), 1);
}

void NumEditTest::readOnlyBoxIgnoresWheelAndArrows()
{
    // Guards a box shown read-only (the generator's frequency while no tone is chosen) that
    // the wheel or the arrow keys still step.
    CNumEdit edit;
    edit.setKind(CValueScale::Hertz);
    edit.setRange(20, 20000);
    QVERIFY(edit.setValue(1000));
    edit.setReadOnly(true);
    QSignalSpy edited(&edit, &CNumEdit::valueEdited);
    QTest::keyClick(&edit, Qt::Key_Up);
    wheel(edit, 120);
    wheel(edit, -120);
    wheel(edit, -120);
    QCOMPARE(edit.value(), 1000);
    QCOMPARE(edit.text(), QStringLiteral("1000"));
    QCOMPARE(edited.count(), 0);
    edit.setReadOnly(false);
    QTest::keyClick(&edit, Qt::Key_Up);
    // Once the box is writable again, Up steps 1000 to 1001.
    QCOMPARE(edit.value(), 1001);
}

void NumEditTest::untouchedKindKeepsItsText()
{
    CNumEdit edit;
    edit.setRange(0, 100);
    edit.setKind(CValueScale::Untouched);
    edit.setText(QStringLiteral("Hold"));
    QVERIFY(edit.setValue(42));
    // With the Untouched kind, setValue stores 42 but leaves the text as it was set.
    QCOMPARE(edit.text(), QStringLiteral("Hold"));
    QSignalSpy edited(&edit, &CNumEdit::valueEdited);
    type(edit, QStringLiteral("7"));
    leave(edit);
    // Typing and leaving neither reads the text as a number nor emits anything, and the typed text
    // stays in the box.
    QCOMPARE(edit.value(), 42);
    QCOMPARE(edit.text(), QStringLiteral("7"));
    QCOMPARE(edited.count(), 0);
}

void NumEditTest::temperatureRebuildsTheDistance()
{
    CNumEdit edit;
    edit.setKind(CValueScale::DelayMetres);
    edit.setRange(0, 52800);
    edit.setValue(9600);
    // 9600 samples is 100 ms; at the starting 0 C that is 33.1 m, and at 20 C it is 34.3 m.
    QCOMPARE(edit.text(), QStringLiteral("33.1000"));
    edit.setTemperature(20);
    QCOMPARE(edit.text(), QStringLiteral("34.3000"));
    // Only the text is rebuilt; the stored code does not change.
    QCOMPARE(edit.value(), 9600);
}

QTEST_MAIN(NumEditTest)
#include "NumEditTest.moc"
