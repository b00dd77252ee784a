#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class CEditService;
class CProcessorView;

/// The base of the modal dialogs that change the program or the unit from a screen: they
/// are handed the screen, say their fixed texts through a message sink (a box unless
/// replaced), and Enter and Escape only put the focus on the dialog - they are closed with
/// their close box or their own button.
class CUnitDlg : public QDialog {
    Q_OBJECT
public:
    CUnitDlg(CProcessorView &view, const QString &title, QWidget *parent = nullptr);

    void setMessageSink(std::function<void(const QString &)> sink) { m_message = std::move(sink); }

    /// True, after the screen has said why, when the editor is locked: a dialog that changes
    /// the program or the unit does not open then.
    static bool refusedByLock(CProcessorView &view);

protected:
    void say(const QString &text);
    CProcessorView &view() { return m_view; }
    CEditService &edits();
    void keyPressEvent(QKeyEvent *event) override;

private:
    CProcessorView &m_view;
    std::function<void(const QString &)> m_message;
};
