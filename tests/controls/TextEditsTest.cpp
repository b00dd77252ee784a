/*
 * Checks which characters the name box and the password box accept, whether typed or pasted. Key
 * presses are built by a local helper that sends one event per character. The name box keeps
 * letters, digits, spaces, punctuation and Latin-1 letters. The password box keeps only ASCII
 * letters and digits, masks what it shows, stops at eight characters and drops a paste that holds
 * any other character.
 */
#include "controls/CharEdit.h"
#include "controls/PWEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QtTest>

// The name box and the password box: which typed and pasted characters each takes.
class TextEditsTest : public QObject
{
    Q_OBJECT

    // typed one character at a time, as a keyboard of any layout delivers them
    static void type(QWidget &box, const QString &text)
    {
        for (QChar c : text) {
            // Only ASCII letters and digits get a real key code; Qt's codes for A–Z and 0–9 equal
            // the upper-case character codes. Everything else, such as 'é', arrives as Key_unknown
            // and is carried only in the event text, so the boxes must judge by that text.
            const bool ascii = c.unicode() < 0x80 && c.isLetterOrNumber();
            const Qt::Key key = ascii ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, &box, key, QString(c), Qt::NoModifier);
        }
    }

private slots:
    void keysEachBoxTakes_data();
    void keysEachBoxTakes();
    void passwordIsMaskedAndEightLong();
    void pastedTextFollowsTheSameRule();
};

void TextEditsTest::keysEachBoxTakes_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::newRow("letters and digits") << "Box9a" << "Box9a" << "Box9a";
    QTest::newRow("space and punctuation") << "a b-c.d!" << "a b-c.d!" << "abcd";
    QTest::newRow("Latin-1 letter") << QString::fromUtf8("Caf\u00e9") << QString::fromUtf8("Caf\u00e9") << "Caf";
    // Neither box accepts the two CJK characters, so only "AB" is left in each.
    QTest::newRow("wide characters") << QString::fromUtf8("A\u4e2d\u6587B") << "AB" << "AB";
}

void TextEditsTest::keysEachBoxTakes()
{
    QFETCH(QString, keys);
    QFETCH(QString, name);
    QFETCH(QString, password);
    CCharEdit nameBox;
    CPWEdit passwordBox;
    type(nameBox, keys);
    type(passwordBox, keys);
    QCOMPARE(nameBox.text(), name);
    QCOMPARE(passwordBox.text(), password);
    QTest::keyClick(&passwordBox, Qt::Key_Backspace);
    // Backspace removes the last accepted character, so "abcd" becomes "abc".
    QCOMPARE(passwordBox.text(), password.left(password.size() - 1));
}

void TextEditsTest::passwordIsMaskedAndEightLong()
{
    CPWEdit box;
    QCOMPARE(box.echoMode(), QLineEdit::Password);
    QTest::keyClicks(&box, QStringLiteral("abcdefghij"));
    // Of ten typed letters only the first eight are kept.
    QCOMPARE(box.text(), QStringLiteral("abcdefgh"));
    QVERIFY(!box.displayText().contains(QLatin1Char('a')));
}

void TextEditsTest::pastedTextFollowsTheSameRule()
{
    CPWEdit passwordBox;
    CCharEdit nameBox;
    QGuiApplication::clipboard()->setText(QStringLiteral("pass word"));
    passwordBox.paste();
    nameBox.paste();
    // The space makes the password box refuse the whole paste, not just the space, so it stays
    // empty.
    QCOMPARE(passwordBox.text(), QString());
    QCOMPARE(nameBox.text(), QStringLiteral("pass word"));
    QGuiApplication::clipboard()->setText(QStringLiteral("Secret12"));
    passwordBox.paste();
    QCOMPARE(passwordBox.text(), QStringLiteral("Secret12"));
}

QTEST_MAIN(TextEditsTest)
#include "TextEditsTest.moc"
