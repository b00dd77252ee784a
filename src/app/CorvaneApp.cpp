/*
 * Runs the editor. initInstance builds the skin, the settings, the recent-file list and the main
 * window, wires each menu signal to a handler here, and opens the first processor screen;
 * exitInstance tears these down. Each screen lives in a CChildFrame inside the main window's MDI
 * area, and opening a screen first closes the active one after a confirmation. Presets are loaded
 * and saved through CPresetFile, with failures worded by fileErrorMessage. Three replaceable hooks
 * (message, file chooser, confirm) let a screenshot run or a test go on without any dialog.
 */
#include "app/CorvaneApp.h"

#include "app/AboutDlg.h"
#include "app/AppIcon.h"
#include "views/CorvaneDoc.h"
#include "app/DemoUnit.h"
#include "app/MainFrm.h"
#include "app/NetworkSettings.h"
#include "app/RecentFiles.h"
#include "app/ScreenChooser.h"
#include "app/ScreenTools.h"
#include "app/Skin.h"
#include "files/FileFormats.h"
#include "files/LockPassword.h"
#include "files/PresetFile.h"
#include "link/ScreenRow.h"
#include "views/ProcessorView.h"
#include "views/ScreenViews.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMessageBox>
#include <QPixmap>
#include <QSettings>
#include <QTimer>

#include <cstdio>
#include <filesystem>

namespace {

/// The screen of a model ("2x4" ...); the 4x8 screen for anything else.
const CScreenRow &rowOfModel(const QString &model)
{
    // Matches the model against each row's link label in table order and takes the first hit. Text
    // that matches no label falls back to the 4x8 row.
    for (const CScreenRow &row : CScreenRow::all())
        if (model == QLatin1String(row.link().label))
            return row;
    return CScreenRow::of(CLinkScreen::Mdl4x8);
}

std::filesystem::path toPath(const QString &path)
{
    // QFile::encodeName gives the path in the local 8-bit file-name encoding, so std::filesystem
    // sees the same bytes Qt would use.
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString fromStd(const std::string &text)
{
    // The reverse direction: detail texts from the file layer are read as local 8-bit.
    return QString::fromLocal8Bit(text.c_str());
}

/// The model a row's screen starts as ("4x8").
QString modelOf(const CScreenRow &row)
{
    const CScreenLayout &layout = row.startLayout();
    // Builds the label from the start layout's counts; 4 inputs and 8 outputs give "4x8".
    return QStringLiteral("%1x%2").arg(layout.inputs).arg(layout.outputs);
}

/// A file error as the operator sees it: the screen's own message first, then which file
/// and why, in words that say what to check.
QString fileErrorMessage(const QString &message, const QString &path, const CFileResult &result)
{
    const QFileInfo info(path);
    const QString file = QDir::toNativeSeparators(info.absoluteFilePath());
    QString why;
    // Every status that is not a write error counts as a read failure, and only read failures get
    // the existence checks after the switch.
    const bool reading = !result.isWriteError();
    switch (result.status) {
    case CFileResult::CannotOpen:
        why = fromStd(result.detail) + QLatin1Char('.');
        break;
    case CFileResult::CannotCreate: {
        const QFileInfo folder(info.absolutePath());
        // A failed create is explained from the file system, in this order: a missing folder, then
        // a folder taking the file's name, then permissions.
        if (!folder.isDir())
            why = QStringLiteral("The folder %1 does not exist.").arg(QDir::toNativeSeparators(folder.filePath()));
        else if (info.isDir())
            why = QStringLiteral("A folder of that name is in the way.");
        else
            why = QStringLiteral("The file cannot be written: check the permissions of the file and its folder.");
        break;
    }
    case CFileResult::WriteFailed:
        why = QStringLiteral("Writing stopped: %1. Check the free space on the disk.").arg(fromStd(result.detail));
        break;
    // Every other status is a content problem. The offset and the file size locate it, for example
    // "at byte 12 of 40".
    default:
        why = QStringLiteral("It is not a preset this screen can read: %1 (at byte %2 of %3).")
                  .arg(fromStd(result.detail))
                  .arg(static_cast<qulonglong>(result.offset))
                  .arg(info.size());
        break;
    }
    // What the file is, or is not, says more than the stream's complaint.
    if (reading && !info.exists())
        why = QStringLiteral("The file does not exist.");
    else if (reading && info.isDir())
        why = QStringLiteral("This is a folder, not a preset file.");
    else if (reading && !info.isReadable())
        why = QStringLiteral("The file cannot be read: check its permissions.");
    // The result has three lines: the screen's message, the native absolute path, and the reason.
    return message + QStringLiteral("\nFile: ") + file + QLatin1Char('\n') + why;
}

} // namespace

CCorvaneApp::CCorvaneApp(QApplication &app, const CAppOptions &options, QElapsedTimer sinceStart, QObject *parent)
    : QObject(parent), m_app(app), m_options(options), m_sinceStart(sinceStart),
      m_password(std::make_unique<CLockPassword>())
{
    // A default-constructed timer is invalid; starting it here counts start-up from construction
    // rather than from process start.
    if (!m_sinceStart.isValid())
        m_sinceStart.start();
    if (m_options.screenshotPath.isEmpty()) {
        // Interactive warnings are titled with the main window's title, and have no title before
        // that window exists.
        m_message = [this](const QString &text) {
            QMessageBox::warning(m_mainFrame.get(), m_mainFrame ? m_mainFrame->windowTitle() : QString(), text);
        };
    } else {
        // A screenshot run is not interactive: nothing may wait for a click.
        m_message = [](const QString &text) { std::fprintf(stderr, "corvane: %s\n", qPrintable(text.trimmed())); };
    }
    // The default chooser calls chooseFile, which reads the active screen when it is called;
    // setFileChooser can replace this hook.
    m_chooseFile = [this](bool save) { return chooseFile(save); };
    if (m_options.screenshotPath.isEmpty()) {
        m_confirm = [this](const QString &text) {
            return QMessageBox::warning(m_mainFrame.get(), m_mainFrame ? m_mainFrame->windowTitle() : QString(), text,
                                        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel)
                   == QMessageBox::Ok;
        };
    } else {
        // In a screenshot run every confirmation answers yes, so no step waits on the operator.
        m_confirm = [](const QString &) { return true; };
    }
}

CCorvaneApp::~CCorvaneApp()
{
    exitInstance();
}

// Only rows with a device-menu text are counted, and n advances only on those rows. Item 1 is
// therefore the second such row in table order, and an item past the last gives null.
const CScreenRow *CCorvaneApp::menuRow(int item)
{
    int n = 0;
    for (const CScreenRow &row : CScreenRow::all())
        if (row.deviceMenuText && n++ == item)
            return &row;
    return nullptr;
}

bool CCorvaneApp::isAvailable(Screen screen)
{
    const CScreenRow *row = menuRow(screen);
    // A menu item is available only when its row exists and a view can be made for it.
    return row && CScreenViews::canMake(*row);
}

bool CCorvaneApp::initInstance()
{
    // The skin: built in, unless the skin file in the current directory replaces it.
    m_skin = std::make_unique<CSkin>();
    m_skin->initialise(&m_app);
    // The file is loaded after initialise, so a skin file in the current directory can replace the
    // built-in look.
    m_skin->loadSkinFile(QDir::current().filePath(QString::fromLatin1(CSkin::kSkinFileName)));

    // Settings: the recent-file list of four and the unit's network address.
    m_settings = std::make_unique<QSettings>(QString::fromLatin1(kOrganisation), QString::fromLatin1(kApplication));
    // The recent list reads and writes through m_settings, so it is created after it.
    m_recent = std::make_unique<CRecentFiles>(*m_settings);

    // The "&Device" menu lists the screens of the table; those not built yet stay disabled.
    std::vector<CMainFrame::DeviceEntry> devices;
    // Entries keep the table's order, so a menu index maps back to its row through menuRow.
    // Screens that cannot be made stay in the list, disabled.
    for (const CScreenRow &row : CScreenRow::all())
        if (row.deviceMenuText)
            devices.push_back({QString::fromLatin1(row.deviceMenuText), CScreenViews::canMake(row)});
    m_mainFrame = std::make_unique<CMainFrame>(devices);
    m_mainFrame->setWindowIcon(CAppIcon::icon());
    m_app.setWindowIcon(CAppIcon::icon());
    CMainFrame *frame = m_mainFrame.get();
    connect(frame, &CMainFrame::openChosen, this, &CCorvaneApp::openChosenFile);
    connect(frame, &CMainFrame::closeChosen, this, [this] { closeActiveScreen(); });
    connect(frame->chooser(), &CScreenChooser::screenChosen, this, [this](const CScreenRow *row) { openScreen(*row); });
    // Closing the main window asks every screen through confirmExit.
    frame->setCloseGuard([this] { return confirmExit(); });
    connect(frame, &CMainFrame::saveChosen, this, [this] { savePresetFile(); });
    connect(frame, &CMainFrame::saveAsChosen, this, [this] {
        const QString path = m_chooseFile(true);
        if (!path.isEmpty())
            savePresetFile(path);
    });
    connect(frame, &CMainFrame::recentFileChosen, this, [this](const QString &path) {
        // A recent file replaces the program, so unsaved edits are confirmed first; declining
        // leaves the list untouched.
        if (!confirmReplaceProgram())
            return;
        // An entry that can no longer be read leaves the list.
        if (!openPresetFile(path)) {
            m_recent->remove(path);
            refreshRecentMenu();
        }
    });
    connect(frame, &CMainFrame::deviceChosen, this, [this](int index) { openModelScreen(static_cast<Screen>(index)); });
    connect(frame, &CMainFrame::aboutChosen, this, &CCorvaneApp::showAbout);
    // Dialog entries are judged against the active screen when the menu asks; with no screen,
    // every entry is off.
    frame->setDialogAvailability([this](int dialog) {
        CChildFrame *active = m_mainFrame ? m_mainFrame->activeScreen() : nullptr;
        return active && active->screen()->hasDialogRunner(static_cast<CScreenRow::Dialog>(dialog));
    });
    connect(frame, &CMainFrame::dialogChosen, this, [this](int dialog) {
        if (CChildFrame *active = m_mainFrame ? m_mainFrame->activeScreen() : nullptr)
            active->screen()->runDialog(static_cast<CScreenRow::Dialog>(dialog));
    });
    refreshRecentMenu();

    m_skin->skinMainWindow(frame);
    m_skin->skinDialogs();

    // The lock password is there before the first screen that offers its dialog.
    openPasswordFile();

    // The demo unit runs before the first screen, so that its Connect dialog lists it.
    if (m_options.demo)
        startDemo();

    // The screen the options name (the 4x8 unless told), also for a file when none is open.
    CChildFrame *first = openScreen(rowOfModel(m_options.model));
    // The first view is watched for its first paint, which drives the timing report and the
    // screenshot. The QPointer goes null if the view is deleted first.
    m_firstView = first->view();
    m_firstView->installEventFilter(this);

    frame->show();
    // The preset folder is made only after the window is shown.
    createMusicFolder();

    // A preset named on the command line; its read error shows over the visible window.
    // A screenshot of a preset that cannot be read is not taken.
    if (!m_options.openPath.isEmpty() && !openPresetFile(m_options.openPath) && !m_options.screenshotPath.isEmpty()) {
        // Only a screenshot run stops on an unreadable --open file, with exit code 1. An
        // interactive run carries on with the screen's program unchanged.
        m_exitCode = 1;
        return false;
    }
    return true;
}

void CCorvaneApp::exitInstance()
{
    // Each frame is taken out of the MDI area and then deleted, and its destructor removes the
    // view before the document. The destructor also calls this, so each step first checks its
    // member.
    if (m_mainFrame) {
        for (CChildFrame *screen : m_mainFrame->screens()) {
            m_mainFrame->mdiArea()->removeSubWindow(screen);
            delete screen;
        }
    }
    if (m_demo)
        m_demo->stop();
    if (m_skin)
        m_skin->shutdown();
}

void CCorvaneApp::createMusicFolder()
{
    // A file of that name is left alone; a folder that cannot be made is reported by the
    // file dialogs later.
    const QString folder = QString::fromLatin1(kMusicFolder);
    // The folder is relative to the current directory, as in chooseFile.
    if (!QFileInfo::exists(QDir::current().filePath(folder)))
        QDir::current().mkdir(folder);
}

void CCorvaneApp::openPasswordFile()
{
    // Kept where the editor keeps its files: the current directory, beside "MusicFile".
    const CFileResult result = m_password->open(toPath(QDir::currentPath()));
    // A password file that cannot be used is only reported on stderr, and start-up goes on.
    if (!result)
        std::fprintf(stderr,
                     "corvane: the password file %s cannot be used: %s. The empty password is in force for "
                     "this run; check the file and the folder's permissions.\n",
                     m_password->path().string().c_str(), result.detail.c_str());
}

void CCorvaneApp::startDemo()
{
    m_demo = std::make_unique<CDemoUnit>();
    // The demo's message goes to stderr and to the main window's note whether or not the unit
    // started. A failed start drops the unit, so configureView treats later screens as non-demo.
    const bool started = m_demo->start(m_options.demoTcpPort);
    std::fprintf(stderr, "corvane: %s\n", qPrintable(m_demo->message()));
    m_mainFrame->setNote(m_demo->message());
    if (!started)
        m_demo.reset();
}

CChildFrame *CCorvaneApp::openModelScreen(Screen screen)
{
    // The menu index goes through menuRow, so an index past the last item gives null.
    const CScreenRow *row = menuRow(screen);
    return row ? openScreen(*row) : nullptr;
}

CChildFrame *CCorvaneApp::openScreen(const CScreenRow &row)
{
    // Returns null without asking when the row has no view, or before the main window exists.
    if (!CScreenViews::canMake(row) || !m_mainFrame)
        return nullptr;
    // Replacing the active screen goes through its confirmLoss; declining keeps it and returns
    // null.
    if (CChildFrame *active = m_mainFrame->activeScreen()) {
        const QString question = QStringLiteral("Close the %1 screen and open a fresh %2 screen?")
                                     .arg(active->screen()->modelText(), modelOf(row));
        if (!closeScreen(active, question))
            return nullptr;
    }
    // CChildFrame calls the factory only inside its constructor, while `row` is still alive, so
    // capturing it by reference is enough. Tools and wiring are in place before the frame is
    // added.
    auto *frame = new CChildFrame(std::make_unique<CCorvaneDoc>(), [this, &row](CCorvaneDoc *document, QWidget *parent) {
        CProcessorView *view = CScreenViews::make(row, document, parent);
        CScreenTools::install(*view);
        configureView(view);
        return view;
    });
    frame->setWindowIcon(CAppIcon::icon());
    // Its close box asks as File > Close does.
    frame->setCloseGuard([frame] {
        return frame->screen()->confirmLoss(QStringLiteral("Close the %1 screen?").arg(frame->screen()->modelText()));
    });
    m_mainFrame->addScreen(frame);
    refreshTitle();
    return frame;
}

void CCorvaneApp::configureView(CProcessorView *view)
{
    // The title is refreshed both on the view's title change and on the document's modified flag,
    // so the asterisk follows edits.
    connect(view, &CProcessorView::titleChanged, this, &CCorvaneApp::refreshTitle);
    connect(view->document(), &CCorvaneDoc::modifiedChanged, this, &CCorvaneApp::refreshTitle);
    // Screens ask through m_confirm when they ask, not when they are built, so a prompt set later
    // still applies. With no prompt set, the answer is yes.
    view->setConfirmPrompt([this](const QString &text) { return !m_confirm || m_confirm(text); });
    view->setLockPassword(m_password.get());
    if (m_demo) {
        // The demo unit becomes a unit of the screen's model, with factory programs.
        m_demo->setModel(QString::fromLatin1(view->row().link().label));
        // The demo's own lines; the address the operator uses elsewhere stays remembered
        // as it was.
        if (!m_demo->ptyPath().isEmpty())
            view->setExtraPorts({m_demo->ptyPath()});
        view->setNetworkAddress(QString::fromLatin1(CDemoUnit::kAddress));
    } else {
        // Without the demo, the view gets the settings and starts from the address stored there.
        view->setSettings(m_settings.get());
        view->setNetworkAddress(CNetworkSettings::initialAddress(*m_settings));
    }
}

bool CCorvaneApp::closeActiveScreen()
{
    // With no screen there is nothing to close, and that counts as success.
    CChildFrame *frame = m_mainFrame->activeScreen();
    if (!frame)
        return true;
    if (!closeScreen(frame, QStringLiteral("Close the %1 screen?").arg(frame->screen()->modelText())))
        return false;
    // The chooser is updated so it can take the closed screen's place.
    m_mainFrame->updateChooser();
    refreshTitle();
    return true;
}

bool CCorvaneApp::closeScreen(CChildFrame *frame, const QString &question)
{
    // The frame is removed and deleted directly rather than closed, so its close guard is not
    // asked a second time.
    if (!frame->screen()->confirmLoss(question))
        return false;
    m_mainFrame->mdiArea()->removeSubWindow(frame);
    delete frame;
    return true;
}

void CCorvaneApp::refreshTitle()
{
    if (!m_mainFrame)
        return;
    // With no active screen, the title goes back to the application's fixed title.
    CChildFrame *frame = m_mainFrame->activeScreen();
    if (!frame) {
        m_mainFrame->setWindowTitle(QString::fromLatin1(CMainFrame::kTitle));
        return;
    }
    const QString title = frame->screen()->title();
    // A screen titled X with unsaved edits shows as "*X".
    m_mainFrame->setWindowTitle(frame->document()->isModified() ? QStringLiteral("*") + title : title);
}

bool CCorvaneApp::confirmExit()
{
    // The first refusal cancels the exit, and later screens are not asked.
    for (CChildFrame *frame : m_mainFrame->screens())
        if (!frame->screen()->confirmLoss(QStringLiteral("Exit Corvane?")))
            return false;
    return true;
}

bool CCorvaneApp::confirmReplaceProgram()
{
    CChildFrame *frame = m_mainFrame->activeScreen();
    // The question is asked only when an active screen has unsaved edits, and it names that
    // screen's program.
    if (!frame || !frame->document()->isModified())
        return true;
    const QString text = QStringLiteral("Open another preset?\nThe program \"%1\" has edits that are not saved; "
                                        "they will be lost.")
                             .arg(QString::fromStdString(frame->document()->program().name));
    // When no prompt is set, the answer is yes.
    return !m_confirm || m_confirm(text);
}

bool CCorvaneApp::openPresetFile(const QString &path)
{
    CChildFrame *frame = m_mainFrame->activeScreen();
    // With no screen open, the start-up model's screen is opened to receive the file.
    if (!frame)
        frame = openScreen(rowOfModel(m_options.model));
    CProcessorView *view = frame->screen();
    const CScreenRow &row = view->row();
    CCorvaneDoc *document = frame->document();

    // The load is all or nothing: a failed read leaves the screen's program as it was.
    const CFileResult result = CPresetFile::load(toPath(path), document->program());
    // The raw detail goes to stderr; the operator sees the screen's message widened by
    // fileErrorMessage.
    if (!result) {
        if (!result.detail.empty())
            std::fprintf(stderr, "corvane: %s: %s\n", qPrintable(path), result.detail.c_str());
        m_message(fileErrorMessage(fromStd(CFileFormats::messageFor(row.fileView(), CFileFormats::Preset, result)),
                                   path, result));
        return false;
    }
    // values outside the unit's range that were clamped on the way in
    for (const std::string &warning : result.warnings)
        std::fprintf(stderr, "corvane: %s: %s\n", qPrintable(path), warning.c_str());
    // The path is stored absolute, so the title and the recent list do not depend on the current
    // directory.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    frame->setFilePath(absolute);
    document->setTitle(absolute);
    view->programReplaced();
    m_recent->add(absolute);
    refreshRecentMenu();
    return true;
}

bool CCorvaneApp::savePresetFile(const QString &requested)
{
    CChildFrame *frame = m_mainFrame->activeScreen();
    if (!frame)
        return false;
    // The path comes, in order, from the caller, then the file the screen came from, then the
    // chooser. A cancelled chooser returns false and nothing is saved.
    QString path = requested.isEmpty() ? frame->filePath() : requested;
    if (path.isEmpty())
        path = m_chooseFile(true);
    if (path.isEmpty())
        return false;
    const CScreenRow &row = frame->screen()->row();
    // The name passes through withExtension with the screen's preset extension, and that final
    // path is the one saved and recorded.
    path = QString::fromStdString(CFileFormats::withExtension(path.toStdString(), row.presetFiles().extension));

    const CFileResult result = CPresetFile::save(toPath(path), frame->document()->program());
    if (!result) {
        if (!result.detail.empty())
            std::fprintf(stderr, "corvane: %s: %s\n", qPrintable(path), result.detail.c_str());
        m_message(fileErrorMessage(fromStd(CFileFormats::messageFor(row.fileView(), CFileFormats::Preset, result)),
                                   path, result));
        return false;
    }
    // The modified flag is cleared only after a successful save.
    frame->document()->setModified(false);
    const QString absolute = QFileInfo(path).absoluteFilePath();
    frame->setFilePath(absolute);
    frame->document()->setTitle(absolute);
    m_recent->add(absolute);
    refreshRecentMenu();
    return true;
}

void CCorvaneApp::openChosenFile()
{
    // The confirmation comes first, so a declined question never opens the dialog.
    if (!confirmReplaceProgram())
        return;
    const QString path = m_chooseFile(false);
    if (!path.isEmpty())
        openPresetFile(path);
}

QString CCorvaneApp::chooseFile(bool save)
{
    CChildFrame *frame = m_mainFrame->activeScreen();
    // With no active screen, the start-up model decides the folder and the filters.
    const CScreenRow &row = frame ? frame->screen()->row() : rowOfModel(m_options.model);
    const CFileFormats::Entry &presets = row.presetFiles();
    const QString model = QString::fromLatin1(row.link().label);
    const QString extension = QString::fromLatin1(presets.extension);
    // The 4x8 screen keeps its presets in "MusicFile"; the smaller screens start in the
    // current directory. Each offers its own extension (the 4x8 also opens "qx48" files).
    QString start = QDir::currentPath();
    // Only rows whose file commands are not in the view start in the music folder, and only while
    // it is a directory.
    if (!row.fileCommandsInView) {
        const QString folder = QDir::current().filePath(QString::fromLatin1(kMusicFolder));
        if (QFileInfo(folder).isDir())
            start = folder;
    }
    if (save)
        return QFileDialog::getSaveFileName(m_mainFrame.get(), QStringLiteral("Save"), start,
                                            QStringLiteral("%1 presets (*%2);;All files (*)").arg(model, extension));
    const QString patterns = row.fileCommandsInView ? QStringLiteral("*") + extension
                                                    : QStringLiteral("*%1 *.qx48").arg(extension);
    return QFileDialog::getOpenFileName(m_mainFrame.get(), QStringLiteral("Open"), start,
                                        QStringLiteral("%1 presets (%2);;All files (*)").arg(model, patterns));
}

void CCorvaneApp::refreshRecentMenu()
{
    if (m_mainFrame)
        m_mainFrame->setRecentFiles(m_recent->files());
}

void CCorvaneApp::showAbout()
{
    CAboutDlg about(m_mainFrame.get());
    about.exec();
}

bool CCorvaneApp::eventFilter(QObject *watched, QEvent *event)
{
    // Removing the filter on the first Paint makes the report fire once per run.
    if (watched == m_firstView && event->type() == QEvent::Paint) {
        m_firstView->removeEventFilter(this);
        // Read the clock once this paint has been drawn and flushed.
        QTimer::singleShot(0, this, &CCorvaneApp::onFirstPaint);
    }
    // The event is never consumed, so the view paints as usual.
    return QObject::eventFilter(watched, event);
}

void CCorvaneApp::onFirstPaint()
{
    // m_startupMs leaves -1 here, once.
    m_startupMs = m_sinceStart.elapsed();
    if (m_options.timing)
        std::fprintf(stderr, "corvane: first screen painted %lld ms after start\n", static_cast<long long>(m_startupMs));
    emit firstScreenPainted(m_startupMs);
    // The screenshot follows the signal, from the same deferred call.
    if (!m_options.screenshotPath.isEmpty())
        takeScreenshot();
}

void CCorvaneApp::takeScreenshot()
{
    // grab renders the main window into a pixmap. A null image or a failed PNG write gives exit
    // code 1.
    const QPixmap image = m_mainFrame->grab();
    if (image.isNull() || !image.save(m_options.screenshotPath, "PNG")) {
        std::fprintf(stderr, "corvane: cannot write the screenshot %s\n", qPrintable(m_options.screenshotPath));
        m_exitCode = 1;
    } else {
        m_exitCode = 0;
    }
    // finished is emitted on success and failure alike, so the caller can end with that code.
    emit finished(m_exitCode);
}
