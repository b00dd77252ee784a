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
/// name.
class CCorvaneDoc : public QObject {
    Q_OBJECT
public:
    explicit CCorvaneDoc(QObject *parent = nullptr);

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

signals:
    void titleChanged(const QString &title);

private:
    CAudio_Data m_program;
    CEditService m_edits{m_program};
    CDeviceStore m_store;
    CDeviceProgram m_staging;
    QString m_title;
};
