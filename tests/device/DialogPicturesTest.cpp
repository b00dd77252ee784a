/*
 * Shows each device dialog in the built-in skin and checks how it is drawn. initTestCase loads the
 * skin and applies it to dialogs before any dialog is built. The one test builds the copy, system,
 * device and password dialogs over a DeviceScreen and shows them in turn. For each one it checks
 * that every visible direct child lies inside the window, grabs a picture, checks the colour of
 * its top-left corner, and saves the picture when a folder is named in the environment.
 */
#include "DeviceSupport.h"

#include "app/Skin.h"
#include "controls/CharEdit.h"
#include "controls/PWEdit.h"
#include "device/CopyDlg.h"
#include "device/DeviceDlg.h"
#include "device/InterfaceDlg.h"
#include "device/PassWordDlg.h"
#include "files/LockPassword.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QtTest>

/// The dialogs in the built-in skin: drawn on the skin's dialog background, every control
/// inside the window. With CORVANE_DEVICE_PNG_DIR set the pictures are saved there
/// (docs/ keeps them).
class DialogPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void dialogsAreDrawnInTheSkin();

private:
    CSkin m_skin;
};

void DialogPicturesTest::initTestCase()
{
    m_skin.initialise(qApp);
    m_skin.skinDialogs();
}

void DialogPicturesTest::dialogsAreDrawnInTheSkin()
{
    DeviceScreen s;
    s.doc.program().textSlot[4] = "Main Hall";
    s.doc.program().textSlot[5] = "Stage Left";
    CLockPassword password;
    CEditService lockable(s.doc.program());

    CCopyDlg copy(*s.view);
    CInterfaceDlg system(*s.view);
    CDeviceDlg device(*s.view);
    CPassWordDlg lock(password, lockable);
    // The password dialog is put in its wide change form and given text before it is drawn.
    lock.modifyButton()->click();
    lock.passwordBox()->setText(QStringLiteral("1234"));
    const struct {
        QDialog *dialog;
        const char *file;
    } pictures[] = {{&copy, "dialog-copy.png"}, {&system, "dialog-system.png"}, {&device, "dialog-device.png"},
                    {&lock, "dialog-password.png"}};
    const QString dir = qEnvironmentVariable("CORVANE_DEVICE_PNG_DIR");
    for (const auto &p : pictures) {
        p.dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.dialog));
        // every child fits inside the window
        for (QWidget *child : p.dialog->findChildren<QWidget *>())
            if (child->isVisible() && child->parentWidget() == p.dialog)
                QVERIFY2(p.dialog->rect().contains(child->geometry()), qPrintable(child->metaObject()->className()));
        const QImage image = p.dialog->grab().toImage();
        // The grabbed picture is scaled by the device pixel ratio, so at ratio 2 a 212x230 dialog
        // gives 424x460.
        QCOMPARE(image.size(), p.dialog->size() * image.devicePixelRatio());
        // the skin's dialog background, RGB 48, 54, 68, in the top-left corner
        QCOMPARE(QColor(image.pixel(2, 2)), QColor(48, 54, 68));
        // Pictures are saved only when the variable names a folder, so a plain run writes no
        // files.
        if (!dir.isEmpty())
            QVERIFY(image.save(QDir(dir).filePath(QString::fromLatin1(p.file))));
        p.dialog->hide();
    }
}

QTEST_MAIN(DialogPicturesTest)
#include "DialogPicturesTest.moc"
