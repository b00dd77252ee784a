#pragma once

#include "model/Audio_Data.h"
#include "model/DeviceProgram.h"
#include "model/DeviceStore.h"
#include "model/EditService.h"

#include <QObject>
#include <QString>

/// The document behind one processor screen: the program being edited, the 30 programs
/// stored on the unit (as last loaded or fetched) and the staging record of a stored
/// program being fetched, and the edit service through which the screen, its graph and its
/// editors change the program and hear of each other's changes. Its title is the program's
/// name. It knows whether the program holds edits made since it was last new, opened,
/// saved or read from the unit.
class CCorvaneDoc : public QObject {
    Q_OBJECT
public:
    explicit CCorvaneDoc(QObject *parent = nullptr);
    ~CCorvaneDoc() override;

    CAudio_Data &program() { return m_program; }
    const CAudio_Data &program() const { return m_program; }
    CEditService &edits() { return m_edits; }
    CDeviceStore &store() { return m_store; }
    const CDeviceStore &store() const { return m_store; }
    CDeviceProgram &staging() { return m_staging; }
    const CDeviceProgram &staging() const { return m_staging; }

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    /// The title becomes the program's name.
    void updateTitleFromProgram();

    /// Edits since the program was last new, opened, saved or read from the unit. A whole
    /// new program (a load, a read from the unit, factory values) clears it; showing or
    /// hiding curves and regrouping links without copying settings do not set it.
    bool isModified() const { return m_modified; }
    void setModified(bool modified);

    /// The unit's program as this screen last left it: 0 = an unsaved program runs, n = stored
    /// program n was last recalled or stored.
    int currentProgram() const { return m_currentProgram; }
    void setCurrentProgram(int slot) { m_currentProgram = slot; }

signals:
    void titleChanged(const QString &title);
    void modifiedChanged(bool modified);

private:
    CAudio_Data m_program;
    CEditService m_edits{m_program};
    CDeviceStore m_store;
    CDeviceProgram m_staging;
    QString m_title;
    CEditService::Token m_watch = 0;
    bool m_modified = false;
    int m_currentProgram = 0;
};
