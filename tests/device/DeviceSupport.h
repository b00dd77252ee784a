#pragma once

#include "app/ScreenTools.h"
#include "views/CorvaneDoc.h"
#include "views/MdlDView.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

/// A 4x8 screen with its dialogs installed, its messages and lock notices recorded, and
/// the blocks it would send caught as if a link were open (`linked` says whether one is).
struct DeviceScreen {
    CCorvaneDoc doc;
    std::unique_ptr<CMdlDView> view;
    QStringList messages;
    QStringList notices;
    std::vector<CSendData> sent;
    bool linked = false;

    DeviceScreen()
    {
        view = std::make_unique<CMdlDView>(&doc);
        CScreenTools::install(*view);
        view->setMessageSink([this](const QString &text) { messages << text; });
        view->setLockedNoticeSink([this](const QString &text) { notices << text; });
        doc.program().clearChangeFlags();
    }

    /// Replaces the view's block sink: blocks are caught while `linked` is set.
    void catchBlocks()
    {
        doc.edits().setBlockSink([this](const std::function<CSendData()> &build) {
            if (!linked)
                return false;
            sent.push_back(build());
            return true;
        });
    }
};
