#pragma once

#include <QDialog>

class CCharEdit;
class CProcessorView;
class CProgramOps;
class QButtonGroup;
class QPushButton;
class QRadioButton;
class QTableWidget;

/// The "Program" dialog: the unit's stored programs listed by slot and name, recall
/// ("Load") or store ("Save") of the selected slot, "Delete", and the PC side - open and save
/// a preset, send a data file's 30 programs to the unit, fetch the unit's 30 programs into a
/// data file. Its title names the program the unit runs. Return and Escape move the focus to
/// the dialog instead of closing it; it closes when an action on the unit or a PC action
/// has been started.
///
/// The view must outlive the dialog.
class CProgramDlg : public QDialog {
    Q_OBJECT
public:
    /// The PC group's actions, in the order of its radio buttons.
    enum PcAction { LoadPreset, StorePreset, LoadAll, StoreAll };

    explicit CProgramDlg(CProcessorView &view, QWidget *parent = nullptr);

    /// "Current Program:NAME" while an unsaved program runs, "User Program:NAME(N)" after
    /// program N was recalled or stored.
    static QString titleFor(const QString &name, int currentProgram);

    /// The slot selected in the list; 0 when none is.
    int selectedSlot() const { return m_slot; }
    void selectSlot(int slot);
    /// Store mode ("Store program") shows the name box and "Save"; load mode hides it.
    void setStoreMode(bool store);
    bool storeMode() const;
    void setPcAction(PcAction action);

    QTableWidget *list() const { return m_list; }
    CCharEdit *nameBox() const { return m_name; }
    QPushButton *unitButton() const { return m_unitOk; }
    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *pcButton() const { return m_pcOk; }

    /// The unit side's OK: recall or store the selected slot.
    void runUnitAction();
    void runDelete();
    void runPcAction();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildForm();
    void fillList();
    void showRow(int slot);
    void refreshTitle();
    void onRowClicked(int row);
    /// True when a slot is selected; otherwise says so.
    bool haveSlot();

    CProcessorView &m_view;
    CProgramOps &m_ops;
    int m_slot = 0;
    QTableWidget *m_list = nullptr;
    QRadioButton *m_load = nullptr;
    QRadioButton *m_store = nullptr;
    CCharEdit *m_name = nullptr;
    QPushButton *m_unitOk = nullptr;
    QPushButton *m_delete = nullptr;
    QButtonGroup *m_pcGroup = nullptr;
    QPushButton *m_pcOk = nullptr;
};
