/*
 * Carries out a view's whole-program actions: slot recall, store and delete through the link
 * session, preset open and save, and both transfers of all stored programs. The constructor sets
 * three replaceable callbacks for messages, confirmations and file choice. Each slot action first
 * checks the range 1..kSlots and an open link. Fetching all programs happens over time: uploadAll
 * queues the reads and records m_uploadPath. onLibraryProgramReceived marks each arriving slot in
 * m_arrived and writes the file when slot kSlots arrives, and onLinkOpenChanged abandons the fetch
 * when the link closes.
 */
#include "device/ProgramOps.h"

#include "files/DataFile.h"
#include "files/FileFormats.h"
#include "files/PresetFile.h"
#include "link/LinkSession.h"
#include "link/transport/LinkRunner.h"
#include "model/DeviceStore.h"
#include "views/CorvaneDoc.h"
#include "views/ProcessorView.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <cstdio>

namespace {

// of() looks up the existing instance by this name among the view's direct children.
constexpr const char *kObjectName = "programOps";

// QFile::encodeName uses the local 8-bit file-name encoding, so the std path names the same file
// that Qt would open.
std::filesystem::path toPath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString fromStd(const std::string &text) { return QString::fromLocal8Bit(text.c_str()); }

} // namespace

// Being a child of the view, it is deleted with the view and can outlive any dialog that uses it.
CProgramOps::CProgramOps(CProcessorView &view) : QObject(&view), m_view(view)
{
    setObjectName(QString::fromLatin1(kObjectName));
    m_message = [this](const QString &text) { QMessageBox::warning(&m_view, m_view.title(), text); };
    m_confirm = [this](const QString &text) {
        return QMessageBox::warning(&m_view, m_view.title(), text, QMessageBox::Ok | QMessageBox::Cancel,
                                    QMessageBox::Cancel)
               == QMessageBox::Ok;
    };
    m_choose = [this](FileKind kind, bool save) {
        // The model's format entry supplies the extension used in the filter, so presets and data
        // files each list only their own kind.
        const CFileFormats::Entry &entry = kind == PresetFile ? m_view.row().presetFiles() : m_view.row().dataFiles();
        const QString folder = QDir::current().filePath(QStringLiteral("MusicFile"));
        // The dialog starts in a MusicFile folder under the current directory when that folder
        // exists, and otherwise in the current directory.
        const QString start = QFileInfo(folder).isDir() ? folder : QDir::currentPath();
        const QString what = kind == PresetFile ? QStringLiteral("Presets") : QStringLiteral("Program collections");
        const QString filter = QStringLiteral("%1 (*%2);;All files (*)").arg(what, QString::fromLatin1(entry.extension));
        return save ? QFileDialog::getSaveFileName(&m_view, QStringLiteral("Save"), start, filter)
                    : QFileDialog::getOpenFileName(&m_view, QStringLiteral("Open"), start, filter);
    };
    connect(&view, &CProcessorView::libraryProgramReceived, this, &CProgramOps::onLibraryProgramReceived);
    connect(&view, &CProcessorView::linkOpenChanged, this, &CProgramOps::onLinkOpenChanged);
}

CProgramOps &CProgramOps::of(CProcessorView &view)
{
    // The fixed name and the direct-children search keep it to one instance per view; later calls
    // return the first one.
    if (auto *ops = view.findChild<CProgramOps *>(QString::fromLatin1(kObjectName), Qt::FindDirectChildrenOnly))
        return *ops;
    return *new CProgramOps(view);
}

QString CProgramOps::storedName(const QString &typed)
{
    // For example, "  Ballroom1 " is trimmed to "Ballroom1" (9 characters) and cut to "Ballroom".
    return typed.trimmed().left(kNameLength);
}

bool CProgramOps::needLink()
{
    if (m_view.isLinkOpen())
        return true;
    // The refusal is reported through the message sink, so every unit action fails with the same
    // link message.
    report(QString::fromLatin1(CLinkSession::kPleaseLink));
    return false;
}

void CProgramOps::report(const QString &text)
{
    // Without a sink the text is dropped, and the calling action still returns false.
    if (m_message)
        m_message(text);
}

QString CProgramOps::choose(FileKind kind, bool save)
{
    // Without a chooser the path is empty, which every caller treats as a cancel.
    return m_choose ? m_choose(kind, save) : QString();
}

// ---- one slot -----------------------------------------------------------------------------

bool CProgramOps::recall(int slot)
{
    if (slot < 1 || slot > CDeviceStore::kSlots || !needLink())
        return false;
    CCorvaneDoc &document = *m_view.document();
    // The unit runs the stored program under its name; the read brings its channels.
    const QString name = m_view.programNames().value(slot);
    // An empty stored name keeps the program's current name.
    if (!name.isEmpty())
        document.program().name = name.toStdString();
    // The current program is set before the read is queued, so it stays set even when queueing
    // fails.
    document.setCurrentProgram(slot);
    return m_view.link().session().queueProgramRead(slot);
}

bool CProgramOps::store(int slot, const QString &typed)
{
    if (slot < 1 || slot > CDeviceStore::kSlots || !needLink())
        return false;
    const QString name = storedName(typed);
    // A blank name is refused before any state changes.
    if (name.isEmpty()) {
        report(QString::fromLatin1(kNameEmpty));
        return false;
    }
    CCorvaneDoc &document = *m_view.document();
    document.program().name = name.toStdString();
    m_view.setProgramName(slot, name);
    document.setCurrentProgram(slot);
    // The title is updated last because it is derived from the program's name and number set just
    // above.
    document.updateTitleFromProgram();
    return m_view.link().session().queueProgramStore(slot);
}

bool CProgramOps::remove(int slot)
{
    if (slot < 1 || slot > CDeviceStore::kSlots || !needLink())
        return false;
    CCorvaneDoc &document = *m_view.document();
    // When the deleted slot is the running one, the current program number drops to 0, which makes
    // titleFor show "Current Program:".
    if (document.currentProgram() == slot)
        document.setCurrentProgram(0);
    m_view.setProgramName(slot, QString());
    // The slot's name is cleared whether or not the view's delete succeeds; the result is the
    // view's.
    return m_view.deleteProgram(slot);
}

// ---- files --------------------------------------------------------------------------------

QString CProgramOps::fileError(FileKind kind, const QString &path, const CFileResult &result) const
{
    const CFileFormats::Kind formatKind = kind == PresetFile ? CFileFormats::Preset : CFileFormats::Data;
    const QString message = fromStd(CFileFormats::messageFor(m_view.row().fileView(), formatKind, result));
    const QFileInfo info(path);
    const QString what = kind == PresetFile ? QStringLiteral("preset") : QStringLiteral("program collection");
    QString why;
    // The status picks a second sentence from what the path shows. For example, CannotCreate with
    // a missing folder names that folder.
    switch (result.status) {
    case CFileResult::CannotCreate:
        if (!QFileInfo(info.absolutePath()).isDir())
            why = QStringLiteral("The folder %1 does not exist.").arg(QDir::toNativeSeparators(info.absolutePath()));
        else if (info.isDir())
            why = QStringLiteral("A folder of that name is in the way.");
        else
            why = QStringLiteral("The file cannot be written: check the permissions of the file and its folder.");
        break;
    case CFileResult::WriteFailed:
        why = QStringLiteral("Writing stopped: %1. Check the free space on the disk.").arg(fromStd(result.detail));
        break;
    case CFileResult::CannotOpen:
        if (!info.exists())
            why = QStringLiteral("The file does not exist.");
        else if (info.isDir())
            why = QStringLiteral("This is a folder, not a %1 file.").arg(what);
        else
            why = QStringLiteral("The file cannot be read: check its permissions (%1).").arg(fromStd(result.detail));
        break;
    default:
        // Read and format errors land here with the detail, the offset and the file size, such as
        // "at byte 12 of 40".
        why = QStringLiteral("It is not a %1 this screen can read: %2 (at byte %3 of %4). Nothing was changed.")
                  .arg(what, fromStd(result.detail))
                  .arg(static_cast<qulonglong>(result.offset))
                  .arg(info.size());
        break;
    }
    // The message has the model's own message, then a "File:" line with the absolute native path,
    // then the reason.
    return message + QStringLiteral("\nFile: ") + QDir::toNativeSeparators(info.absoluteFilePath()) + QLatin1Char('\n')
           + why;
}

bool CProgramOps::openPreset()
{
    CCorvaneDoc &document = *m_view.document();
    // The prompt appears only when the document has unsaved edits and a prompt is set; Cancel
    // stops before the file chooser opens.
    if (document.isModified() && m_confirm
        && !m_confirm(QStringLiteral("Open another preset?\nThe program \"%1\" has edits that are not saved; they "
                                     "will be lost.")
                          .arg(QString::fromStdString(document.program().name))))
        return false;
    const QString path = choose(PresetFile, false);
    return !path.isEmpty() && openPreset(path);
}

bool CProgramOps::openPreset(const QString &path)
{
    CCorvaneDoc &document = *m_view.document();
    // All or nothing: a file that cannot be read leaves the program, and the unit, as they were.
    const CFileResult result = CPresetFile::load(toPath(path), document.program());
    if (!result) {
        report(fileError(PresetFile, path, result));
        return false;
    }
    // Warnings go only to stderr, and the load still counts as a success.
    for (const std::string &warning : result.warnings)
        std::fprintf(stderr, "corvane: %s: %s\n", qPrintable(path), warning.c_str());
    // The title becomes the absolute path of the file just opened.
    document.setTitle(QFileInfo(path).absoluteFilePath());
    m_view.programReplaced(); // and, while linked, into the unit's running program
    return true;
}

bool CProgramOps::savePreset()
{
    const QString path = choose(PresetFile, true);
    return !path.isEmpty() && savePreset(path);
}

bool CProgramOps::savePreset(const QString &chosen)
{
    // The chosen path is passed through withExtension with the model's preset extension before
    // saving.
    const QString path = QString::fromStdString(
        CFileFormats::withExtension(chosen.toStdString(), m_view.row().presetFiles().extension));
    CCorvaneDoc &document = *m_view.document();
    const CFileResult result = CPresetFile::save(toPath(path), document.program());
    if (!result) {
        report(fileError(PresetFile, path, result));
        return false;
    }
    // The document is marked unmodified only after a successful save, so a failed save keeps the
    // edits flagged.
    document.setModified(false);
    document.setTitle(QFileInfo(path).absoluteFilePath());
    return true;
}

bool CProgramOps::downloadAll()
{
    // The link is checked before the chooser so the operator is not asked for a file that cannot
    // be sent; the overload checks again for direct callers.
    if (!needLink())
        return false;
    const QString path = choose(DataFile, false);
    return !path.isEmpty() && downloadAll(path);
}

bool CProgramOps::downloadAll(const QString &path)
{
    if (!needLink())
        return false;
    CCorvaneDoc &document = *m_view.document();
    // Read into a scratch store: a file that cannot be read changes nothing and sends nothing.
    auto store = std::make_unique<CDeviceStore>();
    const CFileResult result = CDataFile::load(toPath(path), *store);
    if (!result) {
        report(fileError(DataFile, path, result));
        return false;
    }
    for (const std::string &warning : result.warnings)
        std::fprintf(stderr, "corvane: %s: %s\n", qPrintable(path), warning.c_str());
    // The document's store is replaced only after a clean load. Every slot's name is then pushed
    // to the view, including empty ones.
    document.store() = *store;
    for (int slot = 1; slot <= CDeviceStore::kSlots; ++slot)
        m_view.setProgramName(slot, QString::fromStdString(store->slot(slot).name));
    // The send reads from the document's store, which now holds the file's programs.
    return m_view.link().session().queueStoreAllPrograms(document.store());
}

bool CProgramOps::uploadAll()
{
    if (!needLink())
        return false;
    const QString path = choose(DataFile, true);
    return !path.isEmpty() && uploadAll(path);
}

bool CProgramOps::uploadAll(const QString &chosen)
{
    if (!needLink())
        return false;
    const QString path = QString::fromStdString(
        CFileFormats::withExtension(chosen.toStdString(), m_view.row().dataFiles().extension));
    // A file that cannot be written fails now, not after all 30 programs were read.
    const QFileInfo target(path);
    // This checks that the folder exists, that the path is not a folder, and that the file (if it
    // exists) or otherwise its folder is writable.
    if (!QFileInfo(target.absolutePath()).isDir() || target.isDir()
        || !QFileInfo(target.exists() ? path : target.absolutePath()).isWritable()) {
        // A CannotCreate result is built here so the message matches one from a real create
        // failure.
        report(fileError(DataFile, path, CFileResult::failure(CFileResult::CannotCreate, 0, "cannot be created"))
               + QStringLiteral(" Nothing was read from the unit."));
        return false;
    }
    // The path is recorded and the arrival bits cleared only after queueing succeeds, so a failed
    // queue leaves no fetch pending and old marks never carry over.
    if (!m_view.link().session().queueLoadAllPrograms())
        return false;
    m_uploadPath = path;
    m_arrived.reset();
    return true;
}

void CProgramOps::onLibraryProgramReceived(int slot)
{
    // Arrivals are ignored while no fetch is pending. m_arrived holds 31 bits, so the slot number
    // indexes it directly and bit 0 stays unused.
    if (m_uploadPath.isEmpty() || slot < 1 || slot > CDeviceStore::kSlots)
        return;
    m_arrived.set(static_cast<std::size_t>(slot));
    // The arrival of slot kSlots ends the fetch whatever else has come, so the check below catches
    // slots that never arrived.
    if (slot != CDeviceStore::kSlots)
        return;
    const QString path = m_uploadPath;
    // The path is cleared before any message box opens, so later arrivals are ignored and a new
    // fetch can start cleanly.
    m_uploadPath.clear();
    QStringList missing;
    // For example, if slots 4 and 17 never arrived, the message lists "4, 17".
    for (int n = 1; n <= CDeviceStore::kSlots; ++n)
        if (!m_arrived.test(static_cast<std::size_t>(n)))
            missing << QString::number(n);
    if (!missing.isEmpty()) {
        const CFileFormats::Entry &entry = m_view.row().dataFiles();
        report(QString::fromLatin1(entry.writeError)
               + QStringLiteral("\nFile: %1\nThe unit did not send stored programs %2; the file was not written. "
                                "Fetch all programs again.")
                     .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), missing.join(QStringLiteral(", "))));
        emit uploadFinished(false, path);
        return;
    }
    // The document's store is saved to the recorded path.
    const CFileResult result = CDataFile::save(toPath(path), m_view.document()->store());
    if (!result) {
        report(fileError(DataFile, path, result));
        emit uploadFinished(false, path);
        return;
    }
    emit uploadFinished(true, path);
}

void CProgramOps::onLinkOpenChanged(bool open)
{
    // Reads are not resumed: a fetch cut short by a lost link writes no file. The link's own
    // message says which programs were not read.
    if (open || m_uploadPath.isEmpty())
        return;
    const QString path = m_uploadPath;
    m_uploadPath.clear();
    emit uploadFinished(false, path);
}
