/*
 * Builds the modal program dialog at a fixed size and fills its table with one row per stored
 * slot. Each button is forwarded to the view's single shared CProgramOps. A row click sets m_slot,
 * which is 1-based and stays 0 until a row is chosen; runUnitAction and runDelete both check it
 * through haveSlot. The load/store radio pair switches the unit button between Load and Save and
 * shows or hides the name box through setStoreMode. The dialog accepts only when an operation
 * returns true, so a refused or failed action leaves it open.
 */
#include "device/ProgramDlg.h"

#include "controls/CharEdit.h"
#include "device/ProgramOps.h"
#include "model/DeviceStore.h"
#include "views/CorvaneDoc.h"
#include "views/ProcessorForm.h"
#include "views/ProcessorView.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHeaderView>
#include "controls/DialogKeys.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <algorithm>

namespace {

using ProcessorForm::dlu;
using ProcessorForm::px;
using ProcessorForm::py;

// The form size is in dialog units and is turned into pixels by px and py in the constructor; the
// column widths below are already in pixels.
constexpr int kFormWidth = 239, kFormHeight = 257; // dialog units
constexpr int kProgramColumnPx = 70, kNameColumnPx = 247;
// These captions follow the order of the PcAction values, because buildForm uses each index as its
// button id and runPcAction switches on that id.
constexpr const char *kPcCaptions[] = {"Load program from PC", "Store program to PC", "Load all program from PC",
                                       "Store all program to PC"};

// The parent takes ownership through Qt's object tree, so the caller never deletes the button.
QPushButton *makeButton(const QString &caption, const QRect &place, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setGeometry(place);
    // Return never presses a button of this dialog: it only moves the focus.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

// When no parent is given, the view becomes the parent. CProgramOps::of returns the view's
// existing ops object or makes it, so every dialog on one view shares the same pending fetch.
CProgramDlg::CProgramDlg(CProcessorView &view, QWidget *parent)
    : QDialog(parent ? parent : &view), m_view(view), m_ops(CProgramOps::of(view))
{
    setObjectName(QStringLiteral("Dialog"));
    setModal(true);
    QFont font(QString::fromLatin1(ProcessorForm::kFontFace));
    font.setPointSize(ProcessorForm::kFontPt);
    setFont(font);
    setFixedSize(px(kFormWidth), py(kFormHeight));
    buildForm();
    fillList();
    // setStoreMode runs after buildForm because it touches m_load, m_name and m_unitOk, which
    // buildForm creates.
    setStoreMode(false);
    refreshTitle();
}

// With name "Hall" and program 0 this gives "Current Program:Hall"; with program 3 it gives "User
// Program:Hall(3)".
QString CProgramDlg::titleFor(const QString &name, int currentProgram)
{
    if (currentProgram == 0)
        return QStringLiteral("Current Program:") + name;
    return QStringLiteral("User Program:%1(%2)").arg(name).arg(currentProgram);
}

void CProgramDlg::buildForm()
{
    m_list = new QTableWidget(this);
    m_list->setGeometry(dlu(22, 6, 194, 118));
    m_list->setColumnCount(2);
    m_list->setHorizontalHeaderLabels({QStringLiteral("Program"), QStringLiteral("Name")});
    m_list->setColumnWidth(0, kProgramColumnPx);
    m_list->setColumnWidth(1, kNameColumnPx);
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setDefaultSectionSize(py(9));
    m_list->setShowGrid(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setToolTip(QStringLiteral("The programs stored in the unit; click one to recall, store over or delete it"));
    // Only mouse clicks emit cellClicked, so m_slot follows the last clicked row or selectSlot,
    // not keyboard moves of the selection.
    connect(m_list, &QTableWidget::cellClicked, this, [this](int row, int) { onRowClicked(row); });

    auto *user = new QGroupBox(QStringLiteral("User  Program"), this);
    user->setGeometry(dlu(22, 129, 194, 38));
    m_load = new QRadioButton(QStringLiteral("Load program"), this);
    m_load->setGeometry(dlu(32, 141, 100, 10));
    m_load->setToolTip(QStringLiteral("Recall the selected program into the unit and onto this screen"));
    m_store = new QRadioButton(QStringLiteral("Store program"), this);
    m_store->setGeometry(dlu(32, 154, 100, 10));
    m_store->setToolTip(QStringLiteral("Store the program on this screen into the selected slot of the unit"));
    auto *unitSide = new QButtonGroup(this);
    unitSide->addButton(m_load);
    unitSide->addButton(m_store);
    // Switching the pair makes both buttons emit toggled; only the one turning on acts, so
    // setStoreMode runs once per change.
    connect(m_load, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            setStoreMode(false);
    });
    connect(m_store, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            setStoreMode(true);
    });

    m_name = new CCharEdit(this);
    m_name->setGeometry(dlu(149, 147, 57, 12));
    // This is the same limit that CProgramOps::storedName applies, so the box cannot hold more
    // than what gets stored.
    m_name->setMaxLength(CProgramOps::kNameLength);
    m_name->setToolTip(QStringLiteral("The name to store the program under, at most 8 characters"));

    m_unitOk = makeButton(QStringLiteral("Load"), dlu(51, 169, 50, 14), this);
    connect(m_unitOk, &QPushButton::clicked, this, &CProgramDlg::runUnitAction);
    m_delete = makeButton(QStringLiteral("Delete"), dlu(120, 169, 50, 14), this);
    m_delete->setToolTip(QStringLiteral("Delete the selected program from the unit"));
    connect(m_delete, &QPushButton::clicked, this, &CProgramDlg::runDelete);

    auto *pc = new QGroupBox(QStringLiteral("PC Program"), this);
    pc->setGeometry(dlu(22, 191, 194, 38));
    m_pcGroup = new QButtonGroup(this);
    // The four radios are laid out two per row: n % 2 picks the column (28 or 122) and n / 2 picks
    // the row (202 or 215). The id n matches PcAction.
    for (int n = 0; n < 4; ++n) {
        auto *radio = new QRadioButton(QString::fromLatin1(kPcCaptions[n]), this);
        radio->setGeometry(dlu(28 + (n % 2) * 94, 202 + (n / 2) * 13, 92, 10));
        m_pcGroup->addButton(radio, n);
    }
    m_pcGroup->button(0)->setToolTip(QStringLiteral("Open a preset file onto this screen (and into the unit while linked)"));
    m_pcGroup->button(1)->setToolTip(QStringLiteral("Save the program on this screen as a preset file"));
    m_pcGroup->button(2)->setToolTip(QStringLiteral("Read a program collection file and store its 30 programs in the unit"));
    m_pcGroup->button(3)->setToolTip(QStringLiteral("Read the unit's 30 programs into a program collection file"));
    // Preset loading is the default choice, so checkedId is never -1 unless the group is changed
    // elsewhere.
    m_pcGroup->button(0)->setChecked(true);
    m_pcOk = makeButton(QStringLiteral("OK"), dlu(98, 232, 50, 14), this);
    connect(m_pcOk, &QPushButton::clicked, this, &CProgramDlg::runPcAction);
}

void CProgramDlg::fillList()
{
    // The unit says how many programs it keeps; never more than its 30 slots.
    const int count = std::clamp(m_view.document()->program().programCount, 0, CDeviceStore::kSlots);
    // For example, a count of 45 gives 30 rows and a count of -1 gives none.
    m_list->setRowCount(count);
    for (int row = 0; row < count; ++row) {
        // Column 0 holds the 1-based slot number; showRow fills column 1 with the name.
        m_list->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        showRow(row + 1);
    }
}

void CProgramDlg::showRow(int slot)
{
    // A slot is 1-based and a row is 0-based. Slots outside the table are ignored, so callers may
    // pass any slot.
    const int row = slot - 1;
    if (row < 0 || row >= m_list->rowCount())
        return;
    // setItem replaces and deletes the old item, so the row always shows the view's current name
    // for the slot.
    m_list->setItem(row, 1, new QTableWidgetItem(m_view.programNames().value(slot)));
}

void CProgramDlg::refreshTitle()
{
    const CCorvaneDoc &document = *m_view.document();
    setWindowTitle(titleFor(QString::fromStdString(document.program().name), document.currentProgram()));
}

void CProgramDlg::selectSlot(int slot)
{
    if (slot < 1 || slot > m_list->rowCount())
        return;
    m_list->selectRow(slot - 1);
    // selectRow does not emit cellClicked, so onRowClicked is called directly to keep m_slot and
    // the name box in step with the selection.
    onRowClicked(slot - 1);
}

void CProgramDlg::onRowClicked(int row)
{
    m_slot = row + 1;
    m_name->setText(m_view.programNames().value(m_slot));
    // In store mode the focus goes to the name box, so the operator can type the new name at once.
    if (storeMode())
        m_name->setFocus();
}

void CProgramDlg::setStoreMode(bool store)
{
    (store ? m_store : m_load)->setChecked(true);
    m_name->setVisible(store);
    m_unitOk->setText(store ? QStringLiteral("Save") : QStringLiteral("Load"));
    m_unitOk->setToolTip(store ? QStringLiteral("Store the program into the selected slot")
                               : QStringLiteral("Recall the selected program"));
}

// The mode is read from the radio button rather than kept in a field, so it cannot drift from what
// the screen shows.
bool CProgramDlg::storeMode() const { return m_store->isChecked(); }

void CProgramDlg::setPcAction(PcAction action) { m_pcGroup->button(action)->setChecked(true); }

bool CProgramDlg::haveSlot()
{
    if (m_slot >= 1)
        return true;
    // The message is shown before the focus moves to the list, which is where the operator must
    // click next.
    m_ops.report(QStringLiteral("No program is selected.\nClick the program's row in the list first."));
    m_list->setFocus();
    return false;
}

void CProgramDlg::runUnitAction()
{
    if (!haveSlot())
        return;
    // The title and the row are refreshed even on failure, because store may already have changed
    // the program name and the slot's name before queueing fails.
    const bool done = storeMode() ? m_ops.store(m_slot, m_name->text()) : m_ops.recall(m_slot);
    refreshTitle();
    showRow(m_slot);
    // The dialog closes only when the operation returned true; otherwise it stays open for another
    // try.
    if (done)
        accept();
}

void CProgramDlg::runDelete()
{
    if (!haveSlot())
        return;
    // remove changes nothing when the slot or link check fails, so the form is only cleared after
    // a true result.
    if (m_ops.remove(m_slot)) {
        m_name->clear();
        showRow(m_slot);
        refreshTitle();
    }
}

void CProgramDlg::runPcAction()
{
    bool done = false;
    // If no radio is checked, checkedId is -1 and falls to default, leaving done false.
    switch (m_pcGroup->checkedId()) {
    case LoadPreset:
        done = m_ops.openPreset();
        break;
    case StorePreset:
        done = m_ops.savePreset();
        break;
    case LoadAll:
        done = m_ops.downloadAll();
        break;
    case StoreAll:
        done = m_ops.uploadAll();
        break;
    default:
        break;
    }
    if (done)
        accept();
}

void CProgramDlg::keyPressEvent(QKeyEvent *event)
{
    // keepOpen decides whether Return or Escape is swallowed; other keys reach the default QDialog
    // handling.
    if (!CDialogKeys::keepOpen(this, event, CDialogKeys::FocusDialog))
        QDialog::keyPressEvent(event);
}
