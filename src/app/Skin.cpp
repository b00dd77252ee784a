/*
 * Holds one application style sheet, either the built-in dark sheet or text read from a skin file,
 * and applies it once a window or the dialogs ask for it. initialise must come first: it records
 * the application and the platform palette, and until then apply and shutdown do nothing. apply
 * takes effect once; m_applied then makes later calls no-ops, while loadSkinFile re-applies at
 * once if the skin is already applied. For dialogs, an application-wide event filter names each
 * unnamed dialog when it is polished. shutdown, also run by the destructor, removes the filter,
 * the sheet and the palette.
 */
#include "app/Skin.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QStringDecoder>

namespace {

// The dark skin: the dialog background RGB 48, 54, 68, the meters' blue-grey RGB 76, 85, 118
// for frames and highlights, light text, and the group boxes' red titles.
const char kBuiltInSheet[] = R"(
QMainWindow#MainFrame, QMdiArea, QMdiSubWindow { background: rgb(48, 54, 68); }
QMenuBar { background: rgb(36, 41, 52); color: rgb(228, 231, 238); }
QMenuBar::item { padding: 3px 9px; background: transparent; }
QMenuBar::item:selected, QMenuBar::item:pressed { background: rgb(76, 85, 118); }
QMenu { background: rgb(36, 41, 52); color: rgb(228, 231, 238); border: 1px solid rgb(76, 85, 118); }
QMenu::item { padding: 4px 24px 4px 20px; }
QMenu::item:selected { background: rgb(76, 85, 118); }
QMenu::item:disabled { color: rgb(118, 124, 138); }
QMenu::separator { height: 1px; background: rgb(76, 85, 118); margin: 3px 6px; }
QStatusBar { background: rgb(36, 41, 52); color: rgb(228, 231, 238); }
QStatusBar QLabel { color: rgb(228, 231, 238); }
QToolTip { background: rgb(36, 41, 52); color: rgb(228, 231, 238); border: 1px solid rgb(76, 85, 118); }

QMdiSubWindow > QWidget { background-color: rgb(48, 54, 68); color: rgb(228, 231, 238); }
QDialog#Dialog, QDialog { background: rgb(48, 54, 68); color: rgb(228, 231, 238); }
QDialog QLabel, QMdiSubWindow QLabel { color: rgb(228, 231, 238); }
QGroupBox { color: rgb(255, 0, 0); font-weight: bold; }

QPushButton {
    color: rgb(240, 242, 246); background: rgb(70, 78, 98);
    border: 1px solid rgb(24, 27, 34); border-radius: 2px; padding: 0px 1px;
}
QDialog QPushButton { padding: 3px 12px; min-width: 48px; }
QPushButton:hover { background: rgb(86, 96, 124); }
QPushButton:pressed, QPushButton:checked { background: rgb(34, 39, 50); border-color: rgb(120, 132, 168); }
QPushButton:disabled { color: rgb(150, 156, 170); background: rgb(58, 64, 80); }
QPushButton:default { border-color: rgb(140, 152, 190); }

QComboBox, QLineEdit, QSpinBox, QDoubleSpinBox {
    color: rgb(240, 242, 246); background: rgb(28, 32, 41);
    border: 1px solid rgb(76, 85, 118); border-radius: 2px; padding: 0px 3px;
    selection-background-color: rgb(76, 85, 118);
}
QComboBox:disabled, QLineEdit:disabled { color: rgb(130, 136, 150); }
QComboBox::drop-down { border: none; width: 14px; }
QComboBox QAbstractItemView {
    color: rgb(240, 242, 246); background: rgb(28, 32, 41);
    selection-background-color: rgb(76, 85, 118); border: 1px solid rgb(76, 85, 118);
}
QCheckBox, QRadioButton { color: rgb(228, 231, 238); }

QTableView, QTableWidget, QListView, QListWidget, QTreeView {
    color: rgb(228, 231, 238); background: rgb(28, 32, 41); alternate-background-color: rgb(36, 41, 52);
    gridline-color: rgb(76, 85, 118); selection-background-color: rgb(76, 85, 118);
}
QHeaderView::section { color: rgb(228, 231, 238); background: rgb(58, 64, 80); border: 1px solid rgb(36, 41, 52); padding: 2px 4px; }
QTableCornerButton::section { background: rgb(58, 64, 80); border: 1px solid rgb(36, 41, 52); }
)";

/// A style sheet is text: a file that is not UTF-8 or holds NUL bytes is a skin of
/// another kind.
bool decodeText(const QByteArray &bytes, QString &text)
{
    // The NUL test comes first, since a UTF-8 decode alone would accept NUL bytes.
    if (bytes.contains('\0'))
        return false;
    // A stateless one-shot decode; hasError then reports any invalid sequence anywhere in the
    // bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = decoder.decode(bytes);
    return !decoder.hasError();
}

} // namespace

// The built-in sheet is held from the start, but nothing is applied before initialise supplies the
// application.
CSkin::CSkin(QObject *parent) : QObject(parent), m_styleSheet(builtInStyleSheet()) {}

CSkin::~CSkin()
{
    shutdown();
}

QString CSkin::builtInStyleSheet()
{
    // Latin-1 conversion is enough because the sheet's text is plain ASCII.
    return QString::fromLatin1(kBuiltInSheet);
}

QPalette CSkin::builtInPalette()
{
    const QColor face(48, 54, 68);
    const QColor text(228, 231, 238);
    const QColor dimmed(130, 136, 150);
    // Constructing from one colour derives every role from it; the lines below then override most
    // roles.
    QPalette palette(face);
    palette.setColor(QPalette::Window, face);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, QColor(28, 32, 41));
    palette.setColor(QPalette::AlternateBase, QColor(36, 41, 52));
    palette.setColor(QPalette::Text, QColor(240, 242, 246));
    palette.setColor(QPalette::Button, QColor(36, 41, 52));
    palette.setColor(QPalette::ButtonText, QColor(240, 242, 246));
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::Light, QColor(104, 114, 142));
    palette.setColor(QPalette::Midlight, QColor(76, 85, 118));
    palette.setColor(QPalette::Mid, QColor(58, 64, 80));
    palette.setColor(QPalette::Dark, QColor(24, 27, 34));
    palette.setColor(QPalette::Shadow, QColor(12, 14, 18));
    palette.setColor(QPalette::Highlight, QColor(76, 85, 118));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(36, 41, 52));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, dimmed);
    // Only these three text roles get a dimmed disabled colour; other disabled roles keep what the
    // constructor derived.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, dimmed);
    return palette;
}

void CSkin::initialise(QApplication *app)
{
    m_app = app;
    // Captured before any built-in palette is set, so loaded skins and shutdown can return to it.
    m_platformPalette = QApplication::palette();
    m_styleSheet = builtInStyleSheet();
    m_builtIn = true;
}

bool CSkin::loadSkinFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The size is checked before anything is read, so an oversized file is never loaded into
    // memory.
    if (file.size() > kMaxSkinFileBytes)
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    QString text;
    // Every failure above leaves the current sheet and the built-in flag unchanged.
    if (!decodeText(bytes, text))
        return false;
    m_styleSheet = text;
    m_builtIn = false;
    // If nothing is applied yet, the next apply picks up the new sheet without the built-in
    // palette, because m_builtIn is now false.
    if (m_applied) {
        // The platform palette comes back first, because a loaded sheet is not paired with the
        // built-in colours.
        QApplication::setPalette(m_platformPalette);
        m_app->setStyleSheet(m_styleSheet);
    }
    return true;
}

void CSkin::skinMainWindow(QWidget *window, const QString &objectName)
{
    window->setObjectName(objectName);
    // Only the first apply has an effect; later windows just receive their object name.
    apply();
}

void CSkin::skinDialogs(const QString &objectName)
{
    // The filter is installed once; a later call with a name already set only changes the name
    // given to dialogs.
    if (m_app && m_dialogObject.isEmpty())
        m_app->installEventFilter(this);
    m_dialogObject = objectName;
    apply();
}

void CSkin::shutdown()
{
    if (!m_app)
        return;
    if (!m_dialogObject.isEmpty())
        m_app->removeEventFilter(this);
    m_dialogObject.clear();
    if (m_applied) {
        // The sheet is cleared before the platform palette is restored.
        m_app->setStyleSheet(QString());
        QApplication::setPalette(m_platformPalette);
    }
    m_applied = false;
    m_app = nullptr;
}

void CSkin::apply()
{
    // Nothing happens without an application, and a sheet already applied is not set again.
    if (!m_app || m_applied)
        return;
    // Only the built-in sheet brings the built-in palette with it.
    if (m_builtIn)
        QApplication::setPalette(builtInPalette());
    m_app->setStyleSheet(m_styleSheet);
    m_applied = true;
}

bool CSkin::eventFilter(QObject *watched, QEvent *event)
{
    // Named before the style polishes the dialog, so "#Dialog" rules reach it.
    if (event->type() == QEvent::Polish && watched->objectName().isEmpty() && qobject_cast<QDialog *>(watched))
        watched->setObjectName(m_dialogObject);
    // The event always passes on; dialogs that already have a name keep it.
    return QObject::eventFilter(watched, event);
}
