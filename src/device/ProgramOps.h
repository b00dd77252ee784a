#pragma once

#include <QObject>
#include <QString>

#include <bitset>
#include <functional>

class CProcessorView;
struct CFileResult;

/// What a screen does with whole programs: recall, store and delete a slot of the unit,
/// open and save a preset, send a data file's 30 programs to the unit and fetch the unit's
/// 30 programs into a data file. The program dialog and the all-programs dialog call it.
///
/// One per view (a child of it, made on first use), so a fetch of all programs outlives the
/// dialog that started it: the data file is written once the 30th program has arrived.
/// Every model uses its own channel counts, file extensions and messages; every action on
/// the unit needs an open link.
class CProgramOps : public QObject {
    Q_OBJECT
public:
    enum FileKind { PresetFile, DataFile };
    /// Asks for a path to open or save; empty when cancelled. A file dialog unless replaced.
    using Chooser = std::function<QString(FileKind kind, bool save)>;

    static constexpr const char *kNameEmpty = "Program Name is not empty!";
    /// The unit shows at most this many characters of a program name.
    static constexpr int kNameLength = 8;

    /// The operations of `view`, made on first use.
    static CProgramOps &of(CProcessorView &view);

    void setMessageSink(std::function<void(const QString &)> sink) { m_message = std::move(sink); }
    void setFileChooser(Chooser chooser) { m_choose = std::move(chooser); }
    /// Asks before unsaved edits are replaced by an opened preset; an OK/Cancel box unless replaced.
    void setConfirmPrompt(std::function<bool(const QString &)> prompt) { m_confirm = std::move(prompt); }

    /// Tells the operator `text` (a message box unless replaced).
    void report(const QString &text);

    /// A name as it is stored: blanks around it removed, at most kNameLength characters.
    static QString storedName(const QString &typed);

    // ---- one slot of the unit (1..30) ----
    /// Reads the slot into the edited program; the slot becomes the current program.
    bool recall(int slot);
    /// Stores the edited program into the slot under `name`; the slot becomes the current
    /// program. A blank name is refused.
    bool store(int slot, const QString &name);
    /// Deletes the slot; the current program number becomes 0 when it was this slot.
    bool remove(int slot);

    // ---- files ----
    /// Asks for a preset and loads it; while linked it also goes to the unit's running program.
    bool openPreset();
    bool openPreset(const QString &path);
    bool savePreset();
    bool savePreset(const QString &path);
    /// Asks for a data file, reads it into the screen's 30 programs and sends all 30 to the unit.
    bool downloadAll();
    bool downloadAll(const QString &path);
    /// Asks for a data file and fetches the unit's 30 programs; the file is written once the
    /// 30th has arrived.
    bool uploadAll();
    bool uploadAll(const QString &path);
    /// The data file a running fetch of all programs will write; empty when none runs.
    QString pendingUpload() const { return m_uploadPath; }

signals:
    /// A fetch of all programs ended: its file was written (true) or not (the message said why).
    void uploadFinished(bool written, const QString &path);

private:
    explicit CProgramOps(CProcessorView &view);
    bool needLink();
    QString choose(FileKind kind, bool save);
    QString fileError(FileKind kind, const QString &path, const CFileResult &result) const;
    void onLibraryProgramReceived(int slot);
    void onLinkOpenChanged(bool open);

    CProcessorView &m_view;
    std::function<void(const QString &)> m_message;
    Chooser m_choose;
    std::function<bool(const QString &)> m_confirm;
    QString m_uploadPath;
    std::bitset<31> m_arrived;
};
